// The sound effects: short tones, sweeps, noise bursts and arpeggios.
#include <cmath>

#include "tools/sound/Clips.h"

namespace tovos::sound {

namespace {

// The third envelope value is 0 here, against 0.75 in held, so a caller shapes a pluck by its
// decay and release alone.
Envelope pluck(float decay, float release = 0.04f) {
    return {0.003f, decay, 0.0f, release};
}
// Only the release is open to the caller; the other three values are the same for each held tone.
Envelope held(float release = 0.05f) {
    return {0.006f, 0.05f, 0.75f, release};
}

// Tone is filled by position. The 0 after the note's frequency stands where sweep puts the
// frequency it glides to, so a note stays on its pitch.
Tone note(float start, float length, const char* name, Wave wave, float amp, Envelope env) {
    return {start, length, noteFrequency(name), 0.0f, wave, amp, env};
}

Tone sweep(float start, float length, float from, float to, Wave wave, float amp, Envelope env) {
    return {start, length, from, to, wave, amp, env};
}

// The low-pass is not among the values given by position and is set by name afterwards, as the
// clips below do for vibrato.
Tone noise(float start, float length, float amp, float lowpassHz, Envelope env) {
    Tone t{start, length, 1.0f, 0.0f, Wave::Noise, amp, env};
    t.lowpassHz = lowpassHz;
    return t;
}

// A struck bell: the note with two inharmonic partials that die away faster.
void bell(Track& track, float start, const char* name, float amp, float decay) {
    // The partials lie at 2.76 and 5.4 times the note, not at whole multiples, which makes the
    // sound metallic. An amplitude of 0.6 and a decay of 0.5 give tones of 0.5, 0.25 and 0.15 s at
    // 0.6, 0.21 and 0.09.
    const float f = noteFrequency(name);
    track.add({start, decay, f, 0.0f, Wave::Sine, amp, pluck(decay, 0.2f)});
    track.add(
        {start, decay * 0.5f, f * 2.76f, 0.0f, Wave::Sine, amp * 0.35f, pluck(decay * 0.5f, 0.1f)});
    track.add(
        {start, decay * 0.3f, f * 5.4f, 0.0f, Wave::Sine, amp * 0.15f, pluck(decay * 0.3f, 0.06f)});
}

void arpeggio(Track& track, float start, float step, std::initializer_list<const char*> notes,
              Wave wave, float amp) {
    float t = start;
    for (const char* n : notes) {
        // Each note lasts nine tenths of a step, while its decay is scaled to 1.6 steps, so notes
        // change in proportion when the step does.
        track.add(note(t, step * 0.9f, n, wave, amp, pluck(step * 1.6f, 0.05f)));
        t += step;
    }
}

}  // namespace

// The list is built on the first call and kept for the rest of the program, so the reference stays
// valid. Effects come first, then the combos, then the musics. Each entry gives name, length in
// seconds, music flag and renderer; the length sizes the track, so lengthening a tone may mean
// raising it as well.
const std::vector<ClipRecipe>& clipRecipes() {
    static const std::vector<ClipRecipe> kClips = [] {
        std::vector<ClipRecipe> clips = {
            {"BombAudioClip", 0.9f, false,
             [](Track& t) {
                 // Three layers: a sine falling from 140 to 38 Hz for the body, dull noise for the
                 // blast, and a short brighter burst 20 ms later.
                 t.add(sweep(0, 0.5f, 140, 38, Wave::Sine, 0.9f, pluck(0.55f, 0.2f)));
                 t.add(noise(0, 0.35f, 0.7f, 1800, pluck(0.4f, 0.25f)));
                 t.add(noise(0.02f, 0.1f, 0.35f, 6000, pluck(0.12f)));
             }},
            {"DropClip", 0.12f, false,
             [](Track& t) { t.add(sweep(0, 0.06f, 620, 300, Wave::Sine, 0.7f, pluck(0.07f))); }},
            {"EatClip", 0.2f, false,
             [](Track& t) {
                 t.add(sweep(0, 0.1f, 880, 1480, Wave::Triangle, 0.6f, pluck(0.12f)));
                 t.add(noise(0, 0.03f, 0.15f, 5000, pluck(0.03f, 0.02f)));
             }},
            {"EatColorClip", 0.9f, false,
             [](Track& t) {
                 // The seven notes start 0.06 s apart, the last at 0.36 s, so the quieter sweep of
                 // 0.5 s runs under the whole run.
                 arpeggio(t, 0, 0.06f, {"C6", "E6", "G6", "B6", "D7", "G7", "C8"}, Wave::Triangle,
                          0.45f);
                 t.add(sweep(0, 0.5f, 400, 2400, Wave::Sine, 0.25f, held(0.3f)));
             }},
            {"ItemBirthClip", 0.6f, false,
             [](Track& t) {
                 bell(t, 0, "E6", 0.5f, 0.35f);
                 bell(t, 0.09f, "B6", 0.45f, 0.4f);
             }},
            {"JellyClip", 0.35f, false,
             [](Track& t) {
                 // sweep takes no vibrato, so the tone is kept in a variable and changed before it
                 // is added. At 14 Hz the 0.2 s hold nearly three swings.
                 Tone wobble = sweep(0, 0.2f, 320, 220, Wave::Sine, 0.8f, held(0.1f));
                 wobble.vibratoHz = 14;
                 wobble.vibratoDepth = 2.5f;
                 t.add(wobble);
             }},
            {"Line1Clip", 0.5f, false,
             [](Track& t) {
                 t.add(sweep(0, 0.3f, 220, 1800, Wave::Saw, 0.4f, held(0.15f)));
                 t.add(noise(0, 0.3f, 0.35f, 3500, held(0.15f)));
             }},
            {"MoveFailedClip", 0.35f, false,
             [](Track& t) {
                 t.add(note(0, 0.08f, "A3", Wave::Square, 0.4f, held(0.03f)));
                 // The first tone and its release end at 0.11 s, so the two stay apart as separate
                 // beeps.
                 t.add(note(0.12f, 0.12f, "F3", Wave::Square, 0.4f, held(0.06f)));
             }},
            {"StoneClip", 0.3f, false,
             [](Track& t) {
                 t.add(noise(0, 0.08f, 0.8f, 2500, pluck(0.1f, 0.08f)));
                 t.add(sweep(0, 0.1f, 180, 90, Wave::Sine, 0.7f, pluck(0.15f, 0.08f)));
             }},
            {"CageClip", 0.55f, false,
             [](Track& t) {
                 for (const float f : {523.0f, 1371.0f, 2213.0f, 3080.0f}) {
                     // Higher partials are quieter: 523 Hz gets 0.4, 1371 Hz about 0.21 and 3080
                     // Hz about 0.15. The added 0.1 keeps the top ones from vanishing.
                     t.add({0, 0.3f, f, 0.0f, Wave::Sine, 0.3f * 523.0f / f + 0.1f,
                            pluck(0.35f, 0.15f)});
                 }
                 t.add(noise(0, 0.02f, 0.3f, 7000, pluck(0.02f, 0.02f)));
             }},
            {"ChocolateClip", 0.4f, false,
             [](Track& t) {
                 t.add(noise(0, 0.2f, 0.6f, 700, held(0.12f)));
                 t.add(sweep(0, 0.18f, 190, 110, Wave::Triangle, 0.5f, held(0.1f)));
             }},
            {"StepEndClip", 0.9f, false,
             [](Track& t) {
                 arpeggio(t, 0, 0.18f, {"G4", "E4", "C4"}, Wave::Triangle, 0.55f);
                 // 0.54 is three steps of 0.18, so the low C lands where a fourth note of the
                 // arpeggio would. Change the two together.
                 t.add(note(0.54f, 0.2f, "C3", Wave::Sine, 0.4f, held(0.12f)));
             }},
            {"TimeEndClip", 0.9f, false,
             [](Track& t) {
                 for (int i = 0; i < 3; ++i) {
                     t.add(note(0.22f * static_cast<float>(i), 0.12f, "A5", Wave::Square, 0.35f,
                                held(0.02f)));
                 }
             }},
            {"GameFailedClip", 1.7f, false,
             [](Track& t) {
                 const char* notes[] = {"G3", "F#3", "F3", "E3"};
                 for (int i = 0; i < 4; ++i) {
                     // Four notes fall by semitones, 0.3 s apart. The last one starts at 0.9 s, is
                     // held for 0.6 s and alone gets vibrato; with its release it ends at 1.58 s,
                     // inside the 1.7 s clip.
                     Tone tone = note(0.3f * static_cast<float>(i), i == 3 ? 0.6f : 0.24f, notes[i],
                                      Wave::Saw, 0.45f, held(0.08f));
                     tone.lowpassHz = 1400;
                     tone.vibratoHz = i == 3 ? 5.0f : 0.0f;
                     tone.vibratoDepth = i == 3 ? 0.4f : 0.0f;
                     t.add(tone);
                 }
             }},
            {"ButtonClip", 0.08f, false,
             [](Track& t) {
                 t.add(sweep(0, 0.025f, 1400, 900, Wave::Sine, 0.7f, pluck(0.04f, 0.02f)));
             }},
            {"Only5StepLeftClip", 0.8f, false,
             [](Track& t) {
                 for (int i = 0; i < 2; ++i) {
                     // The pair E5, C5 is played twice, with tones at 0, 0.16, 0.36 and 0.52 s.
                     const float s = 0.36f * static_cast<float>(i);
                     t.add(note(s, 0.12f, "E5", Wave::Triangle, 0.5f, held(0.03f)));
                     t.add(note(s + 0.16f, 0.12f, "C5", Wave::Triangle, 0.5f, held(0.03f)));
                 }
             }},
            {"Only15SecLeftClip", 1.0f, false,
             [](Track& t) {
                 for (int i = 0; i < 4; ++i) {
                     // High and low ticks alternate every quarter second, so the four of them fill
                     // the one-second clip evenly.
                     const float f = i % 2 == 0 ? 2200.0f : 1650.0f;
                     t.add({0.25f * static_cast<float>(i), 0.01f, f, 0.0f, Wave::Sine, 0.6f,
                            pluck(0.03f, 0.02f)});
                     t.add(noise(0.25f * static_cast<float>(i), 0.01f, 0.3f, 8000,
                                 pluck(0.015f, 0.01f)));
                 }
             }},
            {"PurchaseClip", 0.6f, false,
             [](Track& t) {
                 t.add(note(0, 0.07f, "B5", Wave::Square, 0.35f, held(0.01f)));
                 t.add(note(0.08f, 0.3f, "E6", Wave::Square, 0.35f, pluck(0.4f, 0.1f)));
             }},
            {"GetStar1Clip", 0.7f, false, [](Track& t) { bell(t, 0, "C6", 0.6f, 0.5f); }},
            {"GetStar2Clip", 0.7f, false, [](Track& t) { bell(t, 0, "E6", 0.6f, 0.5f); }},
            {"GetStar3Clip", 0.7f, false, [](Track& t) { bell(t, 0, "G6", 0.6f, 0.5f); }},
            {"GetBigStarClip", 1.4f, false,
             [](Track& t) {
                 arpeggio(t, 0, 0.1f, {"C5", "E5", "G5"}, Wave::Square, 0.3f);
                 for (const char* n : {"C5", "E5", "G5", "C6"}) {
                     // The chord enters at 0.3 s, right after the three arpeggio steps of 0.1, and
                     // the bell below starts with it. Its release ends at 1.25 s, within the 1.4 s
                     // clip.
                     t.add(note(0.3f, 0.6f, n, Wave::Triangle, 0.3f, held(0.35f)));
                 }
                 bell(t, 0.3f, "C7", 0.3f, 0.8f);
             }},
            {"EatNutClip", 0.35f, false,
             [](Track& t) {
                 t.add(noise(0, 0.05f, 0.5f, 3000, pluck(0.06f)));
                 t.add(sweep(0.02f, 0.15f, 400, 900, Wave::Triangle, 0.55f, pluck(0.2f, 0.08f)));
             }},
            {"NutDropDownClip", 0.2f, false,
             [](Track& t) {
                 t.add(note(0, 0.04f, "A3", Wave::Sine, 0.7f, pluck(0.08f)));
                 t.add(note(0, 0.03f, "A4", Wave::Triangle, 0.3f, pluck(0.05f)));
             }},
            {"Plus6EatClip", 0.8f, false,
             [](Track& t) {
                 bell(t, 0, "G6", 0.5f, 0.45f);
                 bell(t, 0.12f, "C7", 0.4f, 0.5f);
                 t.add(sweep(0, 0.2f, 1200, 2600, Wave::Sine, 0.15f, held(0.1f)));
             }},
        };
        // Each combo step rings a step higher on a pentatonic ladder; later ones add a fifth.
        const char* combo[] = {"C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"};
        // Each entry is the fifth above the combo note at the same index, C5 with G5 and so on.
        // Both arrays need an entry for each pass of the loop below.
        const char* fifth[] = {"G5", "A5", "B5", "D6", "E6", "G6", "A6", "B6"};
        for (int i = 0; i < 8; ++i) {
            // The renderer runs long after this function's locals are gone, so it captures i and
            // both note arrays by copy; references would dangle.
            clips.push_back(
                {"Combo" + std::to_string(i + 1), 0.7f, false, [=](Track& t) {
                     // The decay grows from 0.4 s for Combo1 to 0.54 s for Combo8.
                     bell(t, 0, combo[i], 0.55f, 0.4f + 0.02f * static_cast<float>(i));
                     t.add(note(0, 0.08f, combo[i], Wave::Triangle, 0.3f, pluck(0.15f)));
                     // The index starts at 0: the second bell joins from Combo4 on, and the quick
                     // two-note run below from Combo7 on.
                     if (i >= 3) {
                         bell(t, 0.06f, fifth[i], 0.35f, 0.4f);
                     }
                     if (i >= 6) {
                         arpeggio(t, 0.12f, 0.05f, {combo[i], fifth[i]}, Wave::Square, 0.15f);
                     }
                 }});
        }
        // The returned vector is a temporary that lives as long as the loop, so its recipes can be
        // moved out instead of copied.
        for (ClipRecipe& music : musicRecipes()) {
            clips.push_back(std::move(music));
        }
        return clips;
    }();
    return kClips;
}

// The track is created first, at the recipe's length; the renderer then adds its tones, and the
// samples are taken last. The recipe must have a renderer, since calling an empty std::function
// throws.
std::vector<std::int16_t> synthesizeClip(const ClipRecipe& recipe) {
    Track track(recipe.seconds);
    recipe.render(track);
    return track.toPcm();
}

}  // namespace tovos::sound
