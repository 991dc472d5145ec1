// The image panel: a picture at its size, stretched or tiled, over Color or
// over its parent's image, with an optional caption. It has no style.
#pragma once

#include "classlib/graphics/Picture.h"
#include "skin/SkControl.h"

enum TskDrawStyle : uint8_t { skNormal, skStretch, skTile };

// The base of the picture panels: the background and the caption.
class TskCustomPanel : public TCustomPanel {
public:
    explicit TskCustomPanel(TComponent* AOwner);

    // Shows the parent's image behind the picture instead of Color.
    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool value);
    // Where the caption goes; with either at -1 it is centred vertically and
    // placed by Alignment.
    int CaptionPosX() const { return FCaptionPosX; }
    void SetCaptionPosX(int value);
    int CaptionPosY() const { return FCaptionPosY; }
    void SetCaptionPosY(int value);

protected:
    // Starts the picture: the parent's image when Transparent, else Color.
    virtual void ClearPanel();
    // Draws the caption within Rect.
    virtual void RepaintText(const TRect& Rect);
    virtual void PictureChanged(TObject* Sender);

    void CMTextChanged(TMessage& Message) override;
    void WMEraseBkgnd(TMessage& Message) override { Message.Result = 1; }

    TskOffscreen FOffscreen;

private:
    bool FTransparent = false;
    int FCaptionPosX = -1;
    int FCaptionPosY = -1;
};

class TskImagePanel : public TskCustomPanel {
public:
    explicit TskImagePanel(TComponent* AOwner);

    TPicture* Picture() { return &FPicture; }
    void SetPicture(const TPicture* value) { FPicture.Assign(value); }
    TskDrawStyle DrawStyle() const { return FDrawStyle; }
    void SetDrawStyle(TskDrawStyle value);
    // The picture's own transparency follows the panel's.
    void SetTransparent(bool value) override;
    // With AutoSize the panel takes the picture's size (where its alignment allows).
    void SetAutoSize(bool value) override;

protected:
    void Paint() override;
    // A new picture: AutoSize, its transparency, a repaint.
    void PictureChanged(TObject* Sender) override;

private:
    void ApplyAutoSize();

    TPicture FPicture;
    TskDrawStyle FDrawStyle = skNormal;
};
