// TLkLabel, a label that paints its caption in a display colour of its own,
// and TLkURLLabel, a hyperlink: a hand pointer over it, a click opens its
// target through the shell, and a successful open turns it to its visited colour.
#pragma once

#include "classlib/controls/Label.h"

#include <memory>
#include <string>

enum TTextStyle : uint8_t { tsNormal, tsRaised, tsRecessed, tsShadow };

// The id under which the link's hand pointer is registered in the screen's cursor table.
constexpr TCursor crLkHandPoint = 26000;

class TLkLabel : public TLabel {
public:
    explicit TLkLabel(TComponent* AOwner);

    TTextStyle TextStyle() const { return FTextStyle; }
    void SetTextStyle(TTextStyle value);
    // The colour of the flat frame styles; kept for them, no frame is drawn here.
    TColor FlatColor() const { return FFlatColor; }
    void SetFlatColor(TColor value) { FFlatColor = value; }
    // With FlyByEnabled the text takes FlyByColor while the pointer is over it.
    bool FlyByEnabled() const { return FFlyByEnabled; }
    void SetFlyByEnabled(bool value) { FFlyByEnabled = value; }
    TColor FlyByColor() const { return FFlyByColor; }
    void SetFlyByColor(TColor value) { FFlyByColor = value; }
    // The colour the caption is painted in: the font's, taken after loading
    // and at every later font change, or the fly-by colour while hovered.
    TColor DisplayColor() const { return FDisplayColor; }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void DoDrawText(TRect& Rect, unsigned Flags) override;
    void Loaded() override;
    void CMFontChanged(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;

private:
    void SetDisplayColor(TColor value);

    TTextStyle FTextStyle = tsNormal;
    TColor FFlatColor = clBtnShadow;
    bool FFlyByEnabled = false;
    TColor FFlyByColor = clHighlight;
    TColor FDisplayColor;
};

class TLkURLLabel : public TLkLabel {
public:
    explicit TLkURLLabel(TComponent* AOwner);

    // The target; when it holds nothing above the blank the caption is the target.
    const std::string& URL() const { return FURL; }
    void SetURL(const std::string& value) { FURL = value; }
    bool Visited() const { return FVisited; }
    void SetVisited(bool value);
    TColor VisitedColor() const { return FVisitedColor; }
    void SetVisitedColor(TColor value);
    TColor UnvisitedColor() const { return FUnvisitedColor; }
    void SetUnvisitedColor(TColor value);

protected:
    // After the label's own click handling: opens the target; a success marks
    // the label visited, a failure on a ".htm" target offers the desktop's
    // open-with chooser, any other failure does nothing.
    void Click() override;
    // The font colour follows Visited.
    void UpdateFontColor();

private:
    std::string FURL;
    bool FVisited = false;
    TColor FVisitedColor = clPurple;
    TColor FUnvisitedColor = clHighlight;
    // Set while the shell is asked: a click meanwhile is not a second open.
    bool FOpening = false;
    // Expires with the label: the shell's wait handles messages, which may free it.
    std::shared_ptr<int> FLife = std::make_shared<int>();
};
