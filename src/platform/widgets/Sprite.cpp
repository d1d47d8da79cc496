/*
 * Limits the fill amount and takes the widget's size from the scene's atlas.
 */
#include "platform/widgets/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/widgets/AtlasIndex.h"

namespace tovos::platform {

void Sprite::setFillAmount(float amount) {
    // NaN needs its own case because std::clamp would pass it through.
    m_fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

bool Sprite::makePixelPerfect() {
    if (!isAttached() || scene().atlasIndex() == nullptr) {
        return false;
    }
    const AtlasSprite* sprite = scene().atlasIndex()->find(m_spriteName);
    if (sprite == nullptr) {
        return false;
    }
    // The whole size is used, so trimmed margins still count.
    setSize({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
    return true;
}

}  // namespace tovos::platform
