#pragma once

#include "core/actors/PavroActor.h"

namespace Engine {
class Material;
class MeshRenderer;
}

namespace PavroKit {

class PavroOutline;

struct ActorHighlightData {
    Color baseColor;
    /// Otherwise the outline has the colour that it began with.
    bool colorOutline = false;
    Color outlineColor;
    /// The lowest wins, and the newer of two equal ones.
    int priority = 0;
};

/// Tints its actor and recolours its outline while anybody asks for a highlight.
class ActorHighlighterModule final : public PavroActorModule {
    ENGINE_TYPE(ActorHighlighterModule, PavroActorModule);

public:
    void AddHighlighter(std::string_view highlighterId, const ActorHighlightData& highlightData);
    void RemoveHighlighter(std::string_view highlighterId);

private:
    void OnInitialize() override;

    void Apply(const ActorHighlightData& data);
    void Restore();

    std::vector<Ref<Engine::MeshRenderer>> renderers;
    std::string materialOverlayColorName = "_OverlayColor2";
    Ref<PavroOutline> outline;

    std::vector<Ref<Engine::Material>> materials;
    Color defaultOutlineColor;
    InfluenceReceiver<ActorHighlightData> highlightInfluenceReceiver{
        [](const auto& newcomer, const auto& active) { return newcomer.priority <= active.priority; },
        {this, &ActorHighlighterModule::Apply},
        nullptr,
        {this, &ActorHighlighterModule::Restore}};
};

}
