#pragma once

#include "core/utilities/StaticInstance.h"
#include "presentation/kui/Menus.h"

namespace PavroKit::KUI {

/// Runs a UI made of menus, side menus and pop-ups, with at most one of each current, and handles the back key.
/// Names are those of the containers' objects. `Instance` is the one that woke last.
class KUIManager final : public Component, public StaticInstance<KUIManager> {
    ENGINE_TYPE(KUIManager, Component);

public:
    /// Ignored while a delayed switch is pending.
    void OpenMenu(std::string_view menuName);
    void OpenMenu(Ref<Menu> menu);
    void NextMenu();

    void OpenSideMenu(std::string_view sideMenuName);
    void OpenSideMenu(Ref<SideMenu> sideMenu);
    void CloseSideMenu();

    void OpenPopup(std::string_view popupName);
    void OpenPopup(std::string_view popupName, std::string_view info, std::string_view title);
    void OpenPopup(Ref<Popup> popup);
    void OpenPopup(Ref<Popup> popup, std::string_view info, std::string_view title);
    void ClosePopup() { ClosePopup(CurActivePopup); }
    void ClosePopup(std::string_view popupName);
    void ClosePopup(Ref<Popup> popup);

    /// Leaves the pop-up, else the side menu, else the menu, unless that container overrides it.
    void Back() { StepBack(true); }
    void ForceBack() { StepBack(false); }
    void BackEnabled(bool on) { DisableBack = !on; }

    /// Fills the three lists from the canvases of the scene.
    void GetAllHolders();
    static std::vector<Ref<Menu>> GetAllMenus();
    static std::vector<Ref<SideMenu>> GetAllSideMenus();
    static std::vector<Ref<Popup>> GetAllPopups();
    static std::vector<Ref<Menu>> GetMenusInCanvas(const Ref<SceneObject>& canvas);
    static std::vector<Ref<SideMenu>> GetSideMenusInCanvas(const Ref<SceneObject>& canvas);
    static std::vector<Ref<Popup>> GetPopupsInCanvas(const Ref<SceneObject>& canvas);

    bool AutoFindHolders = true;
    std::vector<Ref<Menu>> AllMenus;
    /// May be authored as the first menu.
    Ref<Menu> CurActiveMenu;
    bool AnimateFirstMenuAtStart = false;
    std::vector<Ref<Popup>> AllPopups;
    Ref<Popup> CurActivePopup;
    std::vector<Ref<SideMenu>> AllSideMenus;
    Ref<SideMenu> CurActiveSideMenu;
    bool EscIsBack = true;
    bool DisableBack = false;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void FrameUpdate() override;

private:
    /// A container asked for by its name, or as itself.
    struct Wanted;

    void SwitchMenu(const Wanted& wanted);
    Ref<Menu> FindMenu(const Wanted& wanted) const;
    Routine ShowMenuAfter(float seconds, Ref<Menu> menu);
    void SwitchSideMenu(const Wanted& wanted);
    Ref<Popup> FindPopup(std::string_view name, std::string_view attempt) const;
    void StepBack(bool overridable);

    /// Runs for as long as the manager is waiting to switch.
    RoutineHandle pendingSwitch;
};

}
