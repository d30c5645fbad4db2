#pragma once

#include "core/assets/IdentifiableScriptableObject.h"
#include "engine/audio/AudioClip.h"
#include "narrative/speech/PoppingBox.h"

namespace Engine {
class Camera;
class Image;
class Label;
class Rect;
}

namespace PavroKit::Narrative {

using Engine::AudioClip;

/// Marks a character that can speak over its head.
class SpeakerTransform final : public Component {
    ENGINE_TYPE(SpeakerTransform, Component);

public:
    const Ref<CharacterIdentity>& Identity() const { return identity; }
    const Ref<SceneObject>& Head() const { return head; }

private:
    Ref<CharacterIdentity> identity;
    Ref<SceneObject> head;
};

/// Runs one line on real time: scales in, types the text with its voice, holds, scales out.
class SpeechContainer : public PoppingBox {
    ENGINE_TYPE(SpeechContainer, PoppingBox);

public:
    struct Line {
        std::string speech;
        float typingDuration = 0;
        Ref<AudioClip> voiceLine;
        float volume = 1;
    };

    // A new line replaces the running one, whose action is dropped and whose voice plays on.
    void Speak(const Ref<SpeakerTransform>& speaker, Line newLine, Callback<> whenDeactivated);
    void Speak(const Ref<CharacterIdentity>& identity, Line newLine, Callback<> whenDeactivated);
    /// Ends the line and its voice, and runs its action.
    void Deactivate();

protected:
    void FrameUpdate() override;

    virtual void OnSpeechStart() {}
    virtual void OnTick() {}
    virtual void OnDeactivate() {}

    /// None for a line that was given only an identity.
    Ref<SpeakerTransform> speakerTransform;

private:
    void InitializeSpeech(const Ref<CharacterIdentity>& speakerIdentity, Line newLine, Callback<> whenDeactivated);
    void Tick(float elapsed);
    float HideStartTime() const { return typingStartDelay + line.typingDuration + hideDelay; }

    Ref<Engine::Label> speechTXT;
    Ref<Engine::Label> speakerNameTXT;
    Ref<Engine::Image> speakerAvatar;
    float typingStartDelay = 0.25f;
    /// The hold after the typing.
    float hideDelay = 1;
    Vec3 hidingScale;

    Line line;
    int lettersCount = 0;
    bool isSpeaking = false;
    float speechStartTime = 0;
    bool playedVoiceLine = false;
    int voiceLineSFXID = -1;
    Callback<> onDeactivate;
};

/// The container that follows its speaker's head across the screen.
class SpeechBubble final : public SpeechContainer {
    ENGINE_TYPE(SpeechBubble, SpeechContainer);

protected:
    void OnSpeechStart() override;
    void OnTick() override;

private:
    Ref<Engine::Rect> mainRT;

    Ref<Engine::Camera> mainCam;
    Ref<SceneObject> speakerHead;
};

}
