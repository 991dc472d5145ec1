// The skinned controls as the screen shows them, in their states, pixel for
// pixel against the reviewed pictures in tests/golden/.
#include "tests/skin/PictureSheet.h"
#include "tests/skin/SettingsPageForm.h"
#include "tests/skin/SkinControlFixture.h"
#include "tests/support/Golden.h"

#include <functional>

namespace {

constexpr uint32_t kSheetBackground = 0x808080;

class SkinGolden : public SkinControlTest {
public:
    // The control's picture after each step, side by side.
    void Capture(TPictureSheet& sheet, TControl& control, const std::function<void()>& step)
    {
        step();
        Settle();
        sheet.Add(*OnScreen(control));
    }
    void Away() { MoveTo({form->Width() - 2, form->Height() - 2}); }
};

// A 16 x 16 glyph: a red disc on its see-through white, a second image in blue.
void DiscGlyph(TBitmap& glyph, bool twoImages)
{
    glyph.SetSize(twoImages ? 32 : 16, 16);
    TCanvas& c = *glyph.Canvas();
    c.Brush()->SetColor(clWhite);
    c.FillRect(TRect(0, 0, glyph.Width(), 16));
    c.Pen()->SetColor(clMaroon);
    c.Brush()->SetColor(clRed);
    c.Ellipse(2, 2, 14, 14);
    if (twoImages) {
        c.Pen()->SetColor(clNavy);
        c.Brush()->SetColor(clBlue);
        c.Ellipse(18, 2, 30, 14);
    }
}

}  // namespace

TEST_F(SkinGolden, SettingsPage)
{
    const TSettingsPage page = BuildSettingsPage(*form);
    page.OnTheMove->SetChecked(true);
    Show();
    EXPECT_TRUE(MatchesGolden(ViewOf(*OnScreen(TRect(0, 0, 303, 378))), "skin_settings_page"));
}

TEST_F(SkinGolden, AboutPage)
{
    const TSettingsPage page = BuildSettingsPage(*form);
    Show();
    page.PageControl->SetActivePage(page.AboutSheet);
    EXPECT_TRUE(MatchesGolden(ViewOf(*OnScreen(*page.PageControl)), "skin_about_page"));
}

TEST_F(SkinGolden, PushButtons)
{
    // Protein "OK" at rest, under the pointer, held, focused and disabled; a
    // MacOS one at rest and focused; glyphs in the four layouts, held, and
    // disabled with one and with two images.
    TPictureSheet sheet(4, kSheetBackground);
    TskButton& ok = Add<TskButton>(*form, 10, 10, 80, 20);
    ok.SetUIStyle(TskUIStyle::Protein);
    ok.SetCaption("OK");
    TskButton& mac = Add<TskButton>(*form, 100, 10, 80, 23);
    mac.SetUIStyle(TskUIStyle::MacOS);
    mac.SetCaption("Cancel");
    TskButton& glyph = Add<TskButton>(*form, 10, 50, 90, 44);
    glyph.SetUIStyle(TskUIStyle::Protein);
    glyph.SetCaption("&Glyph");
    glyph.SetTabStop(false);
    DiscGlyph(*glyph.Glyph(), false);
    TskButton& elsewhere = Add<TskButton>(*form, 200, 10, 80, 20);
    Show();
    elsewhere.SetFocus();
    Away();

    Capture(sheet, ok, [] {});
    Capture(sheet, ok, [&] { MoveTo(Center(ok)); });
    Capture(sheet, ok, [&] { Press(Center(ok)); });
    Capture(sheet, ok, [&] {
        Release(Center(ok));
        Away();
    });
    Capture(sheet, ok, [&] { ok.SetEnabled(false); });
    Capture(sheet, mac, [] {});
    Capture(sheet, mac, [&] { mac.SetFocus(); });
    for (TButtonLayout layout : {blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom})
        Capture(sheet, glyph, [&] { glyph.SetLayout(layout); });
    Capture(sheet, glyph, [&] {
        MoveTo(Center(glyph));
        Press(Center(glyph));
    });
    Capture(sheet, glyph, [&] {
        Release({form->Width() - 2, form->Height() - 2});
        glyph.SetEnabled(false);
    });
    Capture(sheet, glyph, [&] { DiscGlyph(*glyph.Glyph(), true); });
    EXPECT_TRUE(MatchesGolden(ViewOf(sheet.Sheet()), "skin_push_buttons"));
}

TEST_F(SkinGolden, RadioButtonsAndCheckBoxes)
{
    // MacOS radio buttons and DeepBlue check boxes: unchecked, checked,
    // focused, disabled checked and disabled unchecked.
    TPictureSheet sheet(4, kSheetBackground);
    TskRadioButton& radio = Add<TskRadioButton>(*form, 10, 10, 80, 21);
    radio.SetUIStyle(TskUIStyle::MacOS);
    radio.SetCaption("on the Move");
    TskCheckBox& box = Add<TskCheckBox>(*form, 10, 40, 80, 21);
    box.SetCaption("Seconds");
    TskButton& elsewhere = Add<TskButton>(*form, 200, 10, 80, 20);
    form->SetColor(clWhite);
    Show();
    elsewhere.SetFocus();
    for (TskCheckBox* mark : {static_cast<TskCheckBox*>(&radio), &box}) {
        Capture(sheet, *mark, [] {});
        Capture(sheet, *mark, [&] { mark->SetChecked(true); });
        Capture(sheet, *mark, [&] { mark->SetFocus(); });
        Capture(sheet, *mark, [&] { mark->SetEnabled(false); });
        Capture(sheet, *mark, [&] { mark->SetChecked(false); });
    }
    EXPECT_TRUE(MatchesGolden(ViewOf(sheet.Sheet()), "skin_marks"));
}

TEST_F(SkinGolden, CaptionedPanels)
{
    // Expanded, the button under the pointer, collapsed, collapsed under the
    // pointer; then in DeepBlue.
    TPictureSheet sheet(4, kSheetBackground);
    TskPanel& panel = Add<TskPanel>(*form, 10, 10, 265, 81);
    panel.SetUIStyle(TskUIStyle::MacOS);
    panel.SetCaption("Change the Clock Motion");
    panel.SetBorderColor(TColor(0x7F7F7F));
    Show();
    const TPoint button = OnForm(panel, panel.Width() - 12, 10);
    Capture(sheet, panel, [] {});
    Capture(sheet, panel, [&] { MoveTo(button); });
    Capture(sheet, panel, [&] {
        Away();
        panel.Push();
    });
    Capture(sheet, panel, [&] { MoveTo(button); });
    Capture(sheet, panel, [&] {
        Away();
        panel.Pop();
        panel.SetUIStyle(TskUIStyle::DeepBlue);
    });
    EXPECT_TRUE(MatchesGolden(ViewOf(sheet.Sheet()), "skin_panels"));
}

TEST_F(SkinGolden, TabStrips)
{
    // A strip whose tabs do not fit, scrolled by one with the pointer on the
    // right scroll button; the same tabs along the bottom; then WinXP.
    TPictureSheet sheet(4, kSheetBackground);
    TskPageControl& pages = Add<TskPageControl>(*form, 10, 10, 220, 110);
    pages.SetUIStyle(TskUIStyle::MacOS);
    pages.SetBorderColor(TColor(0x7F7F7F));
    for (const char* caption : {"Settings", "Help", "About", "More", "Last"}) {
        TskTabSheet& page = form->Create<TskTabSheet>();
        page.SetPageControl(&pages);
        page.SetCaption(caption);
    }
    pages.SetActivePageIndex(1);
    Show();
    TskTabControlTopPanel& strip = *pages.TopPanel();
    Capture(sheet, pages, [] {});
    Capture(sheet, pages, [&] {
        const TRect outer = strip.OuterScrollButtonRect();
        ClickAt(OnForm(strip, outer.Left + 5, outer.Top + 5));
    });
    Capture(sheet, pages, [&] {
        Away();
        pages.SetTabPosition(skBottom);
    });
    Capture(sheet, pages, [&] {
        pages.SetTabPosition(skTop);
        pages.SetUIStyle(TskUIStyle::WinXP);
    });
    EXPECT_TRUE(MatchesGolden(ViewOf(sheet.Sheet()), "skin_tab_strips"));
}
