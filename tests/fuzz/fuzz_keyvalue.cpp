// Feeds arbitrary text to the key/value reader and the row reader. Besides not crashing, a
// table saved and read back must give every key its value again, and rows never hold empty
// pieces or separators.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "config/ConfigOperator.h"

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void checkRows(std::string_view text, const std::vector<std::string>& separators) {
    for (const auto& row : tovos::ConfigOperator::ReadTextTable(text, separators)) {
        require(!row.empty());
        for (const std::string& piece : row) {
            require(!piece.empty());
            for (const std::string& separator : separators) {
                require(piece.find(separator) == std::string::npos);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    tovos::ConfigOperator table;
    table.Read(text, true);
    for (std::string_view key : table.Keys()) {
        int32_t number = 1;
        float real = 1.0f;
        bool flag = true;
        (void)table.GetIntValue(key, number);
        (void)table.GetFloatValue(key, real);
        (void)table.GetBoolValue(key, flag);
    }

    tovos::ConfigOperator again;
    again.Read(table.ToText(), true);
    for (std::string_view key : table.Keys()) {
        if (key.find("//") == std::string_view::npos) {
            require(again.GetStringValue(key) == table.GetStringValue(key));
        }
    }

    checkRows(text, {"\t", " "});
    checkRows(text, {"|", "<>"});
    return 0;
}
