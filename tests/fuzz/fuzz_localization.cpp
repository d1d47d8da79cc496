// Fuzzes the language-file reader through the localization: any bytes either load as a language
// whose every key gives back its text, or fail with a message and leave the language unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/i18n/LanguageFile.h"
#include "platform/i18n/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tovos::platform;
    tovos::setLogSink(nullptr);
    const std::string text(reinterpret_cast<const char*>(data), size);

    MemoryJsonAssets files;
    files.setText(JsonAssetKind::Language, "Base", R"({"Play": "Play"})");
    files.setText(JsonAssetKind::Language, "Fuzz", text);
    Localization texts(files);
    if (!texts.setLanguage("Base").ok()) {
        __builtin_trap();
    }

    const tovos::Status status = texts.setLanguage("Fuzz");
    const tovos::Result<LanguageTable> table = parseLanguageFile(text, "fuzz");
    if (status.ok() != table.ok()) {
        __builtin_trap();
    }
    if (!status.ok()) {
        if (status.error().message.empty() || texts.language() != "Base" ||
            texts.text("Play") != "Play") {
            __builtin_trap();
        }
        return 0;
    }
    for (const auto& [key, value] : table.value()) {
        if (texts.text(key) != value) {
            __builtin_trap();
        }
    }
    return 0;
}
