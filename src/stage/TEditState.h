#pragma once
// The stage editor's tool: what a tap on a board cell does while the editor is open.

#include <cstdint>

namespace tovos {

enum class TEditState : int32_t {
    None = 0,
    ChangeColor = 1,
    ChangeSpecial = 2,
    EditStageGrid = 3,
    Eat = 4,
    EditPortal = 5,
};

}  // namespace tovos
