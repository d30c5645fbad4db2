/*
 * Turns imported .ttf and .otf bytes into typefaces, and looks up sprites by name and index in one
 * shared `InlineSprites` asset, which is loaded as `State` is built and remembers the names it has
 * already reported.
 */
#include "engine/text/Font.h"

#include "engine/content/Resources.h"
#include "engine/graphics/Sprite.h"
#include "engine/loop/Global.h"
#include "engine/loop/Log.h"

namespace Engine {

namespace {

struct State {
    Ref<InlineSprites> inlineSprites = Resources::Load<InlineSprites>("Inline Sprites");
};

}

ENGINE_DESCRIBE(Font) {
    type.Imports({".ttf", ".otf"}, [](Font& self, std::span<const std::byte> bytes) {
        self.typeface = std::make_shared<Typeface>(bytes);
    });
}

ENGINE_DESCRIBE(InlineSprites) {
    ENGINE_FIELD(sprites);
}

Ref<Sprite> InlineSprites::Find(std::string_view name, int index) {
    InlineSprites* list = Global<State>().inlineSprites.Get();
    if (!list)
        return nullptr;
    if (const auto found = list->sprites.find(name); found != list->sprites.end() && index < std::ssize(found->second))
        return found->second[index];
    // The set holds names without their index, so once "coin" 7 has been reported, a miss on
    // "coin" 9 stays silent.
    if (!list->reported.contains(name)) {
        list->reported.emplace(name);
        Log::Error(fmt::format("{} has no sprite {} under \"{}\"", Identify(list), index, name), list);
    }
    return nullptr;
}

}
