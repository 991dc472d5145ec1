/*
 * Shows a real skinned dialog window for platform tests, while the header keeps the form class and
 * the class library out of sight behind an opaque State. The constructor creates the dialog as its
 * application's form, shows it and processes messages once, so the window exists before
 * NativeWindow is called. The other methods forward to that application and form.
 * CloseButtonCentre turns a title bar button's rectangle into window coordinates.
 */
#include "tests/platform/x11/SkinnedDialog.h"

#include "classlib/forms/Application.h"
#include "classlib/windowing/WindowTree.h"
#include "skin/SkForm.h"

namespace velmora_test {

namespace {
class TSkinnedDialog : public TForm {
public:
    explicit TSkinnedDialog(TComponent* owner) : TForm(owner)
    {
        SetBorderStyle(bsDialog);
        const platform::Rect& b = kSkinnedDialogBounds;
        SetBounds(b.left, b.top, b.width(), b.height());
        SetCaption("Velmora Screensaver 1.0");
        // The panel's styling is what draws the title bar that CloseButtonCentre reads.
        Panel = &Create<TskForm>();
        Panel->SetUIStyle(TskUIStyle::MacOS);
    }
    TskForm* Panel = nullptr;
};
}  // namespace

struct SkinnedDialogRun::State {
    TApplication app;
    TSkinnedDialog* form = nullptr;
};

SkinnedDialogRun::SkinnedDialogRun() : FState(std::make_unique<State>())
{
    FState->app.CreateForm(FState->form);
    FState->form->Show();
    FState->app.ProcessMessages();
}

SkinnedDialogRun::~SkinnedDialogRun() = default;

platform::WindowId SkinnedDialogRun::NativeWindow() const
{
    return NativeWindowOf(FState->form->Handle());
}

void SkinnedDialogRun::ProcessMessages()
{
    FState->app.ProcessMessages();
}

bool SkinnedDialogRun::Terminated() const
{
    return FState->app.Terminated();
}

platform::Point SkinnedDialogRun::CloseButtonCentre() const
{
    TskTitleBar* bar = FState->form->Panel->TitleBar();
    // Index 1 is the button that is treated as the close button.
    const TRect r = bar->ButtonRect(1);
    // The bar lies inside the 3-pixel frame.
    return {3 + (r.Left + r.Right) / 2, 3 + (r.Top + r.Bottom) / 2};
}

}  // namespace velmora_test
