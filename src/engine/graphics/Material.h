#pragma once

#include "engine/content/DataAsset.h"
#include "engine/graphics/MeshBatches.h"
#include "engine/graphics/Sprite.h"

namespace Engine {

/// How a surface looks. Materials that differ only in colours and gloss share their draw calls.
class Material final : public DataAsset {
    ENGINE_TYPE(Material, DataAsset);

public:
    /// Plain white, for a renderer that has none.
    static const Ref<Material>& Default();

    /// The main colour. Below an alpha of 1 the surface is see-through, and casts no shadow.
    Engine::Color Color() const { return color; }
    void SetColor(Engine::Color newColor) { color = newColor; }

    /// Drawing reads "_Color", "_EmissionColor", "_OutlineColor", and "_OverlayColor" over "_OverlayColor2", each of
    /// which covers the surface by its alpha. Other names are only kept; one that was never set reads as clear.
    Engine::Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Engine::Color value);

    /// Drawing reads "_OutlineWidth" and "_ZTest" (a `CompareFunction`). Other names are only kept, and start at 0.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);

    bool IsOutline() const { return shading == Shading::OutlineMask || shading == Shading::OutlineFill; }
    bool IsSeeThrough() const { return seeThrough || color.a < 1 || blend == BlendMode::Additive; }

    /// Its share of a draw call, and of an instance in it.
    MeshStyle Style() const;
    MeshInstance Instance() const;

private:
    static Engine::Color Material::* ColorField(std::string_view property);
    static float Material::* FloatField(std::string_view property);

    Shading shading = Shading::Lit;
    Engine::Color color = Engine::Color::White;
    Engine::Color emission = Engine::Color::Black;
    float gloss = 0.25f;
    Ref<Sprite> texture;
    Vec2 tiling{1, 1};
    bool seeThrough = false; ///< For a texture with holes.
    BlendMode blend = BlendMode::Alpha;
    float depthTest = static_cast<float>(CompareFunction::LessOrEqual);
    Engine::Color overlayColor = Engine::Color::Clear;
    Engine::Color overlayColor2 = Engine::Color::Clear;
    Engine::Color outlineColor = Engine::Color::Black;
    float outlineWidth = 0;
    std::map<std::string, Engine::Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
};

}
