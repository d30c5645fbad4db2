/*
 * Turns authored lines into calls to the conversation service. An asset and a component build the
 * same kind of line and share one rule for its typing time. A component prefers its asset to its
 * own fields, then chooses between speech over a head and speech on screen. The invoker and the
 * trigger differ only in when they speak and whom they pass as the speaker.
 */
#include "narrative/speech/SpeechSources.h"

#include "core/actors/ComponentProvider.h"
#include "core/logging/PavroDebugger.h"
#include "narrative/speech/Conversation.h"

namespace PavroKit::Narrative {

namespace {

// The flag has an effect only with a clip: a clip of 3.2 seconds beats an own duration of 1.5, but
// without a clip the result stays 1.5.
float TypingDuration(bool useVoiceLineDuration, const Ref<AudioClip>& voiceLine, float ownDuration) {
    return useVoiceLineDuration && voiceLine ? voiceLine->Length() : ownDuration;
}

}

ENGINE_DESCRIBE(SpeechData) {
    ENGINE_FIELD(voiceline);
    ENGINE_FIELD(text);
    ENGINE_FIELD(useVoiceLineDuration);
    ENGINE_FIELD(customDuration);
    ENGINE_FIELD(volume);
    ENGINE_FIELD(speaker);
    type.Method("Speak", [](SpeechData& self) { self.Speak(); });
}

SpeechContainer::Line SpeechData::AsLine() const {
    return {text, TypingDuration(useVoiceLineDuration, voiceline, customDuration), voiceline, volume};
}

void SpeechData::StartSpeaking(Callback<> onFinish) {
    // A line without a speaker is only logged, and `onFinish` is not run.
    if (!speaker)
        return PavroDebugger::Log("Speech Data", "Can't speak while there's no speaker assigned to this data.",
                                  LogType::Error, this);
    Conversation::SpeakOnScreen(speaker, text, AsLine().typingDuration, voiceline, volume, std::move(onFinish));
}

ENGINE_DESCRIBE(SpeechBarks) {
    type.Menu("Pavro Kit/Conversation/Speech Barks");
    ENGINE_FIELD(sequentialBarks);
    ENGINE_FIELD(randomBarks);
}

ENGINE_DESCRIBE(SpeechSource) {
    ENGINE_FIELD(speechData);
    ENGINE_FIELD(speech);
    ENGINE_FIELD(voiceLine);
    ENGINE_FIELD(volume);
    ENGINE_FIELD(useVoiceLineDuration);
    ENGINE_FIELD(duration);
    ENGINE_FIELD(isOverHead);
    ENGINE_FIELD(speaker);
}

void SpeechSource::SpeakAs(const Ref<SpeakerTransform>& speakerTransform) const {
    const SpeechContainer::Line line =
        speechData ? speechData->AsLine()
                   : SpeechContainer::Line{speech, TypingDuration(useVoiceLineDuration, voiceLine, duration), voiceLine,
                                           volume};
    // Over a head, the transform alone decides who speaks; the asset's speaker is not consulted.
    if (isOverHead)
        return Conversation::SpeakOverHead(speakerTransform, line.speech, line.typingDuration, line.voiceLine,
                                           line.volume);

    // The asset's speaker wins over the identity of the transform. With neither, the line goes out
    // with a null identity.
    Ref<CharacterIdentity> identity = speechData ? speechData->Speaker() : nullptr;
    if (!identity && speakerTransform)
        identity = speakerTransform->Identity();
    Conversation::SpeakOnScreen(identity, line.speech, line.typingDuration, line.voiceLine, line.volume);
}

ENGINE_DESCRIBE(SpeechInvoker) {
    ENGINE_METHOD(Speak);
}

ENGINE_DESCRIBE(SpeechTrigger) {
    ENGINE_FIELD(triggererIsSpeaker);
    ENGINE_FIELD(layerMask);
}

void SpeechTrigger::OnTriggerEntered(const Ref<Engine::Collider>& other) {
    if (!layerMask.Contains(other->Owner()->Layer()))
        return;
    const auto speakerTransform =
        triggererIsSpeaker ? ComponentProvider::GetComponent<SpeakerTransform>(other->Owner()) : speaker;
    // Leaves before the object is switched off, so a passer-by who can't speak doesn't use up the
    // trigger.
    if (triggererIsSpeaker && !speakerTransform)
        return;
    SpeakAs(speakerTransform);
    // Switching off the whole object is what keeps the line from being said again on the next
    // entry.
    Owner()->SetActive(false);
}

}
