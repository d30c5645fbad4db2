// Whatever a content file holds, loading it may log errors but must not crash, hang or throw.
#include "engine/content/Resources.h"
#include "engine/loop/App.h"
#include "engine/loop/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(data, data + size);
    Engine::Log::Capture([](Engine::Log::Channel, std::string_view, const Engine::Object*) {});

    // The three can name each other, and themselves.
    const Engine::App app({.files = {{"A.asset.yaml", text}, {"B.template.yaml", text}, {"C.scene.yaml", text}}});
    Engine::Resources::LoadEverything();
    return 0;
}
