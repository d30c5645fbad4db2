// Speech on a timeline: a track of clips drives one bubble by the clips' own time.
#pragma once

#include "engine/animation/Timeline.h"
#include "narrative/speech/PoppingBox.h"

namespace Engine {
class Label;
}

namespace PavroKit {

class TextIndentLevels;

/// Marks a character that speaks in cinematics.
class Speaker final : public Component {
    ENGINE_TYPE(Speaker, Component);

public:
    Ref<SceneObject> head;
};

/// The bubble of a `SpeechTrack`. Unrelated to `Narrative::SpeechBubble`, which runs by itself.
class SpeechBubble final : public PoppingBox {
    ENGINE_TYPE(SpeechBubble, PoppingBox);

public:
    void SetText(std::string message) { speech = std::move(message); }
    void SetDuration(float seconds) { totalTime = seconds; }
    void OnSpeechStart();
    void OnSpeechStop() {}
    /// Poses it for that time within its clip.
    void SetTime(double time);
    void ResetVisuals();

private:
    Ref<Speaker> speaker;
    float textStartDelay = 0.25f;
    float durationBetweenLetters = 0.035f;
    /// What scales in and out.
    Ref<SceneObject> holder;
    Ref<Engine::Label> text;
    Ref<TextIndentLevels> textIndenter;

    std::string speech;
    float totalTime = 0;
};

/// What one speech clip does while it plays.
class SpeechControlBehaviour final : public Engine::ClipBehaviour {
    ENGINE_RECORD(SpeechControlBehaviour);

public:
    void ProcessFrame(const Engine::ClipFrame& frame, const Ref<SceneObject>& bound) override;
    void OnBehaviourPause() override;

    /// Kept for authors; playback does not use it.
    float HideDelay() const { return hideDelay; }
    void SetHideDelay(float seconds) { hideDelay = seconds; }

private:
    std::string msg = "Message";
    float hideDelay = 0;

    Ref<SpeechBubble> speechBubble;
    bool processedFirstFrame = false;
};

class SpeechControlClip final : public Engine::TimelineClip {
    ENGINE_TYPE(SpeechControlClip, TimelineClip);

public:
    std::unique_ptr<Engine::ClipBehaviour> CreatePlayable() const override {
        return std::make_unique<SpeechControlBehaviour>(behaviourTemplate);
    }

private:
    SpeechControlBehaviour behaviourTemplate;
};

/// A track of `SpeechControlClip`s, whose target carries the `SpeechBubble`.
class SpeechTrack final : public Engine::TimelineTrack {
    ENGINE_TYPE(SpeechTrack, TimelineTrack);

public:
    void GatherProperties(Engine::TimelinePlayer& player) override;
};

}
