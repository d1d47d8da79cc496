/*
 * Reduces each draw item to a fingerprint of its look plus the screen bounds it may cover, and
 * compares this list with the previous frame's, position by position. Where only some looks
 * differ, the old and new bounds of those items are joined into one damage rectangle; otherwise
 * the area stays unset, which callers read as the whole screen. update() must see every frame in
 * turn, as each call's list becomes the reference for the next.
 */
#include "platform/render/FrameDamage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/widgets/Label.h"

namespace tovos::platform {

namespace {

// Filtering may spread a sprite by a pixel beyond its bounds; whole pixels keep the clip of a
// partial redraw exactly where the clear and the presented rectangle are.
constexpr float kBleedPixels = 2.0f;

// A 64-bit mix over the values drawn, a word at a time; floats by their bits, so any change of a
// value is a change.
class Fingerprint {
  public:
    void add(std::uint64_t value) {
        // Multiplication carries differences only towards the high bits; the shift folds them back
        // down so they affect the low bits too.
        m_hash = (m_hash ^ value) * kMultiplier;
        m_hash ^= m_hash >> 29;
    }
    // Comparing bits makes 0.0f and -0.0f differ, which costs at most a needless redraw.
    void add(float value) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void add(bool value) { add(static_cast<std::uint64_t>(value ? 1 : 0)); }
    void add(int value) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
    void add(std::string_view text) {
        // The length goes in first so that neighbouring texts cannot blur together: "ab" then "c"
        // differs from "a" then "bc". A text of 10 bytes adds 10, a full word, then a word with 2
        // bytes and zero padding.
        add(static_cast<std::uint64_t>(text.size()));
        while (!text.empty()) {
            std::uint64_t word = 0;
            const std::size_t n = std::min<std::size_t>(text.size(), sizeof word);
            std::memcpy(&word, text.data(), n);
            add(word);
            text.remove_prefix(n);
        }
    }
    void add(const Color& c) {
        for (const float channel : {c.r, c.g, c.b, c.a}) {
            add(channel);
        }
    }
    void add(const Rect& r) {
        for (const float v : {r.x, r.y, r.width, r.height}) {
            add(v);
        }
    }
    std::uint64_t value() const { return m_hash; }

  private:
    static constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t m_hash = 0xCBF29CE484222325ull;
};

void addLabel(Fingerprint& print, const DrawItem& item) {
    for (const TextRun& run : item.runs) {
        print.add(std::string_view(run.text));
        print.add(run.color);
    }
    if (const Label* label = item.label) {
        print.add(std::string_view(label->font()));
        print.add(label->fontSize());
        print.add(static_cast<int>(label->effect()));
        print.add(label->effectColor());
        print.add(label->effectDistance().x);
        print.add(label->effectDistance().y);
        print.add(static_cast<int>(label->alignment()));
        print.add(label->wrapWidth());
    }
    print.add(item.textScale);
}

}  // namespace

std::uint64_t drawnLook(const DrawItem& item) {
    Fingerprint print;
    print.add(static_cast<int>(item.kind));
    const Affine2& t = item.transform;
    for (const float v : {t.a, t.b, t.c, t.d, t.tx, t.ty}) {
        print.add(v);
    }
    print.add(item.localRect);
    print.add(item.color);
    print.add(item.clipped);
    // An unclipped item's rectangle has no effect on the picture, so it stays out of the
    // fingerprint.
    if (item.clipped) {
        print.add(item.clip);
    }
    if (item.kind == DrawKind::Sprite) {
        print.add(item.spriteName);
        print.add(static_cast<int>(item.spriteType));
        print.add(static_cast<int>(item.fillDirection));
        print.add(item.fillAmount);
        print.add(item.invertFill);
    } else {
        addLabel(print, item);
    }
    return print.value();
}

FrameDamage::Drawn FrameDamage::drawnOf(const DrawItem& item) {
    Rect bounds = item.screenRect;
    if (item.clipped) {
        bounds = bounds.intersect(item.clip);
    }
    // For a label these bounds are provisional, since its text may reach outside its rectangle;
    // measure() replaces them.
    return {drawnLook(item), bounds, item.kind == DrawKind::Label};
}

void FrameDamage::measure(Drawn& drawn, const DrawItem& item) const {
    if (drawn.label && m_labelBounds) {
        drawn.bounds = m_labelBounds(item);
        drawn.measured = true;
    }
}

void FrameDamage::update(std::span<const DrawItem> items) {
    m_current.clear();
    for (const DrawItem& item : items) {
        m_current.push_back(drawnOf(item));
    }
    const bool first = std::exchange(m_first, false);
    // A different count shifts positions, so pairing items by index would mean nothing.
    m_changed = first || m_current.size() != m_previous.size();
    bool local = !m_changed;
    std::optional<Rect> area;
    for (std::size_t i = 0; i < m_current.size(); ++i) {
        Drawn& now = m_current[i];
        if (!local) {
            // Once the whole screen is due, labels are still measured, or the next changed label
            // would lack a known old place and force another full redraw.
            measure(now, items[i]);  // for the next frame's comparison
            continue;
        }
        const Drawn& before = m_previous[i];
        if (now.look == before.look) {
            // The same look draws the same text in the same place.
            now.bounds = before.bounds;
            now.measured = before.measured;
            continue;
        }
        m_changed = true;
        measure(now, items[i]);
        // Both places must be known: the old one to erase the text, the new one to draw it.
        if ((now.label && !now.measured) || (before.label && !before.measured)) {
            local = false;
            continue;
        }
        for (const Rect& bounds : {before.bounds, now.bounds}) {
            if (!bounds.empty()) {
                area = area ? area->unite(bounds) : bounds;
            }
        }
    }
    m_area.reset();
    if (m_changed && local && area) {
        // Edges round outwards after the margin: an area from x 10.5 to 30.2 becomes 8.5 to 32.2,
        // then 8 to 33, giving a width of 25.
        const float left = std::floor(area->x - kBleedPixels);
        const float bottom = std::floor(area->y - kBleedPixels);
        m_area = Rect{left, bottom, std::ceil(area->right() + kBleedPixels) - left,
                      std::ceil(area->top() + kBleedPixels) - bottom};
    }
    // Swapping keeps both buffers' capacity; the stale list is cleared at the next update.
    std::swap(m_previous, m_current);
}

}  // namespace tovos::platform
