// Skinned push buttons: a face cut from the style's three-state button bitmap
// and stretched to any size by nine-part drawing, with hover, pressed, focused
// and disabled looks, keyboard activation, default and cancel buttons, and an
// event repeated while the left mouse button is held on the button.
#pragma once

#include "classlib/forms/Form.h"
#include "skin/SkControl.h"

#include <string>

class TTimer;

// Where a push button's glyph sits against its caption.
enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TskCustomButton : public TskControl<TCustomControl> {
public:
    explicit TskCustomButton(TComponent* AOwner);
    ~TskCustomButton() override;

    // Escape clicks a Cancel button; Enter clicks the Default one unless
    // another push button has the focus (then that one).
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    // Shows the parent's image around the face instead of Color.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // Given to the parent form's ModalResult by every click (0 included).
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    // The focus rectangle's distance from the edges.
    int FocusedRectMargin() const { return FFocusedRectMargin; }
    void SetFocusedRectMargin(int value);
    // Milliseconds between two OnMouseContinuouslyDown while the left button is held.
    int MouseContinuouslyDownInterval() const { return FMouseContinuouslyDownInterval; }
    void SetMouseContinuouslyDownInterval(int value) { FMouseContinuouslyDownInterval = value; }
    // Set to true: the button takes the size of one face of its style.
    void SetAutoSize(bool value) override;

    // The pointer is over the button / the button is held down (by mouse or key).
    bool Hovered() const { return FMouseIn; }
    bool Pressed() const { return FMouseDown; }

    // Ends a press in progress, gives ModalResult to the parent form, then OnClick.
    void Click() override;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseExit;
    TNotifyEvent OnMouseContinuouslyDown;

protected:
    virtual void AutoSizeChanged();
    virtual void CaptionChanged();
    virtual void FontChanged();
    virtual void TransparentChanged();
    virtual void EnableChanged();
    // Draws the face slice (and, in TskButton, the glyph) onto the picture.
    virtual void PaintPic(TCanvas& Canvas, TBitmap& Bitmap);
    virtual void PaintText(TCanvas& Canvas, const std::string& Text);
    virtual void PaintFocus(TCanvas& Canvas);
    // The face slices of the style's ButtonImage: 1, 2, 3 and again 1 of 3.
    virtual void PaintButtonNormal(TBitmap& Bitmap);
    virtual void PaintButtonMouseOn(TBitmap& Bitmap);
    virtual void PaintButtonMouseDown(TBitmap& Bitmap);
    virtual void PaintButtonDisabled(TBitmap& Bitmap);

    bool PicTransparent() const { return FPicTransparent; }
    void SetPicTransparent(bool value) { FPicTransparent = value; }

    void Paint() override;
    void CreateWnd() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void Dispatch(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void CMDialogKey(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;
    void CMFocusChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CNKeyDown(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void WMCancelMode(TMessage& Message) override;

    bool FMouseIn = false;
    bool FMouseDown = false;
    bool FActiveDefault = false;
    bool FBoldCaption = false;

private:
    // The face to draw now; a blank 74 x 21 one when the style's cannot be loaded.
    void LoadFace(TBitmap& face);
    void StartRepeat();
    void StopRepeat();
    // Lets go of a press without clicking.
    void CancelPress();

    bool FCancel = false;
    bool FDefault = false;
    bool FTransparent = false;
    bool FPicTransparent = false;
    TModalResult FModalResult = mrNone;
    int FFocusedRectMargin = 2;
    int FMouseContinuouslyDownInterval = 100;
    uint16_t FPressKey = 0;  // the key that holds the button down; 0 for the mouse
    // Runs only while the left button holds the button down; kept between
    // presses so that a tick never frees the timer it comes from.
    TTimer* FRepeatTimer = nullptr;
};

// Positions of a glyph and a caption on a button of width x height.
struct TskGlyphPlacement {
    TPoint Glyph;
    TPoint Caption;
};
// glyphWidth x glyphHeight is one image of the glyph, textWidth x textHeight
// the caption's size; every half rounds toward zero.
TskGlyphPlacement PlaceGlyph(TButtonLayout Layout, int Width, int Height, int GlyphWidth, int GlyphHeight,
                             int TextWidth, int TextHeight, int Spacing);

class TskButton : public TskCustomButton {
public:
    explicit TskButton(TComponent* AOwner);

    // A picture beside the caption. One exactly twice as wide as high holds
    // two images, the second shown while the button is disabled.
    TBitmap* Glyph() { return &FGlyph; }
    void SetGlyph(const TBitmap* value) { FGlyph.Assign(value); }
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    // Pixels between glyph and caption.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    // Always 0; setting it has no effect.
    uint32_t ResHandle() const { return 0; }
    void SetResHandle(uint32_t) {}

protected:
    // Transparent follows the style's ButtonTransparentBool.
    void UIStyleChanged() override;
    void PaintPic(TCanvas& Canvas, TBitmap& Bitmap) override;
    void PaintText(TCanvas& Canvas, const std::string& Text) override;
    // MacOS and BlueGlass show focus by a bold caption, the others by a dotted rectangle.
    void PaintFocus(TCanvas& Canvas) override;

private:
    // The glyph's and the caption's places in the current state.
    TskGlyphPlacement Placement(TCanvas& Canvas, const std::string& Text);
    int GlyphImageWidth() const;

    TBitmap FGlyph;
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = 4;
};
