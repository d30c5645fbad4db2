/*
 * Keeps one tab open at a time. The start sets all tabs at once without raising events and
 * connects their buttons to OpenTab. After that, each change closes the old tab before it opens
 * the new one.
 */
#include "presentation/panels/TabGroup.h"

#include "presentation/kui/ElementVisibility.h"

namespace PavroKit::KUtilities {

ENGINE_DESCRIBE(TabButton) {}

ENGINE_DESCRIBE(TabGroup::Tab) {
    ENGINE_FIELD(tabUIE);
    ENGINE_FIELD(tabButton);
}

void TabGroup::Tab::SetOpen(bool open, bool immediate) const {
    SetVisibility(tabUIE, open, immediate);
    if (tabButton)
        tabButton->SetInteractable(!open);
}

ENGINE_DESCRIBE(TabGroup) {
    ENGINE_FIELD(tabs);
    ENGINE_FIELD(defaultTabIndex);
    ENGINE_FIELD(OnTabOpened);
    ENGINE_FIELD(OnTabClosed);
    ENGINE_METHOD(OpenTab);
    ENGINE_METHOD(OpenTabImmediate);
}

void TabGroup::OnStarted() {
    // A negative default keeps the initial index of 0.
    if (defaultTabIndex >= 0)
        activeTabIndex = defaultTabIndex;

    for (int i = 0; i < std::ssize(tabs); ++i) {
        tabs[i].SetOpen(i == activeTabIndex, true);
        if (tabs[i].tabButton)
            tabs[i].tabButton->onClick.Add(this, [this, i] { OpenTab(i); });
    }
}

void TabGroup::Open(int tabIndex, bool immediate) {
    if (tabIndex == activeTabIndex)
        return;
    if (!HasTab(tabIndex))
        return Engine::Log::Error(fmt::format("There is no tab {}.", tabIndex), this);

    // The active index may name no tab, for example with a default past the end, and then there is
    // nothing to close.
    if (HasTab(activeTabIndex)) {
        tabs[activeTabIndex].SetOpen(false, immediate);
        OnTabClosed.Raise(activeTabIndex);
    }
    tabs[tabIndex].SetOpen(true, immediate);
    OnTabOpened.Raise(tabIndex);
    activeTabIndex = tabIndex;
}

}
