/*
 * Serves texts by key from one map merged out of several text assets, and reads row tables without
 * storing them. Create publishes the table through a singleton pointer that the destructor clears,
 * so a second one can exist only after the first is gone.
 */
#include "config/TextTable.h"

namespace tovos {

Result<std::unique_ptr<TextTable>> TextTable::Create(const platform::TextAssetSource& assets) {
    if (s_singleton) {
        return Error{"a text table already exists"};
    }
    std::unique_ptr<TextTable> table(new TextTable(assets));
    s_singleton = table.get();
    return table;
}

TextTable::~TextTable() {
    if (s_singleton == this) {
        s_singleton = nullptr;
    }
}

bool TextTable::AddTextMap(std::string_view fileName) {
    std::optional<std::string> text = m_assets.loadText(fileName);
    if (!text) {
        return false;
    }
    // Passing false keeps keys merged earlier, so the file added first wins.
    _textConfig.Read(*text, false);
    return true;
}

std::string TextTable::GetString(std::string_view key) const {
    return _textConfig.GetStringValue(key);
}

std::vector<std::vector<std::string>> TextTable::GetList(std::string_view fileName) const {
    std::optional<std::string> text = m_assets.loadText(fileName);
    if (!text) {
        return {};
    }
    return ConfigOperator::ReadTextTable(*text, {"\t", " "});
}

void TextTable::Write(std::string_view key, std::string_view text) {
    _textConfig.Write(key, text);
}

}  // namespace tovos
