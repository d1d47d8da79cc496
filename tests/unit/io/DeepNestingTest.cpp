// Asset files whose fields hold absurdly deep or long values fail their load with a short
// message; nothing walks the whole value.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/anim/ClipReader.h"
#include "platform/core/JsonExcerpt.h"
#include "platform/particles/ParticleReader.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/UiAsset.h"
#include "platform/widgets/WidgetComponents.h"

namespace tovos::platform {
namespace {

// Deep enough that the nested value alone is 100001 characters long, against the 200 allowed for a
// message.
constexpr int kDepth = 50000;

// Wraps 1 in the given number of arrays: a depth of 2 gives "[[1]]".
std::string nested(int depth) {
    return std::string(depth, '[') + "1" + std::string(depth, ']');
}

// One row per asset format. The field is the key that the error has to name, and load reduces each
// parser to a Status so that one loop can run them all.
struct Reader {
    const char* kind;
    std::string text;  // "@" stands for the deep value
    std::string field;
    std::function<Status(const std::string&)> load;
};

// Built on the first call and shared afterwards; the scene and UI parsers take it as an argument.
const ComponentRegistry& widgets() {
    static const ComponentRegistry registry = [] {
        ComponentRegistry made;
        registerWidgetComponents(made);
        return made;
    }();
    return registry;
}

// Drops the parsed value and keeps only success or the error, since the parsers return different
// result types.
template <class R>
Status statusOf(const R& result) {
    return result ? Status{} : Status{result.error()};
}

TEST(DeepNestingTest, DeeplyNestedFieldFailsWithABoundedExcerpt) {
    const Reader readers[] = {
        {"ui asset", R"({"name": "A", "components": [{"type": "Sprite", "size": @}]})", "size",
         [](const std::string& t) { return statusOf(UiAsset::parse("A.json", t, widgets())); }},
        {"scene", R"({"objects": [{"name": "A", "position": @}]})", "position",
         [](const std::string& t) { return statusOf(SceneFile::parse("A.json", t, widgets())); }},
        {"particle", R"({"sprite": "Spark", "lifetime": @})", "lifetime",
         [](const std::string& t) { return statusOf(readParticleSettingsText(t, "A.json")); }},
        {"clip", R"({"tracks": [{"sprite": [@]}]})", "sprite",
         [](const std::string& t) { return statusOf(readClipText(t, "A.json")); }},
    };
    for (const Reader& reader : readers) {
        std::string text = reader.text;
        text.replace(text.find('@'), 1, nested(kDepth));
        const Status status = reader.load(text);
        ASSERT_FALSE(status.ok()) << reader.kind;
        const std::string& message = status.error().message;
        EXPECT_NE(message.find("A.json"), std::string::npos) << message;
        EXPECT_NE(message.find(reader.field), std::string::npos) << message;
        // The excerpt must show the start of the value and then the cut, which proves that the
        // deep field caused the failure.
        EXPECT_NE(message.find("[[[[..."), std::string::npos) << message;
        EXPECT_LT(message.size(), 200u) << reader.kind;
    }
}

// The limit counts bytes of the written JSON, quotes included, without the dots. With 4, the quote
// and one two-byte character make 3, and half of the next is left out.
TEST(DeepNestingTest, ExcerptKeepsShortValuesWholeAndCutsLongOnes) {
    using nlohmann::json;
    EXPECT_EQ(jsonExcerpt(json::parse(R"({"a": [1, 2.5, "x"], "b": null})")),
              R"({"a":[1,2.5,"x"],"b":null})");
    const std::string longText(100000, 'z');
    // The opening quote uses one of the 10, leaving nine letters, and no closing quote follows the
    // cut.
    EXPECT_EQ(jsonExcerpt(json(longText), 10), "\"zzzzzzzzz...");
    EXPECT_EQ(jsonExcerpt(json::parse(nested(kDepth)), 5), "[[[[[...");
    // The cut never splits a character.
    EXPECT_EQ(jsonExcerpt(json("\xc3\xa9\xc3\xa9\xc3\xa9"), 4), "\"\xc3\xa9...");
}

}  // namespace
}  // namespace tovos::platform
