#pragma once
// The leaderboard the title screen reports to: sign-in, scores by board identifier and the
// service's own leaderboard screen.

#include <cstdint>
#include <functional>
#include <string_view>

namespace tovos {

class LeaderboardService {
  public:
    virtual ~LeaderboardService() = default;
    virtual bool IsSignedIn() const = 0;
    // Asynchronous on a phone: `done` gets the result on the main thread, maybe within the call.
    virtual void SignIn(std::function<void(bool signedIn)> done) = 0;
    // Fire and forget; a failure is the service's to log.
    virtual void ReportScore(std::string_view board, int64_t score) = 0;
    virtual void ShowLeaderboard() = 0;
};

}  // namespace tovos
