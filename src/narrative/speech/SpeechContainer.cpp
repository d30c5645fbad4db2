/*
 * Drives one spoken line at a time from the real time that has passed since it began. Both ways to
 * speak store the speaker first, reset the state of the line and then call the start hook. After
 * that, each frame works out the voice, the visible letters and the scale from the elapsed time. A
 * line that runs out and one that is cut short close through the same method. The bubble finds its
 * head in the start hook and follows it in the tick hook.
 */
#include "narrative/speech/SpeechContainer.h"

#include "audio/players/SFXPlayer.h"
#include "engine/graphics/Camera.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace PavroKit::Narrative {

ENGINE_DESCRIBE(SpeakerTransform) {
    ENGINE_FIELD(identity);
    ENGINE_FIELD(head);
}

ENGINE_DESCRIBE(SpeechContainer) {
    ENGINE_FIELD(speechTXT);
    ENGINE_FIELD(speakerNameTXT);
    ENGINE_FIELD(speakerAvatar);
    ENGINE_FIELD(typingStartDelay);
    ENGINE_FIELD(hideDelay);
    ENGINE_FIELD(hidingScale);
}

void SpeechContainer::Speak(const Ref<SpeakerTransform>& speaker, Line newLine, Callback<> whenDeactivated) {
    speakerTransform = speaker;
    InitializeSpeech(speaker ? speaker->Identity() : nullptr, std::move(newLine), std::move(whenDeactivated));
    OnSpeechStart();
}

void SpeechContainer::Speak(const Ref<CharacterIdentity>& identity, Line newLine, Callback<> whenDeactivated) {
    // Cleared so that a reused bubble doesn't go on following the head of its previous speaker.
    speakerTransform = nullptr;
    InitializeSpeech(identity, std::move(newLine), std::move(whenDeactivated));
    OnSpeechStart();
}

void SpeechContainer::InitializeSpeech(const Ref<CharacterIdentity>& speakerIdentity, Line newLine,
                                       Callback<> whenDeactivated) {
    line = std::move(newLine);
    // The size of the string would count bytes, and text with multi-byte letters would be fully
    // typed too early.
    lettersCount = static_cast<int>(Engine::Utf8::Length(line.speech));
    onDeactivate = std::move(whenDeactivated);
    speechStartTime = Time::RealNow();
    playedVoiceLine = false;
    isSpeaking = true;

    if (speakerNameTXT)
        speakerNameTXT->SetText(speakerIdentity ? speakerIdentity->DisplayName() : "");
    if (speakerAvatar)
        speakerAvatar->SetSprite(speakerIdentity ? speakerIdentity->GetIconIfLoaded(0) : nullptr);
    speechTXT->SetText(line.speech);
    Owner()->SetLocalScale(hidingScale);
}

void SpeechContainer::FrameUpdate() {
    if (!isSpeaking)
        return;
    const float elapsed = Time::RealNow() - speechStartTime;
    Tick(elapsed);
    // With a start delay of 0.25, 2 seconds of typing and a hold of 1, hiding starts at 3.25 and
    // the line ends `hideDuration` later.
    if (elapsed > HideStartTime() + hideDuration)
        Deactivate();
}

void SpeechContainer::Tick(float elapsed) {
    // The exchange is reached only past the delay, so the flag flips once per line and later ticks
    // leave the voice alone.
    if (elapsed > typingStartDelay && !std::exchange(playedVoiceLine, true))
        voiceLineSFXID = line.voiceLine ? SFXPlayer::Play(line.voiceLine, line.volume) : -1;

    const float typed = ShareOf(elapsed - typingStartDelay, line.typingDuration);
    // Rounds down, so a letter shows only when its whole share has passed: 0.49 of 40 letters
    // shows 19.
    speechTXT->SetMaxVisibleCharacters(Math::FloorToInt(typed * static_cast<float>(lettersCount)));
    Owner()->SetLocalScale(Math::LerpUnclamped(hidingScale, Vec3(1), Presence(elapsed, HideStartTime())));
    OnTick();
}

void SpeechContainer::Deactivate() {
    // Cleared before the callback, because a line started from there sets it again.
    isSpeaking = false;
    if (voiceLineSFXID != -1)
        SFXPlayer::Stop(std::exchange(voiceLineSFXID, -1));
    onDeactivate();
    OnDeactivate();
}

ENGINE_DESCRIBE(SpeechBubble) {
    ENGINE_FIELD(mainRT);
}

void SpeechBubble::OnSpeechStart() {
    speakerHead = speakerTransform ? speakerTransform->Head() : nullptr;
}

void SpeechBubble::OnTick() {
    // A pooled bubble outlives the scenes, and so their cameras.
    if (!mainCam)
        mainCam = Engine::Camera::Main();
    if (speakerHead && mainCam)
        mainRT->Owner()->SetPosition(Vec3(Vec2(mainCam->WorldToScreenPoint(speakerHead->Position())), 0));
}

}
