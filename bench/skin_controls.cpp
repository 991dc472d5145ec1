// The skinned dialog's two most frequent repaints on the headless backend:
// the OK button taking and losing its hover look, and switching between the
// Settings and About pages by a click on their tabs. The counter "presented"
// is the number of pixels presented per iteration: a hover change should
// cost about the button (80 x 20), a page switch about the strip and a page.
#include "classlib/forms/Application.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/skin/SettingsPageForm.h"

#include <benchmark/benchmark.h>

namespace {

// The settings page on a shown borderless form; body runs with it and the window.
template <typename TBody>
void WithSettingsPage(TBody&& body)
{
    platform::HeadlessPlatform hp;
    platform::SetPlatform(&hp);
    {
        TApplication app;
        TForm& form = app.Create<TForm>();
        form.SetBorderStyle(bsNone);
        form.SetColor(TColor(0xE7E7E7));
        form.Font()->SetName("MS Sans Serif");
        form.Font()->SetHeight(-11);
        const TSettingsPage page = BuildSettingsPage(form);
        form.Show();
        app.ProcessMessages();
        body(hp, NativeWindowOf(form.Handle()), form, page);
    }
    platform::SetPlatform(nullptr);
}

void ReportPresented(benchmark::State& state, const platform::HeadlessPlatform& hp)
{
    state.counters["presented"] =
        benchmark::Counter(static_cast<double>(hp.PresentedPixels()) / static_cast<double>(state.iterations()));
}

// One iteration: the pointer moves onto the OK button (or off it again) and
// the loop repaints.
void ButtonHoverRepaint(benchmark::State& state)
{
    WithSettingsPage([&](platform::HeadlessPlatform& hp, platform::WindowId window, TForm& form, const TSettingsPage& page) {
        const TPoint on = form.ScreenToClient(page.Ok->ClientToScreen({40, 10}));
        const TPoint off = {on.X, on.Y - 15};
        bool over = false;
        hp.InjectMotion(window, off.X, off.Y);
        Application->ProcessMessages();
        hp.ResetPresentStatistics();
        for (auto _ : state) {
            over = !over;
            const TPoint to = over ? on : off;
            hp.InjectMotion(window, to.X, to.Y);
            Application->ProcessMessages();
        }
        ReportPresented(state, hp);
    });
}

// One iteration: a click on the About tab, or back on the Settings tab.
void PageSwitch(benchmark::State& state)
{
    WithSettingsPage([&](platform::HeadlessPlatform& hp, platform::WindowId window, TForm& form, const TSettingsPage& page) {
        TskTabControlTopPanel& strip = *page.PageControl->TopPanel();
        auto tabPoint = [&](int index) {
            const TRect r = strip.TabRect(index);
            return form.ScreenToClient(strip.ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
        };
        const TPoint settings = tabPoint(0), about = tabPoint(2);
        int clicks = 0;
        hp.ResetPresentStatistics();
        for (auto _ : state) {
            // Two points a little apart, so that no two clicks make a double click.
            const TPoint at = ++clicks % 2 ? about : settings;
            const int dx = clicks % 4 < 2 ? 0 : 6;
            hp.InjectMotion(window, at.X + dx, at.Y);
            hp.InjectButtonDown(window, at.X + dx, at.Y);
            hp.InjectButtonUp(window, at.X + dx, at.Y);
            Application->ProcessMessages();
        }
        ReportPresented(state, hp);
        if (page.PageControl->ActivePage() != page.AboutSheet && page.PageControl->ActivePage() != page.SettingsSheet)
            state.SkipWithError("the clicks did not switch pages");
    });
}

}  // namespace

BENCHMARK(ButtonHoverRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(PageSwitch)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
