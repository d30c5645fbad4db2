#pragma once

namespace Engine {

class Object;

/// The two log sinks. Unless captured, the normal one is standard output and the error one standard error.
class Log {
public:
    enum class Channel { Normal, Error };
    using Sink = std::function<void(Channel channel, std::string_view message, const Object* context)>;

    /// `context` is the object that the line is about.
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);

    /// Sends both channels to `sink`, across launches; an empty sink restores the standard streams.
    static void Capture(Sink sink);
};

}
