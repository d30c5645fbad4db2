#include "engine/loop/Log.h"

namespace Engine {

namespace {

Log::Sink captured;

void Write(Log::Channel channel, std::string_view message, const Object* context) {
    if (captured)
        return captured(channel, message, context);

    std::string line(message);
    line += '\n';
    std::FILE* stream = channel == Log::Channel::Error ? stderr : stdout;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

}

void Log::Info(std::string_view message, const Object* context) {
    Write(Channel::Normal, message, context);
}

void Log::Error(std::string_view message, const Object* context) {
    Write(Channel::Error, message, context);
}

void Log::Capture(Sink sink) {
    captured = std::move(sink);
}

}
