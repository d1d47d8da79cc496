/*
 * Checks how arrays and vectors are packed into one text per key and unpacked again. The Set calls
 * join the pieces with a separator and return whether the store took the text. The Get calls split
 * it and read each number or bool strictly, giving a default when the key is absent or the text
 * does not read. Damaged texts are written straight into the store, past the Set calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/settings/MemorySettings.h"
#include "progress/StoredSettingsExtend.h"

namespace tovos {
namespace {

using platform::MemorySettings;
using SSE = StoredSettingsExtend;

// A store whose every write fails, as a full disk would.
class FullStore final : public platform::Settings {
  public:
    // Reads return the fallback and no key is ever present, in line with a store whose writes
    // never succeed.
    int32_t getInt(std::string_view, int32_t fallback) const override { return fallback; }
    float getFloat(std::string_view, float fallback) const override { return fallback; }
    std::string getString(std::string_view, std::string_view fallback) const override {
        return std::string(fallback);
    }
    Status setInt(std::string_view, int32_t) override { return Error{"disk full"}; }
    Status setFloat(std::string_view, float) override { return Error{"disk full"}; }
    Status setString(std::string_view, std::string_view) override { return Error{"disk full"}; }
    bool hasKey(std::string_view) const override { return false; }
    platform::StoredType typeOf(std::string_view) const override {
        return platform::StoredType::Absent;
    }
    Status deleteKey(std::string_view) override { return Error{"disk full"}; }
    Status deleteAll() override { return Error{"disk full"}; }
};

TEST(StoredSettingsExtendTest, ArraysAreStoredAsBarJoinedText) {
    MemorySettings store;
    ASSERT_TRUE(SSE::SetIntArray(store, "StageStars", std::vector<int32_t>{3, 0, -2}));
    ASSERT_TRUE(SSE::SetBoolArray(store, "Flags", {true, false, true}));
    ASSERT_TRUE(SSE::SetFloatArray(store, "Floats", std::vector<float>{1.5f, -0.25f}));
    ASSERT_TRUE(SSE::SetStringArray(store, "Names", std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(store.getString("StageStars"), "3|0|-2");
    EXPECT_EQ(store.getString("Flags"), "True|False|True");
    EXPECT_EQ(store.getString("Floats"), "1.5|-0.25");
    // With no separator given, strings are joined by line breaks and not by bars. The empty middle
    // entry leaves two breaks in a row, so its place in the list is kept.
    EXPECT_EQ(store.getString("Names"), "a\n\nb");
}

TEST(StoredSettingsExtendTest, EveryFormReadsBackWhatWasStored) {
    MemorySettings store;
    const std::vector<int32_t> ints{2147483647, -2147483647 - 1, 0};
    // Equality here needs enough digits in the text: 0.1f has no exact binary form, and 1e-30f
    // would turn into 0 with a fixed six decimals. -3.4e38f lies close to the lowest float.
    const std::vector<float> floats{0.1f, 1e-30f, -3.4e38f, 7.0f};
    const std::vector<bool> bools{false, true};
    const std::vector<std::string> strings{"one", "", "three"};
    ASSERT_TRUE(SSE::SetIntArray(store, "i", ints));
    ASSERT_TRUE(SSE::SetFloatArray(store, "f", floats));
    ASSERT_TRUE(SSE::SetBoolArray(store, "b", bools));
    // The separator is not stored with the text, so the read below has to name the same ';'.
    ASSERT_TRUE(SSE::SetStringArray(store, "s", ';', strings));
    ASSERT_TRUE(SSE::SetVector3(store, "v", {1.25f, -2.0f, 1e6f}));
    EXPECT_EQ(SSE::GetIntArray(store, "i"), ints);
    EXPECT_EQ(SSE::GetFloatArray(store, "f"), floats);
    EXPECT_EQ(SSE::GetBoolArray(store, "b"), bools);
    EXPECT_EQ(SSE::GetStringArray(store, "s", ';'), strings);
    EXPECT_EQ(SSE::GetVector3(store, "v"), (Vector3{1.25f, -2.0f, 1e6f}));
}

TEST(StoredSettingsExtendTest, EmptyArrayIsNeverStored) {
    MemorySettings store;
    ASSERT_TRUE(SSE::SetIntArray(store, "StageStars", std::vector<int32_t>{1}));
    // A list without entries is refused, not taken as a wish to clear the key, so the earlier "1"
    // is still there afterwards.
    EXPECT_FALSE(SSE::SetIntArray(store, "StageStars", std::vector<int32_t>{}));
    EXPECT_FALSE(SSE::SetStringArray(store, "Names", std::vector<std::string>{}));
    EXPECT_EQ(store.getString("StageStars"), "1");
    EXPECT_FALSE(store.hasKey("Names"));
}

TEST(StoredSettingsExtendTest, StoreFailureIsReportedAsFalse) {
    FullStore store;
    // The store's error arrives as a plain false; its message is not passed on.
    EXPECT_FALSE(SSE::SetIntArray(store, "StageStars", std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(SSE::SetVector3(store, "v", {}));
}

TEST(StoredSettingsExtendTest, DefaultsApplyOnlyWhenTheKeyIsAbsent) {
    MemorySettings store;
    EXPECT_EQ(SSE::GetIntArray(store, "StageStars"), std::vector<int32_t>{});
    // The last two arguments are the default entry and how often it is repeated. A negative count,
    // as in the next check, gives an empty list and not a huge size.
    EXPECT_EQ(SSE::GetIntArray(store, "StageStars", 0, 5), std::vector<int32_t>(5, 0));
    EXPECT_EQ(SSE::GetIntArray(store, "StageStars", 0, -1), std::vector<int32_t>{});
    EXPECT_EQ(SSE::GetStringArray(store, "Names", "x", 2), (std::vector<std::string>{"x", "x"}));
    EXPECT_EQ(SSE::GetVector3(store, "v"), Vector3{});

    ASSERT_TRUE(SSE::SetIntArray(store, "StageStars", std::vector<int32_t>{3, 1}));
    // The default length does not pad a stored list: two entries stay two, although five were
    // asked for.
    EXPECT_EQ(SSE::GetIntArray(store, "StageStars", 0, 5), (std::vector<int32_t>{3, 1}));
    // A vector needs three numbers, so two readable ones still give the default vector.
    ASSERT_TRUE(SSE::SetFloatArray(store, "v", std::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(SSE::GetVector3(store, "v"), Vector3{});
}

TEST(StoredSettingsExtendTest, StringContainingTheSeparatorComesBackSplit) {
    MemorySettings store;
    // Separators inside an entry are not escaped, so two entries go in and three come out. Callers
    // have to pick a separator their strings do not contain.
    ASSERT_TRUE(SSE::SetStringArray(store, "Names", std::vector<std::string>{"a\nb", "c"}));
    EXPECT_EQ(SSE::GetStringArray(store, "Names"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(StoredSettingsExtendTest, UnreadableStoredArrayIsAbsentWithOneLogLine) {
    struct Case {
        const char* stored;
        const char* badPiece;
    };
    // Pieces are counted from 1, and each must be a whole decimal int32 with nothing around it: no
    // blank, decimal point or hex prefix. 2147483648 is one above the largest value. A single bad
    // piece rejects the list, so the 3 and 2 of the first row are lost with the "x".
    const Case cases[] = {
        {"3|x|2", "piece 2 \"x\""},
        {"", "piece 1 \"\""},
        {"3||2", "piece 2 \"\""},
        {"3|", "piece 2 \"\""},
        {"2147483648", "piece 1 \"2147483648\""},
        {" 3", "piece 1 \" 3\""},
        {"1.5", "piece 1 \"1.5\""},
        {"0x10", "piece 1 \"0x10\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        MemorySettings store;
        ASSERT_TRUE(store.setString("StageStars", c.stored));
        ScopedLogCapture log;
        // Two sevens match no stored row, so a partly read list could not pass for the default.
        EXPECT_EQ(SSE::GetIntArray(store, "StageStars", 7, 2), (std::vector<int32_t>{7, 7}));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("\"StageStars\""));
        EXPECT_TRUE(log.contains(c.badPiece));
    }
}

TEST(StoredSettingsExtendTest, UnreadableFloatsAndBoolsAreAbsentToo) {
    MemorySettings store;
    // The bar splits the entries, and the decimal sign is a point, so "1,5" does not read and the
    // good 1.5 goes with it.
    ASSERT_TRUE(store.setString("f", "1.5|1,5"));
    ASSERT_TRUE(store.setString("b", "True|yes"));
    ASSERT_TRUE(store.setInt("i", 3));  // an integer where a text array belongs
    ScopedLogCapture log;
    EXPECT_EQ(SSE::GetFloatArray(store, "f"), std::vector<float>{});
    EXPECT_EQ(SSE::GetBoolArray(store, "b", false, 1), std::vector<bool>{false});
    EXPECT_EQ(SSE::GetIntArray(store, "i"), std::vector<int32_t>{});
    // One line for each of the three failed reads, the integer under a list's key included.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(StoredSettingsExtendTest, BoolsReadInAnyLetterCase) {
    MemorySettings store;
    ASSERT_TRUE(store.setString("b", "true|FALSE|True"));
    // Set writes True and False, but reading accepts these words in any case; other words, such as
    // the "yes" above, are refused.
    EXPECT_EQ(SSE::GetBoolArray(store, "b"), (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace tovos
