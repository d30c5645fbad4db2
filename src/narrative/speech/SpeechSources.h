// Where lines come from: assets, and components that say one when they are called or walked into.
#pragma once

#include "core/assets/SOItemsPool.h"
#include "engine/physics/Collider.h"
#include "narrative/speech/SpeechContainer.h"

namespace PavroKit::Narrative {

/// One authored line. Spoken through itself, it is always on screen.
class SpeechData final : public DataAsset {
    ENGINE_TYPE(SpeechData, DataAsset);

public:
    void Speak(Callback<> onFinish = {}) { StartSpeaking(std::move(onFinish)); }
    void StartSpeaking(Callback<> onFinish);
    void EditorInitialize(Ref<AudioClip> clip) { voiceline = std::move(clip); }

    const Ref<AudioClip>& VoiceLine() const { return voiceline; }
    const std::string& Text() const { return text; }
    bool UseVoiceLineDuration() const { return useVoiceLineDuration; }
    float CustomDuration() const { return customDuration; }
    float Volume() const { return volume; }
    const Ref<CharacterIdentity>& Speaker() const { return speaker; }
    SpeechContainer::Line AsLine() const;

private:
    Ref<AudioClip> voiceline;
    std::string text;
    bool useVoiceLineDuration = true;
    float customDuration = 1.5f;
    float volume = 1;
    Ref<CharacterIdentity> speaker;
};

/// Hands lines out in order, and then at random.
class SpeechBarks final : public SOItemsPool<Ref<SpeechData>> {
    ENGINE_TYPE(SpeechBarks, SOItemsPool<Ref<SpeechData>>);

public:
    std::span<const Ref<SpeechData>> SequentialItems() const override { return sequentialBarks; }
    std::span<const Ref<SpeechData>> RandomItems() const override { return randomBarks; }

private:
    std::vector<Ref<SpeechData>> sequentialBarks;
    std::vector<Ref<SpeechData>> randomBarks;
};

/// A component with one line to say: that of its `speechData`, or else the one in its own fields.
class SpeechSource : public Component {
    ENGINE_TYPE(SpeechSource, Component);

protected:
    void SpeakAs(const Ref<SpeakerTransform>& speakerTransform) const;

    Ref<SpeakerTransform> speaker;

private:
    Ref<SpeechData> speechData;
    std::string speech;
    Ref<AudioClip> voiceLine;
    float volume = 1;
    bool useVoiceLineDuration = true;
    float duration = 0;
    bool isOverHead = false;
};

class SpeechInvoker final : public SpeechSource {
    ENGINE_TYPE(SpeechInvoker, SpeechSource);

public:
    void Speak() { SpeakAs(speaker); }
};

/// Speaks once, when something on its layers enters its trigger volume.
class SpeechTrigger final : public SpeechSource, public Engine::ITriggerListener {
    ENGINE_TYPE(SpeechTrigger, SpeechSource);

public:
    void OnTriggerEntered(const Ref<Engine::Collider>& other) override;

private:
    bool triggererIsSpeaker = true;
    LayerMask layerMask;
};

}
