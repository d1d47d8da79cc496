/*
 * Decides whether an interstitial may be shown and records when one was. Show checks that no
 * advert is up and that the stored time is old enough, then asks the advert service and stores the
 * time both on showing and on closing. The on-screen flags live in a shared State that callbacks
 * hold weakly, and OnAppPaused and TakeResume read the same flags to tell an advert's resume from
 * the player's own.
 */
#include "services/InterstitialPacing.h"

#include <charconv>

#include "platform/core/Log.h"

namespace tovos {

namespace {

constexpr int64_t kMillisecondsPerSecond = 1000;
// Enough digits for any time a clock reports, few enough that nothing overflows.
constexpr std::size_t kMaxSecondDigits = 12;
constexpr std::size_t kMaxFractionDigits = 9;

// from_chars stops at the first character it cannot use, so the end must also be checked: "12a"
// parses as 12 but is rejected. Empty text is an error as well.
std::optional<int64_t> DigitsValue(std::string_view digits) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Gives 1700000000250 as "1700000000.250" and -1500 as "-1.500". The unsigned subtraction also
// handles the lowest int64_t, whose plain negation would overflow.
std::string FormatAdvertTime(int64_t utcMilliseconds) {
    const bool negative = utcMilliseconds < 0;
    // Written from the magnitude, so a time before 1970 reads back too.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(utcMilliseconds)
                                        : static_cast<uint64_t>(utcMilliseconds);
    std::string fraction = std::to_string(magnitude % kMillisecondsPerSecond);
    // Without the zeros, 5 ms would be written as ".5" and read back as 500 ms.
    fraction.insert(0, 3 - fraction.size(), '0');
    // Appended piece by piece: GCC 12 at -O3 warns wrongly about "-" + std::string (-Wrestrict).
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / kMillisecondsPerSecond);
    text += '.';
    text += fraction;
    return text;
}

std::optional<int64_t> ParseAdvertTime(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // The point is optional, but if present it needs digits after it: "12" is accepted and "12."
    // is not. Twelve digits of seconds times 1000 still fit in an int64_t.
    if (whole.empty() || whole.size() > kMaxSecondDigits ||
        (point != std::string_view::npos && fraction.empty()) ||
        fraction.size() > kMaxFractionDigits) {
        return std::nullopt;
    }
    const std::optional<int64_t> seconds = DigitsValue(whole);
    // The fraction is cut or padded to three digits, so "1.5" gives 1500 and "1.2509" gives 1250,
    // without rounding.
    std::string milliseconds(fraction.substr(0, 3));
    milliseconds.append(3 - milliseconds.size(), '0');
    const std::optional<int64_t> parts = DigitsValue(milliseconds);
    // The digits past the milliseconds must be digits too.
    if (!seconds || !parts || (fraction.size() > 3 && !DigitsValue(fraction.substr(3)))) {
        return std::nullopt;
    }
    const int64_t value = *seconds * kMillisecondsPerSecond + *parts;
    return negative ? -value : value;
}

// The suffix makes the settings key, so the default action is kept under "show_ad_time" and each
// action name has its own gap.
InterstitialPacing::InterstitialPacing(AdvertisingService& adverts, platform::Settings& settings,
                                       const WallClock& clock, std::string action)
    : m_adverts(adverts), m_settings(settings), m_clock(clock), m_key(action + "_time") {}

bool InterstitialPacing::Due(int64_t now) const {
    if (!m_settings.hasKey(m_key)) {
        return true;
    }
    const std::string text = m_settings.getString(m_key);
    const std::optional<int64_t> last = ParseAdvertTime(text);
    if (!last) {
        logWarning("Adverts: the stored \"" + m_key + "\" \"" + text.substr(0, 40) +
                   "\" is not a time; an interstitial is due");
        return true;
    }
    // Whole seconds are compared: 39999 ms counts as 39 and is not due, 40000 ms is.
    const int64_t elapsed = now - *last;
    // A time in the future means the clock was set back: waiting for it could take years.
    return elapsed < 0 || elapsed / kMillisecondsPerSecond >= kInterstitialMinimumGap;
}

void InterstitialPacing::Store(int64_t now) {
    const Status stored = m_settings.setString(m_key, FormatAdvertTime(now));
    if (!stored.ok()) {
        logError("Adverts: " + stored.error().message);
    }
}

bool InterstitialPacing::Show() {
    if (AdvertOnScreen() || !Due(m_clock.utcMilliseconds())) {
        return false;
    }
    // Set before the call because the closed notice may run inside it and has to find the flag up
    // to store its time.
    m_state->onScreen = true;
    const std::weak_ptr<State> state = m_state;
    const bool shown = m_adverts.ShowInterstitial([this, state] {
        const std::shared_ptr<State> alive = state.lock();
        // The lock fails once the pacing is gone, so this is not touched then. The flag check
        // makes a second closed notice do nothing.
        if (alive && alive->onScreen) {
            alive->onScreen = false;
            Store(m_clock.utcMilliseconds());
        }
    });
    if (!shown) {
        m_state->onScreen = false;
        m_adverts.RequestInterstitial();
        return false;
    }
    // If the advert was closed within the call, the notice has already stored the time and cleared
    // the flag. Otherwise the time kept here is replaced on closing, so the gap counts from then.
    if (m_state->onScreen) {
        // Also kept now, so an app killed while the advert is up still waits after it.
        Store(m_clock.utcMilliseconds());
    }
    return true;
}

std::function<void()> InterstitialPacing::VideoShown() {
    m_state->videoOnScreen = true;
    const std::weak_ptr<State> state = m_state;
    // Holds only the weak state, so it may run after the pacing is gone. Until it runs,
    // AdvertOnScreen stays true and Show returns false.
    return [state] {
        if (const std::shared_ptr<State> alive = state.lock()) {
            alive->videoOnScreen = false;
        }
    };
}

void InterstitialPacing::OnAppPaused() {
    m_state->pausedByAdvert = AdvertOnScreen();
}

bool InterstitialPacing::TakeResume() {
    // Both are needed because the order varies: the closed notice may clear the on-screen flag
    // before the resume arrives, when only the value saved at the pause still tells of the advert.
    const bool advertsOwn = m_state->pausedByAdvert || AdvertOnScreen();
    // Cleared so that one pause accounts for one resume only.
    m_state->pausedByAdvert = false;
    return !advertsOwn;
}

}  // namespace tovos
