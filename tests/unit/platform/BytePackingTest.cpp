#include "platform/core/BytePacking.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tovos::platform {
namespace {

std::vector<std::uint8_t> texelsOf(std::size_t count, std::uint32_t (*texel)(std::size_t)) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t value = texel(i);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    return bytes;
}

struct Sample {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::vector<Sample> samples() {
    std::vector<Sample> all;
    all.push_back({"empty", {}});
    all.push_back({"one byte", {7}});
    all.push_back({"shorter than a copy", {1, 2, 3}});
    all.push_back({"clear texels", texelsOf(70000, [](std::size_t) { return 0u; })});
    all.push_back({"gradient rows", texelsOf(300 * 200, [](std::size_t i) {
                       return 0xff000000u | static_cast<std::uint32_t>((i % 300) * 0x010101u / 2);
                   })});
    all.push_back({"noise", texelsOf(5000, [](std::size_t i) {
                       return static_cast<std::uint32_t>(i * 2654435761u ^ (i >> 3) * 40503u);
                   })});
    // A pattern repeating from farther back than a copy can reach, then from near.
    std::vector<std::uint8_t> far;
    for (std::size_t i = 0; i < 200000; ++i) {
        far.push_back(static_cast<std::uint8_t>((i * 7919) % 251));
    }
    all.push_back({"repeats beyond the window", far});
    // Lengths that land on the 15 and 255 steps of the length bytes.
    for (std::size_t run : {14u, 15u, 18u, 19u, 269u, 270u, 525u}) {
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < run; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(i * 31 + 5));  // literals
        }
        bytes.insert(bytes.end(), run, 0xaa);  // then a run
        all.push_back({"run of " + std::to_string(run), bytes});
    }
    return all;
}

TEST(BytePackingTest, EverySampleUnpacksToItsBytes) {
    for (const Sample& sample : samples()) {
        const std::vector<std::uint8_t> packed = packBytes(sample.bytes);
        const auto unpacked = unpackBytes(packed, sample.bytes.size());
        ASSERT_TRUE(unpacked.has_value()) << sample.name;
        EXPECT_EQ(*unpacked, sample.bytes) << sample.name;
    }
}

TEST(BytePackingTest, ClearAndFlatArtPacksSmall) {
    for (const Sample& sample : samples()) {
        if (sample.name == "clear texels" || sample.name == "gradient rows") {
            EXPECT_LT(packBytes(sample.bytes).size(), sample.bytes.size() / 20) << sample.name;
        }
    }
}

TEST(BytePackingTest, DamagedOrMisSizedDataUnpacksToNothing) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 4000; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(i % 3 == 0 ? i : 9));
    }
    const std::vector<std::uint8_t> packed = packBytes(bytes);
    ASSERT_GT(packed.size(), 8u);

    EXPECT_FALSE(unpackBytes(packed, bytes.size() - 1));
    EXPECT_FALSE(unpackBytes(packed, bytes.size() + 1));
    for (std::size_t cut : {std::size_t{1}, packed.size() / 3, packed.size() / 2}) {
        const std::vector<std::uint8_t> head(packed.begin(),
                                             packed.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(unpackBytes(head, bytes.size())) << "cut at " << cut;
    }
    // A copy from before the start; a literal count past the end; a length that never ends.
    EXPECT_FALSE(unpackBytes(std::vector<std::uint8_t>{0x10, 'a', 0x05, 0x00}, 5));
    EXPECT_FALSE(unpackBytes(std::vector<std::uint8_t>{0x10, 'a', 0x00, 0x00}, 5));
    EXPECT_FALSE(unpackBytes(std::vector<std::uint8_t>{0x50, 'a', 'b'}, 5));
    EXPECT_FALSE(unpackBytes(std::vector<std::uint8_t>{0xf0, 255, 255, 255}, 100000));
    // Damaged bytes may unpack to other bytes of the same size (nothing checks the content: the
    // packed form only lives in memory), but never read or write out of bounds, which the
    // address sanitizer build of this test reports.
    for (std::size_t i = 0; i < packed.size(); ++i) {
        std::vector<std::uint8_t> damaged = packed;
        damaged[i] ^= 0x5a;
        (void)unpackBytes(damaged, bytes.size());
    }
}

}  // namespace
}  // namespace tovos::platform
