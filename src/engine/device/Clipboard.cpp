/*
 * Keeps the last copied text in global state and hands each copy to the connected function, if
 * there is one.
 */
#include "engine/device/Clipboard.h"

#include "engine/loop/Global.h"

namespace Engine {

namespace {

struct ClipboardState {
    std::string text;
    std::function<void(const std::string&)> copyToSystem;
};

}

void Clipboard::Copy(std::string_view text) {
    auto& state = Global<ClipboardState>();
    state.text = text;
    // Before `Connect` there is nothing to pass the text to, but `Text` still answers.
    if (state.copyToSystem)
        state.copyToSystem(state.text);
}

const std::string& Clipboard::Text() {
    return Global<ClipboardState>().text;
}

void Clipboard::Connect(std::function<void(const std::string&)> copyToSystem) {
    Global<ClipboardState>().copyToSystem = std::move(copyToSystem);
}

}
