/*
 * Routes lines of speech to containers cloned at start-up: over-head lines each borrow one from a
 * pool and give it back when finished, while on-screen lines share a single box that is switched
 * on for a line and off after it. Initialize must have stored the settings first, since the
 * speaking methods check them and otherwise log an error and drop the line. The overloads without
 * a duration work one out and forward to the full ones.
 */
#include "narrative/speech/Conversation.h"

#include "core/logging/PavroDebugger.h"
#include "core/pools/DynamicPool.h"
#include "core/settings/PavroSettings.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"

namespace PavroKit::Narrative {

namespace {

struct State {
    /// None while the service is off.
    Ref<ConversationSettings> settings;
    Ref<SpeechContainer> onScreenSpeechContainer;
    DynamicPool<SpeechContainer> overHeadSpeechContainersPool;
};

void LogError(std::string_view message) {
    PavroDebugger::Log("Conversation", message, LogType::Error);
}

bool RequireEnabled() {
    const bool isEnabled = Engine::Global<State>().settings != nullptr;
    if (!isEnabled)
        LogError("Conversation isn't enabled, please enable it in Pavro Kit window.");
    return isEnabled;
}

// Reads the settings unchecked when there is no voice line, so RequireEnabled must have passed
// before. At the default of 0.05, a text of length 40 takes 2 seconds.
float NaturalDuration(std::string_view speech, const Ref<AudioClip>& voiceLine) {
    return voiceLine ? voiceLine->Length()
                     : Engine::Global<State>().settings->DurationBetweenLetters *
                           static_cast<float>(Engine::Utf8::Length(speech));
}

}

ENGINE_DESCRIBE(ConversationSettings) {
    ENGINE_FIELD(Enabled);
    ENGINE_FIELD(speechContainersCanvas);
    ENGINE_FIELD(overHeadSpeechContainer);
    ENGINE_FIELD(onScreenSpeechContainer);
    ENGINE_FIELD(DurationBetweenLetters);
}

void Conversation::Initialize() {
    const auto settings = PavroSettings::GetSettings<ConversationSettings>();
    if (!settings || !settings->Enabled)
        return;
    // Returning before the settings are stored leaves the service off, so later requests to speak
    // are refused with an error.
    if (!settings->speechContainersCanvas)
        return LogError("The conversation settings name no canvas.");

    auto& state = Engine::Global<State>();
    state.settings = settings;
    const auto canvas = Engine::Clone(settings->speechContainersCanvas->Owner());
    // The containers live under this canvas and are reused in later scenes, so it must survive
    // scene loads.
    canvas->KeepAcrossScenes();
    const auto parent = canvas->ChildCount() > 0 ? canvas->Child(0) : canvas;

    if (settings->overHeadSpeechContainer) {
        state.overHeadSpeechContainersPool.Construct({Engine::Clone(settings->overHeadSpeechContainer, parent)},
                                                     parent);
        state.overHeadSpeechContainersPool.Initialize();
    }
    if (settings->onScreenSpeechContainer) {
        state.onScreenSpeechContainer = Engine::Clone(settings->onScreenSpeechContainer, parent);
        state.onScreenSpeechContainer->Owner()->SetActive(false);
    }
}

void Conversation::SpeakOverHead(const Ref<SpeakerTransform>& speaker, std::string speech, float duration,
                                 const Ref<AudioClip>& voiceLine, float volume) {
    auto& pool = Engine::Global<State>().overHeadSpeechContainersPool;
    // The enabled check runs first, so the pool is not asked for a unit while the service is off.
    // Without a unit the line is dropped.
    if (const auto container = RequireEnabled() ? pool.RequestUnit() : nullptr)
        container->Speak(speaker, {std::move(speech), duration, voiceLine, volume},
                         [&pool, container] { pool.ReleaseUnit(container); });
}

void Conversation::SpeakOverHead(const Ref<SpeakerTransform>& speaker, const std::string& speech,
                                 const Ref<AudioClip>& voiceLine, float volume) {
    // Checked here although the full overload checks again, because NaturalDuration is worked out
    // before that call and needs the settings.
    if (RequireEnabled())
        SpeakOverHead(speaker, speech, NaturalDuration(speech, voiceLine), voiceLine, volume);
}

void Conversation::SpeakOnScreen(const Ref<CharacterIdentity>& speaker, std::string speech, float duration,
                                 const Ref<AudioClip>& voiceLine, float volume, Callback<> onFinish) {
    if (!RequireEnabled())
        return;
    const auto container = Engine::Global<State>().onScreenSpeechContainer;
    if (!container)
        return LogError("The conversation settings name no on-screen container.");

    container->Owner()->SetActive(true);
    container->Speak(speaker, {std::move(speech), duration, voiceLine, volume},
                     [container, onFinish = std::move(onFinish)] {
                         // The box is switched off before onFinish runs, so a callback that speaks
                         // the next line on screen can switch it on again. The other way round
                         // would hide that new line.
                         container->Owner()->SetActive(false);
                         onFinish();
                     });
}

void Conversation::SpeakOnScreen(const Ref<CharacterIdentity>& speaker, const std::string& speech,
                                 const Ref<AudioClip>& voiceLine, float volume) {
    if (RequireEnabled())
        SpeakOnScreen(speaker, speech, NaturalDuration(speech, voiceLine), voiceLine, volume);
}

}
