#include "stage/DialogFile.h"

#include <algorithm>
#include <optional>

#include "config/ConfigOperator.h"
#include "config/TextLines.h"
#include "platform/core/TextCodes.h"
#include "platform/core/TextJoin.h"

namespace tovos {
namespace {

constexpr size_t kEventColumns = 4;
constexpr size_t kDialogColumns = 7;

// Walks the data lines of a table, numbering every line of the text; stops at the first fault.
class TableLines {
  public:
    explicit TableLines(std::string_view assetName) : m_name(assetName) {}

    // visit(columns) returns an empty status or the fault of the line.
    template <class Visit>
    Status read(std::string_view text, Visit&& visit) {
        std::optional<Error> failure;
        forEachLine(withoutBom(text), [&](std::string_view line) {
            ++m_lineNumber;
            if (failure || line.empty() || line.find("//") != std::string_view::npos) {
                return;
            }
            std::vector<std::string_view> columns;
            forEachPiece(line, " \t", [&](std::string_view piece) { columns.push_back(piece); });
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
        const std::optional<int32_t> value = parseConfigInt(text);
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

}  // namespace

Result<DialogEventTable> readDialogEventText(std::string_view assetName, std::string_view text) {
    TableLines lines(assetName);
    DialogEventTable events;
    const Status read = lines.read(text, [&](const std::vector<std::string_view>& c) -> Status {
        if (c.size() < kEventColumns) {
            return lines.missingColumns(c.size(), kEventColumns,
                                        "stage, trigger, group, background");
        }
        const Result<int32_t> stage = lines.number(c[0], "stage");
        if (!stage) {
            return stage.error();
        }
        const Result<int32_t> trigger = lines.number(c[1], "trigger");
        if (!trigger) {
            return trigger.error();
        }
        if (trigger.value() != 0 && trigger.value() != 1) {
            return lines.fail("trigger " + TableLines::quoted(c[1]) +
                              " is neither 0 (stage start) nor 1 (stage end)");
        }
        const Result<int32_t> group = lines.number(c[2], "group");
        if (!group) {
            return group.error();
        }
        const auto pos = static_cast<DialogTriggerPos>(trigger.value());
        const auto [at, added] = events.try_emplace(
            {stage.value(), pos}, DialogEvent{std::string(c[3]), group.value(), pos});
        if (!added) {
            return lines.fail("stage " + TableLines::quoted(c[0]) + " already has a dialogue at " +
                              "trigger " + TableLines::quoted(c[1]));
        }
        return {};
    });
    if (!read) {
        return read.error();
    }
    return events;
}

Result<DialogGroupTable> readDialogText(std::string_view assetName, std::string_view text) {
    TableLines lines(assetName);
    DialogGroupTable groups;
    std::optional<int32_t> lastGroup;
    const Status read = lines.read(text, [&](const std::vector<std::string_view>& c) -> Status {
        if (c.size() < kDialogColumns) {
            return lines.missingColumns(c.size(), kDialogColumns,
                                        "group, speaker, left head, right head, item, speed, text");
        }
        const Result<int32_t> group = lines.number(c[0], "group");
        if (!group) {
            return group.error();
        }
        const Result<int32_t> speed = lines.number(c[5], "speed");
        if (!speed) {
            return speed.error();
        }
        if (lastGroup != group.value() && groups.contains(group.value())) {
            return lines.fail("group " + TableLines::quoted(c[0]) +
                              " comes back after another group; its lines must stand together");
        }
        lastGroup = group.value();
        DialogData line;
        line.activeLeftHead = c[1] == "L";
        line.headLeft = c[2];
        line.headRight = c[3];
        line.itemSprite = c[4];
        line.speed = speed.value();
        line.content = c[6];
        std::replace(line.content.begin(), line.content.end(), '_', ' ');
        groups[group.value()].push_back(std::move(line));
        return {};
    });
    if (!read) {
        return read.error();
    }
    return groups;
}

}  // namespace tovos
