/*
 * Routes a text to a tooltip panel found by its id. Panels with a fixed id enter a shared table
 * when enabled and leave it when disabled. Show looks the panel up there, fills it and returns a
 * separate display id, which Hide takes back to close that panel. Both tables live in one State.
 */
#include "presentation/services/Tooltip.h"

#include "core/variables/ScriptableVariable.h"
#include "engine/text/Label.h"

namespace PavroKit {

namespace {

// Display ids run from 0 to 9999 and then start over, as (9999 + 1) % 10000 is 0. None of them can
// therefore be mistaken for the -1 that Show returns on failure.
constexpr int displayIdCount = 10'000;

struct State {
    int displayedTooltipsCount = 0;
    std::unordered_map<int, Ref<TooltipObject>> fixedTooltipObjectById;
    std::unordered_map<int, Ref<TooltipObject>> displayedTooltipObjectsById;
};

}

ENGINE_DESCRIBE(TooltipObject) {
    ENGINE_FIELD(panel);
    ENGINE_FIELD(titleTXT);
    ENGINE_FIELD(bodyTXT);
    ENGINE_FIELD(fixedId);
    ENGINE_METHOD(Show);
    ENGINE_METHOD(Hide);
}

int TooltipObject::ID() const {
    return fixedId ? fixedId->GetDefaultValueHash() : 0;
}

void TooltipObject::SetData(std::string_view title, std::string_view body) {
    titleTXT->SetText(title);
    bodyTXT->SetText(body);
}

void TooltipObject::OnEnabled() {
    if (fixedId)
        Tooltip::RegisterStaticTooltipObject(this);
}

void TooltipObject::OnDisabled() {
    if (fixedId)
        Tooltip::UnregisterStaticTooltipObject(this);
}

int Tooltip::Show(std::string_view title, std::string_view body, int fixedTooltipObjectId) {
    auto& state = Engine::Global<State>();
    const auto found = state.fixedTooltipObjectById.find(fixedTooltipObjectId);
    if (found == state.fixedTooltipObjectById.end() || !found->second)
        return -1;

    const Ref<TooltipObject> tooltip = found->second;
    tooltip->SetData(title, body);
    tooltip->Show();

    const int displayId = state.displayedTooltipsCount;
    state.displayedTooltipsCount = (displayId + 1) % displayIdCount;
    state.displayedTooltipObjectsById[displayId] = tooltip;
    return displayId;
}

bool Tooltip::Hide(int tooltipId) {
    // Taking the entry out makes a display id good for one Hide; a second one returns false,
    // unless Show has handed the id out again.
    const auto shown = Engine::Global<State>().displayedTooltipObjectsById.extract(tooltipId);
    if (shown && shown.mapped())
        shown.mapped()->Hide();
    return !shown.empty();
}

void Tooltip::RegisterStaticTooltipObject(const Ref<TooltipObject>& tooltipObject) {
    Engine::Global<State>().fixedTooltipObjectById.try_emplace(tooltipObject->ID(), tooltipObject);
}

void Tooltip::UnregisterStaticTooltipObject(const Ref<TooltipObject>& tooltipObject) {
    Engine::Global<State>().fixedTooltipObjectById.erase(tooltipObject->ID());
}

}
