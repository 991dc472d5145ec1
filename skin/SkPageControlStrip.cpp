// The tab strip: its images, painting the bar, the tabs and the scroll
// buttons, and selecting tabs with the mouse.
#include "classlib/system/Exceptions.h"
#include "skin/SkDraw.h"
#include "skin/SkPageControl.h"

#include <algorithm>

namespace {

constexpr int kScrollButtonImage = 38;
constexpr int kTabControlTabImage = 39;
constexpr int kTabControlBarImage = 40;

// Draws the picture with its bottom-left pixel's colour as the transparent key. An empty picture
// draws nothing.
void DrawWithBottomLeftKey(TCanvas& canvas, TBitmap& picture, int x, int y)
{
    if (picture.Empty()) return;
    const TRect whole(0, 0, picture.Width(), picture.Height());
    const TColor key = PixelToRGB(picture.ScanLine(picture.Height() - 1)[0]);
    canvas.TransparentCopyRect(Bounds(x, y, picture.Width(), picture.Height()), picture.Canvas(), whole, key);
}

}  // namespace

TskTabControlTopPanel::TskTabControlTopPanel(TComponent* AOwner) : TCustomPanel(AOwner)
{
    // Tab() static_casts the owner, so any owner that is not a TskTab is refused here.
    if (!dynamic_cast<TskTab*>(AOwner)) throw EInvalidOperation("A tab strip belongs to a tab control");
    // The strip takes no child controls and no caption, and it paints its whole area.
    FControlStyle = (FControlStyle & ~(csAcceptsControls | csSetCaption)) | csOpaque;
    SetBevelOuter(bvNone);
    FTabs.Add("Tab1");
    // A width of -1 marks a tab not drawn at the last paint, so geometry queries stop at it. All
    // tabs start shown, and the strip starts with the single tab "Tab1".
    FTabWidths.fill(-1);
    FTabShown.fill(true);
}

TskTab& TskTabControlTopPanel::Tab() const
{
    return *static_cast<TskTab*>(Owner());
}

void TskTabControlTopPanel::LoadImages()
{
    TskTab& tab = Tab();
    // The tab image is split into two slices: slice 1 is used for the selected tab and slice 2 for
    // the others.
    tab.ThemeBitmap(kTabControlTabImage, FActiveTabImage, 2, 1);
    tab.ThemeBitmap(kTabControlTabImage, FInactiveTabImage, 2, 2);
    tab.ThemeBitmap(kTabControlBarImage, FStripPicture);
    TBitmap button;
    // The scroll button picture is loaded here only for its size; PaintButtons loads the slice it
    // needs each time.
    tab.ThemeBitmap(kScrollButtonImage, button, 4, 1);
    FScrollButtonWidth = button.Width();
    FScrollButtonHeight = button.Height();
    // With the strip at the bottom, the three strip images are passed through RoundPicture2.
    if (tab.TabPosition() == skBottom) {
        RoundPicture2(FActiveTabImage);
        RoundPicture2(FInactiveTabImage);
        RoundPicture2(FStripPicture);
    }
    Invalidate();
}

int TskTabControlTopPanel::StripHeight() const
{
    // TskTab sizes the strip and insets the pages by this height.
    return FActiveTabImage.Height() + FStripPicture.Height();
}

void TskTabControlTopPanel::SetLeftMargin(int value)
{
    if (value == FLeftMargin) return;
    FLeftMargin = value;
    Invalidate();
}

bool TskTabControlTopPanel::TabShown(int Index) const
{
    // An index outside 0..MaxTabs-1, including -1, counts as shown, so tabs past the 64th can
    // never be hidden.
    return Index < 0 || Index >= MaxTabs || FTabShown[static_cast<size_t>(Index)];
}

void TskTabControlTopPanel::SetTabShown(int Index, bool value)
{
    // Out-of-range indices are ignored, and an unchanged value does not repaint.
    if (Index < 0 || Index >= MaxTabs || FTabShown[static_cast<size_t>(Index)] == value) return;
    FTabShown[static_cast<size_t>(Index)] = value;
    Invalidate();
}

// No tab event is raised here. An index past the end is pulled back to the last tab (5 tabs, index
// 7 becomes 4), and no tabs gives -1.
void TskTabControlTopPanel::TabsChanged()
{
    const int count = FTabs.Count();
    if (count == 0)
        FTabIndex = -1;
    else if (FTabIndex >= count)
        FTabIndex = count - 1;
    FFirstVisibleTab = std::min(FFirstVisibleTab, count);
    Invalidate();
}

void TskTabControlTopPanel::SetTabIndex(int Index, bool FromMouse)
{
    // Reselecting the current tab does nothing, so OnChanging is not asked.
    if (Index == FTabIndex) return;
    const int count = FTabs.Count();
    if (count == 0) {
        FTabIndex = -1;
        Invalidate();
        return;
    }
    // An index outside -1..count-1 only repaints and keeps the old selection. -1 passes the check
    // and deselects.
    if (Index < -1 || Index >= count) {
        Invalidate();
        return;
    }
    // Only mouse selection can be vetoed. A veto leaves the index, the scroll position and the
    // paint untouched.
    if (FromMouse) {
        bool allow = true;
        TskTab& tab = Tab();
        if (tab.OnChanging) tab.OnChanging(&tab, allow);
        if (!allow) return;
    }
    FTabIndex = Index;
    FEnsureActiveVisible = true;
    Invalidate();
    // The index is stored before TabActive runs, so overrides already see the new TabIndex.
    Tab().TabActive(Index);
}

// ---- Geometry ---------------------------------------------------------------

int TskTabControlTopPanel::TabTop(bool active) const
{
    // Both heights use the inactive image. On top, the selected tab is one pixel lower than the
    // others; at the bottom it is one pixel higher. For example, with Height 30 and an inactive
    // height of 20, the tops are 10 and 9.
    const int inactive = FInactiveTabImage.Height();
    if (Tab().TabPosition() == skTop) return active ? 1 : 0;
    return Height() - inactive - (active ? 1 : 0);
}

int TskTabControlTopPanel::TabBottom(bool active) const
{
    return TabTop(active) + FInactiveTabImage.Height();
}

TRect TskTabControlTopPanel::OuterScrollButtonRect() const
{
    // Slack is the strip height not taken by the button. For example, with Height 30 and a button
    // height of 16, slack is 14, so the top is 5 on top and 9 at the bottom. A slack of 4 or less
    // puts the button flush with the outer edge.
    const int slack = Height() - FScrollButtonHeight;
    int top;
    if (Tab().TabPosition() == skTop)
        top = slack <= 4 ? 0 : slack / 2 - 2;
    else
        top = slack <= 4 ? slack : slack / 2 + 2;
    return Bounds(Width() - FScrollButtonWidth - 2, top, FScrollButtonWidth, FScrollButtonHeight);
}

TRect TskTabControlTopPanel::InnerScrollButtonRect() const
{
    // The inner button sits directly left of the outer one, touching it.
    return OffsetRect(OuterScrollButtonRect(), -FScrollButtonWidth, 0);
}

TRect TskTabControlTopPanel::TabRect(int Index) const
{
    // Walks the shown tabs, skipping the first FFirstVisibleTab of them, and uses the widths
    // recorded at the last paint. A hidden, scrolled-off or undrawn tab never matches, so the
    // result is an empty rect.
    int x = FLeftMargin, position = 0;
    for (int i = 0; i < FTabs.Count() && i < MaxTabs; ++i) {
        if (!TabShown(i)) continue;
        if (position++ < FFirstVisibleTab) continue;
        const int w = FTabWidths[static_cast<size_t>(i)];
        if (w < 0) break;
        if (i == Index) return TRect(x, TabTop(i == FTabIndex), x + w, TabBottom(i == FTabIndex));
        x += w;
    }
    return {};
}

int TskTabControlTopPanel::TabAt(int X, int Y) const
{
    // Strictly inside: the pixel two tabs share and the strip's outer row select nothing.
    const bool top = Tab().TabPosition() == skTop;
    // FActiveTabHeight is set only when painting, so before the first paint no row matches and the
    // result is -1.
    const bool inRows = top ? 0 < Y && Y < FActiveTabHeight : Height() - 1 - FActiveTabHeight < Y && Y < Height() - 1;
    if (!inRows) return -1;
    int x = FLeftMargin, position = 0;
    for (int i = 0; i < FTabs.Count() && i < MaxTabs; ++i) {
        if (!TabShown(i)) continue;
        if (position++ < FFirstVisibleTab) continue;
        const int w = FTabWidths[static_cast<size_t>(i)];
        if (w < 0) break;
        if (x < X && X < x + w) return i;
        x += w;
    }
    return -1;
}

// ---- Painting ---------------------------------------------------------------

int TskTabControlTopPanel::PaintTabs(TCanvas& Canvas)
{
    TskTab& tab = Tab();
    const int width = Width(), count = FTabs.Count();
    // limit ends tabs two pixels before the pair of scroll buttons; lastLimit keeps 10 pixels free
    // at the right. For example, with a width of 300 and a button width of 16, these are 266 and
    // 290.
    const int limit = width - 2 * FScrollButtonWidth - 2;
    const int lastLimit = width - 10;
    FActiveTabHeight = FActiveTabImage.Height();

    // The bar under the tabs, closed by the border colour at both ends.
    const int inactiveHeight = FInactiveTabImage.Height(), barHeight = FStripPicture.Height();
    // On top the bar lies just below the inactive tabs; at the bottom it lies just above them.
    const int barTop = tab.TabPosition() == skTop ? inactiveHeight : Height() - inactiveHeight - barHeight;
    // The bar picture is stretched over the full width between the two one-pixel border columns.
    if (!FStripPicture.Empty())
        Canvas.CopyRect(TRect(1, barTop, width - 1, barTop + barHeight), FStripPicture.Canvas(),
                        TRect(0, 0, FStripPicture.Width(), barHeight));
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(tab.BorderColor());
    Canvas.FillRect(TRect(0, barTop, 1, barTop + barHeight));
    Canvas.FillRect(TRect(width - 1, barTop, width, barTop + barHeight));

    Canvas.Font()->Assign(tab.Font());
    FTabWidths.fill(-1);
    // The index of the last shown tab, or -1 when none is shown.
    int lastShown = count - 1;
    while (lastShown >= 0 && !TabShown(lastShown)) --lastShown;
    // count - 1 stands for "nothing cut off" until a tab is trimmed.
    int x = FLeftMargin, position = 0, result = count - 1;
    bool cutOff = false;
    for (int i = 0; i < count; ++i) {
        const size_t slot = static_cast<size_t>(i);
        if (!TabShown(i)) {
            FTabWidths[slot] = 0;
            continue;
        }
        // Shown tabs after a cut-off tab are not drawn and keep width -1, so TabRect and TabAt
        // stop at them.
        if (cutOff) break;
        const std::string caption = FTabs.Strings(i);
        // The width is the caption's text width plus 20, 80 for an empty caption, and never less
        // than 15. For example, a 30-pixel caption gives 50.
        const int w = std::max(caption.empty() ? 80 : Canvas.TextWidth(caption) + 20, 15);
        if (i < MaxTabs - 1) FTabWidths[slot] = w;
        // Scrolled-off tabs keep their widths for the geometry walk but take no room, since x does
        // not advance.
        if (position++ < FFirstVisibleTab) continue;

        const bool active = i == FTabIndex;
        TRect r(x, TabTop(active), x + w, TabBottom(active));
        // The last tab may use the room the scroll buttons would take, but
        // only when it then fits and no buttons show; cut off, it ends where
        // the buttons begin, like every other tab.
        const bool fitsWithoutButtons = i == lastShown && FFirstVisibleTab == 0 && r.Right <= lastLimit;
        const int tabLimit = fitsWithoutButtons ? lastLimit : limit;
        bool cut = false;
        if (r.Right > tabLimit) {
            r.Right = tabLimit;
            cut = cutOff = true;
            // The recorded width is trimmed to what was drawn, so hit testing matches the picture.
            // The result then names the tab before this one.
            if (i < MaxTabs - 1) FTabWidths[slot] = std::max(tabLimit - x, 0);
            result = i - 1;
        }
        // When x is already past tabLimit the rect is empty, and the tab is cut without being
        // drawn.
        if (!IsRectEmpty(r)) {
            SpitDrawHorizontal(active ? FActiveTabImage : FInactiveTabImage, Canvas, r, false, false);
            Canvas.Brush()->SetStyle(bsClear);
            // A cut tab's caption is left-aligned with a 10-pixel indent, so its start stays
            // readable.
            TRect text = cut ? TRect(r.Left + 10, r.Top, r.Right - 4, r.Bottom) : r;
            Canvas.DrawText(caption, text, DT_SINGLELINE | DT_VCENTER | (cut ? DT_LEFT : DT_CENTER));
            Canvas.Brush()->SetStyle(bsSolid);
        }
        x += w;
    }
    FScrollButtonsNeeded = cutOff && count > 0;
    return result;
}

void TskTabControlTopPanel::PaintButtons(TCanvas& Canvas)
{
    // The hot state is cleared with the buttons hidden, so a mouse leave does not repaint for
    // them.
    if (!ScrollButtonsShown()) {
        FHotScrollButton = 0;
        return;
    }
    TPoint pointer(-1, -1);
    // Painting happens outside mouse messages, so the pointer is read from the screen cursor.
    // (-1,-1) leaves both buttons cold.
    if (HandleAllocated() && GetCursorPos(pointer)) pointer = ScreenToClient(pointer);
    const TRect outer = OuterScrollButtonRect(), inner = InnerScrollButtonRect();
    const bool hotOuter = PtInRect(outer, pointer);
    const bool hotInner = !hotOuter && PtInRect(inner, pointer);
    FHotScrollButton = hotOuter ? 1 : hotInner ? -1 : 0;
    TBitmap button;
    // Slices: 1 right, 2 right under the pointer, 3 left, 4 left under the pointer.
    Tab().ThemeBitmap(kScrollButtonImage, button, 4, hotOuter ? 2 : 1);
    DrawWithBottomLeftKey(Canvas, button, outer.Left, outer.Top);
    Tab().ThemeBitmap(kScrollButtonImage, button, 4, hotInner ? 4 : 3);
    DrawWithBottomLeftKey(Canvas, button, inner.Left, inner.Top);
}

void TskTabControlTopPanel::Paint()
{
    const int width = Width(), height = Height();
    TCanvas& canvas = FOffscreen.Prepare(width, height);
    // The background is repainted before each retry of PaintTabs during scrolling.
    auto background = [&] {
        canvas.Brush()->SetColor(Color());
        canvas.FillRect(TRect(0, 0, width, height));
        DoTrans(canvas, *this);
    };
    background();
    int shownUpTo = PaintTabs(canvas);
    // The request is one-shot and is cleared before any scrolling.
    if (FEnsureActiveVisible) {
        FEnsureActiveVisible = false;
        // The selected tab's position among the shown tabs.
        int activePosition = -1;
        // activePosition counts the shown tabs before the selected one. It stays -1 with no
        // selection or with a hidden selected tab.
        if (FTabIndex >= 0 && FTabIndex < FTabs.Count() && TabShown(FTabIndex)) {
            activePosition = 0;
            for (int i = 0; i < FTabIndex; ++i)
                if (TabShown(i)) ++activePosition;
        }
        // A selected tab scrolled off to the left becomes the first visible tab.
        if (activePosition >= 0 && activePosition < FFirstVisibleTab) {
            FFirstVisibleTab = activePosition;
            background();
            shownUpTo = PaintTabs(canvas);
        }
        // Scrolls on while the selected tab is cut off, but never past it: a
        // tab wider than the strip is shown as far as it fits.
        while (shownUpTo < FTabIndex && FFirstVisibleTab < activePosition) {
            ++FFirstVisibleTab;
            background();
            shownUpTo = PaintTabs(canvas);
        }
    }
    // Drawn after the tabs, because PaintTabs sets FScrollButtonsNeeded, which decides whether the
    // buttons show.
    PaintButtons(canvas);
    FOffscreen.CopyTo(*Canvas());
}

// ---- Input ------------------------------------------------------------------

void TskTabControlTopPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        const TPoint at(X, Y);
        // The buttons lie over the strip and are tested before the tabs. The inner button scrolls
        // back one tab, but not below 0.
        if (ScrollButtonsShown() && PtInRect(InnerScrollButtonRect(), at)) {
            FFirstVisibleTab = std::clamp(FFirstVisibleTab - 1, 0, FTabs.Count());
            Invalidate();
        } else if (ScrollButtonsShown() && PtInRect(OuterScrollButtonRect(), at)) {
            // The outer button advances only while a tab is cut off, so scrolling stops once the
            // last tab fits.
            if (FScrollButtonsNeeded) FFirstVisibleTab = std::clamp(FFirstVisibleTab + 1, 0, FTabs.Count());
            Invalidate();
        } else if (const int index = TabAt(X, Y); index >= 0) {
            FSelectingByMouse = true;
            SetTabIndex(index, true);
            FSelectingByMouse = false;
            // Set again after the call, because SetTabIndex returns early for the tab already
            // selected, and a click on it should still scroll it fully into view.
            FEnsureActiveVisible = true;
            Invalidate();
        }
    }
    // The base handler runs for every button, so the strip's own mouse events still fire.
    TCustomPanel::MouseDown(Button, Shift, X, Y);
}

void TskTabControlTopPanel::MouseMove(TShiftState Shift, int X, int Y)
{
    // The scroll buttons follow the pointer.
    if (ScrollButtonsShown()) Invalidate();
    TCustomPanel::MouseMove(Shift, X, Y);
}

void TskTabControlTopPanel::CMMouseLeave(TMessage& Message)
{
    // Only a leave message with LParam 0 repaints, and only while a button is drawn hot, so the
    // hot look is cleared.
    if (Message.LParam == 0 && FHotScrollButton != 0) Invalidate();
    TCustomPanel::CMMouseLeave(Message);
}

void TskTabControlTopPanel::Click()
{
    // Clicks on the strip are raised as clicks of the owning tab control.
    Tab().Click();
}

void TskTabControlTopPanel::DblClick()
{
    Tab().DblClick();
}
