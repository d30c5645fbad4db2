/*
 * Shows the wave's number and its time. The shared base finds the level manager, listens to its
 * wave events while enabled and passes the remaining time to `ShowTime` in each frame of an active
 * wave; the bar and the announcer differ in what they make of it. Until the first wave event
 * arrives, the bar also asks the level each frame whether to show the start prompt or a number.
 */
#include "levels/hud/WaveDisplays.h"

#include "core/time/PavroDateTime.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/ui/Slider.h"
#include "levels/progress/ProgressManager.h"
#include "levels/waves/WaveSurvivorLevelManager.h"
#include "presentation/kui/UIElementsGroup.h"

namespace PavroKit::GameTemplates::Action {

ENGINE_DESCRIBE(WaveDisplay) {}

void WaveDisplay::OnCreated() {
    survivorLevelManager = Engine::Scenes::Find<WaveSurvivorLevelManager>();
}

void WaveDisplay::OnEnabled() {
    survivorLevelManager->OnWaveStart().Add(this, &WaveDisplay::OnWaveStart);
    survivorLevelManager->OnWaveEnd().Add(this, &WaveDisplay::OnWaveEnd);
}

void WaveDisplay::OnDisabled() {
    if (!survivorLevelManager)
        return;
    survivorLevelManager->OnWaveStart().Remove(this);
    survivorLevelManager->OnWaveEnd().Remove(this);
}

void WaveDisplay::FrameUpdate() {
    if (survivorLevelManager && survivorLevelManager->IsWaveActive())
        ShowTime(survivorLevelManager->CurrentWaveRemainingTime(), survivorLevelManager->CurrentWaveDuration());
}

ENGINE_DESCRIBE(WaveBar) {
    ENGINE_FIELD(waveNumberTXT);
    ENGINE_FIELD(timerTXT);
    ENGINE_FIELD(progressSlider);
}

void WaveBar::OnCreated() {
    Base::OnCreated();
    // The label's text from the scene serves as the prompt, so it is kept before a number
    // overwrites it.
    startPrompt = waveNumberTXT->Text();
}

void WaveBar::FrameUpdate() {
    Base::FrameUpdate();
    if (hasWaveStarted || !Level())
        return;
    const bool prompts = Level()->AwaitsFirstPress();
    // The exchange stores the new answer and yields the old one, so the label is rewritten only
    // when the answer changes.
    if (prompts == std::exchange(showsPrompt, prompts))
        return;
    if (prompts) {
        waveNumberTXT->SetText(startPrompt);
        return;
    }
    // From 0. Between waves it is already that of the next one; a level that ended before a wave of this launch
    // began ended in that wave.
    const int index = Level()->CurrentWaveIndex();
    // In a level that goes on, index 3 means that three waves are done and reads "Wave 3"; once
    // the level has ended, it is the wave that was cut short and reads "Wave 4".
    waveNumberTXT->SetText(fmt::format("Wave {}", ProgressManager::IsInLevel() ? index : index + 1));
    OnWaveEnd();
}

void WaveBar::OnWaveStart(int waveIndex) {
    // From here on the wave events set the number, and `FrameUpdate` no longer looks at the
    // prompt.
    hasWaveStarted = true;
    waveNumberTXT->SetText(fmt::format("Wave {}", waveIndex + 1));
}

void WaveBar::ShowTime(float remaining, float duration) {
    PavroDateTime::GetTimeString(text, remaining, TimeUnit::Second, TimeUnit::Minute, true, false);
    timerTXT->SetText(text);
    // The slider runs down: 15 of 60 seconds left gives 0.25.
    progressSlider->SetValue(remaining / duration);
}

void WaveBar::OnWaveEnd() {
    timerTXT->SetText("00:00");
    progressSlider->SetValue(0);
}

ENGINE_DESCRIBE(WaveEndAnnouncer) {
    ENGINE_FIELD(startAnnouncingAt);
    ENGINE_FIELD(remainingTimeTextPrefix);
    ENGINE_FIELD(remainingTimeTextPostfix);
    ENGINE_FIELD(announceTXT);
    ENGINE_FIELD(announceUIEG);
}

void WaveEndAnnouncer::ShowTime(float remaining, float) {
    // With `startAnnouncingAt` at 5, nothing shows at 5.0 seconds left. At 4.9 the text says 5, as
    // the time is rounded up, and it says 1 through the last second.
    if (remaining >= startAnnouncingAt)
        return;
    if (!announceUIEG->Visible)
        announceUIEG->ChangeVisibility(true);
    // The buffer is kept between frames and `format_to` appends to it, so it has to be emptied
    // first.
    text.clear();
    fmt::format_to(std::back_inserter(text), "{}{}{}", remainingTimeTextPrefix, Math::CeilToInt(remaining),
                   remainingTimeTextPostfix);
    announceTXT->SetText(text);
}

void WaveEndAnnouncer::OnWaveEnd() {
    if (announceUIEG->Visible)
        announceUIEG->ChangeVisibility(false);
}

}
