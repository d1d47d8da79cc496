#pragma once
// The desktop's leaderboard: always signed in, keeps the best score of each board in the stored
// settings ("Leaderboard_" + board identifier) and shows it in the log.

#include "platform/settings/Settings.h"
#include "services/LeaderboardService.h"

namespace tovos {

class LocalLeaderboard final : public LeaderboardService {
  public:
    // The store must outlive the leaderboard.
    explicit LocalLeaderboard(platform::Settings& settings) : m_settings(settings) {}

    bool IsSignedIn() const override { return true; }
    void SignIn(std::function<void(bool)> done) override;
    void ReportScore(std::string_view board, int64_t score) override;
    void ShowLeaderboard() override;

    // The best score reported to the board; 0 when none.
    int64_t Best(std::string_view board) const;

  private:
    platform::Settings& m_settings;
};

}  // namespace tovos
