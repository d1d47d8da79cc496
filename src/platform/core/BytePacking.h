#pragma once
// A small, fast byte compressor for data kept in memory a while and read back by the same
// process: runs of literal bytes and copies of earlier bytes (LZ77, with a 64 KB window). Art
// texels pack well with it: their clear and flat regions repeat. The packed form is not a file
// format; it is never stored or sent.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tovos::platform {

std::vector<std::uint8_t> packBytes(std::span<const std::uint8_t> bytes);

// The bytes again, or none when `packed` does not unpack to exactly `unpackedSize` bytes (cut
// short, a copy reaching before the start, or more or fewer bytes than expected).
std::optional<std::vector<std::uint8_t>> unpackBytes(std::span<const std::uint8_t> packed,
                                                     std::size_t unpackedSize);

}  // namespace tovos::platform
