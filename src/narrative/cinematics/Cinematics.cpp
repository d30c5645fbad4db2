/*
 * Runs cinematics as one global on/off state plus a set of scene names that hold it on. Initialize
 * stores the settings, and until it has found an enabled module, starting and ending return early.
 * Named starts and ends pass through StartScene and EndScene into SetPlaying, which alone flips
 * the flag, moves the bars, blocks input and raises the events.
 */
#include "narrative/cinematics/Cinematics.h"

#include "combat/input/InputTransmitter.h"
#include "core/influences/ControlReceiver.h"
#include "core/settings/PavroSettings.h"
#include "engine/content/Resources.h"
#include "presentation/kui/UIElementsGroup.h"

namespace PavroKit {

namespace {

constexpr std::string_view barsPath = "Cinematics/CinematicBars_Canvas";
constexpr std::string_view inputDisablerId = "cinematics";

struct State {
    /// None while the service is off.
    Ref<CinematicsSettings> settings;
    // Null when the template did not load or has no group; cinematics then run without bars.
    Ref<KUI::UIElementsGroup> barsUIEG;
    bool playingCinematic = false;
    ControlReceiver cinematicScenes;
    Event<bool> onCinematicStart;
    Event<bool> onCinematicEnd;
};

}

ENGINE_DESCRIBE(CinematicsSettings) {
    ENGINE_FIELD(Enabled);
    ENGINE_FIELD(DisplayCinematicBars);
    ENGINE_FIELD(DisableInputsDuringCinematics);
}

ENGINE_DESCRIBE(CinematicsController) {
    ENGINE_METHOD(StartCinematicScene);
    ENGINE_METHOD(StartCinematicSceneInstant);
    ENGINE_METHOD(EndCinematicScene);
    ENGINE_METHOD(EndCinematicSceneInstant);
}

void Cinematics::Initialize() {
    const auto settings = PavroSettings::GetSettings<CinematicsSettings>();
    if (!settings || !settings->Enabled)
        return;

    auto& state = Engine::Global<State>();
    state.settings = settings;
    if (const auto original = Engine::Resources::Load<SceneObject>(barsPath)) {
        const auto bars = Engine::Clone(original);
        // The clone has to outlive scene loads, because the state holds on to its group for later
        // cinematics.
        bars->KeepAcrossScenes();
        state.barsUIEG = bars->GetComponentInChildren<KUI::UIElementsGroup>(Engine::Inactive::Include);
    }
    if (!state.barsUIEG)
        Engine::Log::Error(fmt::format("Cinematics need the template '{}', with a UIElementsGroup.", barsPath),
                           settings.Get());
}

void Cinematics::StartScene(std::string_view sceneName, bool instant) {
    auto& state = Engine::Global<State>();
    if (!state.settings)
        return;
    // Comes before the name is added, so a listener of the start event does not yet find this
    // scene through IsCinematicScenePlaying.
    StartCinematic(instant);
    state.cinematicScenes.AddController(sceneName);
}

void Cinematics::EndScene(std::string_view sceneName, bool instant) {
    auto& state = Engine::Global<State>();
    if (!state.settings)
        return;
    state.cinematicScenes.RemoveController(sceneName);
    if (!state.cinematicScenes.HasAnyController())
        EndCinematic(instant);
}

void Cinematics::SetPlaying(bool playing, bool instant) {
    auto& state = Engine::Global<State>();
    // The flag takes its new value within the test, so a second start while playing changes
    // nothing and raises no event. With the service off, the test stops before touching the flag.
    if (!state.settings || std::exchange(state.playingCinematic, playing) == playing)
        return;

    if (state.barsUIEG)
        instant ? state.barsUIEG->ChangeVisibilityImmediate(playing) : state.barsUIEG->ChangeVisibility(playing);
    if (state.settings->DisableInputsDuringCinematics)
        playing ? InputTransmitter::AddInputDisabler(inputDisablerId)
                : InputTransmitter::RemoveInputDisabler(inputDisablerId);
    (playing ? state.onCinematicStart : state.onCinematicEnd).Raise(instant);
}

bool Cinematics::IsCinematicPlaying() {
    return Engine::Global<State>().playingCinematic;
}

bool Cinematics::IsCinematicScenePlaying(std::string_view sceneName) {
    // The playing flag is checked as well because EndCinematic can stop the cinematic while names
    // are still held.
    return IsCinematicPlaying() && Engine::Global<State>().cinematicScenes.IsAController(sceneName);
}

Event<bool>& Cinematics::OnCinematicStart() {
    return Engine::Global<State>().onCinematicStart;
}

Event<bool>& Cinematics::OnCinematicEnd() {
    return Engine::Global<State>().onCinematicEnd;
}

}
