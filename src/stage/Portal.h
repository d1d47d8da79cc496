#pragma once
// A portal: tovos falling into `from` come out at `to`.

#include <cstdint>

#include "stage/Position.h"

namespace tovos {

struct Portal {
    static constexpr int32_t kInvisible = 0;
    static constexpr int32_t kVisible = 1;  // drawn with entry and exit markers

    Position from = Position::UnAvailablePos;  // entry cell
    Position to = Position::UnAvailablePos;    // exit cell
    int32_t flag = kInvisible;

    friend bool operator==(const Portal&, const Portal&) = default;
};

}  // namespace tovos
