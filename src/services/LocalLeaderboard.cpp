/*
 * Keeps each board's best score as decimal text in the settings. ReportScore compares a new score
 * with what Best parses back, which is 0 for an unreadable text, so a first score of 0 or less is
 * not stored.
 */
#include "services/LocalLeaderboard.h"

#include <charconv>
#include <string>

#include "platform/core/Log.h"

namespace tovos {

namespace {

std::string KeyOf(std::string_view board) {
    return "Leaderboard_" + std::string(board);
}

}  // namespace

void LocalLeaderboard::SignIn(std::function<void(bool)> done) {
    if (done) {
        done(true);
    }
}

int64_t LocalLeaderboard::Best(std::string_view board) const {
    const std::string text = m_settings.getString(KeyOf(board));
    int64_t best = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), best);
    // The whole text must be a number: "120" gives 120, while an empty text, "12x" or a value too
    // large for 64 bits gives 0.
    return error == std::errc{} && end == text.data() + text.size() ? best : 0;
}

void LocalLeaderboard::ReportScore(std::string_view board, int64_t score) {
    if (board.empty() || score <= Best(board)) {
        return;
    }
    const Status stored = m_settings.setString(KeyOf(board), std::to_string(score));
    if (!stored.ok()) {
        logError("Leaderboard: " + stored.error().message);
    }
}

void LocalLeaderboard::ShowLeaderboard() {
    logInfo("Leaderboard (local): best scores are kept under \"Leaderboard_\" + board");
}

}  // namespace tovos
