/*
 * Checks the clip recipes, the samples synthesized from them and the WAV files that hold them.
 * Most sound tests share one set of samples, made on first use by synthesized() and looked up by
 * clip name, while the recipe list itself drives the loops. The WAV tests decode header bytes with
 * small helpers, first on a three-sample file in memory and then on the files the build wrote,
 * whose lengths must agree with the shared samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/sound/Clips.h"
#include "tools/sound/Synth.h"
#include "tools/sound/Wav.h"

namespace tovos::sound {
namespace {

// The largest 16-bit sample; the loudness limits below are fractions of it.
constexpr int kFullScale = 32767;

// Every field of the game's audio list, and the combo clips.
const std::vector<std::string> kAudioListClips = {"BombAudioClip",
                                                  "DropClip",
                                                  "EatClip",
                                                  "EatColorClip",
                                                  "ItemBirthClip",
                                                  "JellyClip",
                                                  "Line1Clip",
                                                  "MoveFailedClip",
                                                  "StoneClip",
                                                  "CageClip",
                                                  "ChocolateClip",
                                                  "StepEndClip",
                                                  "TimeEndClip",
                                                  "GameFailedClip",
                                                  "ButtonClip",
                                                  "MapMusic",
                                                  "GameMusicScore",
                                                  "GameMusicTime",
                                                  "GameMusicCollect",
                                                  "GameMusicJelly",
                                                  "GameMusicNuts",
                                                  "Only5StepLeftClip",
                                                  "Only15SecLeftClip",
                                                  "PurchaseClip",
                                                  "GetStar1Clip",
                                                  "GetStar2Clip",
                                                  "GetStar3Clip",
                                                  "GetBigStarClip",
                                                  "EatNutClip",
                                                  "NutDropDownClip",
                                                  "Plus6EatClip",
                                                  "Combo1",
                                                  "Combo2",
                                                  "Combo3",
                                                  "Combo4",
                                                  "Combo5",
                                                  "Combo6",
                                                  "Combo7",
                                                  "Combo8"};
// Must stay a subset of kAudioListClips. It decides which recipes have to carry the music flag and
// which clips are tested for looping.
const std::set<std::string> kMusics = {"MapMusic",         "GameMusicScore", "GameMusicTime",
                                       "GameMusicCollect", "GameMusicJelly", "GameMusicNuts"};

// Synthesizes the clips once per run. The static local is filled on the first call, and the
// returned reference stays valid for later tests.
const std::map<std::string, std::vector<std::int16_t>>& synthesized() {
    static const auto kAll = [] {
        std::map<std::string, std::vector<std::int16_t>> all;
        for (const ClipRecipe& clip : clipRecipes()) {
            // A repeated name would overwrite the earlier clip here, so the name test counts the
            // recipes themselves instead of this map.
            all[clip.name] = synthesizeClip(clip);
        }
        return all;
    }();
    return kAll;
}

// Takes the half-open range from..to and stops at the end of the samples, giving 0 for an empty
// range. Widening to int first matters for -32768, whose absolute value doesn't fit in 16 bits.
int peakOf(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to && i < samples.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

TEST(SoundClips, OneClipForEveryAudioListEntryAndNoOthers) {
    // A multiset keeps duplicates, so a clip listed twice fails the comparison just as a missing
    // or extra one does.
    std::multiset<std::string> names;
    for (const ClipRecipe& clip : clipRecipes()) {
        names.insert(clip.name);
        EXPECT_EQ(clip.music, kMusics.count(clip.name) == 1) << clip.name;
    }
    EXPECT_EQ(names, std::multiset<std::string>(kAudioListClips.begin(), kAudioListClips.end()));
}

TEST(SoundClips, EachIsAudibleUnclippedAndStartsAndEndsQuietly) {
    for (const ClipRecipe& clip : clipRecipes()) {
        SCOPED_TRACE(clip.name);
        const std::vector<std::int16_t>& s = synthesized().at(clip.name);
        // kSampleRate samples make one second.
        const float seconds = static_cast<float>(s.size()) / kSampleRate;
        if (clip.music) {
            EXPECT_GE(seconds, 4.0f);
            EXPECT_LE(seconds, 20.0f);
        } else {
            EXPECT_GE(seconds, 0.03f);
            EXPECT_LE(seconds, 2.0f);
        }
        const int peak = peakOf(s, 0, s.size());
        // The loudest sample must lie above 16383 and below 29490, which leaves headroom under
        // full scale.
        EXPECT_GT(peak, kFullScale / 2);
        EXPECT_LT(peak, kFullScale * 9 / 10);
        // A sound cut off by its own length, or starting mid-wave, clicks.
        EXPECT_LT(std::abs(s.front()), kFullScale / 100);
        // The end may be a little louder than the start: 655 against 327.
        EXPECT_LT(std::abs(s.back()), kFullScale / 50);
    }
}

TEST(SoundClips, MusicsLoopWithoutAClick) {
    // A two-hundredth of a second, counted in samples; a rate of 22050 would give 110.
    const std::size_t fiveMs = kSampleRate / 200;
    for (const std::string& name : kMusics) {
        SCOPED_TRACE(name);
        const std::vector<std::int16_t>& s = synthesized().at(name);
        // Also keeps s.size() - fiveMs below from wrapping around, since both are unsigned.
        ASSERT_GT(s.size(), 2 * fiveMs);
        // Every note has died away before the end, and the first one rises from silence, so the
        // jump from the last sample back to the first is no bigger than within a quiet note.
        EXPECT_LT(peakOf(s, s.size() - fiveMs, s.size()), kFullScale / 100);
        EXPECT_LT(std::abs(s.front()), kFullScale / 200);
        // The subtraction is done in int, so two samples of opposite sign can't overflow it.
        EXPECT_LT(std::abs(s.back() - s.front()), kFullScale / 200);
    }
}

TEST(SoundClips, EveryClipSoundsDifferent) {
    const auto& all = synthesized();
    for (auto a = all.begin(); a != all.end(); ++a) {
        // Starting after a compares each pair once and never a clip with itself.
        for (auto b = std::next(a); b != all.end(); ++b) {
            EXPECT_NE(a->second, b->second) << a->first << " and " << b->first;
        }
    }
}

TEST(SoundClips, SameRecipeGivesTheSameSamples) {
    for (const ClipRecipe& clip : clipRecipes()) {
        // Synthesizes a second time and compares with the stored samples, so state carried over
        // from one call to the next would show up here.
        EXPECT_EQ(synthesizeClip(clip), synthesized().at(clip.name)) << clip.name;
    }
}

// Each semitone multiplies the frequency by the twelfth root of two. C4 lies nine semitones below
// A4, and 440 * 2^(-9/12) gives 261.63. C#5 and Db5 are two spellings of one pitch.
TEST(NoteFrequency, EqualTemperamentFromA440) {
    const struct {
        const char* note;
        float hz;
    } cases[] = {{"A4", 440.0f},   {"A5", 880.0f},   {"C4", 261.63f}, {"C#5", 554.37f},
                 {"Db5", 554.37f}, {"Bb3", 233.08f}, {"E2", 82.41f},  {"B0", 30.87f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(noteFrequency(c.note), c.hz, 0.01f) << c.note;
    }
    // Zero marks a name that can't be read: a missing octave, an unknown or lowercase letter, an
    // octave out of range, or extra characters at the end.
    for (const char* bad : {"", "A", "H4", "C#", "C9", "a4", "C44"}) {
        EXPECT_EQ(noteFrequency(bad), 0.0f) << bad;
    }
}

// ---------------------------------------------------------------- WAV files

std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    // Goes from the last byte to the first, because the most significant one is stored last. The
    // bytes 0x22 0x56 0x00 0x00 give 0x5622, which is 22050. Reading past the end throws, through
    // at().
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    }
    return v;
}

std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Has no bounds check: four bytes must exist from the given position.
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                       b.begin() + static_cast<std::ptrdiff_t>(at) + 4);
}

// Checks a canonical 44-byte header of 16-bit mono PCM; returns the sample count, or -1.
long checkWavHeader(const std::vector<std::uint8_t>& b, std::uint32_t rate) {
    // ASSERT macros need a function returning void, so the size is checked with EXPECT and an
    // early return. That return also keeps the fixed offsets below within the data.
    EXPECT_GE(b.size(), 44u);
    if (b.size() < 44) {
        return -1;
    }
    EXPECT_EQ(tag(b, 0), "RIFF");
    EXPECT_EQ(le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(tag(b, 8), "WAVE");
    EXPECT_EQ(tag(b, 12), "fmt ");
    EXPECT_EQ(le(b, 16, 4), 16u);       // chunk size
    EXPECT_EQ(le(b, 20, 2), 1u);        // PCM
    EXPECT_EQ(le(b, 22, 2), 1u);        // mono
    EXPECT_EQ(le(b, 24, 4), rate);      // sample rate
    EXPECT_EQ(le(b, 28, 4), rate * 2);  // bytes per second
    EXPECT_EQ(le(b, 32, 2), 2u);        // block align
    EXPECT_EQ(le(b, 34, 2), 16u);       // bits per sample
    EXPECT_EQ(tag(b, 36), "data");
    EXPECT_EQ(le(b, 40, 4), b.size() - 44);
    // Two bytes per sample: a 50-byte file holds (50 - 44) / 2 = 3.
    return static_cast<long>((b.size() - 44) / 2);
}

TEST(Wav, HeaderAndLittleEndianSamples) {
    const std::vector<std::uint8_t> bytes = encodeWav({0, -2, 32767}, 22050);
    ASSERT_EQ(bytes.size(), 50u);
    EXPECT_EQ(checkWavHeader(bytes, 22050), 3);
    const std::vector<std::uint8_t> data(bytes.begin() + 44, bytes.end());
    // Low byte first: -2 is 0xFFFE and becomes fe ff, and 32767 is 0x7FFF and becomes ff 7f.
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0x00, 0x00, 0xfe, 0xff, 0xff, 0x7f}));
}

TEST(Wav, BuildWroteEveryClipAsItsRecipeSoundsIt) {
    const std::filesystem::path dir = std::filesystem::path(TOVOS_GENERATED_DIR) / "audio";
    for (const ClipRecipe& clip : clipRecipes()) {
        SCOPED_TRACE(clip.name);
        std::ifstream in(dir / (clip.name + ".wav"), std::ios::binary);
        ASSERT_TRUE(in) << "missing in " << dir;
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        // Compares the header and the number of samples. A file too short for a header returns -1,
        // which no sample count can equal.
        EXPECT_EQ(checkWavHeader(bytes, kSampleRate),
                  static_cast<long>(synthesized().at(clip.name).size()));
    }
}

TEST(Wav, AnUnwritablePathIsAnErrorNamingIt) {
    // The write has to fail because the folder isn't there. The failure comes back as an error
    // value carrying the full path.
    const auto written = writeWav("/nonexistent-folder/x/Clip.wav", {1, 2, 3}, kSampleRate);
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().message.find("/nonexistent-folder/x/Clip.wav"), std::string::npos);
}

}  // namespace
}  // namespace tovos::sound
