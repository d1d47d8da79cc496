#pragma once
// Reveals the text of the label on its own object character by character (tutorial and dialogue
// boxes). After a line break, "!", "." or "?" it waits four character-times; an inline colour tag
// ("[ff8800]" or "[-]") is revealed in one step. Characters are whole UTF-8 code points, so
// Chinese text never shows half a character.

#include <string>

#include "platform/scene/Component.h"
#include "ui/RealTime.h"
#include "ui/WindowEffectFinished.h"

namespace tovos {

namespace platform {
class Label;
}

class QuillTypewriterEffect : public platform::ClonableComponent<QuillTypewriterEffect> {
  public:
    explicit QuillTypewriterEffect(RealTimeSource realTime = {});
    QuillTypewriterEffect(const QuillTypewriterEffect& other);

    std::string_view typeName() const override { return "QuillTypewriterEffect"; }

    // Starts revealing the text from nothing; the callback runs once, on the step after the
    // whole text shows. The effect stays enabled until then.
    void Play(std::string text, WindowEffectFinished finished);
    // Shows the whole text now; the callback runs on the next step.
    void ImmediatelyCompleteAnime();

    const std::string& text() const { return mText; }
    std::size_t shownLength() const { return mOffset; }
    void setRealTime(RealTimeSource realTime) { m_realTime = std::move(realTime); }

    int charsPerSecond = 320;

  protected:
    void onFrame(float) override;

  private:
    void step();
    void showPrefix();

    platform::Label* mLabel = nullptr;
    std::string mText;
    std::size_t mOffset = 0;
    double mNextChar = 0.0;
    WindowEffectFinished CallWhenFinished;
    RealTimeSource m_realTime;
};

}  // namespace tovos
