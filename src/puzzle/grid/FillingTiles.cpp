#include "puzzle/grid/FillingTiles.h"

#include "audio/players/SFXPlayer.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "puzzle/Blend.h"
#include "puzzle/crowd/CrowdController.h"
#include "puzzle/guidance/VisualEffectsManager.h"

namespace PavroKit::Puzzle {

ENGINE_DESCRIBE(FillingTile) {
    ENGINE_FIELD(requiredColor);
    ENGINE_FIELD(progressIncreasePerAgent);
    ENGINE_FIELD(progressDecreasePerAgent);
    ENGINE_FIELD(progressDecreseDelay);
    ENGINE_FIELD(progressDecreaseSpeed);
}

FillingTile::FillingTile(Rates defaults)
    : progressIncreasePerAgent(defaults.increasePerAgent),
      progressDecreasePerAgent(defaults.decreasePerAgent),
      progressDecreseDelay(defaults.decayDelay),
      progressDecreaseSpeed(defaults.decaySpeed) {}

FillingTile::Fill FillingTile::CurrentFill() const {
    return {curProgress, static_cast<float>(decreaseStartTime - Time::PreciseNow())};
}

void FillingTile::ResumeFill(Fill fill) {
    curProgress = Math::Clamp01(fill.progress);
    // Timed from that frame, so that a fill on its way down goes on down in this one, as it would have.
    decreaseStartTime = Time::PreciseNow() - Time::Delta() + std::min(fill.decayIn, progressDecreseDelay);
    OnFillResumed();
}

bool FillingTile::Count(const Character& agent) {
    const bool right = Accepts(requiredColor, agent.ColorID());
    curProgress = Math::Clamp01(curProgress + (right ? progressIncreasePerAgent : -progressDecreasePerAgent));
    if (right)
        decreaseStartTime = Time::PreciseNow() + progressDecreseDelay;
    return right;
}

bool FillingTile::IsDecaying() const {
    // A wait of whole frames ends on a frame whose time all but ties with its end, and a fill resumed after a quit has
    // its end rebuilt from saved times: else it could start down a frame before the one never left.
    return Time::PreciseNow() > decreaseStartTime + savedTimeError;
}

bool FillingTile::Decay() {
    if (!IsDecaying())
        return false;
    curProgress = Math::Clamp01(curProgress - progressDecreaseSpeed * Time::Delta());
    return true;
}

ENGINE_DESCRIBE(GoalTile) {
    ENGINE_FIELD(releaseVFXDelay);
    ENGINE_FIELD(progressSlider);
    ENGINE_FIELD(progressBarLerpSpeed);
    ENGINE_FIELD(correctTriggerSFX);
}

void GoalTile::OnCreated() {
    Base::OnCreated();
    crowdController = FindRequired<CrowdController>(this);
    effectsManager = Engine::Scenes::Find<VisualEffectsManager>();
    if (!progressSlider)
        ReportFault(this, "has no slider");
}

void GoalTile::OnTileEnter(const Ref<Character>& agent) {
    if (!agent || !IsActive() || !crowdController)
        return;
    if (Count(*agent)) {
        if (effectsManager)
            effectsManager->PlayArrival(*agent, releaseVFXDelay);
        SFXPlayer::Play(correctTriggerSFX);
    } else if (effectsManager) {
        effectsManager->PlayDespawn(*agent, releaseVFXDelay);
    }
    crowdController->RemoveAgent(agent);
}

void GoalTile::OnFillResumed() {
    if (progressSlider)
        progressSlider->SetValue(CurrentProgress());
}

void GoalTile::FrameUpdate() {
    Decay();
    if (progressSlider)
        progressSlider->SetValue(Math::Lerp(progressSlider->Value(), CurrentProgress(), progressBarLerpSpeed));
}

ENGINE_DESCRIBE(KeyTile) {
    ENGINE_FIELD(blockTile);
    ENGINE_FIELD(pressedVFX);
    // The slide takes its distance over this speed.
    ENGINE_FIELD(animationLerpSpeed).Range(0.001, 100000);
    ENGINE_FIELD(unlockedYOffset);
    ENGINE_FIELD(lockIcon);
    ENGINE_FIELD(unlockedSprite);
    ENGINE_FIELD(lockedSprite);
}

void KeyTile::OnCreated() {
    Base::OnCreated();
    if (!blockTile)
        ReportFault(this, "has no block to open");
}

void KeyTile::OnTileEnter(const Ref<Character>& agent) {
    if (agent && IsActive())
        SetPressed(Count(*agent));
}

void KeyTile::OnFillResumed() {
    // Pressed from a right agent until the decay sets in.
    SetPressed(CurrentProgress() > 0 && !IsDecaying());
    if (CurrentProgress() >= 1) {
        // The block keeps the cell where it stands shut, which its own start would no longer find.
        if (blockTile)
            blockTile->CheckTileOverlap();
        SetOpened(true, true);
    }
}

void KeyTile::FrameUpdate() {
    if (Decay())
        SetPressed(false);
    if (const bool full = CurrentProgress() >= 1; full != isOpened)
        SetOpened(full);
}

void KeyTile::SetPressed(bool pressed) {
    if (std::exchange(isPressed, pressed) != pressed && pressedVFX)
        pressed ? pressedVFX->Play() : pressedVFX->Stop();
}

void KeyTile::SetOpened(bool opened, bool instant) {
    isOpened = opened;
    if (lockIcon)
        lockIcon->SetSprite(opened ? unlockedSprite : lockedSprite);
    if (!blockTile)
        return;

    blockTile->SetActiveState(!opened);
    const Vec3 from = blockTile->Owner()->LocalPosition();
    const Vec3 to{from.x, opened ? unlockedYOffset : 1, from.z};
    blockMove.Stop();
    if (instant)
        blockTile->Owner()->SetLocalPosition(to);
    else
        blockMove = StartRoutine(Slide(blockTile->Owner(), to, Math::Distance(from, to) / animationLerpSpeed));
}

}
