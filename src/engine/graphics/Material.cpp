/*
 * Turns a material's fields into the two parts of a draw: a style, which decides what shares a
 * call, and the values of one instance. Properties set by name go first to a small table of member
 * pointers and, failing that, to a map. A name in the table therefore changes the same field that
 * drawing reads, while a name in the maps has no effect on the style or the instance.
 */
#include "engine/graphics/Material.h"

#include "engine/loop/Global.h"

namespace Engine {

namespace {

struct DefaultMaterial {
    Ref<Material> material = CreateAsset<Material>("Default");
};

// The maps compare with `std::less<>`, so a `string_view` is found without building a string.
template <class Value>
Value Lookup(const std::map<std::string, Value, std::less<>>& values, std::string_view name, Value fallback) {
    const auto found = values.find(name);
    return found == values.end() ? fallback : found->second;
}

/// The one overlay that looks like `top` laid over `bottom`.
Color Stacked(const Color& top, const Color& bottom) {
    // Two overlays of alpha 0.5 give 0.5 + 0.5 * 0.5 = 0.75, with the top weighing 0.5 / 0.75, or
    // two thirds. If both are clear, the test for alpha avoids a division by zero.
    const float topAlpha = Math::Clamp01(top.a);
    const float alpha = topAlpha + Math::Clamp01(bottom.a) * (1 - topAlpha);
    return alpha > 0 ? Math::Lerp(bottom, top, topAlpha / alpha).WithAlpha(alpha) : Color::Clear;
}

}

ENGINE_DESCRIBE(Material) {
    ENGINE_FIELD(shading);
    ENGINE_FIELD(color);
    ENGINE_FIELD(emission);
    ENGINE_FIELD(gloss);
    ENGINE_FIELD(texture);
    ENGINE_FIELD(tiling);
    ENGINE_FIELD(seeThrough);
    ENGINE_FIELD(blend);
    ENGINE_FIELD(depthTest);
    ENGINE_FIELD(overlayColor);
    ENGINE_FIELD(overlayColor2);
    ENGINE_FIELD(outlineColor);
    ENGINE_FIELD(outlineWidth);
    ENGINE_FIELD(colors);
    ENGINE_FIELD(floats);
}

const Ref<Material>& Material::Default() {
    return Global<DefaultMaterial>().material;
}

Color Material::GetColor(std::string_view property) const {
    const auto field = ColorField(property);
    return field ? this->*field : Lookup(colors, property, Engine::Color::Clear);
}

void Material::SetColor(std::string_view property, Engine::Color value) {
    // A null member pointer means that no field has this name; the map then gains an entry on the
    // first set.
    const auto field = ColorField(property);
    (field ? this->*field : colors[std::string(property)]) = value;
}

float Material::GetFloat(std::string_view property) const {
    const auto field = FloatField(property);
    return field ? this->*field : Lookup(floats, property, 0.0f);
}

void Material::SetFloat(std::string_view property, float value) {
    const auto field = FloatField(property);
    (field ? this->*field : floats[std::string(property)]) = value;
}

MeshStyle Material::Style() const {
    // The number comes from content or `SetFloat`, so it may name no function: 0 or 9 falls back
    // to `Always`. Geometry, submesh and mirroring keep their defaults here, as a material knows
    // none of them.
    const auto compare = static_cast<CompareFunction>(Math::ToInt(depthTest));
    return {.texture = texture ? texture->Texture() : nullptr,
            .tiling = tiling,
            .shading = shading,
            .blend = blend,
            .depthTest = compare >= CompareFunction::Never && compare <= CompareFunction::Always
                             ? compare
                             : CompareFunction::Always};
}

MeshInstance Material::Instance() const {
    // An outline puts its width where other shadings have their gloss.
    if (IsOutline())
        return {.color = outlineColor, .overlay = Engine::Color::Clear, .glossOrWidth = outlineWidth};
    return {.color = color.WithAlpha(Math::Clamp01(color.a)),
            .overlay = Stacked(overlayColor, overlayColor2),
            .emission = emission.ToVec4(),
            .glossOrWidth = gloss};
}

Color Material::* Material::ColorField(std::string_view property) {
    static constexpr std::pair<std::string_view, Engine::Color Material::*> fields[] = {
        {"_OverlayColor", &Material::overlayColor},
        {"_OverlayColor2", &Material::overlayColor2},
        {"_Color", &Material::color},
        {"_EmissionColor", &Material::emission},
        {"_OutlineColor", &Material::outlineColor},
    };
    for (const auto& [name, field] : fields)
        if (name == property)
            return field;
    return nullptr;
}

float Material::* Material::FloatField(std::string_view property) {
    if (property == "_ZTest")
        return &Material::depthTest;
    return property == "_OutlineWidth" ? &Material::outlineWidth : nullptr;
}

}
