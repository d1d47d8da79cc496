#pragma once
// The story dialogue tables "DialogEvent" and "Dialog". In both, a line that is empty or holds
// "//" anywhere is skipped; every other line is split at tabs and blanks (so no column may hold
// a blank).
//
// "DialogEvent": which stage tells which story, and when.
//
//   stage  trigger  group  background
//
//   trigger 0 runs the group before the stage starts, 1 after it is over and before its result;
//   one line per (stage, trigger); background names the picture behind the story.
//
// "Dialog": the lines of every story group, in the order they are told.
//
//   group  speaker  leftHead  rightHead  item  speed  text
//
//   speaker "L" when the left head speaks (anything else: the right one); heads and item are
//   sprite names or "None"; speed is read and not used; in text every underscore stands for a
//   blank. The lines of one group stand together. The dialogue window shows a text that is a key
//   of the language files as that key's text, so shipped stories are told in every language.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Result.h"

namespace tovos {

enum class DialogTriggerPos : int32_t {
    StageStart = 0,
    StageEnd = 1,
};

struct DialogEvent {
    std::string backPic;  // background picture
    int32_t dialogGroupNum = 0;
    DialogTriggerPos triggerPos = DialogTriggerPos::StageStart;
};

struct DialogData {
    std::string headLeft;  // head sprites, "None" for no head
    std::string headRight;
    bool activeLeftHead = true;  // the left head speaks
    std::string itemSprite;      // "None" for no item
    int32_t speed = 0;           // read and not used
    std::string content;         // the line's text, underscores already turned into blanks

    friend bool operator==(const DialogData&, const DialogData&) = default;
};

// Events by (stage number, trigger position).
using DialogEventTable = std::map<std::pair<int32_t, DialogTriggerPos>, DialogEvent>;
// Lines by group number, in file order.
using DialogGroupTable = std::map<int32_t, std::vector<DialogData>>;

// Each reader fails on the first bad line: a missing column, a number that is not one (or a
// trigger other than 0 and 1), a repeated (stage, trigger) or a group that comes back after
// another. The error names the asset, the line and the bad text.
Result<DialogEventTable> readDialogEventText(std::string_view assetName, std::string_view text);
Result<DialogGroupTable> readDialogText(std::string_view assetName, std::string_view text);

}  // namespace tovos
