/*
 * Filters messages by level, shapes each into one line and hands it to the engine's log. The level
 * and the markup switches sit in one global state that is read for each message, so a change
 * applies from the next one on.
 */
#include "core/logging/PavroDebugger.h"

namespace PavroKit {

namespace {

struct State {
    PavroDebugger::LogLevel logLevel = PavroDebugger::LogLevel::Verbose;
    bool disableColors = false;
    bool disableAllTags = false;
};

std::string TaggedLine(std::string_view tag, std::string_view message, LogType logType, bool colors) {
    if (!colors)
        return fmt::format("<b>Pavro Kit</b> - <b>{}</b> - {}", tag, message);

    const bool warning = logType == LogType::Warning;
    // Both ends test the same flag, so the yellow tag is closed exactly when it was opened.
    return fmt::format("<color=#ff313f><b>Pavro Kit</b></color> - <color=white><b>{}</b></color> - {}{}{}", tag,
                       warning ? "<color=yellow>" : "", message, warning ? "</color>" : "");
}

}

void PavroDebugger::Log(std::string_view tag, std::string_view message, LogType logType,
                        const Engine::Object* context) {
    if (!Writes(logType))
        return;

    const auto& state = Engine::Global<State>();
    // Errors are plain text whatever the switches say. For the rest, turning tags off outranks the
    // colour switch, while turning only colours off keeps the bold markup.
    const std::string line = logType == LogType::Error || state.disableAllTags
                                 ? fmt::format("Pavro Kit - {} - {}", tag, message)
                                 : TaggedLine(tag, message, logType, !state.disableColors);
    // Warnings go out through Info too, so only their colour, where it is on, tells them apart.
    if (logType == LogType::Error)
        Engine::Log::Error(line, context);
    else
        Engine::Log::Info(line, context);
}

bool PavroDebugger::Writes(LogType logType) {
    // Types and levels share the numbers 0 to 3: at level Warning (2), Info (1) is dropped and
    // Error (3) is written. None is 100, above every type, so it silences errors as well.
    return static_cast<int>(logType) >= static_cast<int>(Engine::Global<State>().logLevel);
}

void PavroDebugger::SetLogLevel(LogLevel level) {
    Engine::Global<State>().logLevel = level;
}

void PavroDebugger::SetColorsState(bool enabled) {
    Engine::Global<State>().disableColors = !enabled;
}

void PavroDebugger::SetTagsState(bool enabled) {
    Engine::Global<State>().disableAllTags = !enabled;
}

}
