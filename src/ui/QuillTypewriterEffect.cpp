#include "ui/QuillTypewriterEffect.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/widgets/Label.h"

namespace tovos {

namespace {

// Byte length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

bool isPause(char c) {
    return c == '\n' || c == '!' || c == '.' || c == '?';
}

}  // namespace

// Disabled until Play: the effect only steps while it has a text to reveal.
QuillTypewriterEffect::QuillTypewriterEffect(RealTimeSource realTime)
    : m_realTime(std::move(realTime)) {
    setEnabled(false);
}

QuillTypewriterEffect::QuillTypewriterEffect(const QuillTypewriterEffect& other)
    : ClonableComponent(other), charsPerSecond(other.charsPerSecond), m_realTime(other.m_realTime) {
    setEnabled(false);
}

void QuillTypewriterEffect::Play(std::string text, WindowEffectFinished finished) {
    mText = std::move(text);
    CallWhenFinished = std::move(finished);
    setEnabled(true);
    charsPerSecond = std::max(1, charsPerSecond);
    mOffset = 0;
    mNextChar = 0.0;
}

void QuillTypewriterEffect::ImmediatelyCompleteAnime() {
    if (mText.empty()) {
        return;
    }
    mOffset = mText.size();
    showPrefix();
}

void QuillTypewriterEffect::showPrefix() {
    if (mLabel == nullptr && isAttached()) {
        mLabel = owner().getComponent<platform::Label>();
    }
    if (mLabel != nullptr) {
        mLabel->setText(mText.substr(0, mOffset));
    }
}

void QuillTypewriterEffect::onFrame(float) {
    step();
    if (enabled()) {
        scene().requestFrame();  // still typing, or its notice is due next frame
    }
}

void QuillTypewriterEffect::step() {
    if (mLabel == nullptr && isAttached()) {
        mLabel = owner().getComponent<platform::Label>();
    }
    if (mOffset >= mText.size()) {
        // Cleared and disabled first, so a callback that plays the next text keeps it.
        WindowEffectFinished finished = std::move(CallWhenFinished);
        CallWhenFinished = nullptr;
        setEnabled(false);
        if (finished) {
            finished();
        }
        return;
    }
    const double now = readRealTime(m_realTime);
    if (now < mNextChar) {
        return;
    }
    const char c = mText[mOffset];
    double wait = 1.0 / charsPerSecond;
    if (isPause(c)) {
        wait *= 4.0;
    }
    std::size_t advance = sequenceLength(static_cast<unsigned char>(c));
    if (c == '[' && mOffset + 1 < mText.size()) {
        // A whole tag at once: "[-]" closes a colour, "[rrggbb]" opens one.
        advance = mText[mOffset + 1] == '-' ? 3 : 8;
    }
    mNextChar = now + wait;
    mOffset = std::min(mText.size(), mOffset + advance);
    showPrefix();
}

}  // namespace tovos
