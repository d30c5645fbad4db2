#pragma once

#include "core/Core.h"
#include "engine/ui/ScrollView.h"

namespace PavroKit::KUtilities {

/// Turns the scroll view on its object into pages, and snaps to one after each drag.
class PagedScrollRect final : public Component, public Engine::DragHandler {
    ENGINE_TYPE(PagedScrollRect, Component);

public:
    enum class ScrollDirection { Horizontal = 0, Vertical = 1 };

    Event<int> OnPageChanged;

    /// A count of 0 or more replaces the authored one. Creation does this, unless it was done before.
    void Initialize(int pages = -1);
    /// Keeps the current page if it still exists. Raises no event.
    void ChangePagesCount(int count);

    void GoToPage(int pageIndex, bool immediate = false);
    void GoToNextPage();
    void GoToPreviousPage();
    void GoToLastPage() { GoToPage(LastPage()); }

    int CurPageIndex() const { return curPageIndex; }
    bool IsOnFirstPage() const { return curPageIndex == 0; }
    bool IsOnLastPage() const { return curPageIndex == LastPage(); }

    void OnBeginDrag(const Engine::PointerEvent&) override { snap.Stop(); }
    void OnEndDrag(const Engine::PointerEvent&) override;

private:
    void OnCreated() override;

    int LastPage() const { return std::max(pagesCount - 1, 0); }
    /// The scroll value from one page to the next.
    float PageWidth() const { return 1.f / static_cast<float>(std::max(LastPage(), 1)); }
    float CurPageValue() const { return static_cast<float>(curPageIndex) * PageWidth(); }
    float ScrollValue() const;
    void SetScrollValue(float value);

    int pagesCount = 5;
    ScrollDirection scrollDirection = ScrollDirection::Horizontal;
    /// The part of a page that a drag must pass to turn it.
    float pageChangePercentage = 0.25f;
    float changingPageDuration = 0.25f;

    Ref<Engine::ScrollView> scrollRect;
    int curPageIndex = 0;
    RoutineHandle snap;
    bool initialized = false;
};

}
