#pragma once
// The game's log: plain lines, one per event. Failures are logged and play goes on.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tovos {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void logInfo(std::string_view line);
void logWarning(std::string_view line);
void logError(std::string_view line);

// Replaces where log lines go (standard error by default); returns the previous sink.
LogSink setLogSink(LogSink sink);

// Collects every line logged while it lives, for tests; restores the previous sink on exit.
class ScopedLogCapture {
  public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    // True when some captured line contains the text.
    bool contains(std::string_view text) const;

  private:
    std::vector<std::string> m_lines;
    LogSink m_previous;
};

}  // namespace tovos
