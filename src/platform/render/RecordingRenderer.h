#pragma once
// A headless renderer: keeps a copy of what the last frame drew, so tests and the simulator
// can ask what is on screen.

#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace tovos::platform {

struct RecordedDraw {
    DrawKind kind = DrawKind::Sprite;
    ObjectHandle object;
    std::string sprite;  // sprite name, or the label's text without colour tags
    Rect screenRect;
    Color color;
    bool clipped = false;
    Rect clip;
    float fillAmount = 1.0f;
    std::vector<TextRun> runs;
};

class RecordingRenderer : public Renderer {
  public:
    void render(const DrawList& list) override;

    const std::vector<RecordedDraw>& lastFrame() const { return m_lastFrame; }
    int frameCount() const { return m_frames; }
    // The first recorded draw of that sprite name (or label text), or null.
    const RecordedDraw* find(std::string_view spriteOrText) const;

  private:
    std::vector<RecordedDraw> m_lastFrame;
    int m_frames = 0;
};

}  // namespace tovos::platform
