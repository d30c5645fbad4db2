/*
 * Plays speech clips by posing a bubble from the clip's time. The track switches its target off, a
 * clip's first processed frame switches the bubble on and hands it text and duration, and later
 * frames pass on only the time. When the behaviour pauses, the bubble is reset and hidden, ready
 * for the next run.
 */
#include "narrative/cinematics/TimelineSpeech.h"

#include "engine/text/Label.h"
#include "presentation/labels/LabelTools.h"

namespace PavroKit {

ENGINE_DESCRIBE(Speaker) {
    ENGINE_FIELD(head);
}

ENGINE_DESCRIBE(SpeechBubble) {
    ENGINE_FIELD(speaker);
    ENGINE_FIELD(textStartDelay);
    ENGINE_FIELD(durationBetweenLetters);
    ENGINE_FIELD(holder);
    ENGINE_FIELD(text);
    ENGINE_FIELD(textIndenter);
}

void SpeechBubble::OnSpeechStart() {
    if (textIndenter)
        textIndenter->AdaptTextToIndentLevels(speech);
    else
        text->SetText(speech);
}

void SpeechBubble::SetTime(double time) {
    const auto seconds = static_cast<float>(time);
    // At the defaults, 0.62 seconds give floor(0.37 / 0.035) = 10 letters. Before the delay the
    // quotient is negative, hence the lower bound of 0. An interval near zero shows the whole text
    // at once after the delay.
    if (durationBetweenLetters > 0.001f)
        text->SetMaxVisibleCharacters(
            std::max(0, Math::FloorToInt((seconds - textStartDelay) / durationBetweenLetters)));
    else
        text->SetMaxVisibleCharacters(seconds > textStartDelay ? std::numeric_limits<int>::max() : 0);
    // Hiding begins early enough to finish with the clip: a 3 second clip with the default 0.3
    // starts to hide at 2.7.
    holder->SetLocalScale(Vec3(Presence(seconds, totalTime - hideDuration)));
}

void SpeechBubble::ResetVisuals() {
    holder->SetLocalScale(Vec3(1));
    text->SetText("-");
}

ENGINE_DESCRIBE(SpeechControlBehaviour) {
    type.ShortForm("msg");
    ENGINE_FIELD(msg);
    ENGINE_FIELD(hideDelay);
}

void SpeechControlBehaviour::ProcessFrame(const Engine::ClipFrame& frame, const Ref<SceneObject>& bound) {
    if (!speechBubble && bound)
        speechBubble = bound->GetComponent<SpeechBubble>();
    if (!speechBubble)
        return;

    // Setup happens once per run. The duration must be set before SetTime, which places the start
    // of the hiding by it.
    if (!std::exchange(processedFirstFrame, true)) {
        speechBubble->Owner()->SetActive(true);
        speechBubble->SetDuration(static_cast<float>(frame.duration));
        speechBubble->SetText(msg);
        speechBubble->OnSpeechStart();
    }
    speechBubble->SetTime(frame.time);
}

void SpeechControlBehaviour::OnBehaviourPause() {
    processedFirstFrame = false;
    if (!speechBubble)
        return;
    speechBubble->ResetVisuals();
    speechBubble->Owner()->SetActive(false);
}

ENGINE_DESCRIBE(SpeechControlClip) {
    type.Menu("Pavro Kit/Conversation/Speech Control Clip");
    ENGINE_FIELD_AS("template", behaviourTemplate);
}

ENGINE_DESCRIBE(SpeechTrack) {
    type.Menu("Pavro Kit/Conversation/Speech Track");
}

void SpeechTrack::GatherProperties(Engine::TimelinePlayer&) {
    if (Target())
        Target()->SetActive(false);
}

}
