#pragma once
// WAV files: 16-bit PCM, mono.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/Result.h"

namespace tovos::sound {

// The bytes of a RIFF/WAVE file holding the samples.
std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int sampleRate);

Result<void> writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples,
                      int sampleRate);

}  // namespace tovos::sound
