// tovos-atlas: packs the SVG art of a folder into PNG atlas pages and a JSON index.
//   tovos-atlas SRC_DIR OUT_DIR [--scale S] [--name NAME] [--page-size N] [--no-trim]
//               [--groups FILE]
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "tools/atlas/AtlasBuilder.h"

namespace {

constexpr const char* kUsage =
    "usage: tovos-atlas SRC_DIR OUT_DIR [--scale S] [--name NAME] [--page-size N] [--no-trim]\n"
    "                   [--groups FILE]\n";

// True only when the whole text is one number: "2x" fails although from_chars reads the 2.
// from_chars ignores the locale and takes no leading blank or plus sign.
bool parseNumber(std::string_view text, double& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The value can change even when the result is false: "1024px" stores 1024 and then fails, so
// callers must test the result.
bool parseNumber(std::string_view text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Atlas names become file names, so they stay plain.
bool isPlainName(std::string_view name) {
    // Without this an empty name would pass, since the loop below would find nothing to refuse.
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        // isalnum is undefined for negative values other than EOF, which a plain char can hold,
        // hence the cast.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Exits with 2 for a bad command line, 1 for a failed build and 0 on success. Options may stand
// before, between or after the two folders, and a repeated option replaces its earlier value.
int main(int argc, char** argv) {
    tovos::atlas::AtlasBuildOptions options;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option given last without its value matches no branch, not even the folder ones
        // because of its dashes, and ends at the usage text.
        const bool hasValue = i + 1 < argc;
        if (arg == "--scale" && hasValue) {
            // ++i steps onto the value, so argv[i] in the message is the value and not the option.
            // The negated comparison refuses "nan" as well.
            if (!parseNumber(argv[++i], options.scale) || !(options.scale > 0.0)) {
                std::fprintf(stderr, "tovos-atlas: bad --scale \"%s\"\n", argv[i]);
                return 2;
            }
        } else if (arg == "--name" && hasValue) {
            options.atlasName = argv[++i];
            if (!isPlainName(options.atlasName)) {
                std::fprintf(stderr, "tovos-atlas: bad --name \"%s\" (letters, digits, _ and -)\n",
                             argv[i]);
                return 2;
            }
        } else if (arg == "--page-size" && hasValue) {
            if (!parseNumber(argv[++i], options.pack.pageSize) || options.pack.pageSize < 16) {
                std::fprintf(stderr, "tovos-atlas: bad --page-size \"%s\"\n", argv[i]);
                return 2;
            }
        } else if (arg == "--groups" && hasValue) {
            options.groupsFile = argv[++i];
        } else if (arg == "--no-trim") {
            options.trim = false;
        } else if (!arg.starts_with("--") && positional == 0) {
            // The first plain argument is the source and the second the output; a third one falls
            // through to the usage text.
            options.sourceDir = arg;
            ++positional;
        } else if (!arg.starts_with("--") && positional == 1) {
            options.outputDir = arg;
            ++positional;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (positional != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    const auto report = tovos::atlas::buildAtlas(options);
    if (!report) {
        std::fprintf(stderr, "tovos-atlas: %s\n", report.error().message.c_str());
        return 1;
    }
    std::printf("tovos-atlas: %d sprites on %d page(s) in %s\n", report.value().spriteCount,
                report.value().pageCount, options.outputDir.string().c_str());
    return 0;
}
