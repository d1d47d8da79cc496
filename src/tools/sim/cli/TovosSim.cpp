// tovos-sim: the headless simulator and playtest bot. See tools/sim/CommandLine.h for the
// command line and tools/sim/ScriptCommand.h for the script language.
#include <iostream>
#include <string>
#include <vector>

#include "tools/sim/SimMain.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tovos::sim::runTovosSim(args, std::cin, std::cout, std::cerr);
}
