#include "presentation/kui/KUIElementBase.h"

#include "engine/audio/AudioClip.h"
#include "presentation/kui/SFXManager.h"

namespace PavroKit::KUI {

ENGINE_DESCRIBE(KUIElementBase) {
    ENGINE_FIELD(Visible);
    ENGINE_FIELD(UseUnscaledTime);
    ENGINE_FIELD(UseSimpleActivation);
    ENGINE_FIELD(ShowingClip);
    ENGINE_FIELD(HidingClip);
    ENGINE_FIELD(OnShow);
    ENGINE_FIELD(OnHide);
    ENGINE_FIELD(OnShowComplete);
    ENGINE_FIELD(OnHideComplete);
    ENGINE_FIELD(IgnoreEventsOnInitialization);
    ENGINE_FIELD(DeactivateWhileInvisible);
    type.Method("ChangeVisibility", [](KUIElementBase& self, bool visible) { self.ChangeVisibility(visible); });
    type.Method("ChangeVisibilityImmediate",
                [](KUIElementBase& self, bool visible) { self.ChangeVisibilityImmediate(visible); });
    ENGINE_METHOD(SwitchVisibility);
    ENGINE_METHOD(SwitchVisibilityImmediate);
    type.Method("DeactivateMe", [](KUIElementBase& self) { self.DeactivateMe(); });
    type.Method("DeactivateMe", [](KUIElementBase& self, bool force) { self.DeactivateMe(force); });
}

float KUIElementBase::GetAllHidingTime() {
    if (hidingTime == 0)
        hidingTime = MeasureTime(false);
    return hidingTime;
}

float KUIElementBase::GetAllShowingTime() {
    if (showingTime == 0)
        showingTime = MeasureTime(true);
    return showingTime;
}

void KUIElementBase::MeasureTimes() {
    hidingTime = MeasureTime(false);
    showingTime = MeasureTime(true);
}

void KUIElementBase::DeactivateMe() {
    const bool wasHidden = !Visible;
    OnHideComplete.Raise();
    const bool shownAgain = wasHidden && Visible;
    if (!shownAgain)
        Owner()->SetActive(false);
}

void KUIElementBase::DeactivateMe(bool forceInvisibility) {
    if (forceInvisibility)
        ChangeVisibilityImmediate(false, true);
    Owner()->SetActive(false);
}

Routine KUIElementBase::DeactivateMeAfter(float delay) {
    co_await WaitFor(delay);
    DeactivateMe();
}

void KUIElementBase::SnapAndActivate() {
    if (Owner()->IsActiveSelf())
        return;

    ChangeVisibilityImmediate(Visible, true);
    Owner()->SetActive(true);
}

void KUIElementBase::RaiseStartAndCompletion(bool showing) const {
    StartEvent(showing).Raise();
    CompletionEvent(showing).Raise();
}

void KUIElementBase::ScheduleCompletion(bool showing, Engine::Wait wait) {
    completion.Stop();
    if (showing || !DeactivateWhileInvisible)
        completion = StartRoutine(RaiseAfter(wait, &CompletionEvent(showing)));
}

Routine KUIElementBase::RaiseAfter(Engine::Wait wait, const Event<>* event) {
    co_await wait;
    event->Raise();
}

bool KUIElementBase::HasSound(bool visible, bool trivial) const {
    if (trivial || Visible == visible)
        return false;
    if (SFXManager::Instance())
        return true;

    if (ShowingClip || HidingClip)
        Engine::Log::Error("You're trying to play sounds with no SFXManager in the scene. Please add one via "
                           "Tools>KUI>Creation Window...>Setup",
                           Owner().Get());
    return false;
}

void KUIElementBase::PlaySound(bool showing) const {
    if (const auto manager = SFXManager::Instance())
        manager->PlayClip(showing ? ShowingClip : HidingClip);
}

}
