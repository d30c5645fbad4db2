/*
 * Turns the id lists of a skin into lookup tables while it has holders, and writes the values
 * found there to the targets of a receiver. Load and release are counted, so several receivers can
 * share one skin, and each receiver must give back exactly what it took. A receiver lets go of its
 * old skin, loads the new one and then looks up each of its own ids; ids that only the skin has
 * are ignored.
 */
#include "presentation/skins/UISkin.h"

#include "core/logging/PavroDebugger.h"
#include "engine/graphics/Material.h"
#include "engine/loop/App.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

namespace PavroKit {

using Engine::Graphic;
using Engine::Material;
using Engine::Sprite;

namespace {

void ReportError(std::string_view message, const UISkinReceiver& receiver) {
    PavroDebugger::Log("UI Skin Receiver", message, LogType::Error, &receiver);
}

// Returns a copy, so the result stays valid after the tables are cleared. The dictionaries compare
// with `std::less<>`, which lets a `string_view` be looked up without building a string.
template <class Dictionary>
std::optional<typename Dictionary::mapped_type> Find(const Dictionary& dictionary, std::string_view id) {
    const auto found = dictionary.find(id);
    return found != dictionary.end() ? std::optional(found->second) : std::nullopt;
}

// A label takes its material through a setter of its own, so the kind of graphic has to be found
// out first.
void SetMaterial(Graphic& graphic, const Ref<Material>& material) {
    if (auto* label = Engine::Cast<Engine::Label>(&graphic))
        label->SetFontMaterial(material);
    else
        graphic.SetMaterial(material);
}

}

ENGINE_DESCRIBE(UISkin) {
    type.Menu("Pavro Kit/UI/UI Skin");
    ENGINE_FIELD(sprites);
    ENGINE_FIELD(colors);
    ENGINE_FIELD(texts);
    ENGINE_FIELD(materials);
    ENGINE_FIELD(activeStates);
}

// Only the step from 0 to 1 holders fills the tables; later holders just raise the count.
void UISkin::Load() {
    if (loadersCount++ > 0)
        return;

    const auto fill = [this](auto& dictionary, const auto& pairs, auto resolve) {
        // The first entry with an ID wins and later ones are reported. The value is resolved
        // before `try_emplace` runs, so the asset of a repeated entry is loaded too, which matches
        // `Release` going through the whole lists.
        for (const auto& pair : pairs)
            if (!dictionary.try_emplace(pair.ID(), std::invoke(resolve, pair.Value())).second)
                Engine::Log::Error(fmt::format("The skin repeats the ID {}.", pair.ID()), this);
    };
    fill(loaded.sprites, sprites, &PavroAsset<Sprite>::Load);
    fill(loaded.colors, colors, std::identity());
    fill(loaded.texts, texts, std::identity());
    fill(loaded.materials, materials, &PavroAsset<Material>::Load);
    fill(loaded.activeStates, activeStates, std::identity());
}

// A call without holders stops at the first test, so the count never drops below zero.
void UISkin::Release() {
    if (!IsLoaded() || --loadersCount > 0)
        return;

    // The tables give up their references before the assets behind them are released.
    loaded = {};
    for (const auto& sprite : sprites)
        sprite.Value().Release();
    for (const auto& material : materials)
        material.Value().Release();
}

std::optional<Ref<Sprite>> UISkin::TryGetSprite(std::string_view id) const {
    return Find(loaded.sprites, id);
}

std::optional<Color> UISkin::TryGetColor(std::string_view id) const {
    return Find(loaded.colors, id);
}

std::optional<std::string> UISkin::TryGetText(std::string_view id) const {
    return Find(loaded.texts, id);
}

std::optional<Ref<Material>> UISkin::TryGetMaterial(std::string_view id) const {
    return Find(loaded.materials, id);
}

std::optional<bool> UISkin::TryGetActiveState(std::string_view id) const {
    return Find(loaded.activeStates, id);
}

ENGINE_DESCRIBE(UISkinReceiver) {
    ENGINE_FIELD(testSkin);
    ENGINE_FIELD(imagesSprites);
    ENGINE_FIELD(graphicColors);
    ENGINE_FIELD(graphicMaterials);
    ENGINE_FIELD(textStrings);
    ENGINE_FIELD(sceneObjects);
    ENGINE_METHOD(ApplySkin);
    ENGINE_METHOD(ApplyTestSkin);
}

void UISkinReceiver::ApplySkin(Ref<UISkin> skin) {
    if (!skin)
        return ReportError("There is no skin to apply.", *this);

    // Applying the same skin again as its only holder takes the count from 1 to 0 and back to 1,
    // so its tables are built anew.
    ReleaseSkin();
    skin->Load();
    appliedSkin = skin;

    const auto apply = [&](const auto& entries, std::string_view what, auto tryGet, auto set) {
        for (const auto& entry : entries) {
            const auto value = std::invoke(tryGet, *skin, entry.ID());
            // This tests whether the ID was found, not the value itself: an active state of
            // `false` is still applied.
            if (!value) {
                ReportError(fmt::format("Couldn't find the {} with the ID {}.", what, entry.ID()), *this);
                continue;
            }
            for (const auto& target : entry.Values())
                if (target)
                    std::invoke(set, *target, *value);
        }
    };
    apply(imagesSprites, "image sprite", &UISkin::TryGetSprite, &Engine::Image::SetSprite);
    apply(textStrings, "text string", &UISkin::TryGetText, &Engine::Label::SetText);
    apply(graphicColors, "graphic color", &UISkin::TryGetColor, &Graphic::SetColor);
    apply(graphicMaterials, "graphic material", &UISkin::TryGetMaterial, &SetMaterial);
    apply(sceneObjects, "game object active state", &UISkin::TryGetActiveState, &SceneObject::SetActive);
}

void UISkinReceiver::ApplyTestSkin() {
    if (Engine::App::IsRunning())
        ApplySkin(testSkin);
    else
        ReportError("Editor is not in play mode, can not apply test skin.", *this);
}

// The field is emptied before the release, so a second call, such as a disable with no skin
// applied since, releases nothing twice.
void UISkinReceiver::ReleaseSkin() {
    if (const auto skin = std::exchange(appliedSkin, nullptr))
        skin->Release();
}

}
