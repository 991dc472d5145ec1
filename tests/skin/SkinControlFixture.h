// A shown borderless form on the headless backend for the skinned controls,
// with the settings dialog's font, input in form coordinates, and the screen
// pixels of a control read back as a bitmap.
#pragma once

#include "classlib/controls/ControlRegistry.h"
#include "classlib/graphics/Bitmap.h"
#include "skin/SkDraw.h"
#include "skin/SkStyleTable.h"
#include "tests/support/HeadlessFixture.h"

#include <memory>
#include <string>
#include <vector>

class SkinControlTest : public HeadlessTest {
public:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        form = &app->Create<TForm>();
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 500, 300);
        form->SetColor(TColor(0xE7E7E7));
        form->Font()->SetName("MS Sans Serif");
        form->Font()->SetHeight(-11);
        form->Font()->SetColor(clWindowText);
    }

    template <class T>
    T& Add(TWinControl& parent, int left, int top, int width, int height)
    {
        T& control = form->Create<T>();
        control.SetParent(&parent);
        control.SetBounds(left, top, width, height);
        return control;
    }

    void Show() { ShowAndSettle(*form); }
    void Settle() { app->ProcessMessages(); }

    // The control's top-left corner in the form's client area.
    TPoint OnForm(TControl& control, int x = 0, int y = 0)
    {
        const TPoint origin = form->ScreenToClient(control.ClientToScreen({0, 0}));
        return {origin.X + x, origin.Y + y};
    }
    TPoint Center(TControl& control) { return OnForm(control, control.Width() / 2, control.Height() / 2); }

    // Input at a point of the form's client area (or of a control).
    void MoveTo(TPoint p, uint32_t shift = 0) { hp.InjectMotion(NativeOf(*form), p.X, p.Y, shift), Settle(); }
    void Press(TPoint p) { hp.InjectButtonDown(NativeOf(*form), p.X, p.Y), Settle(); }
    void Release(TPoint p) { hp.InjectButtonUp(NativeOf(*form), p.X, p.Y), Settle(); }
    void ClickAt(TPoint p)
    {
        MoveTo(p);
        Press(p);
        Release(p);
    }
    void KeyDown(uint16_t key, uint32_t shift = 0) { hp.InjectKeyDown(NativeOf(*form), key, shift), Settle(); }
    void KeyUp(uint16_t key, uint32_t shift = 0) { hp.InjectKeyUp(NativeOf(*form), key, shift), Settle(); }
    void Key(uint16_t key, uint32_t shift = 0) { hp.InjectKeyPress(NativeOf(*form), key, shift), Settle(); }

    TWinControl* Focused() { return FindControl(GetFocus()); }

    // What the screen shows of rect (form coordinates) / of a control.
    std::unique_ptr<TBitmap> OnScreen(const TRect& rect)
    {
        auto picture = std::make_unique<TBitmap>(rect.Width(), rect.Height());
        const auto window = NativeOf(*form);
        for (int y = 0; y < rect.Height(); ++y)
            for (int x = 0; x < rect.Width(); ++x)
                picture->ScanLine(y)[x] = hp.WindowPixel(window, rect.Left + x, rect.Top + y) & 0xFFFFFF;
        return picture;
    }
    std::unique_ptr<TBitmap> OnScreen(TControl& control)
    {
        const TPoint at = OnForm(control);
        return OnScreen(Bounds(at.X, at.Y, control.Width(), control.Height()));
    }

    TForm* form = nullptr;
};

// Slice `slice` of `count` of a style entry's bitmap.
inline std::unique_ptr<TBitmap> StyleSlice(TskUIStyle style, int entry, int count, int slice)
{
    auto bitmap = std::make_unique<TBitmap>();
    GetInsideThemeBitmap(style, entry, bitmap.get(), count, slice);
    return bitmap;
}

// True when the part `area` of picture equals the same part of expected.
inline bool SameArea(const TBitmap& picture, const TBitmap& expected, const TRect& area)
{
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if ((picture.ScanLine(y)[x] & 0xFFFFFF) != (expected.ScanLine(y)[x] & 0xFFFFFF)) return false;
    return true;
}

// The bounding box of the pixels of one colour; empty when there are none.
inline TRect BoxOf(const TBitmap& picture, uint32_t pixel)
{
    TRect box;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if ((picture.ScanLine(y)[x] & 0xFFFFFF) == pixel) box = UnionRect(box, Bounds(x, y, 1, 1));
    return box;
}

inline int CountOf(const TBitmap& picture, uint32_t pixel)
{
    int n = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) n += (picture.ScanLine(y)[x] & 0xFFFFFF) == pixel;
    return n;
}
