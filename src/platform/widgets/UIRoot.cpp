/*
 * Turns a pixel height into a logical height and scales the root by their ratio.
 */
#include "platform/widgets/UIRoot.h"

#include <algorithm>

#include "platform/scene/Scene.h"

namespace tovos::platform {

int UIRoot::activeHeight(int screenHeightPixels) const {
    int height = m_manualHeight;
    if (m_scaling == UIScaling::Flexible) {
        // std::clamp is undefined when its low bound exceeds its high one, so swapped limits are
        // put in order first.
        const int low = std::min(m_minimumHeight, m_maximumHeight);
        const int high = std::max(m_minimumHeight, m_maximumHeight);
        height = std::clamp(screenHeightPixels, low, high);
    }
    return std::max(1, height);
}

void UIRoot::applyScreenHeight(int screenHeightPixels) {
    if (!isAttached() || screenHeightPixels <= 0) {
        return;
    }
    // For example, 1920 pixels over a constrained height of 960 give scale 2.
    const float scale = static_cast<float>(screenHeightPixels) / activeHeight(screenHeightPixels);
    owner().setLocalScale({scale, scale, scale});
}

}  // namespace tovos::platform
