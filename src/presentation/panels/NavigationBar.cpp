/*
 * Links the cells of a chain to screens by their index. When a cell is about to be selected, the
 * bar either opens its screen and closes the others, or shows the lock's message and suppresses
 * the selection. It listens to the chain only while it is enabled. Without a chain it logs an
 * error at creation and does nothing more.
 */
#include "presentation/panels/NavigationBar.h"

#include "core/conditions/Lock.h"
#include "core/logging/PavroDebugger.h"
#include "presentation/controls/SelectableCellChain.h"
#include "presentation/kui/UIElementsGroup.h"
#include "presentation/services/FleetingMessages.h"
#include "presentation/services/UIAlert.h"

namespace PavroKit {

namespace {

constexpr std::string_view tag = "Navigation Bar";

void SetAllActive(std::span<const Ref<SceneObject>> objects, bool active) {
    for (const auto& object : objects)
        if (object)
            object->SetActive(active);
}

}

ENGINE_DESCRIBE(NavigationBar::FeatureScreen) {
    ENGINE_FIELD(name);
    ENGINE_FIELD(screenUIEG);
    ENGINE_FIELD(featureLock);
    ENGINE_FIELD(lockedGOs);
    ENGINE_FIELD(unlockedGos);
    ENGINE_FIELD(alertContainer);
    ENGINE_FIELD(uiAlert);
}

// A feature without a lock counts as unlocked, so a false result also means that featureLock is
// set.
bool NavigationBar::FeatureScreen::IsUnlocked() const {
    return !featureLock || featureLock->IsUnlocked();
}

ENGINE_DESCRIBE(NavigationBar) {
    ENGINE_FIELD(cellChain);
    ENGINE_FIELD(screens);
}

void NavigationBar::OnCreated() {
    if (!cellChain)
        cellChain = GetComponent<SelectableCellChain>();
    if (!cellChain)
        PavroDebugger::Log(tag,
                           "There's no \"Cell Chain\" component on the game object, and its not assigned in the "
                           "inspector reference, the navigation bar will not work.",
                           LogType::Error, Owner().Get());
}

void NavigationBar::OnEnabled() {
    if (cellChain)
        cellChain->OnCellAboutToBeSelected.Add(this, &NavigationBar::OnCellAboutToBeSelected);
}

void NavigationBar::OnDisabled() {
    if (cellChain)
        cellChain->OnCellAboutToBeSelected.Remove(this);
}

void NavigationBar::OnStarted() {
    if (!cellChain)
        return;

    // The objects are set from the locks once, at the start, while the choice of a cell asks its
    // lock again.
    for (const FeatureScreen& screen : screens) {
        const bool unlocked = screen.IsUnlocked();
        SetAllActive(screen.lockedGOs, !unlocked);
        SetAllActive(screen.unlockedGos, unlocked);
        if (unlocked && screen.alertContainer && screen.uiAlert)
            screen.uiAlert->SetAlertContainer(screen.alertContainer);
    }
}

void NavigationBar::OnCellAboutToBeSelected(int cellIndex) {
    // With 3 screens the last valid cell is 2, so cell 3 is reported here.
    if (cellIndex >= std::ssize(screens))
        return PavroDebugger::Log(tag, fmt::format("There is no screen for cell {}.", cellIndex), LogType::Error, this);

    const FeatureScreen& chosen = screens[cellIndex];
    if (!chosen.IsUnlocked()) {
        FleetingMessages::Show(chosen.featureLock->LockedMessage());
        // Has to happen within this event, while the selection is still to come.
        return cellChain->SuppressNextCellSelection();
    }

    if (chosen.screenUIEG)
        chosen.screenUIEG->ChangeVisibility(true);
    // Groups are compared rather than entries, because two cells may share a group, which must not
    // be closed right after it was opened. Groups that are hidden already are left alone.
    for (const FeatureScreen& other : screens)
        if (other.screenUIEG && other.screenUIEG != chosen.screenUIEG && other.screenUIEG->Visible)
            other.screenUIEG->ChangeVisibility(false);
}

}
