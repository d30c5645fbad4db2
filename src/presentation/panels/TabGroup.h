#pragma once

#include "core/Core.h"
#include "engine/ui/Button.h"

namespace PavroKit::KUI {
class KUIElementBase;
}

namespace PavroKit::KUtilities {

/// The button of one tab.
class TabButton final : public Engine::Button {
    ENGINE_TYPE(TabButton, Button);
};

/// Shows one of several panels at a time. Each has a button, which is not interactable while its panel is open.
class TabGroup final : public Component {
    ENGINE_TYPE(TabGroup, Component);

public:
    struct Tab {
        ENGINE_RECORD(Tab);

        void SetOpen(bool open, bool immediate) const;

        Ref<KUI::KUIElementBase> tabUIE;
        Ref<Engine::Button> tabButton;
    };

    Event<int> OnTabOpened;
    Event<int> OnTabClosed;

    /// The old index until both events have been raised.
    int ActiveTabIndex() const { return activeTabIndex; }
    void OpenTab(int tabIndex) { Open(tabIndex, false); }
    void OpenTabImmediate(int tabIndex) { Open(tabIndex, true); }

private:
    void OnStarted() override;
    void Open(int tabIndex, bool immediate);
    bool HasTab(int index) const { return index >= 0 && index < std::ssize(tabs); }

    std::vector<Tab> tabs;
    int defaultTabIndex = 0;

    int activeTabIndex = 0;
};

}
