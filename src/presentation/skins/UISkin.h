#pragma once

#include "core/assets/IdentifiableObject.h"
#include "core/assets/PavroAsset.h"

namespace Engine {
class Graphic;
class Image;
class Label;
class Material;
class Sprite;
}

namespace PavroKit {

/// Sprites, colours, texts, materials and active states by id. It answers only while someone holds it loaded.
class UISkin final : public DataAsset {
    ENGINE_TYPE(UISkin, DataAsset);

public:
    /// The first holder loads its asset references, and the last to let go releases them.
    void Load();
    void Release();
    bool IsLoaded() const { return loadersCount > 0; }

    std::optional<Ref<Engine::Sprite>> TryGetSprite(std::string_view id) const;
    std::optional<Color> TryGetColor(std::string_view id) const;
    std::optional<std::string> TryGetText(std::string_view id) const;
    std::optional<Ref<Engine::Material>> TryGetMaterial(std::string_view id) const;
    std::optional<bool> TryGetActiveState(std::string_view id) const;

private:
    template <class T>
    using Dictionary = std::map<std::string, T, std::less<>>;

    struct Loaded {
        Dictionary<Ref<Engine::Sprite>> sprites;
        Dictionary<Color> colors;
        Dictionary<std::string> texts;
        Dictionary<Ref<Engine::Material>> materials;
        Dictionary<bool> activeStates;
    };

    std::vector<IdentifiableObject<PavroAsset<Engine::Sprite>>> sprites;
    std::vector<IdentifiableObject<Color>> colors;
    std::vector<IdentifiableObject<std::string>> texts;
    std::vector<IdentifiableObject<PavroAsset<Engine::Material>>> materials;
    std::vector<IdentifiableObject<bool>> activeStates;

    Loaded loaded;
    int loadersCount = 0;
};

/// Maps the ids of skins to the parts of one widget. It holds the skin that it last applied until it is disabled.
class UISkinReceiver : public Component {
    ENGINE_TYPE(UISkinReceiver, Component);

public:
    /// Each id that the skin lacks is an error, and leaves its targets as they are.
    void ApplySkin(Ref<UISkin> skin);
    void ApplyTestSkin();

protected:
    void OnDisabled() override { ReleaseSkin(); }

private:
    template <class T>
    using Targets = std::vector<IdentifiableObjects<Ref<T>>>;

    void ReleaseSkin();

    Ref<UISkin> testSkin;
    Targets<Engine::Image> imagesSprites;
    Targets<Engine::Graphic> graphicColors;
    Targets<Engine::Graphic> graphicMaterials;
    Targets<Engine::Label> textStrings;
    Targets<SceneObject> sceneObjects;

    Ref<UISkin> appliedSkin;
};

}
