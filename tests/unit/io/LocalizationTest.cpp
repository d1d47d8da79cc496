/*
 * Checks the way from a device's locale to the text shown: the locale gives a device language,
 * that gives a game language, and the language's JSON table gives the text for a key. Localization
 * reads its tables through a JSON asset source, here an in-memory one filled by the fixture. Its
 * state is the current language with its table, and a failed switch must leave both as they were.
 * The last test leaves the fixture and reads the real language files, so it also fails when their
 * contents drift apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/i18n/DeviceLanguage.h"
#include "platform/i18n/Localization.h"

namespace tovos::platform {
namespace {

class LocalizationTest : public ::testing::Test {
  protected:
    LocalizationTest() {
        // English has Retry and Chinese below does not, which gives the tests a key that goes
        // missing on a change of language.
        m_files.setText(JsonAssetKind::Language, "English",
                        R"({"Play": "Play", "Retry": "Try again", "Only/English": "x"})");
        m_files.setText(JsonAssetKind::Language, "Chinese", R"({"Play": "开始"})");
    }
    // Must stay above m_texts: members are built in this order, and m_texts is given this source.
    // Tables added later by a test are seen as well, since m_texts reads from this same object.
    MemoryJsonAssets m_files;
    Localization m_texts{m_files};
};

TEST_F(LocalizationTest, TextsFollowTheLanguageAndChangesAreAnnounced) {
    int changes = 0;
    m_texts.addLanguageChangedHandler([&] { ++changes; });
    ASSERT_TRUE(m_texts.setLanguage("English").ok());
    EXPECT_EQ(m_texts.text("Retry"), "Try again");
    ASSERT_TRUE(m_texts.setLanguage("Chinese").ok());
    EXPECT_EQ(m_texts.language(), "Chinese");
    EXPECT_EQ(m_texts.text("Play"), "开始");
    // The first choice of a language counts as a change too: none to English, then English to
    // Chinese.
    EXPECT_EQ(changes, 2);
}

TEST_F(LocalizationTest, MissingKeyGivesTheKeyAndIsLoggedOncePerLanguage) {
    // The exact line counts below also require that a successful change of language logs nothing.
    ScopedLogCapture log;
    EXPECT_EQ(m_texts.text("Play"), "Play");  // no language yet: every key is missing
    ASSERT_TRUE(m_texts.setLanguage("Chinese").ok());
    EXPECT_EQ(m_texts.text("Retry"), "Retry");
    EXPECT_EQ(m_texts.text("Retry"), "Retry");
    // One line for Play without a language and one for Retry in Chinese; the repeated Retry adds
    // none.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("\"Retry\" in language \"Chinese\""));
    ASSERT_TRUE(m_texts.setLanguage("English").ok());
    ASSERT_TRUE(m_texts.setLanguage("Chinese").ok());
    EXPECT_EQ(m_texts.text("Retry"), "Retry");
    // Leaving Chinese and coming back resets what was already reported, so Retry is logged a third
    // time in all.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(LocalizationTest, AFailedLanguageKeepsTheCurrentOne) {
    // Play comes before the bad Count, so a loader that stored entries while reading would leave
    // Go behind.
    m_files.setText(JsonAssetKind::Language, "Wrong", R"({"Play": "Go", "Count": 3})");
    m_files.setText(JsonAssetKind::Language, "List", R"(["Play"])");
    // The closing brace is missing: the text has 13 characters, so the error is at column 14.
    m_files.setText(JsonAssetKind::Language, "Cut", R"({"Play": "Go")");
    ASSERT_TRUE(m_texts.setLanguage("English").ok());
    struct Case {
        const char* language;
        const char* message;
    };
    const Case cases[] = {
        {"French", "no language file for \"French\""},
        {"Wrong", "memory:i18n/Wrong: /Count: the text must be a string, not number"},
        {"List", "one JSON object of key to text, not array"},
        {"Cut", "memory:i18n/Cut: parse error at line 1, column 14"},
        {"../English", "refused asset name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Status status = m_texts.setLanguage(c.language);
        ASSERT_FALSE(status.ok());
        EXPECT_NE(status.error().message.find(c.message), std::string::npos)
            << status.error().message;
        EXPECT_EQ(m_texts.language(), "English");
        // Checking the language name alone would not show a lost table; Retry exists only in
        // English, so its text proves that the old table is still in use.
        EXPECT_EQ(m_texts.text("Retry"), "Try again");
    }
}

TEST(DeviceLanguageTest, ChineseDevicesGetChineseAndEveryOtherEnglish) {
    // Both Chinese scripts share one game language. The match is case-sensitive, so "chinese"
    // falls to English like any other name.
    const std::pair<const char*, const char*> cases[] = {
        {"Chinese", "Chinese"},
        {"Chinese (Simplified)", "Chinese"},
        {"Chinese (Traditional)", "Chinese"},
        {"English", "English"},
        {"Japanese", "English"},
        {"chinese", "English"},
        {"", "English"},
    };
    for (const auto& [device, game] : cases) {
        EXPECT_EQ(gameLanguageForDevice(device), game) << device;
    }
}

TEST(DeviceLanguageTest, LocalesNameTheirLanguage) {
    // The region or script picks the kind of Chinese, and zh alone leaves it open. Underscore and
    // hyphen both separate, and endings such as .UTF-8 and @euro are ignored.
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN.UTF-8", "Chinese (Simplified)"},
        {"zh_SG", "Chinese (Simplified)"},
        {"zh-Hans", "Chinese (Simplified)"},
        {"zh_TW.UTF-8", "Chinese (Traditional)"},
        {"zh_HK", "Chinese (Traditional)"},
        {"zh", "Chinese"},
        {"en_GB.UTF-8", "English"},
        {"de_DE@euro", "German"},
        {"C", "Unknown"},
        {"", "Unknown"},
    };
    for (const auto& [locale, device] : cases) {
        EXPECT_EQ(deviceLanguageFromLocale(locale), device) << locale;
    }
}

TEST(ShippedLanguagesTest, EveryLanguageFileLoadsWithTheSameKeys) {
    JsonAssetStore assets({{TOVOS_DEFAULT_ASSET_DIR}});
    const std::vector<std::string> languages = assets.names(JsonAssetKind::Language);
    // A new language file makes this fail until its name is added here; the check also guarantees
    // the two entries that are compared at the end.
    ASSERT_EQ(languages, (std::vector<std::string>{"Chinese", "English"}));
    std::vector<std::vector<std::string>> keys;
    for (const std::string& language : languages) {
        auto file = assets.loadJson(JsonAssetKind::Language, language);
        ASSERT_TRUE(file.ok() && file.value()) << language;
        auto table = readLanguageTable(file.value()->json, file.value()->file);
        ASSERT_TRUE(table.ok()) << table.error().message;
        // Opens the list for this language; the loop below appends to keys.back().
        keys.emplace_back();
        for (const auto& [key, text] : table.value()) {
            EXPECT_FALSE(text.empty()) << language << " " << key;
            keys.back().push_back(key);
        }
    }
    // Compares the keys in iteration order, Chinese against English, so a key in only one file
    // fails.
    EXPECT_EQ(keys[0], keys[1]);
    // Two empty tables would be equal as well, so equality alone is not enough.
    EXPECT_FALSE(keys[0].empty());
}

}  // namespace
}  // namespace tovos::platform
