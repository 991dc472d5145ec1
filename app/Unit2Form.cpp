// The settings dialog's form description: every control in its stored order
// with its stored values. The pictures are the MacOS skin's title bar art and
// the About page's icon and banner resources; the title and credit lines are
// the form's own texts.
#include "app/Unit2.h"
#include "classlib/browser/WebBrowser.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Label.h"
#include "classlib/graphics/JpegImage.h"
#include "classlib/system/Streams.h"
#include "dateclock/DcColorComboBox.h"
#include "links/LkLabel.h"
#include "skin/SkButton.h"
#include "skin/SkCheckBox.h"
#include "skin/SkForm.h"
#include "skin/SkImagePanel.h"
#include "skin/SkPageControl.h"
#include "skin/SkPanel.h"

#include <memory>

namespace {

// The About page's texts.
constexpr const char* kTitleLine = "Velmora Screensaver 1.0";
constexpr const char* kMakerLine = "(c) 2012 Tarnwick Software";
constexpr const char* kAuthorLine = "Written by Ilse Varden";
constexpr const char* kMakerCaption = "Visit Tarnwick Software Website";
// The maker has no site of its own: an address of the reserved example domain.
constexpr const char* kMakerURL = "https://tarnwick.example.com/";

// Shared by the skin frame, the page control and the captioned panels, so their borders and
// surfaces match.
constexpr TColor kFrameGrey = TColor(0x7F7F7F);
constexpr TColor kSurface = TColor(0xE7E7E7);

// Creates a control owned by the form, names it and places it under a parent window control,
// returning a reference for further setup.
template <class T>
T& Make(TSettings& form, TWinControl& parent, const char* name)
{
    T& control = form.Create<T>();
    control.SetName(name);
    control.SetParent(&parent);
    return control;
}

// Settings shared by the OK and Change Color buttons. A modal result of 0 leaves any closing to
// the click handlers.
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

// Settings shared by the two framed boxes on the Settings page. Only the caption and tab order
// differ between them.
void CaptionedPanel(TskPanel& panel, const char* caption, int tabOrder)
{
    panel.SetCaption(caption);
    panel.SetUIStyle(TskUIStyle::MacOS);
    panel.SetBorderColor(kFrameGrey);
    panel.SetShowButton(true);
    panel.SetCaptionFontColor(clBlack);
    panel.SetColor(clWhite);
    panel.SetTabOrder(tabOrder);
}

// Both radios share group index 0, which is what lets checking one uncheck the other. Both start
// unchecked, and the TSettings constructor checks one from the stored style.
void MotionRadio(TskRadioButton& radio, const char* caption, int tabOrder)
{
    radio.SetCaption(caption);
    radio.SetCursor(crCross);
    radio.SetUIStyle(TskUIStyle::MacOS);
    radio.SetAutoSize(true);
    radio.SetChecked(false);
    radio.SetState(cbUnchecked);
    radio.SetTransparent(false);
    radio.SetGroupIndex(0);
    radio.SetTabStop(true);
    radio.SetTabOrder(tabOrder);
}

// Every sheet gets the same bounds inside the page control's 293x257 area. Only name, caption and
// colour vary.
TskTabSheet& Page(TSettings& form, TskPageControl& pages, const char* name, const char* caption, TColor color)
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

// Builds the skin panel over the whole 303x378 client area. It must run before the OK button and
// page control are made, because they are parented to form.skForm1, which is set here.
void SkinnedFormPanel(TSettings& form)
{
    using namespace std::placeholders;
    TskForm& skin = form.Create<TskForm>();
    form.skForm1 = &skin;
    skin.SetName("skForm1");
    skin.SetBounds(0, 0, 303, 378);
    skin.SetUIStyle(TskUIStyle::MacOS);
    skin.SetUIStyleAutoUpdateSub(false);
    skin.SetTitleBarCustom(false);
    skin.SetBorderColor(kFrameGrey);
    skin.SetBorderWidth(1);
    skin.SetColor(kSurface);
    skin.SetCaption("Velmora Screensaver 1.0");
    // The panel made the bar's four buttons (control box, close, maximise,
    // minimise) and the style its three sections; they take their stored values.
    TskTitleBarButtons& buttons = *skin.TitleBarButtons();
    // Loops over however many buttons the panel created, rather than a fixed count.
    for (int i = 0; i < buttons.Count(); ++i) {
        TskTitleBarButton& button = *buttons.Items(i);
        button.SetUIStyle(TskUIStyle::MacOS);
        button.SetTop(4);
        button.SetVisible(true);
        button.SetTransparent(false);
    }
    struct TSectionValues {
        bool AutoSize;
        int Width;
        bool Stretch;
    };
    const TSectionValues sections[] = {{true, 48, false}, {true, 48, false}, {false, 10, true}};
    // The i < 3 bound keeps the loop inside the three-entry table even if the panel holds more
    // sections.
    for (int i = 0; i < skin.TitleBarSections()->Count() && i < 3; ++i) {
        TskTitleBarSection& section = *skin.TitleBarSections()->Items(i);
        section.SetAutoSize(sections[i].AutoSize);
        // A width is stored only for the section that does not size itself. Here that is the third
        // one, at 10.
        if (!sections[i].AutoSize) section.SetWidth(sections[i].Width);
        section.SetStretch(sections[i].Stretch);
    }
    skin.SetTitleBarDrawAppIcon(false);
    TFont font;
    font.SetName("Tahoma");
    font.SetHeight(-11);
    font.SetStyle(fsBold);
    font.SetColor(clBlack);
    skin.SetFont(&font);
    skin.SetMenuBarColor(kSurface);
    skin.SetMenuBarHeight(22);
    skin.SetRoundCorner(0);
    skin.SetRoundCornerBottom(0);
    // These let a press and drag on any free part of the skin move the whole dialog.
    skin.OnMouseDown = std::bind(&TSettings::skForm1MouseDown, &form, _1, _2, _3, _4, _5);
    skin.OnMouseMove = std::bind(&TSettings::skForm1MouseMove, &form, _1, _2, _3, _4);
}

void SettingsPage(TSettings& form)
{
    using namespace std::placeholders;
    // Relies on BuildSettings having created skPageControl1 first.
    TskTabSheet& sheet = Page(form, *form.skPageControl1, "skTabSheet1", "Settings", kSurface);
    form.skTabSheet1 = &sheet;

    TskPanel& motion = Make<TskPanel>(form, sheet, "skPanel1");
    form.skPanel1 = &motion;
    motion.SetBounds(10, 16, 265, 81);
    CaptionedPanel(motion, "Change the Clock Motion", 0);

    TskRadioButton& center = Make<TskRadioButton>(form, motion, "skRadioButton1");
    form.skRadioButton1 = &center;
    center.SetBounds(32, 36, 55, 21);
    MotionRadio(center, "Center", 0);

    TskRadioButton& moving = Make<TskRadioButton>(form, motion, "skRadioButton2");
    form.skRadioButton2 = &moving;
    moving.SetBounds(144, 36, 84, 21);
    MotionRadio(moving, "on the Move", 1);

    TskPanel& color = Make<TskPanel>(form, sheet, "skPanel2");
    form.skPanel2 = &color;
    color.SetBounds(10, 120, 265, 81);
    CaptionedPanel(color, "Change the Clock Color", 1);

    TDcColorComboBox& colors = Make<TDcColorComboBox>(form, color, "DcColorComboBox1");
    form.DcColorComboBox1 = &colors;
    colors.SetBounds(16, 40, 105, 21);
    // The colour list shows its default colour set, and the dialog-related options are cleared.
    colors.SetOptions(TDcColorCBOptions{coDefaultColors});
    colors.SetDlgOptions(0);
    colors.SetDlgHelpContext(0);
    colors.SetTabOrder(1);

    TskButton& change = Make<TskButton>(form, color, "skButton2");
    form.skButton2 = &change;
    change.SetBounds(144, 40, 80, 21);
    ProteinButton(change, "Change Color");
    change.SetTabOrder(0);
    // Change Color writes the selected colour at once, independently of OK.
    change.OnClick = std::bind(&TSettings::skButton2Click, &form, _1);
}

void HelpPage(TSettings& form)
{
    using namespace std::placeholders;
    TskTabSheet& sheet = Page(form, *form.skPageControl1, "skTabSheet2", "Help", kSurface);
    form.skTabSheet2 = &sheet;
    sheet.SetEnabled(false);
    // Entering the Help sheet reloads the help page, as a click on the page control does too.
    sheet.OnEnter = std::bind(&TSettings::skTabSheet2Enter, &form, _1);

    TWebBrowser& browser = Make<TWebBrowser>(form, sheet, "WebBrowser1");
    form.WebBrowser1 = &browser;
    // With alClient the browser fills the sheet. The explicit bounds equal the sheet's 287x217
    // size.
    browser.SetAlign(alClient);
    browser.SetBounds(0, 0, 287, 217);
    browser.SetTabOrder(0);
}

void AboutPage(TSettings& form)
{
    TskTabSheet& sheet = Page(form, *form.skPageControl1, "skTabSheet3", "About", clWhite);
    form.skTabSheet3 = &sheet;
    sheet.SetEnabled(false);

    TskImagePanel& banner = Make<TskImagePanel>(form, sheet, "skImagePanel1");
    form.skImagePanel1 = &banner;
    banner.SetBounds(3, 0, 280, 73);
    // The banner JPEG is decoded from the RCDATA resource, and ownership then moves to the
    // banner's picture.
    auto picture = std::make_unique<TJPEGImage>();
    TResourceStream stream("ABOUTBANNER", "RCDATA");
    picture->LoadFromStream(stream);
    banner.Picture()->SetGraphic(std::move(picture));
    banner.SetTransparent(true);
    banner.SetAutoSize(false);
    banner.SetDrawStyle(skNormal);
    banner.SetTabOrder(0);

    TImage& icon = form.Create<TImage>();
    form.Image1 = &icon;
    icon.SetName("Image1");
    icon.SetParent(&sheet);
    icon.SetBounds(120, 80, 49, 49);
    icon.Picture()->Bitmap()->LoadFromResourceName("ABOUTICON");
    icon.SetTransparent(true);

    TLabel& title = form.Create<TLabel>();
    form.Label5 = &title;
    title.SetName("Label5");
    title.SetParent(&sheet);
    title.SetBounds(70, 136, 173, 13);
    title.SetCaption(kTitleLine);
    title.Font()->SetName("Tahoma");
    title.Font()->SetHeight(-11);
    title.Font()->SetStyle(fsBold);
    title.Font()->SetColor(clBlack);
    // Keeps the title's own bold font instead of taking the sheet's.
    title.SetParentFont(false);

    TLabel& maker = form.Create<TLabel>();
    form.Label2 = &maker;
    maker.SetName("Label2");
    maker.SetParent(&sheet);
    maker.SetBounds(62, 152, 173, 13);
    maker.SetCaption(kMakerLine);

    TLabel& author = form.Create<TLabel>();
    form.Label4 = &author;
    author.SetName("Label4");
    author.SetParent(&sheet);
    author.SetBounds(94, 182, 106, 14);
    author.SetCaption(kAuthorLine);
    author.Font()->SetCharset(ANSI_CHARSET);
    author.Font()->SetName("Tw Cen MT");
    author.Font()->SetHeight(-11);
    author.Font()->SetColor(clBlack);
    author.SetParentFont(false);

    TLkURLLabel& link = form.Create<TLkURLLabel>();
    form.LkURLLabel1 = &link;
    link.SetName("LkURLLabel1");
    link.SetParent(&sheet);
    link.SetBounds(68, 195, 159, 14);
    link.SetCaption(kMakerCaption);
    link.SetURL(kMakerURL);
    link.SetColor(clMenuBar);
    link.SetParentColor(false);
    link.SetTransparent(true);
    link.SetFlatColor(clAppWorkSpace);
    link.Font()->SetCharset(ANSI_CHARSET);
    link.Font()->SetName("Arial");
    link.Font()->SetHeight(-11);
    link.Font()->SetColor(clBlue);
    link.Font()->SetStyle(fsUnderline);
    link.SetParentFont(false);
}

}  // namespace

// Builds the whole dialog in a fixed order: form properties, skin panel, OK button, page control,
// then the three pages. Each later step needs a pointer that an earlier step stored on the form.
void BuildSettings(TSettings& form)
{
    using namespace std::placeholders;
    form.SetLeft(362);
    form.SetTop(221);
    form.SetClientWidth(303);
    form.SetClientHeight(378);
    form.SetBorderStyle(bsDialog);
    form.SetCaption("Velmora Screensaver 1.0");
    form.SetColor(clBtnFace);
    form.Constraints()->SetMinWidth(130);
    form.Constraints()->SetMinHeight(50);
    form.Font()->SetName("MS Sans Serif");
    form.Font()->SetHeight(-11);
    form.Font()->SetColor(clWindowText);
    // Unscaled, so the stored pixel positions hold whatever the screen's font scaling.
    form.SetScaled(false);
    form.SetOldCreateOrder(false);
    form.OnCreate = std::bind(&TSettings::FormCreate, &form, _1);

    SkinnedFormPanel(form);

    TskButton& ok = Make<TskButton>(form, *form.skForm1, "skButton1");
    form.skButton1 = &ok;
    // OK sits in the bottom right of the 303x378 client area.
    ok.SetBounds(216, 350, 80, 20);
    ProteinButton(ok, "OK");
    ok.SetTabOrder(1);
    ok.OnClick = std::bind(&TSettings::skButton1Click, &form, _1);

    TskPageControl& pages = Make<TskPageControl>(form, *form.skForm1, "skPageControl1");
    form.skPageControl1 = &pages;
    pages.SetBounds(4, 88, 293, 257);
    pages.SetUIStyle(TskUIStyle::MacOS);
    pages.SetLeftMargin(10);
    pages.SetBorderColor(kFrameGrey);
    pages.SetColor(kSurface);
    pages.Font()->SetName("MS Sans Serif");
    pages.Font()->SetHeight(-11);
    pages.Font()->SetColor(clWindowText);
    pages.SetTabPosition(skTop);
    // Names the three sheets in tab order. The page functions below create them and attach each
    // one through SetPageControl.
    pages.LoadPages({"skTabSheet1", "skTabSheet2", "skTabSheet3"});
    pages.SetTabOrder(2);
    pages.OnClick = std::bind(&TSettings::skPageControl1Click, &form, _1);

    SettingsPage(form);
    HelpPage(form);
    AboutPage(form);
    // The Settings page is shown first. FormCreate selects it again when the form is created.
    pages.SetActivePage(form.skTabSheet1);
}
