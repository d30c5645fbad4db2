// The containers that `KUIManager` opens and closes.
#pragma once

#include "presentation/kui/ElementsContainer.h"

namespace Engine {
class Label;
}

namespace PavroKit::KUI {

/// A container that a back request can reach. It deactivates its object on game time, whatever `UseUnscaledTime` says.
class ManagedContainer : public ElementsContainer {
    ENGINE_TYPE(ManagedContainer, ElementsContainer);

public:
    /// A back request raises `MyBack` instead of leaving.
    bool OverrideBack = false;
    Event<> MyBack;

protected:
    /// Starts hidden, unless it has been told otherwise by then.
    void OnStarted() override;
    void ScheduleDeactivation() override;
    void CancelDeactivation() override;
};

/// A full screen, of which the manager shows one at a time. The manager also prepares and activates it.
class Menu final : public ManagedContainer {
    ENGINE_TYPE(Menu, ManagedContainer);

public:
    Ref<Menu> PreviousMenu;
    Ref<Menu> NextMenu;
    /// They stay in place during a switch to a menu that shares them too.
    std::vector<Ref<UIElement>> SharedAnimatedElements;
    /// The fraction of its hiding time after which the menu that replaces it starts to show.
    float SwitchAfter = 0;

protected:
    void OnStarted() override {}
    void PrepareElements() override;
    void BeginChange(Change) override {}
    void DriveElements(Change change, bool visible, bool trivial) override;
    Engine::Wait CompletionWait(float seconds) const override { return Engine::Seconds(seconds); }

private:
    void ShowShared(Change change, UIElement& element, bool trivial) const;
    void HideShared(Change change, UIElement& element, bool trivial) const;
};

/// A panel beside the current menu, of which the manager keeps at most one open.
class SideMenu final : public ManagedContainer {
    ENGINE_TYPE(SideMenu, ManagedContainer);
};

/// A dialog with a title and a body, of which the manager keeps at most one open.
class Popup final : public ManagedContainer {
    ENGINE_TYPE(Popup, ManagedContainer);

public:
    void UpdateInformation(std::string_view info, std::string_view title);
    void UpdateBody(std::string_view info) { Write(BodyHolder, info, "body"); }
    void UpdateTitle(std::string_view title) { Write(TitleHolder, title, "title"); }

    Ref<Engine::Label> TitleHolder;
    Ref<Engine::Label> BodyHolder;

protected:
    Engine::Wait CompletionWait(float seconds) const override { return Engine::Seconds(seconds); }

private:
    void Write(const Ref<Engine::Label>& holder, std::string_view text, std::string_view part) const;
};

}
