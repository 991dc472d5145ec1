/*
 * Builds a settings form for the tests: an OK button and a three-page control (Settings, Help,
 * About). Settings holds two captioned panels, one with a pair of radio buttons and one with a
 * button; About holds a JPEG banner and an icon. Everything is created inside one TLoadingScope on
 * the form. LoadPages names the pages before they exist, so they take that order as they join.
 * Settings is made active last, and pointers to the pieces the tests reach come back in a
 * TSettingsPage.
 */
#include "tests/skin/SettingsPageForm.h"

#include "classlib/graphics/JpegImage.h"
#include "classlib/system/LoadingScope.h"
#include "classlib/system/Streams.h"

#include <memory>

namespace {

template <class T>
T& Make(TForm& form, TWinControl& parent, const char* name, int left, int top, int width, int height)
{
    // The form owns every control; the parent only places it.
    T& control = form.Create<T>();
    control.SetName(name);
    control.SetParent(&parent);
    control.SetBounds(left, top, width, height);
    return control;
}

// Styles a button with the Protein look, a fixed size and modal result 0, so a click on it does
// not close the form.
void ProteinButton(TskButton& button, const char* caption)
{
    button.SetCaption(caption);
    button.SetCursor(crCross);
    button.SetUIStyle(TskUIStyle::Protein);
    button.SetAutoSize(false);
    button.SetTransparent(false);
    button.SetModalResult(0);
    button.SetFocusedRectMargin(2);
    button.SetLayout(blGlyphLeft);
    button.SetSpacing(4);
    button.SetMouseContinuouslyDownInterval(100);
}

void MotionRadio(TskRadioButton& radio, const char* caption, int tabOrder)
{
    radio.SetCaption(caption);
    radio.SetCursor(crCross);
    radio.SetUIStyle(TskUIStyle::MacOS);
    radio.SetAutoSize(true);
    radio.SetChecked(false);
    radio.SetState(cbUnchecked);
    radio.SetTransparent(false);
    // Both radio buttons get group 0 inside MotionPanel, so checking one unchecks the other.
    radio.SetGroupIndex(0);
    radio.SetTabStop(true);
    radio.SetTabOrder(tabOrder);
}

void CaptionedPanel(TskPanel& panel, const char* caption, int tabOrder)
{
    panel.SetCaption(caption);
    panel.SetUIStyle(TskUIStyle::MacOS);
    panel.SetBorderColor(TColor(0x7F7F7F));
    panel.SetShowButton(true);
    panel.SetCaptionFontColor(clBlack);
    panel.SetColor(clWhite);
    panel.SetTabOrder(tabOrder);
}

// A 287 x 217 page at (3, 37) fills the 293 x 257 control to 3 pixels from its right and bottom: 3
// + 287 = 290 and 37 + 217 = 254.
TskTabSheet& Page(TForm& form, TskPageControl& pages, const char* name, const char* caption, TColor color)
{
    TskTabSheet& page = form.Create<TskTabSheet>();
    page.SetName(name);
    page.SetPageControl(&pages);
    page.SetCaption(caption);
    page.SetBounds(3, 37, 287, 217);
    page.SetColor(color);
    page.SetTabVisible(true);
    return page;
}

}  // namespace

TSettingsPage BuildSettingsPage(TForm& form)
{
    TSettingsPage p;
    {
        TLoadingScope loading(form);
        form.SetClientWidth(303);
        form.SetClientHeight(378);

        p.Ok = &Make<TskButton>(form, form, "skButton1", 216, 350, 80, 20);
        ProteinButton(*p.Ok, "OK");
        p.Ok->SetTabOrder(1);

        p.PageControl = &Make<TskPageControl>(form, form, "skPageControl1", 4, 88, 293, 257);
        TskPageControl& pages = *p.PageControl;
        pages.SetUIStyle(TskUIStyle::MacOS);
        pages.SetLeftMargin(10);
        pages.SetBorderColor(TColor(0x7F7F7F));
        pages.SetColor(TColor(0xE7E7E7));
        pages.Font()->SetName("MS Sans Serif");
        pages.Font()->SetHeight(-11);
        pages.Font()->SetColor(clWindowText);
        pages.SetTabPosition(skTop);
        // These names match the pages created below, so the tabs come out Settings, Help, About.
        pages.LoadPages({"skTabSheet1", "skTabSheet2", "skTabSheet3"});
        pages.SetTabOrder(2);

        p.SettingsSheet = &Page(form, pages, "skTabSheet1", "Settings", TColor(0xE7E7E7));

        p.MotionPanel = &Make<TskPanel>(form, *p.SettingsSheet, "skPanel1", 10, 16, 265, 81);
        CaptionedPanel(*p.MotionPanel, "Change the Clock Motion", 0);
        p.Center = &Make<TskRadioButton>(form, *p.MotionPanel, "skRadioButton1", 32, 36, 55, 21);
        MotionRadio(*p.Center, "Center", 0);
        p.OnTheMove = &Make<TskRadioButton>(form, *p.MotionPanel, "skRadioButton2", 144, 36, 84, 21);
        MotionRadio(*p.OnTheMove, "on the Move", 1);

        p.ColorPanel = &Make<TskPanel>(form, *p.SettingsSheet, "skPanel2", 10, 120, 265, 81);
        CaptionedPanel(*p.ColorPanel, "Change the Clock Color", 1);
        p.ChangeColor = &Make<TskButton>(form, *p.ColorPanel, "skButton2", 144, 40, 80, 21);
        ProteinButton(*p.ChangeColor, "Change Color");
        p.ChangeColor->SetTabOrder(0);

        p.HelpSheet = &Page(form, pages, "skTabSheet2", "Help", TColor(0xE7E7E7));
        // Only the active page stays enabled, so the pages not yet shown are disabled here.
        p.HelpSheet->SetEnabled(false);

        p.AboutSheet = &Page(form, pages, "skTabSheet3", "About", clWhite);
        p.AboutSheet->SetEnabled(false);
        // The panel is 280 x 73, larger than the 275 x 67 banner. With AutoSize off and skNormal,
        // the banner is drawn once at its own size. Transparent lets the About page's white show
        // in the strips beside and below it.
        p.Banner = &Make<TskImagePanel>(form, *p.AboutSheet, "skImagePanel1", 3, 0, 280, 73);
        auto banner = std::make_unique<TJPEGImage>();
        TResourceStream stream("ABOUTBANNER", "RCDATA");
        banner->LoadFromStream(stream);
        p.Banner->Picture()->SetGraphic(std::move(banner));
        p.Banner->SetTransparent(true);
        p.Banner->SetAutoSize(false);
        p.Banner->SetDrawStyle(skNormal);
        p.Banner->SetTabOrder(0);
        p.Icon = &form.Create<TImage>();
        p.Icon->SetName("Image1");
        p.Icon->SetParent(p.AboutSheet);
        p.Icon->SetBounds(120, 80, 49, 49);
        p.Icon->Picture()->Bitmap()->LoadFromResourceName("ABOUTICON");
        p.Icon->SetTransparent(true);

        // Made active last, once all three pages have joined.
        pages.SetActivePage(p.SettingsSheet);
    }
    return p;
}
