#include "platform/core/BytePacking.h"

#include <cstring>

namespace tovos::platform {

// Each step of the packed form is a tag byte, the literal bytes and then a copy:
//   tag          high four bits: literal count, low four bits: copy length - kMinCopy
//                (15 in either means more follows: bytes of 255 and a last one below 255 are
//                added to it, literal count first)
//   literals     that many bytes, taken as they are
//   distance     two bytes, low first: how far back the copy starts (1 to 65535)
//   copy length  the extra bytes of the copy length, if its four bits were 15
// The last step has literals only and ends the data.

namespace {

constexpr std::size_t kMinCopy = 4;
constexpr std::size_t kMaxDistance = 65535;
constexpr unsigned kNibbleMore = 15;
constexpr int kHashBits = 14;

std::uint32_t read32(const std::uint8_t* at) {
    std::uint32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

std::uint32_t hashOf(std::uint32_t fourBytes) {
    return (fourBytes * 2654435761u) >> (32 - kHashBits);
}

void putLength(std::vector<std::uint8_t>& out, std::size_t rest) {
    for (; rest >= 255; rest -= 255) {
        out.push_back(255);
    }
    out.push_back(static_cast<std::uint8_t>(rest));
}

void putStep(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> literals,
             std::size_t distance, std::size_t copyLength) {
    const std::size_t copyCode = copyLength == 0 ? 0 : copyLength - kMinCopy;
    const unsigned literalNibble =
        literals.size() < kNibbleMore ? static_cast<unsigned>(literals.size()) : kNibbleMore;
    const unsigned copyNibble =
        copyCode < kNibbleMore ? static_cast<unsigned>(copyCode) : kNibbleMore;
    out.push_back(static_cast<std::uint8_t>(literalNibble << 4 | copyNibble));
    if (literalNibble == kNibbleMore) {
        putLength(out, literals.size() - kNibbleMore);
    }
    out.insert(out.end(), literals.begin(), literals.end());
    if (copyLength == 0) {
        return;
    }
    out.push_back(static_cast<std::uint8_t>(distance & 0xff));
    out.push_back(static_cast<std::uint8_t>(distance >> 8));
    if (copyNibble == kNibbleMore) {
        putLength(out, copyCode - kNibbleMore);
    }
}

// Reads a length's extra bytes; false when the data ends inside them or the length would pass
// `limit`, which no honest packing reaches.
bool readLength(std::span<const std::uint8_t> in, std::size_t& at, std::size_t& length,
                std::size_t limit) {
    for (;;) {
        if (at >= in.size()) {
            return false;
        }
        const std::uint8_t more = in[at++];
        length += more;
        if (length > limit) {
            return false;
        }
        if (more != 255) {
            return true;
        }
    }
}

}  // namespace

std::vector<std::uint8_t> packBytes(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> out;
    out.reserve(bytes.size() / 4 + 16);
    // Where each four-byte sequence was last seen, plus one (zero: not seen).
    std::vector<std::uint32_t> lastSeen(std::size_t{1} << kHashBits, 0);
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t literalStart = 0;
    std::size_t at = 0;
    while (at + kMinCopy <= size) {
        const std::uint32_t here = read32(data + at);
        std::uint32_t& seen = lastSeen[hashOf(here)];
        const std::size_t candidate = seen;
        seen = static_cast<std::uint32_t>(at + 1);
        if (candidate == 0 || at - (candidate - 1) > kMaxDistance ||
            read32(data + candidate - 1) != here) {
            ++at;
            continue;
        }
        const std::size_t from = candidate - 1;
        std::size_t length = kMinCopy;
        while (at + length < size && data[from + length] == data[at + length]) {
            ++length;
        }
        putStep(out, bytes.subspan(literalStart, at - literalStart), at - from, length);
        at += length;
        literalStart = at;
    }
    putStep(out, bytes.subspan(literalStart), 0, 0);
    return out;
}

std::optional<std::vector<std::uint8_t>> unpackBytes(std::span<const std::uint8_t> packed,
                                                     std::size_t unpackedSize) {
    std::vector<std::uint8_t> out(unpackedSize);
    std::size_t written = 0;
    std::size_t at = 0;
    while (at < packed.size()) {
        const std::uint8_t tag = packed[at++];
        std::size_t literals = tag >> 4;
        if (literals == kNibbleMore && !readLength(packed, at, literals, unpackedSize)) {
            return std::nullopt;
        }
        if (literals > packed.size() - at || literals > unpackedSize - written) {
            return std::nullopt;
        }
        if (literals > 0) {
            std::memcpy(out.data() + written, packed.data() + at, literals);
        }
        written += literals;
        at += literals;
        if (at == packed.size()) {
            break;  // the last step: literals only
        }
        if (packed.size() - at < 2) {
            return std::nullopt;
        }
        const std::size_t distance = packed[at] | std::size_t{packed[at + 1]} << 8;
        at += 2;
        std::size_t length = (tag & 0x0f) + kMinCopy;
        if ((tag & 0x0f) == kNibbleMore && !readLength(packed, at, length, unpackedSize)) {
            return std::nullopt;
        }
        if (distance == 0 || distance > written || length > unpackedSize - written) {
            return std::nullopt;
        }
        std::uint8_t* to = out.data() + written;
        const std::uint8_t* from = to - distance;
        if (distance >= length) {
            std::memcpy(to, from, length);
        } else {
            // The copy overlaps the bytes it writes (a run repeating its start): byte by byte.
            for (std::size_t i = 0; i < length; ++i) {
                to[i] = from[i];
            }
        }
        written += length;
    }
    if (written != unpackedSize) {
        return std::nullopt;
    }
    return out;
}

}  // namespace tovos::platform
