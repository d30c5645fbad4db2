/*
 * Turns an unlocked feature into a queued announcement, plays it and remembers that it was made.
 * Evaluate hides the feature's target images and enqueues it; on its turn, OnTurnOf saves the fact
 * and starts Announce, which runs the panel, the timeline and the flying icon in sequence.
 * announcedFeature marks the one in progress until EndAnnouncement clears it and shows the images
 * again. A turn has to end in OnQueueableConcludedPerformance, whether it was played, cut short or
 * refused, or the queue would stand still.
 */
#include "levels/dressing/FeatureUnlockedAnnouncer.h"

#include "core/conditions/Lock.h"
#include "core/logging/PavroDebugger.h"
#include "core/saving/PavroSaveSystem.h"
#include "engine/animation/Timeline.h"
#include "engine/graphics/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "presentation/kui/UIElementsGroup.h"
#include "presentation/layout/RectUtilities.h"
#include "presentation/tweens/KTweenerExtensions.h"

namespace PavroKit {

namespace {

constexpr float secondsBeforeLockBreaks = 1.5f;

}

ENGINE_DESCRIBE(FeatureUnlockedAnnouncer::FeatureData) {
    ENGINE_FIELD(name);
    ENGINE_FIELD(featureLock);
    ENGINE_FIELD(priority);
    ENGINE_FIELD(icon);
    ENGINE_FIELD(lockedIcon);
    ENGINE_FIELD(lockedFlatWhiteIcon);
    ENGINE_FIELD(targetImages);
    ENGINE_FIELD(targetRectTransform);
}

// Built from the lock's ID, so features that share a lock share this key, and a changed ID makes a
// feature count as not yet announced.
std::string FeatureUnlockedAnnouncer::FeatureData::SaveKey() const {
    return "FEATURE_" + featureLock->ID() + "_IS_ANNOUNCED";
}

void FeatureUnlockedAnnouncer::FeatureData::SetTargetImagesEnabled(bool enabled) const {
    for (const Ref<Engine::Image>& image : targetImages)
        if (image)
            image->SetEnabled(enabled);
}

ENGINE_DESCRIBE(FeatureUnlockedAnnouncer) {
    ENGINE_FIELD(features);
    ENGINE_FIELD(uieg);
    ENGINE_FIELD(timelinePlayer);
    ENGINE_FIELD(icon);
    ENGINE_FIELD(lockedIcon);
    ENGINE_FIELD(lockedWhiteIcon);
    ENGINE_FIELD(lockImage);
    ENGINE_FIELD(featureName);
    ENGINE_FIELD(mimicIcon);
    ENGINE_FIELD(iconFlyDuration);
    ENGINE_FIELD(iconFlyEasing);
}

void FeatureUnlockedAnnouncer::OnCreated() {
    const auto isIncomplete = [](const FeatureData& feature) {
        return !feature.featureLock || !feature.targetRectTransform;
    };
    // Removed before anything else, because the code below uses the lock and the target without
    // checking them.
    if (std::erase_if(features, isIncomplete) > 0)
        PavroDebugger::Log("Feature Unlocked Announcer", "A feature needs a lock and a target.", LogType::Error, this);

    // From here on the list must not grow or shrink, since the lock callbacks and the queue refer
    // to its elements in place.
    for (FeatureData& feature : features) {
        feature.TieTo(*this);
        feature.announcer = this;
        feature.isAnnounced = PavroSaveSystem::LoadBool(feature.SaveKey());
    }
}

void FeatureUnlockedAnnouncer::OnEnabled() {
    for (FeatureData& feature : features) {
        feature.featureLock->OnUnlockedStateChange().Add(
            this, [this, &feature](bool unlocked) { Evaluate(feature, unlocked); });
        // Checks the present state as well, for a lock that opened before the subscription.
        Evaluate(feature, feature.featureLock->IsUnlocked());
    }
}

void FeatureUnlockedAnnouncer::OnDisabled() {
    for (const FeatureData& feature : features)
        if (feature.featureLock)
            feature.featureLock->OnUnlockedStateChange().Remove(this);
    if (!announcedFeature)
        return;

    // The queue outlives the scene, and would wait for this announcement for ever.
    StopAllRoutines();
    // Comes after the routine is stopped: if Announce went on, it would use announcedFeature once
    // this had cleared it.
    EndAnnouncement();
    // The stopped routine can no longer hide the panel, so it is hidden here without an animation.
    if (!IsBeingDestroyed() && uieg->Owner()->IsActiveSelf())
        uieg->ChangeVisibilityImmediate(false);
}

void FeatureUnlockedAnnouncer::Evaluate(FeatureData& feature, bool unlocked) {
    if (feature.isAnnounced || !unlocked)
        return;

    // The exchange returns the old flag, so a feature that is still waiting is not enqueued again
    // when this is disabled and enabled.
    if (!std::exchange(feature.isQueuedToAnnounce, true))
        PavroQueues::Enqueue(&feature);
    feature.SetTargetImagesEnabled(false);
}

void FeatureUnlockedAnnouncer::OnTurnOf(FeatureData& feature) {
    // Cleared even if the turn is refused below, so that Evaluate can enqueue the feature again on
    // the next enabling.
    feature.isQueuedToAnnounce = false;
    if (!IsEnabled() || !Owner()->IsActiveInHierarchy() || IsBeingDestroyed())
        return feature.OnQueueableConcludedPerformance();

    // Marked before the show begins, so an announcement cut short by OnDisabled is not repeated.
    feature.isAnnounced = true;
    PavroSaveSystem::SaveBool(feature.SaveKey(), true);
    announcedFeature = &feature;
    StartRoutine(Announce());
}

Routine FeatureUnlockedAnnouncer::Announce() {
    ShowPanel(*announcedFeature);
    co_await Engine::RealSeconds(secondsBeforeLockBreaks);

    timelinePlayer->Play();
    co_await Engine::RealSeconds(static_cast<float>(timelinePlayer->Duration()));

    uieg->ChangeVisibility(false);
    // The copy is laid exactly over the panel's icon before it appears, and stays there while the
    // panel hides, so the icon seems to remain and then fly off.
    RectTransformExtentions::AdaptRect(mimicIcon->GetRect(), icon->GetRect());
    mimicIcon->Owner()->SetActive(true);
    co_await Engine::RealSeconds(uieg->GetAllHidingTime());

    flight = KTweeners::KTweenerExtensions::KTweenAdaptRect(
        mimicIcon->GetRect(), flight, announcedFeature->targetRectTransform, iconFlyDuration, this);
    // Runs on unscaled time, like the waits above, so that it still arrives while game time is
    // stopped.
    flight->SetEasingType(iconFlyEasing).SetUnscaledTimeUsage(true);
    while (flight->IsPlaying())
        co_await Engine::NextFrame();
    EndAnnouncement();
}

void FeatureUnlockedAnnouncer::ShowPanel(const FeatureData& feature) const {
    icon->SetSprite(feature.icon);
    mimicIcon->SetSprite(feature.icon);
    lockedIcon->SetSprite(feature.lockedIcon);
    lockedWhiteIcon->SetSprite(feature.lockedFlatWhiteIcon);
    featureName->SetText(feature.name);
    feature.SetTargetImagesEnabled(false);

    // The panel is reused for each feature, so its parts go back to their starting state before it
    // is shown.
    mimicIcon->Owner()->SetActive(false);
    lockImage->Owner()->SetActive(true);
    lockedIcon->Owner()->SetActive(true);
    lockImage->SetAlpha(1);
    uieg->ChangeVisibility(true);
}

void FeatureUnlockedAnnouncer::EndAnnouncement() {
    // Cleared before the queue is told: should the next turn begin within that call, its
    // announcedFeature must not be overwritten.
    const Ref<FeatureData> feature = std::exchange(announcedFeature, nullptr);
    // OnDisabled also leads here, possibly during destruction, when the image may already be gone.
    if (mimicIcon)
        mimicIcon->Owner()->SetActive(false);
    feature->SetTargetImagesEnabled(true);
    feature->OnQueueableConcludedPerformance();
}

}
