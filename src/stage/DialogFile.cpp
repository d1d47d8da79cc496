/*
 * Turns the two dialogue texts into lookup maps. Each reader hands TableLines a callback that
 * checks one line's columns, converts the numbers and stores the result. An error returned from
 * the callback comes back from lines.read and ends the load, so a caller gets a whole table or an
 * error, never part of a table.
 */
#include "stage/DialogFile.h"

#include <algorithm>
#include <optional>

#include "stage/TableLines.h"

namespace tovos {
namespace {

constexpr size_t kEventColumns = 4;
constexpr size_t kDialogColumns = 7;

}  // namespace

Result<DialogEventTable> readDialogEventText(std::string_view assetName, std::string_view text) {
    TableLines lines(assetName);
    DialogEventTable events;
    const Status read = lines.read(text, [&](const std::vector<std::string_view>& c) -> Status {
        // Checked before any column is indexed; extra columns are ignored.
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
        // try_emplace leaves an existing entry alone and reports it through added, which is how a
        // second line for the same stage and trigger is caught. Stage 5 may still have one line
        // for trigger 0 and one for trigger 1.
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
        // A group already in the map is accepted only while it is also the group of the previous
        // line: groups 1, 1, 2 load, but 1, 2, 1 fails on the third line. Before the first line
        // lastGroup is empty, which differs from every number, but the map is empty too.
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
