// The skinned dialog's frame and title bar: painting all of it, and the
// repaint when the pointer moves onto or off one title button (with the
// pixels presented per change, which should be about the button's, not the
// window's 303 x 378).
#include "classlib/controls/ControlRegistry.h"
#include "classlib/forms/Application.h"
#include "classlib/forms/Form.h"
#include "classlib/windowing/WindowPaint.h"
#include "classlib/windowing/WindowTree.h"
#include "platform/headless/HeadlessPlatform.h"
#include "skin/SkForm.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kWidth = 303, kHeight = 378;
// Where the title bar's (0, 0) lies in the window.
constexpr int kBarOrigin = 3;

// The settings dialog's window: a MacOS form panel on a dialog form.
struct TSkinnedDialog {
    TSkinnedDialog()
    {
        platform::SetPlatform(&hp);
        app = std::make_unique<TApplication>();
        Application->Initialize();
        Application->CreateForm(host);
        host->SetBorderStyle(bsDialog);
        host->SetBounds(362, 221, kWidth, kHeight);
        form = &host->Create<TskForm>();
        form->SetUIStyle(TskUIStyle::MacOS);
        form->SetBorderColor(TColor(0x7F7F7F));
        form->SetColor(TColor(0xE7E7E7));
        form->SetCaption("Velmora Screensaver 1.0");
        TFont font;
        font.SetName("Tahoma");
        font.SetHeight(-11);
        font.SetStyle(fsBold);
        form->SetFont(&font);
        host->Show();
        Application->ProcessMessages();
    }
    ~TSkinnedDialog()
    {
        app.reset();
        platform::SetPlatform(nullptr);
    }
    platform::WindowId Native() const { return NativeWindowOf(host->Handle()); }

    platform::HeadlessPlatform hp;
    std::unique_ptr<TApplication> app;
    TForm* host = nullptr;
    TskForm* form = nullptr;
};

void BM_SkinnedFrameAndTitleBarPaint(benchmark::State& state)
{
    TSkinnedDialog dialog;
    const HWND h = dialog.host->Handle();
    for (auto _ : state) {
        RedrawWindow(h, nullptr, 0, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        FreeDeviceContexts();
    }
}
BENCHMARK(BM_SkinnedFrameAndTitleBarPaint);

void BM_TitleButtonHoverChange(benchmark::State& state)
{
    TSkinnedDialog dialog;
    TskTitleBar* bar = dialog.form->TitleBar();
    const TRect close = bar->ButtonRect(1);
    const int overX = kBarOrigin + (close.Left + close.Right) / 2, overY = kBarOrigin + (close.Top + close.Bottom) / 2;
    const int offX = kBarOrigin + 150, offY = kBarOrigin + 10;
    const platform::WindowId w = dialog.Native();
    const int64_t before = dialog.hp.Window(w)->presentedPixels;
    bool over = false;
    for (auto _ : state) {
        over = !over;
        dialog.hp.InjectMotion(w, over ? overX : offX, over ? overY : offY);
        Application->ProcessMessages();
    }
    const int64_t presented = dialog.hp.Window(w)->presentedPixels - before;
    state.counters["pixels_per_change"] =
        benchmark::Counter(static_cast<double>(presented) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TitleButtonHoverChange);

}  // namespace

BENCHMARK_MAIN();
