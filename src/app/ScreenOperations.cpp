/*
 * Stores callbacks under a window name and an operation name and runs them on request. Registering
 * a pair again replaces its callback, and a failed lookup is reported to the caller instead of
 * raising an error.
 */
#include "app/ScreenOperations.h"

namespace tovos {

namespace {

std::pair<std::string, std::string> keyOf(std::string_view window, std::string_view operation) {
    return {std::string(window), std::string(operation)};
}

}  // namespace

void ScreenOperations::Set(std::string_view window, std::string_view operation, Operation run) {
    m_operations[keyOf(window, operation)] = std::move(run);
}

void ScreenOperations::remove(std::string_view window, std::string_view operation) {
    m_operations.erase(keyOf(window, operation));
}

bool ScreenOperations::has(std::string_view window, std::string_view operation) const {
    const auto found = m_operations.find(keyOf(window, operation));
    return found != m_operations.end() && found->second;
}

bool ScreenOperations::run(std::string_view window, std::string_view operation) const {
    const auto found = m_operations.find(keyOf(window, operation));
    // An entry can hold an empty function, and calling one would throw, so it counts as no
    // operation here and in has.
    if (found == m_operations.end() || !found->second) {
        return false;
    }
    // A copy: the operation may replace or remove itself while it runs.
    const Operation run = found->second;
    run();
    return true;
}

}  // namespace tovos
