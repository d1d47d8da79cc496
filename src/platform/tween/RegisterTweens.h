#pragma once
// UI assets carry tweens as components:
//   {"type": "TweenPosition", "from": [x, y, z], "to": [x, y, z], "duration": 0.2,
//    "delay": 0, "style": "once", "curve": [[0, 0, 0, 1], [1, 1, 1, 0]], "autoPlay": false}
// "TweenScale" likewise (from and to default to [1, 1, 1]), "TweenAlpha" with numbers (default
// 0 to 1) and "TweenColor" with colours (default white). Every field is optional.

namespace tovos::platform {

class ComponentRegistry;

void registerTweenComponents(ComponentRegistry& registry);

}  // namespace tovos::platform
