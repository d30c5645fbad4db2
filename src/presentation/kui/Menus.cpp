/*
 * Adds to the base container what menus, side menus and pop-ups need: a deactivation by named
 * call, elements that several menus share, and two optional labels. A menu drives its own elements
 * first, then its shared ones. While hiding, it skips what the manager's current menu shares. As a
 * menu that is still current finds its own shared elements there, `CurActiveMenu` has to change
 * before the old menu hides.
 */
#include "presentation/kui/Menus.h"

#include "engine/text/Label.h"
#include "presentation/kui/KUIManager.h"

namespace PavroKit::KUI {

namespace {

constexpr std::string_view deactivationCall = "DeactivateMe";

// Compares by address. With no manager or no current menu nothing counts as shared, so the element
// hides.
bool IsSharedByCurrentMenu(const UIElement& element) {
    const auto manager = KUIManager::Instance();
    if (!manager || !manager->CurActiveMenu)
        return false;

    const auto& shared = manager->CurActiveMenu->SharedAnimatedElements;
    return std::ranges::find(shared, &element, &Ref<UIElement>::Get) != shared.end();
}

}

ENGINE_DESCRIBE(ManagedContainer) {
    ENGINE_FIELD(OverrideBack);
    ENGINE_FIELD(MyBack);
}

void ManagedContainer::OnStarted() {
    // A container opened before its start would be hidden again without this check.
    if (!forceVisibilityCall)
        ChangeVisibilityImmediate(false, IgnoreEventsOnInitialization);
}

void ManagedContainer::ScheduleDeactivation() {
    CallLater(deactivationCall, GetAllHidingTime(), {this, [this] { DeactivateMe(); }});
}

void ManagedContainer::CancelDeactivation() {
    CancelCalls(deactivationCall);
}

ENGINE_DESCRIBE(Menu) {
    ENGINE_FIELD(PreviousMenu);
    ENGINE_FIELD(NextMenu);
    ENGINE_FIELD(SharedAnimatedElements);
    ENGINE_FIELD(SwitchAfter);
}

void Menu::PrepareElements() {
    Base::PrepareElements();
    for (const auto& element : SharedAnimatedElements)
        if (element)
            element->Initialize();
}

void Menu::DriveElements(Change change, bool visible, bool trivial) {
    Base::DriveElements(change, visible, trivial);
    // The loop runs over a copy, so a handler that edits the list during a show or hide can't
    // upset the iteration.
    for (const auto& element : std::vector(SharedAnimatedElements)) {
        if (!element || !element->MenuDependent)
            continue;
        if (visible)
            ShowShared(change, *element, trivial);
        else if (!IsSharedByCurrentMenu(*element))
            HideShared(change, *element, trivial);
    }
}

// Activates first, because an element's motions on an inactive object jump straight to their
// targets. With simple activation, only an animated change also snaps the element to shown.
void Menu::ShowShared(Change change, UIElement& element, bool trivial) const {
    element.Owner()->SetActive(true);
    if (!UseSimpleActivation)
        Apply(change, element, true, trivial);
    else if (change == Change::Animated)
        element.ChangeVisibilityImmediate(true, trivial);
}

void Menu::HideShared(Change change, UIElement& element, bool trivial) const {
    if (UseSimpleActivation)
        element.Owner()->SetActive(false);
    else
        Apply(change, element, false, trivial);
}

ENGINE_DESCRIBE(SideMenu) {}

ENGINE_DESCRIBE(Popup) {
    ENGINE_FIELD(TitleHolder);
    ENGINE_FIELD(BodyHolder);
    type.Method("UpdateBody", [](Popup& self, const std::string& info) { self.UpdateBody(info); });
    type.Method("UpdateTitle", [](Popup& self, const std::string& title) { self.UpdateTitle(title); });
}

void Popup::UpdateInformation(std::string_view info, std::string_view title) {
    UpdateBody(info);
    UpdateTitle(title);
}

// A missing label is an error only if there is text for it, so a pop-up without a title can be
// given an empty one.
void Popup::Write(const Ref<Engine::Label>& holder, std::string_view text, std::string_view part) const {
    if (holder)
        holder->SetText(text);
    else if (!text.empty())
        Engine::Log::Error(
            fmt::format("You're trying to update the {} of the pop-up while there's no text component to change.",
                        part),
            Owner().Get());
}

}
