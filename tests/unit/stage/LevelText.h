#pragma once
// Builds level file texts for tests: every cell a plain tovo cell unless set, keys in order.

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace tovos::testing_support {

class LevelText {
  public:
    LevelText() {
        cells.fill("1");
        set("Target", "2").set("StepLimit", "20").set("StarScore", "100,200,300,");
    }

    LevelText& set(const std::string& key, const std::string& value) {
        for (auto& entry : entries) {
            if (entry.first == key) {
                entry.second = value;
                return *this;
            }
        }
        entries.emplace_back(key, value);
        return *this;
    }
    LevelText& remove(const std::string& key) {
        std::erase_if(entries, [&](const auto& entry) { return entry.first == key; });
        return *this;
    }
    LevelText& cell(int x, int y, const std::string& text) {
        cells[x + y * 9] = text;
        return *this;
    }
    // The grid key is written last, from the cells, unless it was set or removed by hand.
    LevelText& rawGrid(const std::string& value) {
        gridOverride = value;
        return *this;
    }

    std::string text() const {
        std::string out;
        for (const auto& [key, value] : entries) {
            out += key + "\t\t\t" + value + "\n";
        }
        std::string grid = gridOverride;
        if (grid.empty()) {
            for (const std::string& c : cells) {
                grid += c + ",";
            }
        }
        if (grid != "-") {
            out += "GridDataArray\t\t\t" + grid + "\n";
        }
        return out;
    }

    std::vector<std::pair<std::string, std::string>> entries;
    std::array<std::string, 81> cells;
    std::string gridOverride;  // "-" leaves the grid key out
};

}  // namespace tovos::testing_support
