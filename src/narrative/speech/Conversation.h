#pragma once

#include "core/settings/SettingsModule.h"
#include "narrative/speech/SpeechContainer.h"

namespace Engine {
class Canvas;
}

namespace PavroKit::Narrative {

/// Lets characters speak: over their heads, any number at once, or in the one box on the screen.
/// `duration` is the time that the typing takes; without it, that is the voice line's length or follows from the text.
class Conversation {
public:
    /// Start-up hook, after the first scene.
    static void Initialize();

    static void SpeakOverHead(const Ref<SpeakerTransform>& speaker, std::string speech, float duration,
                              const Ref<AudioClip>& voiceLine, float volume);
    static void SpeakOverHead(const Ref<SpeakerTransform>& speaker, const std::string& speech,
                              const Ref<AudioClip>& voiceLine = nullptr, float volume = 1);

    static void SpeakOnScreen(const Ref<CharacterIdentity>& speaker, std::string speech, float duration,
                              const Ref<AudioClip>& voiceLine, float volume, Callback<> onFinish = {});
    static void SpeakOnScreen(const Ref<CharacterIdentity>& speaker, const std::string& speech,
                              const Ref<AudioClip>& voiceLine = nullptr, float volume = 1);
};

class ConversationSettings final : public SettingsModule {
    ENGINE_TYPE(ConversationSettings, SettingsModule);

public:
    int Priority() const override { return 14; }
    std::string_view Name() const override { return "Narration/Conversation"; }
    std::string_view Description() const override { return "Control conversations between characters."; }

    bool Enabled = false;
    /// The containers go under its first child, or else under the canvas itself.
    Ref<Engine::Canvas> speechContainersCanvas;
    Ref<SpeechContainer> overHeadSpeechContainer;
    Ref<SpeechContainer> onScreenSpeechContainer;
    float DurationBetweenLetters = 0.05f;
};

}
