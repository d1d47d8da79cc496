#pragma once
// A backend that puts a frame's draw list on a screen (or into a record, for tests).

#include "platform/render/DrawList.h"

namespace tovos::platform {

class Renderer {
  public:
    virtual ~Renderer() = default;
    // Draws the items in order; the list is only read during the call.
    virtual void render(const DrawList& list) = 0;
};

}  // namespace tovos::platform
