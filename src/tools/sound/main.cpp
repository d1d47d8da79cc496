// tovos-sound: synthesizes every clip of the game's audio list into OUT_DIR/<clip>.wav
// (16-bit PCM, mono).
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/sound/Clips.h"
#include "tools/sound/Wav.h"

// Returns 2 for wrong usage, 1 when the directory cannot be created or a clip cannot be written,
// and 0 once all clips are written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: tovos-sound OUT_DIR\n", stderr);
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code ec;
    // A directory that already exists leaves ec clear, so the tool can run again over its own
    // output.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "tovos-sound: %s: cannot create: %s\n", outDir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    for (const tovos::sound::ClipRecipe& clip : tovos::sound::clipRecipes()) {
        const auto written =
            tovos::sound::writeWav(outDir / (clip.name + ".wav"),
                                   tovos::sound::synthesizeClip(clip), tovos::sound::kSampleRate);
        // The first failure ends the run; files written before it stay in place.
        if (!written) {
            std::fprintf(stderr, "tovos-sound: %s\n", written.error().message.c_str());
            return 1;
        }
    }
    std::printf("tovos-sound: %zu clips in %s\n", tovos::sound::clipRecipes().size(),
                outDir.c_str());
    return 0;
}
