/*
 * Passes highlight requests to an influence receiver, which holds Apply and Restore as its
 * callbacks, and writes the resulting colours to the materials and the outline.
 */
#include "presentation/outline/ActorHighlighterModule.h"

#include "engine/graphics/MeshRenderer.h"
#include "presentation/outline/PavroOutline.h"

namespace PavroKit {

namespace {

constexpr Color defaultColor = Color::Clear;

}

ENGINE_DESCRIBE(ActorHighlighterModule) {
    type.Menu("Highlighting/Actor Highlighter");
    ENGINE_FIELD(renderers);
    ENGINE_FIELD(materialOverlayColorName);
    ENGINE_FIELD(outline);
}

void ActorHighlighterModule::AddHighlighter(std::string_view highlighterId, const ActorHighlightData& highlightData) {
    highlightInfluenceReceiver.AddInfluence(highlighterId, highlightData);
}

void ActorHighlighterModule::RemoveHighlighter(std::string_view highlighterId) {
    highlightInfluenceReceiver.RemoveInfluence(highlighterId);
}

void ActorHighlighterModule::OnInitialize() {
    // Must be read before a highlight recolours the outline, because Apply falls back to it.
    if (outline)
        defaultOutlineColor = outline->OutlineColor();
    // The materials are collected once, so one that a renderer gets later is not tinted.
    for (const Ref<Engine::MeshRenderer>& renderer : renderers)
        if (renderer)
            std::ranges::copy(renderer->Materials(), std::back_inserter(materials));
}

void ActorHighlighterModule::Apply(const ActorHighlightData& data) {
    for (const Ref<Engine::Material>& material : materials)
        if (material)
            material->SetColor(materialOverlayColorName, data.baseColor);
    if (outline)
        outline->SetOutlineColor(data.colorOutline ? data.outlineColor : defaultOutlineColor);
}

void ActorHighlighterModule::Restore() {
    // A fresh record leaves colorOutline false, so Apply also gives the outline its first colour
    // back.
    ActorHighlightData none;
    none.baseColor = defaultColor;
    Apply(none);
}

}
