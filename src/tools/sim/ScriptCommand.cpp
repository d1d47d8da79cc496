/*
 * Turns one line of text into one command value for two small script languages, one that plays a
 * single board and one that drives the whole game. Both parsers take the same path: cut the
 * comment, split on blanks, take the first word as the verb, check the argument count, then read
 * each argument through a helper that gives a value or an error. Nothing is executed and no state
 * is kept between lines, so the result depends on the line alone. A blank line is a success
 * holding an empty optional, which callers must tell apart from an error.
 */
#include "tools/sim/ScriptCommand.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "platform/core/TextJoin.h"
#include "stage/BoardSize.h"

namespace tovos::sim {

namespace {

// The position of a name is the value readNamedValue returns and the parser casts to TBlockColor,
// so the order must follow the enumerators. The first entry keeps the others aligned; `set` passes
// EColor_Purple as the low bound, so EColor_None is refused there.
constexpr std::array<std::string_view, 10> kColorNames = {
    "EColor_None", "EColor_Purple", "EColor_Green", "EColor_Blue", "EColor_Yellow",
    "EColor_Red",  "EColor_Orange", "EColor_Cyan",  "EColor_Nut1", "EColor_Nut2",
};
// Indexed like the colours: the position is cast to TSpecialBlock, so a new enumerator needs its
// name at the matching place.
constexpr std::array<std::string_view, 7> kSpecialNames = {
    "ESpecial_Normal",      "ESpecial_NormalPlus6", "ESpecial_EatLineDir0", "ESpecial_EatLineDir1",
    "ESpecial_EatLineDir2", "ESpecial_Bomb",        "ESpecial_EatAColor",
};

// The words are views into the caller's text and hold only while that text lives. A carriage
// return counts as a blank, so a script with Windows line ends doesn't get one stuck to its last
// word.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        // Blanks at the end of the line leave start at line.size() with nothing after it; without
        // this test they would add an empty word and upset the argument count.
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

using platform::inQuotes;

// A whole word as a decimal integer, or an error naming what it should have been.
Result<int64_t> readInteger(std::string_view word, std::string_view what) {
    int64_t value = 0;
    // from_chars stops at the first character that doesn't fit, so the end is compared too: "12x"
    // parses 12 but leaves ptr at the x and is refused. An empty word, a leading '+' and a value
    // too large for 64 bits also end in the error.
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return Error{"bad number " + inQuotes(word) + " for " + std::string(what)};
    }
    return value;
}

// Reads X before Y, so when both are bad the error is about X.
Result<Position> readCell(std::string_view xWord, std::string_view yWord) {
    const Result<int64_t> x = readInteger(xWord, "X");
    if (!x) {
        return x.error();
    }
    const Result<int64_t> y = readInteger(yWord, "Y");
    if (!y) {
        return y.error();
    }
    // The range is tested on the 64-bit values, before the casts below. Narrowed first, 4294967296
    // would wrap to 0 and pass as a valid column.
    if (x.value() < 0 || x.value() >= kBlockCountX || y.value() < 0 || y.value() >= kBlockCountY) {
        return Error{"cell " + std::string(xWord) + " " + std::string(yWord) + " is outside the " +
                     std::to_string(kBlockCountX) + " x " + std::to_string(kBlockCountY) + " grid"};
    }
    return Position(static_cast<int32_t>(x.value()), static_cast<int32_t>(y.value()));
}

// A number in [low, high] or one of the enumerator names (indexed from 0).
template <size_t N>
Result<int32_t> readNamedValue(std::string_view word, const std::array<std::string_view, N>& names,
                               int32_t low, int32_t high, std::string_view what) {
    for (size_t i = 0; i < names.size(); ++i) {
        // A known name outside the range doesn't match here and falls through to readInteger,
        // which fails on its letters, so it gets the same range message as any other bad word.
        if (word == names[i] && static_cast<int32_t>(i) >= low && static_cast<int32_t>(i) <= high) {
            return static_cast<int32_t>(i);
        }
    }
    const Result<int64_t> number = readInteger(word, what);
    // The error from readInteger is dropped for one that also states the range and that a name
    // would do. The test of `!number` must come first, since value() needs a result that
    // succeeded.
    if (!number || number.value() < low || number.value() > high) {
        return Error{"bad " + std::string(what) + " " + inQuotes(word) + " (expected " +
                     std::to_string(low) + "-" + std::to_string(high) + " or its name)"};
    }
    return static_cast<int32_t>(number.value());
}

// The verb may be a longer phrase, as with the hammer, where the usage depends on the item as well
// as on the command.
Error wrongArguments(std::string_view verb, std::string_view usage) {
    return Error{std::string(verb) + " takes: " + std::string(usage)};
}

Result<int32_t> readDirection(std::string_view word) {
    const Result<int64_t> direction = readInteger(word, "DIR");
    if (!direction) {
        return direction.error();
    }
    // A cell has six neighbours, numbered 0 to 5. Whether there is a cell on that side isn't
    // checked here.
    if (direction.value() < 0 || direction.value() > 5) {
        return Error{"bad direction " + inQuotes(word) + " (expected 0-5)"};
    }
    return static_cast<int32_t>(direction.value());
}

// A whole number in [low, high], or an error naming what it is for and the range.
Result<int64_t> readBounded(std::string_view word, std::string_view what, int64_t low,
                            int64_t high) {
    const Result<int64_t> number = readInteger(word, what);
    if (!number) {
        return number.error();
    }
    if (number.value() < low || number.value() > high) {
        return Error{"bad " + std::string(what) + " " + inQuotes(word) + " (expected " +
                     std::to_string(low) + " to " + std::to_string(high) + ")"};
    }
    return number.value();
}

// The words of a line without its comment.
std::vector<std::string_view> commandWords(std::string_view line) {
    // The comment mark needs no blank before it: "tap 3 4#corner" is read as "tap 3 4". It follows
    // that no argument can contain a '#'.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    return splitWords(line);
}

}  // namespace

// Decides which items the `item` command lets through. An enumerator that isn't listed falls to
// the default and is refused, so a new booster has to be added here, and in Simulator::useItem,
// which has its own list.
bool isBoardBooster(PurchasedItem item) {
    switch (item) {
        case PurchasedItem::ItemInGame_Resort:
        case PurchasedItem::ItemInGame_Hammer:
        case PurchasedItem::ItemInGame_ChocoStoper:
        case PurchasedItem::ItemInGame_TimeStoper:
        case PurchasedItem::ItemAfterGame_PlusStep:
        case PurchasedItem::ItemAfterGame_PlusTime:
            return true;
        default:
            return false;
    }
}

// Tries the values from 0 up to kPricedItemCount - 1 and compares names exactly, case included. An
// item whose value lies outside that span isn't found even if it has a name.
std::optional<PurchasedItem> purchasedItemByName(std::string_view name) {
    for (int32_t i = 0; i < kPricedItemCount; ++i) {
        const auto item = static_cast<PurchasedItem>(i);
        if (PurchasedItemName(item) == name) {
            return item;
        }
    }
    return std::nullopt;
}

Result<std::optional<ScriptCommand>> parseScriptLine(std::string_view line) {
    const std::vector<std::string_view> words = commandWords(line);
    if (words.empty()) {
        return std::optional<ScriptCommand>();
    }
    const std::string_view verb = words[0];
    // words is not empty here, so the subtraction can't wrap. Each branch compares this count
    // before it indexes words, which is what keeps words[1] and beyond in bounds.
    const size_t args = words.size() - 1;
    ScriptCommand command;

    if (verb == "set") {
        if (args != 3 && args != 4) {
            return wrongArguments(verb, "X Y COLOR [SPECIAL]");
        }
        const Result<Position> cell = readCell(words[1], words[2]);
        if (!cell) {
            return cell.error();
        }
        const Result<int32_t> color =
            readNamedValue(words[3], kColorNames, EColor_Purple, EColor_Nut2, "colour");
        if (!color) {
            return color.error();
        }
        command.verb = ScriptVerb::Set;
        command.cell = cell.value();
        command.color = static_cast<TBlockColor>(color.value());
        // Without the fourth argument the optional stays empty, which means "keep the special that
        // is there". That differs from an explicit 0, which asks for ESpecial_Normal.
        if (args == 4) {
            const Result<int32_t> special = readNamedValue(words[4], kSpecialNames, ESpecial_Normal,
                                                           ESpecial_EatAColor, "special");
            if (!special) {
                return special.error();
            }
            command.special = static_cast<TSpecialBlock>(special.value());
        }
    } else if (verb == "swipe") {
        if (args != 3) {
            return wrongArguments(verb, "X Y DIR");
        }
        const Result<Position> cell = readCell(words[1], words[2]);
        if (!cell) {
            return cell.error();
        }
        const Result<int32_t> direction = readDirection(words[3]);
        if (!direction) {
            return direction.error();
        }
        command.verb = ScriptVerb::Swipe;
        command.cell = cell.value();
        command.direction = static_cast<int32_t>(direction.value());
    } else if (verb == "tap") {
        if (args != 2) {
            return wrongArguments(verb, "X Y");
        }
        const Result<Position> cell = readCell(words[1], words[2]);
        if (!cell) {
            return cell.error();
        }
        command.verb = ScriptVerb::Tap;
        command.cell = cell.value();
    } else if (verb == "wait") {
        if (args != 1) {
            return wrongArguments(verb, "MS");
        }
        const Result<int64_t> ms = readInteger(words[1], "MS");
        if (!ms) {
            return ms.error();
        }
        // Zero is allowed; the upper bound keeps a mistyped number from running the board for days
        // of game time.
        if (ms.value() < 0 || ms.value() > kMaxWaitMilliseconds) {
            return Error{"bad number " + inQuotes(words[1]) + " for MS (expected 0-" +
                         std::to_string(kMaxWaitMilliseconds) + ")"};
        }
        command.verb = ScriptVerb::Wait;
        command.milliseconds = ms.value();
    } else if (verb == "item") {
        if (args < 1) {
            return wrongArguments(verb, "NAME [X Y]");
        }
        // The name is resolved before the argument count is judged in full, because whether a cell
        // is needed depends on the item. A real item that isn't a board booster gets the same
        // error as an unknown name.
        const std::optional<PurchasedItem> item = purchasedItemByName(words[1]);
        if (!item || !isBoardBooster(*item)) {
            return Error{"unknown booster " + inQuotes(words[1]) +
                         " (expected an ItemInGame_ or ItemAfterGame_ name)"};
        }
        const bool hammer = *item == PurchasedItem::ItemInGame_Hammer;
        // The hammer needs NAME X Y, three arguments, which also makes words[2] and words[3] valid
        // below. The other boosters take the name alone.
        if (hammer && args != 3) {
            return wrongArguments("item ItemInGame_Hammer", "X Y");
        }
        if (!hammer && args != 1) {
            return wrongArguments("item " + std::string(words[1]), "no cell");
        }
        command.verb = ScriptVerb::Item;
        command.item = *item;
        if (hammer) {
            const Result<Position> cell = readCell(words[2], words[3]);
            if (!cell) {
                return cell.error();
            }
            command.cell = cell.value();
        }
    } else if (verb == "settle" || verb == "hint" || verb == "dump") {
        if (args != 0) {
            return wrongArguments(verb, "nothing");
        }
        // The enclosing test admits three verbs, so whatever is neither "settle" nor "hint" is
        // "dump". A verb added to that test needs its own case here.
        command.verb = verb == "settle" ? ScriptVerb::Settle
                       : verb == "hint" ? ScriptVerb::Hint
                                        : ScriptVerb::Dump;
    } else {
        return Error{"unknown command " + inQuotes(verb)};
    }
    return std::optional<ScriptCommand>(command);
}

// Some verbs are shared with the board language but not their arguments: `tap` takes a control's
// name here and a cell there.
Result<std::optional<AppCommand>> parseAppLine(std::string_view line) {
    const std::vector<std::string_view> words = commandWords(line);
    if (words.empty()) {
        return std::optional<AppCommand>();
    }
    const std::string_view verb = words[0];
    const size_t args = words.size() - 1;
    AppCommand command;
    if (verb == "tap") {
        if (args != 1) {
            return wrongArguments(verb, "NAME");
        }
        command.verb = AppVerb::Tap;
        // Copied into a string because the words point into the caller's line, which may be gone
        // by the time the command runs.
        command.control = std::string(words[1]);
    } else if (verb == "board-swipe" || verb == "board-tap") {
        const bool swipe = verb == "board-swipe";
        // One more argument for a swipe, the direction; words[3] is read below only in that case.
        if (args != (swipe ? 3U : 2U)) {
            return wrongArguments(verb, swipe ? "X Y DIR" : "X Y");
        }
        const Result<Position> cell = readCell(words[1], words[2]);
        if (!cell) {
            return cell.error();
        }
        command.cell = cell.value();
        command.verb = swipe ? AppVerb::BoardSwipe : AppVerb::BoardTap;
        if (swipe) {
            const Result<int32_t> direction = readDirection(words[3]);
            if (!direction) {
                return direction.error();
            }
            command.direction = direction.value();
        }
    } else if (verb == "frames" || verb == "wait") {
        if (args != 1) {
            return wrongArguments(verb, verb == "frames" ? "N" : "MS");
        }
        const bool frames = verb == "frames";
        // At least one frame must be asked for, while a wait of 0 ms is accepted. Each verb has
        // its own upper limit.
        const Result<int64_t> count = frames ? readBounded(words[1], "N", 1, kMaxFrames)
                                             : readBounded(words[1], "MS", 0, kMaxWaitMilliseconds);
        if (!count) {
            return count.error();
        }
        command.verb = frames ? AppVerb::Frames : AppVerb::Wait;
        command.count = count.value();
    } else if (verb == "clock") {
        // The '+' is required, and the length test refuses a lone "+". It is cut off before
        // parsing because readInteger doesn't accept one: "+500" is read as "500". A word such as
        // "+-5" gets this far, gives -5 and fails the lower bound of 0.
        if (args != 1 || words[1].size() < 2 || words[1][0] != '+') {
            return wrongArguments(verb, "+MS");
        }
        const Result<int64_t> count =
            readBounded(words[1].substr(1), "MS", 0, kMaxClockMilliseconds);
        if (!count) {
            return count.error();
        }
        command.verb = AppVerb::Clock;
        command.count = count.value();
    } else if (verb == "back" || verb == "settle" || verb == "dump") {
        if (args != 0) {
            return wrongArguments(verb, "nothing");
        }
        command.verb = verb == "back"     ? AppVerb::Back
                       : verb == "settle" ? AppVerb::Settle
                                          : AppVerb::Dump;
    } else {
        return Error{"unknown command " + inQuotes(verb)};
    }
    return std::optional<AppCommand>(command);
}

}  // namespace tovos::sim
