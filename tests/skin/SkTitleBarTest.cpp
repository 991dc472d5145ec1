// The skinned title bar on the MacOS dialog: where its buttons and caption
// go, the pictures that follow the pointer, what a release does, dragging
// and double clicks, its menu, and the values it refuses.
#include "skin/SkPopupMenu.h"
#include "tests/skin/SkFormTestSupport.h"
#include "skin/SkFileTheme.h"
#include "tests/support/Golden.h"
#include "tests/support/PixelCompare.h"

#include <string>

namespace skintest {
namespace {

using SkTitleBarTest = SkinnedDialogTest;

// The bar's shown pixels over a button's rectangle equal the picture's.
::testing::AssertionResult ShowsPicture(SkinnedDialogTest& t, int button, TPicture* picture)
{
    // Works in bar coordinates and adds kBarX and kBarY to read window pixels. It stops at the
    // first differing pixel and reports its values in hex.
    const TRect r = t.bar->ButtonRect(button);
    TBitmap* bitmap = picture->Bitmap();
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x) {
            const uint32_t shown = t.hp.WindowPixel(t.Native(), kBarX + r.Left + x, kBarY + r.Top + y);
            const uint32_t expected = bitmap->ScanLine(y)[x] & 0xFFFFFF;
            if (shown != expected)
                return ::testing::AssertionFailure() << "button " << button << " pixel " << x << ", " << y << ": shows "
                                                     << std::hex << shown << ", picture has " << expected;
        }
    return ::testing::AssertionSuccess();
}

TskTitleBarButton* Button(SkinnedDialogTest& t, int i) { return t.bar->Buttons()->Items(i); }

TEST_F(SkTitleBarTest, ButtonsAreLaidOutFromTheRightAndTheCaptionAfterTheControlBox)
{
    Show();
    // The bar is 297 wide. Each right button is 17 pixels wide, from y 1 to 18, and they step left
    // by 18 pixels with a 1-pixel gap.
    const int w = bar->Width();
    EXPECT_EQ(w, kDialogWidth - 6);
    EXPECT_EQ(bar->ButtonRect(kClose), (TRect{w - 20, 1, w - 3, 18}));
    EXPECT_EQ(bar->ButtonRect(kMax), (TRect{w - 38, 1, w - 21, 18}));
    EXPECT_EQ(bar->ButtonRect(kMin), (TRect{w - 56, 1, w - 39, 18}));
    EXPECT_EQ(bar->ButtonRect(kControlBox), (TRect{4, 0, 21, 17}));
    // The caption starts at 26, which is 5 pixels past the control box's right edge at 21.
    EXPECT_EQ(bar->CaptionOrigin().X, 26);
    EXPECT_EQ(bar->DrawnCaption(), "Velmora Screensaver 1.0");
    EXPECT_EQ(bar->ButtonTop(), 1);
    EXPECT_EQ(bar->BtnPicHeight(), 17);
    EXPECT_TRUE(ShowsPicture(*this, kClose, Button(*this, kClose)->PicNormal()));
    EXPECT_TRUE(ShowsPicture(*this, kControlBox, Button(*this, kControlBox)->PicNormal()));
}

TEST_F(SkTitleBarTest, ACaptionTooWideEndsInDotsAndWithoutRightButtonsRunsToTheEdge)
{
    struct Case {
        const char* name;
        std::string caption;
        bool hideRightButtons;
        bool shortened;
    };
    // Eighty W characters, too wide for the bar in either layout.
    const std::string longCaption(80, 'W');
    for (const Case& c : {Case{"fits", "Velmora Screensaver 1.0", false, false},
                          Case{"too wide", longCaption, false, true},
                          Case{"wider than the bar", longCaption, true, true},
                          // too wide for the room before the buttons, not for the bar
                          Case{"fits without buttons", "Velmora Screensaver 1.0 - Settings", true, false}}) {
        form->SetCaption(c.caption);
        for (int i : {kClose, kMax, kMin}) Button(*this, i)->SetVisible(!c.hideRightButtons);
        // Show is called on every pass, so each case's caption and button visibility are laid out
        // again.
        Show();
        const std::string drawn = bar->DrawnCaption();
        TBitmap scratch;
        // The scratch canvas uses the bar's font, so its text widths match those of the drawn
        // caption.
        scratch.Canvas()->Font()->Assign(bar->Font());
        // With the right buttons shown, the caption may run up to the minimise button: 297 - 56 -
        // 26 = 215. Without them it runs to the bar's edge: 297 - 26 = 271. The last case fits 271
        // but not 215.
        const int room = (c.hideRightButtons ? bar->Width() : bar->ButtonRect(kMin).Left) - bar->CaptionOrigin().X;
        if (!c.shortened) {
            EXPECT_EQ(drawn, c.caption) << c.name;
            continue;
        }
        ASSERT_GE(drawn.size(), 3u) << c.name;
        EXPECT_EQ(drawn.substr(drawn.size() - 3), "...") << c.name;
        const std::string kept = drawn.substr(0, drawn.size() - 3);
        EXPECT_EQ(c.caption.compare(0, kept.size(), kept), 0) << c.name;
        EXPECT_LE(scratch.Canvas()->TextWidth(drawn), room) << c.name;
        // One more character plus the dots would no longer fit, so the shortened caption keeps the
        // longest prefix that does fit.
        EXPECT_GT(scratch.Canvas()->TextWidth(c.caption.substr(0, kept.size() + 1) + "..."), room) << c.name;
    }
}

TEST_F(SkTitleBarTest, HoverAndPressedPicturesFollowThePointer)
{
    Show();
    MoveTo(Centre(kClose));
    EXPECT_EQ(bar->HotButton(), kClose);
    EXPECT_TRUE(ShowsPicture(*this, kClose, Button(*this, kClose)->PicMouseOn()));
    EXPECT_TRUE(ShowsPicture(*this, kMax, Button(*this, kMax)->PicNormal()));
    MoveTo(Centre(kMax));
    EXPECT_TRUE(ShowsPicture(*this, kClose, Button(*this, kClose)->PicNormal()));
    EXPECT_TRUE(ShowsPicture(*this, kMax, Button(*this, kMax)->PicMouseOn()));
    Press(Centre(kMax));
    EXPECT_TRUE(ShowsPicture(*this, kMax, Button(*this, kMax)->PicMouseDown()));
    // Held down and moved onto another button: that one shows pressed.
    MoveTo(Centre(kMin), SHIFT_STATE_LEFT);
    EXPECT_TRUE(ShowsPicture(*this, kMax, Button(*this, kMax)->PicNormal()));
    EXPECT_TRUE(ShowsPicture(*this, kMin, Button(*this, kMin)->PicMouseDown()));
    // (150, 10) is caption, not a button, and -1 means no button is hot.
    MoveTo({150, 10}, SHIFT_STATE_LEFT);
    EXPECT_EQ(bar->HotButton(), -1);
    EXPECT_TRUE(ShowsPicture(*this, kMin, Button(*this, kMin)->PicNormal()));
}

TEST_F(SkTitleBarTest, TheReleaseActsForTheButtonUnderThePointer)
{
    Show();
    const TRect normal = WindowRect();
    bool closed = false;
    host->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
    // Pressed on close, released over no button: nothing.
    MoveTo(Centre(kClose));
    Press(Centre(kClose));
    MoveTo({150, 10}, SHIFT_STATE_LEFT);
    // Releasing away from every button after pressing close neither closes nor moves the window.
    Release({150, 10});
    EXPECT_FALSE(closed);
    EXPECT_EQ(WindowRect(), normal);
    // Pressed on close, released over maximise: the window is maximised and
    // the button shows the restore pictures (its hover picture tells them
    // apart: both normal pictures are the plain green ball).
    TBitmap maximisePicture;
    // The hover picture is copied before maximising, because the button's pictures are swapped
    // afterwards.
    maximisePicture.Assign(Button(*this, kMax)->PicMouseOn()->Bitmap());
    MoveTo(Centre(kClose));
    Press(Centre(kClose));
    MoveTo(Centre(kMax), SHIFT_STATE_LEFT);
    Release(Centre(kMax));
    EXPECT_FALSE(closed);
    EXPECT_TRUE(IsZoomed(host->Handle()));
    // On the 1280 x 1024 screen the frame lies outside on the left, top and right, and the bottom
    // is at 1023.
    EXPECT_EQ(WindowRect(), (TRect{-2, -2, 1282, 1023}));
    // FirstDifference gives an empty string when the images match, so a non-empty result means the
    // pictures changed.
    EXPECT_NE(FirstDifference(ViewOf(maximisePicture), ViewOf(*Button(*this, kMax)->PicMouseOn()->Bitmap())), "")
        << "the maximise button shows the restore pictures";
    // Maximised, a press on the caption does not move the window.
    Press({150, 10});
    // The headless window's moving flag shows whether a drag of the window has begun.
    EXPECT_FALSE(hp.Window(Native())->moving);
    Release({150, 10});
    // Restore, then close.
    Click(Centre(kMax));
    EXPECT_FALSE(IsZoomed(host->Handle()));
    EXPECT_EQ(WindowRect(), normal);
    Click(Centre(kClose));
    EXPECT_TRUE(closed);
}

TEST_F(SkTitleBarTest, ThePressOnTheCaptionDragsTheWindowAndAPressOnAButtonDoesNot)
{
    Show();
    // A press on a button does not start a drag; the release at (150, 10) falls on no button, so
    // nothing else happens.
    Press(Centre(kMin));
    EXPECT_FALSE(hp.Window(Native())->moving);
    Release({150, 10});
    Press({150, 10});
    EXPECT_TRUE(hp.Window(Native())->moving);
    hp.InjectMotion(Native(), kBarX + 170, kBarY + 30, SHIFT_STATE_LEFT);
    hp.InjectButtonUp(Native(), kBarX + 170, kBarY + 30);
    app->ProcessMessages();
    EXPECT_FALSE(hp.Window(Native())->moving);
    // The pointer moved from (150, 10) to (170, 30), and the window moved by the same 20 pixels
    // both ways.
    EXPECT_EQ(WindowRect().TopLeft(), (TPoint{kDialogLeft + 20, kDialogTop + 20}));
}

TEST_F(SkTitleBarTest, ADoubleClickOnTheCaptionMaximisesAndOnTheControlBoxCloses)
{
    Show();
    // Two clicks at one spot with no clock advance between them form a double click. The first
    // pair maximises; the second pair restores the original position.
    Click({150, 10});
    Click({150, 10});
    EXPECT_TRUE(IsZoomed(host->Handle()));
    Click({150, 10});
    Click({150, 10});
    EXPECT_FALSE(IsZoomed(host->Handle()));
    EXPECT_EQ(WindowRect().TopLeft(), (TPoint{kDialogLeft, kDialogTop}));
    bool closed = false;
    host->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
    MoveTo(Centre(kControlBox));
    hp.InjectClick(Native(), kBarX + Centre(kControlBox).X, kBarY + Centre(kControlBox).Y);
    // The first click opens the bar's menu; Escape closes it, and the double click closes the form.
    hp.InjectKeyPress(Native(), VK_ESCAPE);
    hp.InjectClick(Native(), kBarX + Centre(kControlBox).X, kBarY + Centre(kControlBox).Y);
    app->ProcessMessages();
    EXPECT_TRUE(closed);
}

TEST_F(SkTitleBarTest, TheBarsMenuPaintsInTheStylesMenuColours)
{
    Show();
    Button(*this, kMin)->SetVisible(false);  // "Minimize" disabled
    app->ProcessMessages();
    // Opened below the bar's left corner, "Maximize/Restore" highlighted, then closed.
    MoveTo(Centre(kControlBox));
    hp.InjectClick(Native(), kBarX + Centre(kControlBox).X, kBarY + Centre(kControlBox).Y);
    hp.InjectKeyPress(Native(), VK_DOWN);
    hp.InjectKeyPress(Native(), VK_ESCAPE);
    app->ProcessMessages();
    // The menu is taken to be the last window created. Its left edge is at the bar's left, and its
    // top is just below the bar: the window's origin, plus 3, plus the bar's height.
    const platform::WindowId menu = hp.Windows().back();
    const platform::HeadlessPlatform::WindowState* w = hp.Window(menu);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(menu, Native());
    EXPECT_EQ(w->params.bounds.left, kDialogLeft + kBarX);
    EXPECT_EQ(w->params.bounds.top, kDialogTop + kBarY + bar->Height());
    EXPECT_TRUE(MatchesGolden(ViewOf(w->pixels, w->params.bounds.width()), "skin_bar_menu_macos"));
    TskPopupMenu* popup = bar->BarMenu();
    // Item 1 is "Maximize/Restore" and item 3 is "Close"; item 2 is the separator. Pixels are
    // sampled 4 and 3 pixels inside each item's top-left corner.
    const TRect maximize = popup->ItemRect(1), close = popup->ItemRect(3);
    auto colour = [](int entry) { return ColorToPixel(GetThemeColor(nullptr, TskUIStyle::MacOS, entry)); };
    EXPECT_EQ(hp.WindowPixel(menu, maximize.Left + 4, maximize.Top + 3), colour(19)) << "selected background";
    // MacOS gives black for both the menu's background and its text: the
    // menu-bar background stands in, so that the text shows.
    EXPECT_EQ(hp.WindowPixel(menu, close.Left + 4, close.Top + 3), colour(48)) << "background";
}

TEST_F(SkTitleBarTest, TheBarsMenuIsEnabledByTheVisibleButtonsAndActsAsThey)
{
    Show();
    TMenuItem* items = bar->BarMenu()->Items();
    ASSERT_EQ(items->Count(), 4);
    EXPECT_EQ(items->Items(0)->Caption(), "Mi&nimize");
    EXPECT_EQ(items->Items(1)->Caption(), "Ma&ximize/Restore");
    EXPECT_TRUE(items->Items(2)->IsLine());
    EXPECT_EQ(items->Items(3)->Caption(), "&Close");
    struct Case {
        int hidden;
        bool minimize, maximize, close;
    };
    // Each case hides one right button, or none when it is -1; only the matching menu item is
    // disabled.
    for (const Case& c : {Case{-1, true, true, true}, Case{kMin, false, true, true}, Case{kMax, true, false, true},
                          Case{kClose, true, true, false}}) {
        // All three buttons are set on every pass, so the button hidden in the previous case is
        // shown again.
        for (int i : {kClose, kMax, kMin}) Button(*this, i)->SetVisible(i != c.hidden);
        app->ProcessMessages();
        // The control box opens the menu on release; Escape closes it again.
        // (Apart in time, so that the clicks are no double click, which closes.)
        hp.AdvanceClock(1000);
        MoveTo(Centre(kControlBox));
        hp.InjectClick(Native(), kBarX + Centre(kControlBox).X, kBarY + Centre(kControlBox).Y);
        hp.InjectKeyPress(Native(), VK_ESCAPE);
        app->ProcessMessages();
        EXPECT_FALSE(bar->BarMenu()->IsOpen());
        EXPECT_EQ(items->Items(0)->Enabled(), c.minimize) << c.hidden;
        EXPECT_EQ(items->Items(1)->Enabled(), c.maximize) << c.hidden;
        EXPECT_EQ(items->Items(3)->Enabled(), c.close) << c.hidden;
    }
    // Alt+Space opens it too; "x" maximises through the maximise button.
    hp.InjectKeyDown(Native(), VK_SPACE, SHIFT_STATE_ALT, ' ');
    hp.InjectKeyUp(Native(), VK_SPACE, SHIFT_STATE_ALT);
    hp.InjectKeyPress(Native(), 'X');
    app->ProcessMessages();
    EXPECT_TRUE(IsZoomed(host->Handle()));
    // Minimise from the menu: the window goes to the task bar, and comes back.
    hp.AdvanceClock(1000);
    MoveTo(Centre(kControlBox));
    hp.InjectClick(Native(), kBarX + Centre(kControlBox).X, kBarY + Centre(kControlBox).Y);
    // Down then Return picks "Minimize" here. The earlier menu test lands on "Maximize/Restore"
    // when Minimize is disabled.
    hp.InjectKeyPress(Native(), VK_DOWN);
    hp.InjectKeyPress(Native(), VK_RETURN);
    app->ProcessMessages();
    EXPECT_TRUE(IsIconic(host->Handle()));
    EXPECT_TRUE(hp.Window(Native())->iconified);
    // A restore command from the platform brings the window back from the task bar.
    hp.InjectSystemCommand(Native(), platform::kRestoreCommand);
    app->ProcessMessages();
    EXPECT_FALSE(IsIconic(host->Handle()));
    EXPECT_TRUE(hp.Window(Native())->visible);
}

TEST_F(SkTitleBarTest, ASecondControlBoxOrClientSectionIsRefusedWithAnErrorBox)
{
    Show();
    Button(*this, kMin)->SetButtonType(skControlBox);
    ASSERT_FALSE(hp.MessageBoxes().empty());
    EXPECT_EQ(hp.MessageBoxes().back().text, "Sorry, only one button's ButtonType property can be \"skControlBox\"");
    // A refused change leaves the button's type at skMin.
    EXPECT_EQ(Button(*this, kMin)->ButtonType(), skMin);
    bar->Sections()->Items(0)->SetAlign(skClient);
    EXPECT_EQ(hp.MessageBoxes().back().text, "Sorry, only one section's Align property can be \"skClient\"");
    EXPECT_EQ(bar->Sections()->Items(0)->Align(), skLeft);
    // Exactly two boxes were shown, one for each refusal.
    EXPECT_EQ(hp.MessageBoxes().size(), 2u);
}

TEST_F(SkTitleBarTest, CustomAndHelpButtonsRaiseTheirEventsWithTheirIndex)
{
    // The two buttons added here get collection indices 4 and 5, after the dialog's four buttons.
    TskTitleBarButton* help = bar->Buttons()->Add();
    help->SetButtonType(skHelp);
    help->SetUIStyle(TskUIStyle::MacOS);
    TskTitleBarButton* custom = bar->Buttons()->Add();
    // Giving the custom button's picture a size lets it take room in the bar.
    custom->PicNormal()->Bitmap()->SetSize(10, 10);
    std::vector<int> helped, customised;
    form->SetOnTitleBarHelpBtnClick([&](TObject*, int i) { helped.push_back(i); });
    form->SetOnTitleBarCustomBtnsClick([&](TObject*, int i) { customised.push_back(i); });
    Show();
    // The help button goes on from the right at the same 18-pixel step: 297 - 56 - 18 = w - 74.
    EXPECT_EQ(bar->ButtonRect(4).Left, bar->Width() - 74);
    MoveTo(Centre(4));
    Click(Centre(4));
    MoveTo(Centre(5));
    Click(Centre(5));
    EXPECT_EQ(helped, std::vector<int>{4});
    // Each event receives the index of the clicked button.
    EXPECT_EQ(customised, std::vector<int>{5});
}

TEST_F(SkTitleBarTest, AStyleChangeRebuildsTheSectionsUnlessCustom)
{
    form->SetUIStyle(TskUIStyle::BlueGlass);
    ASSERT_EQ(bar->Sections()->Count(), 3);
    EXPECT_EQ(bar->Sections()->Items(0)->Picture()->Width(), 162);
    // The bar's height is 30, three less than the art's 33, as MacOS's bar is 23 - 3.
    EXPECT_EQ(bar->Height(), 33 - 3);
    EXPECT_EQ(bar->LeftBtnXOffset(), 4);
    EXPECT_EQ(bar->RightBtnXOffset(), -3);
    EXPECT_EQ(bar->Font()->Color(), clWhite);
    EXPECT_EQ(form->RoundCorner(), 11);
    EXPECT_EQ(bar->Sections()->Items(2)->Align(), skClient);
    EXPECT_TRUE(bar->Sections()->Items(2)->Stretch());
    form->SetTitleBarCustom(true);
    form->SetUIStyle(TskUIStyle::MacOS);
    // With TitleBarCustom set, switching back to MacOS keeps the BlueGlass sections, so the first
    // picture is still 162 wide.
    EXPECT_EQ(bar->Sections()->Items(0)->Picture()->Width(), 162);
}

}  // namespace
}  // namespace skintest
