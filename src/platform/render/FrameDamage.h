#pragma once
// What changed on screen from one frame to the next, read from their draw lists, so that a host
// skips a frame that shows nothing new and a renderer that keeps its last picture redraws only
// where it changed. Items are compared by what they draw (sprite or text and style, transform,
// colour, clip), in their order; never by the object they belong to, so a sprite rebuilt as it
// was is no change.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/render/DrawList.h"

namespace tovos::platform {

// A summary of everything the item puts on screen: equal for items that draw the same pixels.
std::uint64_t drawnLook(const DrawItem& item);

class FrameDamage {
  public:
    // The screen pixels (y up) a label item's text covers as the renderer draws it, its clip
    // applied; empty when it draws nothing.
    using LabelBounds = std::function<Rect(const DrawItem&)>;
    // With it, a changed label damages only where its text was and is; without, any changed
    // label damages the whole screen.
    void setLabelBounds(LabelBounds bounds) { m_labelBounds = std::move(bounds); }

    // Compares the frame's items with those of the previous call.
    void update(std::span<const DrawItem> items);

    // The picture differs from the previous frame's (always, after the first update).
    bool changed() const { return m_changed; }
    // Where, in screen pixels (y up, whole pixels): the old and new place of every sprite that
    // changed. Empty when the change is not local and the whole screen must be drawn: the
    // first frame, items added or removed, a label changed with no LabelBounds to tell where
    // its text lies (it may reach outside its rectangle).
    const std::optional<Rect>& area() const { return m_area; }

  private:
    struct Drawn {
        std::uint64_t look = 0;
        Rect bounds;  // what the item may cover, clip applied
        bool label = false;
        bool measured = false;  // a label's bounds are its text's, as the renderer drew it
    };
    static Drawn drawnOf(const DrawItem& item);
    void measure(Drawn& drawn, const DrawItem& item) const;

    LabelBounds m_labelBounds;
    std::vector<Drawn> m_previous;
    std::vector<Drawn> m_current;
    bool m_first = true;
    bool m_changed = true;
    std::optional<Rect> m_area;
};

}  // namespace tovos::platform
