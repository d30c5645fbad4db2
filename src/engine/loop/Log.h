#pragma once

namespace Engine {

class Object;

/// The two log sinks. Unless captured, the normal one is standard output and the error one standard error.
class Log {
public:
    enum class Channel { Normal, Error };
    using Sink = std::function<void(Channel channel, std::string_view message, const Object* context)>;
    /// A line held back from the sinks.
    struct Line {
        Channel channel;
        std::string message;
    };

    /// `context` is the object that the line is about.
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);

    /// Sends both channels to `sink`, across launches; an empty sink restores the standard streams.
    static void Capture(Sink sink);

    /// For a thread of the engine's own beside the game's, which must not call the sinks: from now on, what this thread
    /// logs is added to `held` instead, for the game's thread to hand to `Write`. None writes to the sinks again.
    static void HoldOnThisThread(std::vector<Line>* held);
    /// Writes a line that another thread held back, on the game's thread.
    static void Write(const Line& line);
};

}
