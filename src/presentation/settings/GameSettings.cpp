/*
 * Opens and closes one settings popup that outlives scene changes. Initialize stores the settings
 * and a clone of the authored popup in State; OpenPopup and ClosePopup both go through SetOpen,
 * which switches touches, game time, sections and visibility together.
 */
#include "presentation/settings/GameSettings.h"

#include "core/influences/TimeScaler.h"
#include "core/logging/PavroDebugger.h"
#include "core/settings/PavroSettings.h"
#include "engine/ui/Canvas.h"
#include "presentation/kui/UIElementsGroup.h"

namespace PavroKit {

namespace {

constexpr std::string_view logTag = "Game Settings";
constexpr std::string_view timeScaleId = "gameSettingsPopup";

struct State {
    /// None while the service is disabled.
    Ref<GameSettingsSettings> settings;
    // The clone in use, not the authored popup that the settings refer to. It stays empty when
    // none is assigned, even though the service is enabled.
    Ref<GameSettingsPopup> popup;
};

void SetOpen(bool open) {
    const auto& [settings, popup] = Engine::Global<State>();
    // The two checks tell a disabled service apart from an enabled one without a usable popup, and
    // each logs its own error.
    if (!settings) {
        PavroDebugger::Log(logTag, "Game Settings isn't enabled, make sure to enable it from Pavro Kit's window.",
                           LogType::Error);
        return;
    }
    if (!popup || !popup->UIEG()) {
        PavroDebugger::Log(logTag,
                           fmt::format("Couldn't find a popup to {}, make sure that you've assigned a popup in Pavro "
                                       "Kit window's Game Settings section.",
                                       open ? "open" : "close"),
                           LogType::Error);
        return;
    }

    if (popup->Raycaster())
        popup->Raycaster()->SetEnabled(open);
    // Opening and closing use the same id, so closing lifts only the pause that this popup set.
    if (settings->PauseOnOpen && open)
        TimeScaler::SetTimeScale(timeScaleId, 0);
    else if (settings->PauseOnOpen)
        TimeScaler::RemoveTimeScaleControl(timeScaleId);
    // Comes before the popup is made visible, so that it does not appear with outdated sections.
    if (open)
        popup->UpdateSections();
    popup->UIEG()->ChangeVisibility(open);
}

}

ENGINE_DESCRIBE(GameSettingsSection) {}

ENGINE_DESCRIBE(GameSettingsPopup) {
    ENGINE_FIELD(canvas);
    ENGINE_FIELD(raycaster);
    ENGINE_FIELD(uieg);
    ENGINE_FIELD(sections);
}

void GameSettingsPopup::UpdateSections() const {
    // The popup asks on behalf of its sections, so one whose object was switched off can come back
    // once its condition holds. Empty entries are skipped.
    for (const auto& section : sections)
        if (section)
            section->Owner()->SetActive(section->AreConditionsSatisfied());
}

ENGINE_DESCRIBE(GameSettingsSettings) {
    ENGINE_FIELD(Enabled);
    ENGINE_FIELD(Popup);
    ENGINE_FIELD(PauseOnOpen);
}

void GameSettings::Initialize() {
    const auto settings = PavroSettings::GetSettings<GameSettingsSettings>();
    if (!settings || !settings->Enabled)
        return;

    State& state = Engine::Global<State>();
    // Stored even without a popup, so that SetOpen can report the missing popup rather than a
    // disabled service.
    state.settings = settings;
    if (settings->Popup) {
        state.popup = Engine::Clone(settings->Popup);
        state.popup->Owner()->KeepAcrossScenes();
    }
}

void GameSettings::OpenPopup() {
    SetOpen(true);
}

void GameSettings::ClosePopup() {
    SetOpen(false);
}

}
