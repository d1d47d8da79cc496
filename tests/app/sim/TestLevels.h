#pragma once
// Small level files for the simulator's tests, written into the test's temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace tovos::sim::testing {

// A level's values; the grid is given per row as cell values (0 = no cell), columns left to
// right, and the rest of the 9 x 9 grid is left without cells.
struct TestLevel {
    int target = 2;  // GetScore
    int stepLimit = 10;
    int timeLimit = 0;
    int colorCount = 5;
    int seed = 17;
    std::string starScore = "500,1000,1500,";
    std::vector<std::vector<int>> rows;
};

// A full board of `width` x `height` generating cells, the top row also births.
inline TestLevel fullBoard(int width, int height) {
    TestLevel testLevel;
    for (int y = 0; y < height; ++y) {
        testLevel.rows.emplace_back(width, y == 0 ? 9 : 1);
    }
    return testLevel;
}

inline std::string levelText(const TestLevel& testLevel) {
    std::string grid;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            const bool inside = y < static_cast<int>(testLevel.rows.size()) &&
                                x < static_cast<int>(testLevel.rows[y].size());
            grid += std::to_string(inside ? testLevel.rows[y][x] : 0) + ",";
        }
    }
    const auto line = [](const std::string& key, const std::string& value) {
        return key + "\t\t\t" + value + "\n";
    };
    return line("Target", std::to_string(testLevel.target)) +
           line("StepLimit", std::to_string(testLevel.stepLimit)) +
           line("TimeLimit", std::to_string(testLevel.timeLimit)) +
           line("ColorCount", std::to_string(testLevel.colorCount)) + line("Nut1Count", "0") +
           line("Nut2Count", "0") + line("NutInitCount", "0") + line("NutMaxCount", "0") +
           line("NutMinCount", "0") + line("NutStep", "0") + line("PlusInitCount", "0") +
           line("PlusMaxCount", "0") + line("PlusStartTime", "0") + line("PlusStepMin", "5") +
           line("PlusStepMax", "10") + line("Seed", std::to_string(testLevel.seed)) +
           line("NewFormat", "1") + line("StarScore", testLevel.starScore) +
           line("CollectColors", "0,0,0,") + line("CollectSpecial", "0,0,0,") +
           line("CollectCount", "0,0,0,") + line("GridDataArray", grid) + line("PortalArray", "") +
           line("SpecialArray", "");
}

// A fresh folder for one test's files, inside a folder of this test program's own that goes
// when the program ends; other programs running the same tests at once never touch it.
inline std::filesystem::path testFolder() {
    static const tovos::testing::TempDir s_programFolder;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    const std::filesystem::path folder = s_programFolder.path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::filesystem::path writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace tovos::sim::testing
