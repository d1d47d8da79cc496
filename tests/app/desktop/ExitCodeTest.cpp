// The desktop game's exit code: a run that cannot do what it was started for ends non-zero with
// its reason on standard error.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace tovos {
namespace {

// An exitCode of -1 stands for a run that gave no exit code.
struct GameRun {
    int exitCode = -1;
    std::string err;
};

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the text, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

GameRun runGame(const std::vector<std::string>& args, const std::filesystem::path& folder) {
    // The dummy driver lets the game run without a sound device, and the data folder inside the
    // test's own directory keeps stored settings apart from other runs.
    std::string command = "SDL_AUDIODRIVER=dummy " + shellQuoted(TOVOS_GAME_BINARY) +
                          " --offscreen --data-dir " + shellQuoted((folder / "data").string());
    for (const std::string& arg : args) {
        command += " " + shellQuoted(arg);
    }
    // std::system() hands back only a status, so standard error goes through a file that is read
    // once the game has ended.
    const std::filesystem::path err = folder / "stderr.txt";
    command += " > /dev/null 2> " + shellQuoted(err.string());
    const int status = std::system(command.c_str());
    GameRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    std::ostringstream text;
    text << in.rdbuf();
    run.err = text.str();
    return run;
}

TEST(ExitCodeTest, FatalErrorsEndTheGameNonZeroWithTheirReason) {
    testing::TempDir dir;
    // This folder exists but holds no scene, which must give a different reason from the folder
    // that is not there at all.
    const std::filesystem::path empty = dir.path() / "empty";
    std::filesystem::create_directories(empty);
    std::ofstream(dir.path() / "file.txt") << "not a folder";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string reason;
    };
    // Code 1 is for assets or a stage that cannot be used, and 2 for a screenshot path that is
    // refused.
    const std::vector<Case> cases = {
        {{"--frames", "2", "--assets", empty.string()}, 1, "without its scene"},
        {{"--frames", "2", "--assets", (dir.path() / "nowhere").string()},
         1,
         "nowhere: no such asset folder"},
        {{"--frames", "2", "--assets", (dir.path() / "file.txt").string()},
         1,
         "file.txt: is a file, not the asset folder"},
        {{"--frames", "30", "--dev", "--stage", "99"}, 1, "Stage 99 not entered"},
        {{"--frames", "2", "--screenshot", (dir.path() / "no" / "shot.png").string()},
         2,
         "does not exist"},
        {{"--frames", "2", "--screenshot", (dir.path() / "shot.bmp").string()}, 2, ".png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const GameRun run = runGame(c.args, dir.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no")) << "no folder is made for a shot";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.bmp"));
}

TEST(ExitCodeTest, AStageThatPlaysEndsWithZero) {
    testing::TempDir dir;
    // Same options as the stage 99 case above, with a stage that exists, so the failure there
    // comes from the stage number and not from the options.
    const GameRun run = runGame({"--frames", "30", "--dev", "--stage", "1"}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
}  // namespace tovos
