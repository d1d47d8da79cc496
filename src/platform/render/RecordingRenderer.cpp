/*
 * Copies every draw item of a frame into records that outlive the draw list, for callers to search
 * by sprite name or label text.
 */
#include "platform/render/RecordingRenderer.h"

namespace tovos::platform {

void RecordingRenderer::render(const DrawList& list) {
    ++m_frames;
    // Only the newest frame is kept, so a pointer got from find() dangles once render() runs
    // again.
    m_lastFrame.clear();
    for (const DrawItem& item : list.items()) {
        RecordedDraw& draw = m_lastFrame.emplace_back();
        draw.kind = item.kind;
        draw.object = item.object;
        draw.screenRect = item.screenRect;
        draw.color = item.color;
        draw.clipped = item.clipped;
        draw.clip = item.clip;
        draw.fillAmount = item.fillAmount;
        if (item.kind == DrawKind::Sprite) {
            draw.sprite = item.spriteName;
        } else {
            draw.runs.assign(item.runs.begin(), item.runs.end());
            for (const TextRun& run : item.runs) {
                // Runs "Lives " and "3" join into "Lives 3"; find() compares that whole string,
                // not single runs.
                draw.sprite += run.text;
            }
        }
    }
}

const RecordedDraw* RecordingRenderer::find(std::string_view spriteOrText) const {
    for (const RecordedDraw& draw : m_lastFrame) {
        if (draw.sprite == spriteOrText) {
            return &draw;
        }
    }
    return nullptr;
}

}  // namespace tovos::platform
