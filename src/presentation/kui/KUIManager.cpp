#include "presentation/kui/KUIManager.h"

#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"

namespace PavroKit::KUI {

namespace {

template <class T>
std::vector<Ref<T>> FindBelow(const Ref<SceneObject>& canvas) {
    std::vector<Ref<T>> found;
    for (const auto& child : canvas->Children())
        child->AppendComponentsInChildren(found, Engine::Inactive::Include);
    return found;
}

template <class T>
std::vector<Ref<T>> FindOnAllCanvases() {
    std::vector<Ref<T>> found;
    for (const auto& canvas : Engine::Scenes::FindAll<Engine::Canvas>())
        std::ranges::copy(FindBelow<T>(canvas->Owner()), std::back_inserter(found));
    return found;
}

void Show(Menu& menu, bool trivial = false) {
    menu.Owner()->SetActive(true);
    menu.ChangeVisibility(true, trivial);
}

}

struct KUIManager::Wanted {
    std::string_view name;
    const Component* itself = nullptr;

    bool Matches(const Component& container) const { return itself ? itself == &container : name == container.Name(); }
};

ENGINE_DESCRIBE(KUIManager) {
    ENGINE_FIELD(AutoFindHolders);
    ENGINE_FIELD(AllMenus);
    ENGINE_FIELD(CurActiveMenu);
    ENGINE_FIELD(AnimateFirstMenuAtStart);
    ENGINE_FIELD(AllPopups);
    ENGINE_FIELD(CurActivePopup);
    ENGINE_FIELD(AllSideMenus);
    ENGINE_FIELD(CurActiveSideMenu);
    ENGINE_FIELD(EscIsBack);
    ENGINE_FIELD(DisableBack);
    type.Method("OpenMenu", [](KUIManager& self, const std::string& name) { self.OpenMenu(name); });
    ENGINE_METHOD(NextMenu);
    type.Method("OpenSideMenu", [](KUIManager& self, const std::string& name) { self.OpenSideMenu(name); });
    ENGINE_METHOD(CloseSideMenu);
    type.Method("OpenPopup", [](KUIManager& self, const std::string& name) { self.OpenPopup(name); });
    type.Method("ClosePopup", [](KUIManager& self) { self.ClosePopup(); });
    type.Method("ClosePopup", [](KUIManager& self, const std::string& name) { self.ClosePopup(name); });
    ENGINE_METHOD(Back);
    ENGINE_METHOD(ForceBack);
    ENGINE_METHOD(BackEnabled);
}

void KUIManager::OnCreated() {
    SetInstance(this);
}

void KUIManager::OnStarted() {
    if (AutoFindHolders)
        GetAllHolders();

    for (const auto& menu : std::vector(AllMenus)) {
        if (!menu)
            continue;
        if (!CurActiveMenu)
            CurActiveMenu = menu;

        menu->InitializeElements();
        if (menu != CurActiveMenu || AnimateFirstMenuAtStart)
            menu->ChangeVisibilityImmediate(false, true);
        if (menu == CurActiveMenu)
            Show(*menu, menu->IgnoreEventsOnInitialization);
    }
}

void KUIManager::FrameUpdate() {
    if (EscIsBack && Engine::Input::WasKeyPressed(Engine::Key::Escape))
        Back();
}

void KUIManager::OpenMenu(std::string_view menuName) {
    SwitchMenu({menuName});
}

void KUIManager::OpenMenu(Ref<Menu> menu) {
    if (menu)
        SwitchMenu({menu->Name(), menu.Get()});
}

void KUIManager::NextMenu() {
    if (CurActiveMenu)
        OpenMenu(CurActiveMenu->NextMenu);
}

void KUIManager::SwitchMenu(const Wanted& wanted) {
    if (pendingSwitch.IsRunning())
        return;
    const Ref<Menu> menu = FindMenu(wanted);
    if (!menu)
        return;

    const Ref<Menu> old = CurActiveMenu;
    if (old && old->SwitchAfter != 0)
        pendingSwitch = StartRoutine(ShowMenuAfter(old->GetAllHidingTime() * old->SwitchAfter, menu));
    else
        Show(*menu);

    // The old menu asks for the current one, to leave the elements that they share in place.
    CurActiveMenu = menu;
    if (old && old != menu)
        old->ChangeVisibility(false);
}

Ref<Menu> KUIManager::FindMenu(const Wanted& wanted) const {
    for (const auto& menu : AllMenus) {
        if (!menu)
            Engine::Log::Error("Found an empty element in the menu's list, please make sure there's no empty elements",
                               Owner().Get());
        else if (wanted.Matches(*menu))
            return menu;
    }
    Engine::Log::Error(
        fmt::format(R"(There's no menu named "{}" inside Menu Manager's "All Menus"  list.)", wanted.name),
        Owner().Get());
    return nullptr;
}

Routine KUIManager::ShowMenuAfter(float seconds, Ref<Menu> menu) {
    co_await Engine::Seconds(seconds);
    Show(*menu);
}

void KUIManager::OpenSideMenu(std::string_view sideMenuName) {
    SwitchSideMenu({sideMenuName});
}

void KUIManager::OpenSideMenu(Ref<SideMenu> sideMenu) {
    if (sideMenu)
        SwitchSideMenu({sideMenu->Name(), sideMenu.Get()});
}

void KUIManager::SwitchSideMenu(const Wanted& wanted) {
    const Ref<SideMenu> old = CurActiveSideMenu;
    bool found = false;
    for (const auto& sideMenu : std::vector(AllSideMenus)) {
        if (!sideMenu || !wanted.Matches(*sideMenu))
            continue;
        found = true;
        sideMenu->ChangeVisibility(true);
        CurActiveSideMenu = sideMenu;
    }

    if (!found)
        Engine::Log::Error(
            fmt::format(R"(There's no side menu named "{}" inside Menu Manager's  "All Side Menus" list.)",
                        wanted.name),
            Owner().Get());
    else if (old && old != CurActiveSideMenu)
        old->ChangeVisibility(false);
}

void KUIManager::CloseSideMenu() {
    if (const Ref<SideMenu> open = std::exchange(CurActiveSideMenu, nullptr))
        open->ChangeVisibility(false);
}

void KUIManager::OpenPopup(std::string_view popupName) {
    OpenPopup(FindPopup(popupName, "Opening"));
}

void KUIManager::OpenPopup(std::string_view popupName, std::string_view info, std::string_view title) {
    OpenPopup(FindPopup(popupName, "Opening"), info, title);
}

void KUIManager::OpenPopup(Ref<Popup> popup) {
    if (!popup)
        return;

    ClosePopup();
    popup->ChangeVisibility(true);
    CurActivePopup = popup;
}

void KUIManager::OpenPopup(Ref<Popup> popup, std::string_view info, std::string_view title) {
    if (!popup)
        return;

    OpenPopup(popup);
    popup->UpdateInformation(info, title);
}

void KUIManager::ClosePopup(std::string_view popupName) {
    ClosePopup(FindPopup(popupName, "Closing"));
}

void KUIManager::ClosePopup(Ref<Popup> popup) {
    if (!popup)
        return;

    popup->ChangeVisibility(false);
    if (CurActivePopup == popup)
        CurActivePopup = nullptr;
}

Ref<Popup> KUIManager::FindPopup(std::string_view name, std::string_view attempt) const {
    for (const auto& popup : AllPopups)
        if (popup && popup->Name() == name)
            return popup;

    Engine::Log::Error(fmt::format("{} Pop-up faild. Couldn't find a pop-up with the name {}. Please make sure its "
                                   "listed in the Pop-ups list.",
                                   attempt, name),
                       Owner().Get());
    return nullptr;
}

void KUIManager::StepBack(bool overridable) {
    if (DisableBack)
        return;

    const auto handledBy = [overridable](const ManagedContainer& container) {
        if (!overridable || !container.OverrideBack)
            return false;
        container.MyBack.Raise();
        return true;
    };

    if (CurActivePopup) {
        if (!handledBy(*CurActivePopup))
            ClosePopup();
    } else if (CurActiveSideMenu) {
        if (!handledBy(*CurActiveSideMenu))
            CloseSideMenu();
    } else if (CurActiveMenu && !handledBy(*CurActiveMenu) && CurActiveMenu->PreviousMenu) {
        pendingSwitch.Stop();
        OpenMenu(CurActiveMenu->PreviousMenu);
    }
}

void KUIManager::GetAllHolders() {
    AllMenus = GetAllMenus();
    AllSideMenus = GetAllSideMenus();
    AllPopups = GetAllPopups();
}

std::vector<Ref<Menu>> KUIManager::GetAllMenus() {
    return FindOnAllCanvases<Menu>();
}

std::vector<Ref<SideMenu>> KUIManager::GetAllSideMenus() {
    return FindOnAllCanvases<SideMenu>();
}

std::vector<Ref<Popup>> KUIManager::GetAllPopups() {
    return FindOnAllCanvases<Popup>();
}

std::vector<Ref<Menu>> KUIManager::GetMenusInCanvas(const Ref<SceneObject>& canvas) {
    return FindBelow<Menu>(canvas);
}

std::vector<Ref<SideMenu>> KUIManager::GetSideMenusInCanvas(const Ref<SceneObject>& canvas) {
    return FindBelow<SideMenu>(canvas);
}

std::vector<Ref<Popup>> KUIManager::GetPopupsInCanvas(const Ref<SceneObject>& canvas) {
    return FindBelow<Popup>(canvas);
}

}
