#pragma once
// `tovos-sim app`: the real game (TovosApplication with its screens) on the headless host,
// driven by the app language of ScriptCommand.h. Level designers and app tests use it to walk a
// player's paths and read the stored progress.
//
// The dump is one JSON line with its keys in this order:
//   {"state": "login"|"game", "windows": [shown windows, in creation order], "coin", "hearts",
//    "heartTime", "stage", "available", "stars": [...], "scores": [...], "failed": [...],
//    "items": {name: count}, "board": the board dump of `script` while a board is live, or null}
// "items" counts the boosters chosen for the next stage (the stage info's slots) by name.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/core/Result.h"
#include "tools/sim/ScriptCommand.h"

namespace tovos::sim {

struct AppDriverSetup {
    std::filesystem::path assetDir;
    // Where the SQLite store lives; empty: a store in memory for this run.
    std::filesystem::path dataDir;
    std::string language = "English";  // the device language: "English" or "Chinese"
    bool developer = false;            // the development desktop (--dev)
    double frameSeconds = 1.0 / 60.0;
};

class AppDriver {
  public:
    // Starts the game (no frame yet). Fails when the asset folder holds no configuration.
    static Result<std::unique_ptr<AppDriver>> create(const AppDriverSetup& setup);
    ~AppDriver();
    AppDriver(const AppDriver&) = delete;
    AppDriver& operator=(const AppDriver&) = delete;

    // Runs one command (a dump is written to `out`). The error says why the command could not
    // run: no such control, no board in play, a settle that never came.
    Status run(const AppCommand& command, std::ostream& out);
    std::string dump() const;

  private:
    struct Parts;
    explicit AppDriver(std::unique_ptr<Parts> parts);
    Status settle();
    bool settled() const;

    std::unique_ptr<Parts> m_parts;
};

}  // namespace tovos::sim
