/*
 * Passes each logged line through one replaceable sink. The log functions add a level and hand the
 * line to emit, which calls whatever setLogSink installed last, or the standard error writer if
 * nothing was. A capture swaps itself in and later puts the former sink back, so overlapping
 * captures must end in reverse order.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

namespace tovos {
namespace {

void writeToStderr(LogLevel level, std::string_view line) {
    const char* tag = level == LogLevel::Error     ? "error: "
                      : level == LogLevel::Warning ? "warning: "
                                                   : "";
    // The precision bounds the print by length, since a string view need not end in a NUL.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
}

// The one process-wide sink: logging is the only state every module shares. Never destroyed, so
// a destructor that logs during exit still finds it.
LogSink& sink() {
    static LogSink* const s_sink = new LogSink(writeToStderr);
    return *s_sink;
}

void emit(LogLevel level, std::string_view line) {
    // Calling an empty std::function throws, so installing an empty sink simply silences the log.
    if (sink()) {
        sink()(level, line);
    }
}

}  // namespace

void logInfo(std::string_view line) {
    emit(LogLevel::Info, line);
}
void logWarning(std::string_view line) {
    emit(LogLevel::Warning, line);
}
void logError(std::string_view line) {
    emit(LogLevel::Error, line);
}

LogSink setLogSink(LogSink next) {
    return std::exchange(sink(), std::move(next));
}

ScopedLogCapture::ScopedLogCapture() {
    m_previous =
        setLogSink([this](LogLevel, std::string_view line) { m_lines.emplace_back(line); });
}

ScopedLogCapture::~ScopedLogCapture() {
    setLogSink(std::move(m_previous));
}

bool ScopedLogCapture::contains(std::string_view text) const {
    for (const std::string& line : m_lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace tovos
