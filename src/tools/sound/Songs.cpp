// The loops: the map music and one music per kind of stage. Each is eight bars of melody over a
// chord per bar, with bass, a soft pad and, for the stages, a light drum kit. Every note ends
// inside its own slot, so the loop starts and ends in silence and joins without a click.
#include <sstream>
#include <string>
#include <vector>

#include "tools/sound/Clips.h"

namespace tovos::sound {

namespace {

struct Song {
    const char* name;
    float bpm;
    const char* chords;  // eight chords, one a bar: "C Am F G ..."
    const char* melody;  // 64 eighth-note slots: a note, "." to hold the one before, "-" to rest
    Wave lead;
    const char* drums;  // 8 slots a bar, repeated: k kick, s snare, h hat, - nothing; "" none
    int bassOctave = 2;
};

std::vector<std::string> words(const char* text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

// The notes of a chord symbol ("F", "Am", "Bb", "F#m") from the octave up: root, third, fifth.
std::vector<std::string> triad(const std::string& chord, int octave) {
    static const char* kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    static constexpr int kLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int root = kLetter[chord[0] - 'A'];
    std::size_t i = 1;
    if (i < chord.size() && (chord[i] == '#' || chord[i] == 'b')) {
        root += chord[i] == '#' ? 1 : -1;
        ++i;
    }
    root = (root + 12) % 12;
    const bool minor = i < chord.size() && chord[i] == 'm';
    std::vector<std::string> notes;
    for (const int step : {0, minor ? 3 : 4, 7}) {
        const int s = root + step;
        notes.push_back(std::string(kNames[s % 12]) + std::to_string(octave + s / 12));
    }
    return notes;
}

float songSeconds(const Song& song) {
    return 8.0f * 4.0f * 60.0f / song.bpm;
}

void renderSong(const Song& song, Track& track) {
    const float eighth = 30.0f / song.bpm;
    const float bar = 8.0f * eighth;
    const std::vector<std::string> chords = words(song.chords);
    const std::vector<std::string> melody = words(song.melody);

    // Melody: a note holds through the "." slots after it and is released inside its last slot.
    for (std::size_t i = 0; i < melody.size(); ++i) {
        if (melody[i] == "." || melody[i] == "-") {
            continue;
        }
        std::size_t slots = 1;
        while (i + slots < melody.size() && melody[i + slots] == ".") {
            ++slots;
        }
        Tone tone{static_cast<float>(i) * eighth,
                  static_cast<float>(slots) * eighth - 0.06f,
                  noteFrequency(melody[i]),
                  0.0f,
                  song.lead,
                  0.32f,
                  Envelope{0.01f, 0.12f, 0.6f, 0.05f}};
        tone.vibratoHz = 5.5f;
        tone.vibratoDepth = slots >= 3 ? 0.12f : 0.0f;
        tone.lowpassHz = song.lead == Wave::Sine ? 0.0f : 2600.0f;
        track.add(tone);
    }

    for (std::size_t b = 0; b < chords.size(); ++b) {
        const float barStart = static_cast<float>(b) * bar;
        const std::vector<std::string> pad = triad(chords[b], 4);
        const std::vector<std::string> low = triad(chords[b], song.bassOctave);
        // Pad: the chord held softly for the bar.
        for (const std::string& n : pad) {
            track.add({barStart, bar - 0.2f, noteFrequency(n), 0.0f, Wave::Triangle, 0.07f,
                       Envelope{0.15f, 0.2f, 0.8f, 0.15f}});
        }
        // Bass: root on the beat, fifth on the off-beat of beats two and four.
        for (int beat = 0; beat < 4; ++beat) {
            const std::string& n = beat % 2 == 0 ? low[0] : low[2];
            track.add({barStart + static_cast<float>(beat) * 2.0f * eighth, eighth * 1.5f,
                       noteFrequency(n), 0.0f, Wave::Triangle, 0.3f,
                       Envelope{0.006f, 0.1f, 0.5f, 0.04f}});
        }
        const std::string drums = song.drums;
        for (std::size_t s = 0; s < drums.size() && !drums.empty(); ++s) {
            const float at = barStart + static_cast<float>(s) * eighth;
            if (drums[s] == 'k') {
                track.add(
                    {at, 0.08f, 150, 45, Wave::Sine, 0.55f, Envelope{0.002f, 0.12f, 0.0f, 0.04f}});
            } else if (drums[s] == 's') {
                Tone snare{
                    at, 0.06f, 1, 0, Wave::Noise, 0.22f, Envelope{0.002f, 0.1f, 0.0f, 0.04f}};
                snare.lowpassHz = 4500;
                track.add(snare);
                track.add(
                    {at, 0.04f, 220, 160, Wave::Sine, 0.2f, Envelope{0.002f, 0.06f, 0.0f, 0.03f}});
            } else if (drums[s] == 'h') {
                track.add(
                    {at, 0.02f, 1, 0, Wave::Noise, 0.07f, Envelope{0.001f, 0.03f, 0.0f, 0.02f}});
            }
        }
    }
}

const Song kSongs[] = {
    {"MapMusic", 100, "C Am F G C Am Dm G",
     "E5 . G5 . A5 G5 E5 . C5 . E5 . A4 . . - "
     "F5 . A5 . C6 . A5 . G5 . . F5 E5 . D5 - "
     "E5 . G5 . C6 . B5 A5 G5 . E5 . C5 . . - "
     "D5 . F5 . A5 . G5 F5 D5 . B4 . C5 . . -",
     Wave::Sine, "", 2},
    {"GameMusicScore", 128, "G Em C D G Em C D",
     "D5 B4 D5 G5 . F#5 E5 D5 B4 . G4 . B4 . D5 - "
     "E5 . G5 E5 C5 . E5 G5 F#5 . A5 . D5 . . - "
     "D5 B4 D5 G5 . A5 B5 . G5 . E5 . G5 . B5 - "
     "C6 . B5 A5 G5 . E5 . F#5 . A5 . G5 . . -",
     Wave::Square, "k-h-s-hkk-h-s-h-"},
    {"GameMusicTime", 150, "Am F C G Am F G E",
     "A4 C5 E5 A5 G5 E5 C5 E5 F5 A5 C6 A5 F5 . C5 - "
     "E5 G5 C6 . B5 G5 E5 . D5 G5 B5 . D6 . B5 - "
     "A5 E5 C5 E5 A5 . C6 B5 A5 F5 C5 F5 A5 . C6 - "
     "B5 . G5 . D5 . B4 - G#4 B4 E5 G#5 B5 . . -",
     Wave::Saw, "k-hhs-hhk-hhs-hs"},
    {"GameMusicCollect", 120, "F Dm Bb C F Dm Bb C",
     "C5 . F5 . A5 . F5 . D5 . F5 A5 D6 . A5 - "
     "Bb5 . A5 G5 F5 . D5 . C5 . E5 . G5 . . - "
     "C5 F5 A5 C6 . A5 F5 . D5 F5 A5 D6 . C6 A5 - "
     "Bb5 . D6 . C6 . Bb5 . A5 . G5 . F5 . . -",
     Wave::Triangle, "k-h-s-h-k-hks-h-"},
    {"GameMusicJelly", 110, "D Bm G A D Bm G A",
     "F#5 . . A5 D6 . A5 . F#5 . D5 . F#5 . . - "
     "G5 . B5 . D6 . B5 G5 A5 . C#6 . E6 . . - "
     "F#5 . A5 . D6 . E6 . F#6 . D6 . B5 . . - "
     "G5 . B5 . A5 . G5 F#5 E5 . C#5 . D5 . . -",
     Wave::Sine, "k---s---k-k-s---"},
    {"GameMusicNuts", 116, "Em C G D Em C D Em",
     "E5 G5 B5 . A5 G5 F#5 E5 C5 E5 G5 . E5 . C5 - "
     "D5 G5 B5 . D6 . B5 G5 A5 . F#5 . D5 . . - "
     "E5 . B5 . G5 . E5 . C6 . B5 A5 G5 . E5 - "
     "F#5 . A5 . D6 . A5 F#5 E5 . B4 . E5 . . -",
     Wave::Triangle, "k-hsk-hsk-hsk-hs"},
};

}  // namespace

std::vector<ClipRecipe> musicRecipes() {
    std::vector<ClipRecipe> recipes;
    for (const Song& song : kSongs) {
        recipes.push_back({song.name, songSeconds(song), true,
                           [&song](Track& track) { renderSong(song, track); }});
    }
    return recipes;
}

}  // namespace tovos::sound
