/*
 * Reads the text word by word with a counter that goes up at each label, so group numbers follow
 * the order of the labels and the label's own wording is not kept.
 */
#include "tools/atlas/PageGroups.h"

#include <sstream>

namespace tovos::atlas {

Result<std::map<std::string, int>> readPageGroups(std::string_view fileName,
                                                  std::string_view text) {
    std::map<std::string, int> groups;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    // -1 means no label has been seen; the first one makes it 0.
    int group = -1;
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word.starts_with('#')) {
            continue;
        }
        const auto where = [&] {
            return std::string(fileName) + " line " + std::to_string(lineNumber) + ": ";
        };
        if (word.ends_with(':')) {
            ++group;
            if (!(words >> word)) {
                continue;
            }
        } else if (group < 0) {
            return Error{where() + "\"" + word + "\" comes before the first group's label"};
        }
        do {
            // emplace keeps an existing entry and reports false, which catches a repeat in the
            // same group or another.
            if (!groups.emplace(word, group).second) {
                return Error{where() + "\"" + word + "\" is already in a group"};
            }
        } while (words >> word);
    }
    return groups;
}

}  // namespace tovos::atlas
