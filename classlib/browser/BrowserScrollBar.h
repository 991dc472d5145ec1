// The browser's vertical scroll bar, drawn by us: an arrow button at each
// end, the track between them and a thumb whose size is the visible share of
// the page. With nothing to scroll it is shown disabled, without a thumb.
#pragma once

#include "classlib/graphics/Canvas.h"

enum class TScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

class TBrowserScrollBar {
public:
    // The bar's rectangle in the control, the page's height, the view's
    // height and how far the page is scrolled.
    void SetBounds(const TRect& bounds) { FBounds = bounds; }
    void SetRange(int content, int view, int position);
    const TRect& Bounds() const { return FBounds; }

    bool Enabled() const { return FContent > FView && FView > 0; }
    int MaxPosition() const { return Enabled() ? FContent - FView : 0; }
    TScrollPart HitTest(TPoint point) const;
    TRect UpButton() const;
    TRect DownButton() const;
    TRect Track() const;
    TRect Thumb() const;  // empty when disabled
    // The position that puts the thumb's top at thumbTop (clamped).
    int PositionForThumbTop(int thumbTop) const;

    void Paint(TCanvas& canvas) const;

private:
    int ThumbLength() const;
    TRect FBounds;
    int FContent = 0;
    int FView = 0;
    int FPosition = 0;
};
