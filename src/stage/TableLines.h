#pragma once
// The data lines of a tab- or space-separated table file (tutorials, story tables): each line is
// numbered, blank lines and "//" comments are skipped, and a fault names the file and the line
// with the bad text shown escaped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigOperator.h"
#include "config/TextLines.h"
#include "platform/core/Result.h"
#include "platform/core/TextCodes.h"
#include "platform/core/TextJoin.h"

namespace tovos {

// Walks the data lines of a table, numbering every line of the text; stops at the first fault.
class TableLines {
  public:
    explicit TableLines(std::string_view assetName) : m_name(assetName) {}

    // visit(columns) returns an empty status or the fault of the line.
    template <class Visit>
    Status read(std::string_view text, Visit&& visit) {
        std::optional<Error> failure;
        ForEachLine(WithoutBom(text), [&](std::string_view line) {
            ++m_lineNumber;
            if (failure || line.empty() || line.find("//") != std::string_view::npos) {
                return;
            }
            std::vector<std::string_view> columns;
            ForEachPiece(line, " \t", [&](std::string_view piece) { columns.push_back(piece); });
            if (columns.empty()) {
                return;
            }
            if (Status s = visit(columns); !s) {
                failure = s.error();
            }
        });
        if (failure) {
            return *failure;
        }
        return {};
    }

    Error fail(const std::string& what) const {
        return Error{std::string(m_name) + ": line " + std::to_string(m_lineNumber) + ": " + what};
    }
    Error missingColumns(size_t have, size_t need, std::string_view names) const {
        return fail("has " + std::to_string(have) + " columns, needs " + std::to_string(need) +
                    " (" + std::string(names) + ")");
    }
    Result<int32_t> number(std::string_view text, std::string_view column) const {
        const std::optional<int32_t> value = ParseConfigInt(text);
        if (!value) {
            return fail(std::string(column) + " " + quoted(text) + " is not an integer");
        }
        return *value;
    }
    static std::string quoted(std::string_view text) {
        return platform::inQuotes(platform::visibleText(text));
    }

  private:
    std::string_view m_name;
    int m_lineNumber = 0;
};

}  // namespace tovos
