#pragma once

#include "core/Core.h"

namespace PavroKit {

/// The one log sink of the framework and the game: filters by level and gives every line the same shape.
class PavroDebugger {
public:
    enum class LogType { Verbose = 0, Info = 1, Warning = 2, Error = 3 };
    enum class LogLevel { None = 100, Verbose = 0, Info = 1, Warning = 2, Error = 3 };

    /// `tag` is a short readable name of the caller, and `context` the object that the line is about.
    static void Log(std::string_view tag, std::string_view message, LogType logType,
                    const Engine::Object* context = nullptr);

    /// Whether such a message would be written. Ask first where building its text would cost a busy frame.
    static bool Writes(LogType logType);

    static void SetLogLevel(LogLevel level);
    static void SetColorsState(bool enabled);
    static void SetTagsState(bool enabled);
};

using LogType = PavroDebugger::LogType;

}
