#pragma once
// Records everything a touch-gesture service reports: the gestures in order (positions in pixels
// from the bottom-left) and the back-key actions.

#include <string>
#include <vector>

#include "platform/core/TextJoin.h"
#include "platform/input/TouchGestures.h"

namespace tovos::testing {

class GestureRecorder {
  public:
    explicit GestureRecorder(platform::TouchGestures& gestures) {
        using platform::GestureKind;
        for (GestureKind kind : {GestureKind::TouchStart, GestureKind::Swipe, GestureKind::TouchEnd,
                                 GestureKind::Tap}) {
            gestures.addHandler(kind, [this](const platform::Gesture& g) { seen.push_back(g); });
        }
        gestures.addBackKeyHandler([this](platform::KeyAction a) { keys.push_back(a); });
    }

    // The gestures as "<kind><finger>" words: "start0 swipe0 end0 tap0".
    std::string text() const {
        static const char* kNames[] = {"start", "swipe", "end", "tap"};
        std::string out;
        for (const platform::Gesture& g : seen) {
            out += platform::joinText(out.empty() ? "" : " ", kNames[static_cast<int>(g.kind)],
                                      std::to_string(g.finger));
        }
        return out;
    }

    int count(platform::GestureKind kind) const {
        int n = 0;
        for (const platform::Gesture& g : seen) {
            n += g.kind == kind ? 1 : 0;
        }
        return n;
    }

    std::vector<platform::Gesture> seen;
    std::vector<platform::KeyAction> keys;
};

}  // namespace tovos::testing
