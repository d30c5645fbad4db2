#include "presentation/kui/ElementsContainer.h"

namespace PavroKit::KUI {

ENGINE_DESCRIBE(ElementsContainer) {
    ENGINE_FIELD(AnimatedElements);
}

void ElementsContainer::InitializeElements() {
    if (Initialized)
        return;

    std::erase_if(AnimatedElements, [](const Ref<UIElement>& element) { return !element; });
    PrepareElements();
    MeasureTimes();
    Initialized = true;
}

void ElementsContainer::PrepareElements() {
    for (const auto& element : AnimatedElements)
        element->Initialize();
}

float ElementsContainer::MeasureTime(bool showing) {
    float longest = 0;
    for (const auto& element : AnimatedElements)
        if (element)
            longest = std::max(longest, showing ? element->GetAllShowingTime() : element->GetAllHidingTime());
    return longest;
}

void ElementsContainer::ChangeVisibility(bool visible, bool trivial) {
    BeginChange(Change::Animated);
    DriveElements(Change::Animated, visible, trivial);
    if (HasSound(visible, trivial))
        PlaySound(visible);
    Visible = visible;

    // Scheduled before the event is raised, so that a listener which changes the visibility again has the last word.
    if (!trivial)
        ScheduleCompletion(visible, CompletionWait(TimeOf(visible)));
    CancelDeactivation();
    if (DeactivateWhileInvisible && !visible)
        ScheduleDeactivation();
    if (!trivial)
        StartEvent(visible).Raise();
}

void ElementsContainer::ChangeVisibilityImmediate(bool visible, bool trivial) {
    BeginChange(Change::Immediate);
    if (visible)
        CancelDeactivation();
    // Only a hide that is under way may still report its completion after another hide.
    if (visible || Visible)
        completion.Stop();
    DriveElements(Change::Immediate, visible, trivial);
    if (HasSound(visible, trivial))
        PlaySound(visible);
    Visible = visible;

    if (!trivial)
        RaiseStartAndCompletion(visible);
    if (DeactivateWhileInvisible && !Visible && (!trivial || DeactivatesOnTrivialHide()))
        Owner()->SetActive(false);
}

void ElementsContainer::BeginChange(Change change) {
    forceVisibilityCall = true;
    InitializeElements();
    if (change == Change::Animated)
        SnapAndActivate();
    else
        Owner()->SetActive(true);
}

void ElementsContainer::DriveElements(Change change, bool visible, bool trivial) {
    if (UseSimpleActivation) {
        Owner()->SetActive(visible);
        return;
    }

    // By index, since an element's listeners may add to the list.
    for (std::size_t i = 0; i < AnimatedElements.size(); ++i)
        if (const Ref<UIElement> element = AnimatedElements[i]; element && element->MenuDependent)
            Apply(change, *element, visible, trivial);
}

void ElementsContainer::Apply(Change change, UIElement& element, bool visible, bool trivial) {
    if (change == Change::Animated)
        element.ChangeVisibility(visible, trivial);
    else
        element.ChangeVisibilityImmediate(visible, trivial);
}

}
