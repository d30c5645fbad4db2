/*
 * Maps page indices to normalized scroll values from 0 to 1, and moves the scroll view there at
 * once or with an eased routine. Drags, the page methods and changes of the count all end in
 * GoToPage, which checks the range, replaces a running snap and raises the event if the index is
 * new. Calls that come before creation initialize the component themselves.
 */
#include "presentation/panels/PagedScrollRect.h"

#include "core/easing/Easing.h"
#include "core/routines/CompactCouroutines.h"

namespace PavroKit::KUtilities {

ENGINE_DESCRIBE(PagedScrollRect) {
    ENGINE_FIELD(pagesCount);
    ENGINE_FIELD(scrollDirection);
    ENGINE_FIELD(pageChangePercentage);
    ENGINE_FIELD(changingPageDuration);
    ENGINE_FIELD(OnPageChanged);
    type.Method("GoToPage", [](PagedScrollRect& self, int pageIndex) { self.GoToPage(pageIndex); });
    ENGINE_METHOD(GoToNextPage);
    ENGINE_METHOD(GoToPreviousPage);
    ENGINE_METHOD(GoToLastPage);
    ENGINE_METHOD(ChangePagesCount);
}

void PagedScrollRect::OnCreated() {
    if (!initialized)
        Initialize();
}

void PagedScrollRect::Initialize(int pages) {
    // Set first, because ChangePagesCount below would otherwise call this method again without
    // end.
    initialized = true;
    if (pages >= 0)
        pagesCount = pages;

    scrollRect = GetComponent<Engine::ScrollView>();
    if (!scrollRect)
        Engine::Log::Error("A paged scroll needs a scroll view on its object.", this);
    if (pagesCount < 2)
        ChangePagesCount(pagesCount);
}

void PagedScrollRect::ChangePagesCount(int count) {
    if (!initialized)
        Initialize(count);
    pagesCount = count;
    // On page 4 of 5, a new count of 3 moves the index to 2. As it is stored before GoToPage
    // compares old and new, no event is raised.
    curPageIndex = std::min(curPageIndex, LastPage());
    GoToPage(curPageIndex, true);
}

void PagedScrollRect::GoToPage(int pageIndex, bool immediate) {
    if (pageIndex < 0 || pageIndex > LastPage())
        return Engine::Log::Error("The page index is out of range. Make sure it's greater than or equal to zero and "
                                  "less than the total pages count.",
                                  this);
    if (!initialized)
        Initialize();

    const int oldIndex = std::exchange(curPageIndex, pageIndex);
    snap.Stop();
    // An object that is inactive in the hierarchy jumps to the page instead of starting a routine.
    if (immediate || !Owner()->IsActiveInHierarchy()) {
        SetScrollValue(CurPageValue());
    } else {
        snap = CompactCouroutines::StartCompactCoroutine(
            this, 0, changingPageDuration, false, [this, from = ScrollValue(), to = CurPageValue()](float t) {
                SetScrollValue(std::lerp(from, to, MotionFormulas::EaseOut(t, 2)));
            });
    }
    // Comes after the index is stored, so listeners already read the new page.
    if (pageIndex != oldIndex)
        OnPageChanged.Raise(pageIndex);
}

void PagedScrollRect::GoToNextPage() {
    if (!IsOnLastPage())
        GoToPage(curPageIndex + 1);
}

void PagedScrollRect::GoToPreviousPage() {
    if (!IsOnFirstPage())
        GoToPage(curPageIndex - 1);
}

void PagedScrollRect::OnEndDrag(const Engine::PointerEvent&) {
    // With 5 pages a page is 0.25 wide. From page 1, a scroll value of 0.35 gives an offset of
    // 0.4, which passes the default threshold of 0.25 and turns to page 2. A value of 0.3 gives
    // 0.2 and snaps back to page 1.
    const float offset = ScrollValue() / PageWidth() - static_cast<float>(curPageIndex);
    const float moved = std::abs(offset);
    const int pages = Math::ToInt(moved) + (moved - std::floor(moved) >= pageChangePercentage ? 1 : 0);
    // A drag beyond either end would give an index that GoToPage refuses, hence the clamp.
    GoToPage(Math::Clamp(curPageIndex + (offset >= 0 ? pages : -pages), 0, LastPage()));
}

float PagedScrollRect::ScrollValue() const {
    // The comparison serves as the index: 0 for horizontal, 1 for vertical.
    return scrollRect ? scrollRect->NormalizedPosition()[scrollDirection == ScrollDirection::Vertical] : 0;
}

void PagedScrollRect::SetScrollValue(float value) {
    if (scrollRect && scrollDirection == ScrollDirection::Vertical)
        scrollRect->SetVerticalNormalizedPosition(value);
    else if (scrollRect)
        scrollRect->SetHorizontalNormalizedPosition(value);
}

}
