#pragma once
// UI assets carry the UI framework's components:
//   {"type": "UIEffectPlayer", "Delay": 0, "StateTimeOut": 1, "PlayWhileShowWindow": true,
//    "PlayWhileHideWindow": true}                       (every effect player reads these four)
//   {"type": "ShowAnimUIEffect", "ShowAnim": "WindowPopIn", "HideAnim": "WindowPopOut",
//    "IdleAnim": "WindowIdle"}                           (clip files by name)
//   {"type": "ShowSimpleUIEffect", "bTweenAlpha": true, "bTweenScale": true, "bTweenPos": true,
//    "bReverseYWhenHide": false, "from": [x, y], "to": [x, y], "duration": 0.2,
//    "startAlpah": 0.2, "endAlpah": 1, "startScale": [0.1, 0.1, 1], "endScale": [1, 1, 1],
//    "IdleAnim": "Clip", "forwardPositionAnimationCurve": [[0, 0, 0, 1], [1, 1, 1, 0]], ...}
//   {"type": "NumberDrawer", "maxIntLenth": 3, "FilledWithZero": false, "SurName": "Num",
//    "NumberInterval": 20, "Align": "Center", "digits": ["D0", "D1", "D2"]}
//   {"type": "StageNumber", "SurName": "MapNum", "NumberInterval": 20, "ones": "Ones",
//    "tens": "Tens", "hundreds": "Hundreds"}
//   {"type": "QuillTypewriterEffect", "charsPerSecond": 320}
// Every field is optional; an unknown key, a wrong type or a missing clip fails the asset's load.

#include <memory>

#include "platform/anim/ClipLibrary.h"
#include "ui/RealTime.h"

namespace tovos {

namespace platform {
class ComponentRegistry;
}

// The registry keeps the clip library and the real-time source for as long as it reads assets.
void registerUiComponents(platform::ComponentRegistry& registry, RealTimeSource realTime,
                          std::shared_ptr<platform::ClipLibrary> clips);

}  // namespace tovos
