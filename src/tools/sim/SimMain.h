#pragma once
// The whole of tovos-sim behind its main(): reads the command line, runs the command, writes
// its JSON lines to `out` and problems to `err`.
//
// Exit codes: 0 done; 1 the board misbehaved (a settle that never ends, a broken invariant
// under --check); 2 bad input (command line, level, configuration or script), reported as one
// line on `err` that names the script line where there is one.

#include <iosfwd>
#include <string>
#include <vector>

namespace tovos::sim {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBoardFailure = 1;
inline constexpr int kExitBadInput = 2;

// `args` are the arguments after the program name; `in` is read by a script without a file.
int runTovosSim(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace tovos::sim
