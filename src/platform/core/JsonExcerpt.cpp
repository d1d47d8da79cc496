#include "platform/core/JsonExcerpt.h"

#include <nlohmann/json.hpp>

namespace tovos::platform {
namespace {

using nlohmann::json;

void appendText(const std::string& text, std::string& out, std::size_t limit) {
    // Invalid UTF-8 (also from the cut) is shown as replacement characters.
    out += json(text.substr(0, limit)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Each nested level adds at least one character before going deeper, so the walk stops within
// `limit` levels.
void append(const json& value, std::string& out, std::size_t limit) {
    if (out.size() > limit) {
        return;
    }
    if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const json& element : value) {
            if (out.size() > limit) {
                return;
            }
            if (!first) {
                out += ',';
            }
            first = false;
            append(element, out, limit);
        }
        out += ']';
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (out.size() > limit) {
                return;
            }
            if (!first) {
                out += ',';
            }
            first = false;
            appendText(it.key(), out, limit);
            out += ':';
            append(it.value(), out, limit);
        }
        out += '}';
    } else if (value.is_string()) {
        appendText(value.get_ref<const std::string&>(), out, limit);
    } else {
        out += value.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

}  // namespace

std::string jsonExcerpt(const json& value, std::size_t maxChars) {
    std::string out;
    append(value, out, maxChars);
    if (out.size() > maxChars) {
        std::size_t cut = maxChars;
        // Never inside a UTF-8 character: continuation bytes are 10xxxxxx.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        out.resize(cut);
        out += "...";
    }
    return out;
}

}  // namespace tovos::platform
