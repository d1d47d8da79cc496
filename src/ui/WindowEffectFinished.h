#pragma once

#include <functional>

namespace tovos {

// A one-shot completion notice: a window has finished showing or hiding, an effect has finished
// hiding, a dialog was closed. Cleared before it runs, so it may store a new notice.
using WindowEffectFinished = std::function<void()>;

// Clears the slot, then runs what it held (nothing when empty).
inline void invokeOnce(WindowEffectFinished& slot) {
    if (slot) {
        WindowEffectFinished notice = std::move(slot);
        slot = nullptr;
        notice();
    }
}

}  // namespace tovos
