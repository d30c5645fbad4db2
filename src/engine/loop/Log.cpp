/*
 * Passes each line to the first taker that applies: the calling thread's held list, then the
 * captured sink, then a standard stream.
 */
#include "engine/loop/Log.h"

namespace Engine {

namespace {

Log::Sink captured;
thread_local std::vector<Log::Line>* held = nullptr;

void Send(Log::Channel channel, std::string_view message, const Object* context) {
    // Checked first, so a holding thread never reads `captured`, which has no lock. The context is
    // dropped here, and `Write` later passes null for it.
    if (held)
        return held->push_back({channel, std::string(message)});
    if (captured)
        return captured(channel, message, context);

    std::string line(message);
    line += '\n';
    std::FILE* stream = channel == Log::Channel::Error ? stderr : stdout;
    // Text and newline go out in one call, then are flushed, so the line doesn't linger in a
    // buffer.
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

}

void Log::Info(std::string_view message, const Object* context) {
    Send(Channel::Normal, message, context);
}

void Log::Error(std::string_view message, const Object* context) {
    Send(Channel::Error, message, context);
}

void Log::Capture(Sink sink) {
    captured = std::move(sink);
}

void Log::HoldOnThisThread(std::vector<Line>* lines) {
    held = lines;
}

void Log::Write(const Line& line) {
    Send(line.channel, line.message, nullptr);
}

}
