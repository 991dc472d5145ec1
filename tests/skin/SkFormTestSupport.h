// A skinned dialog on the headless backend: a 303 x 378 dialog form taken
// over by a MacOS form panel with the settings dialog's caption and font, and
// helpers that point and click at places of its title bar.
#pragma once

#include "classlib/forms/Form.h"
#include "skin/SkForm.h"
#include "tests/support/HeadlessFixture.h"

namespace skintest {

constexpr int kDialogLeft = 362;
constexpr int kDialogTop = 221;
constexpr int kDialogWidth = 303;
constexpr int kDialogHeight = 378;
// Where the title bar's (0, 0) lies in the window: inside our 3-pixel frame.
constexpr int kBarX = 3;
constexpr int kBarY = 3;

class SkinnedDialogTest : public HeadlessTest {
public:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        hp.SetScreenSize(1280, 1024);
        host = &app->Create<TForm>();
        host->SetBorderStyle(bsDialog);
        host->SetBounds(kDialogLeft, kDialogTop, kDialogWidth, kDialogHeight);
        host->SetCaption("Velmora Screensaver 1.0");
        form = &host->Create<TskForm>();
        form->SetUIStyle(TskUIStyle::MacOS);
        form->SetCaption("Velmora Screensaver 1.0");
        TFont font;
        font.SetName("Tahoma");
        font.SetHeight(-11);
        font.SetStyle(fsBold);
        font.SetColor(clBlack);
        form->SetFont(&font);
        bar = form->TitleBar();
    }

    void Show()
    {
        ShowAndSettle(*host);
        app->ProcessMessages();
    }

    platform::WindowId Native() { return NativeOf(*host); }
    // A point of the title bar, in the window's coordinates.
    void MoveTo(TPoint barPoint, uint32_t shift = 0)
    {
        hp.InjectMotion(Native(), kBarX + barPoint.X, kBarY + barPoint.Y, shift);
        app->ProcessMessages();
    }
    void Press(TPoint barPoint)
    {
        hp.InjectButtonDown(Native(), kBarX + barPoint.X, kBarY + barPoint.Y);
        app->ProcessMessages();
    }
    void Release(TPoint barPoint)
    {
        hp.InjectButtonUp(Native(), kBarX + barPoint.X, kBarY + barPoint.Y);
        app->ProcessMessages();
    }
    void Click(TPoint barPoint)
    {
        Press(barPoint);
        Release(barPoint);
    }
    // The middle of a button's rectangle.
    TPoint Centre(int button)
    {
        const TRect r = bar->ButtonRect(button);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    TRect WindowRect()
    {
        TRect r;
        GetWindowRect(host->Handle(), r);
        return r;
    }

    TForm* host = nullptr;
    TskForm* form = nullptr;
    TskTitleBar* bar = nullptr;
    // The dialog's buttons in collection order.
    static constexpr int kControlBox = 0, kClose = 1, kMax = 2, kMin = 3;
};

}  // namespace skintest
