// The help page the settings dialog shows (Quilldoc/Quilldoc.htm with its
// style sheet and pictures), at the Help page's size:
//   Build      reading, decoding, parsing and styling: the loading thread's part
//   Layout     laying the built page out at the view's width
//   Draw       drawing the first screenful into a bitmap
//   Show       the whole navigation in the control on the headless backend:
//              Navigate, waiting on the message queue until Busy falls, and
//              the first paint
// and the same page grown to 10 MB, built and laid out once each, to show
// how long a page near the size limit keeps each thread.
#include "classlib/browser/HtmlPage.h"
#include "classlib/browser/PageFiles.h"
#include "classlib/browser/PageText.h"
#include "classlib/browser/WebBrowser.h"
#include "classlib/forms/Application.h"
#include "classlib/forms/Form.h"
#include "classlib/graphics/Bitmap.h"
#include "platform/headless/HeadlessPlatform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The view of the Help page: the control's 287 x 217 less the scroll bar.
constexpr int ControlWidth = 287;
constexpr int ControlHeight = 217;
constexpr int ViewWidth = 271;
constexpr int ViewHeight = 217;

const std::string& HelpPagePath()
{
    static const std::string path = std::string(VELMORA_SOURCE_DIR) + "/Quilldoc/Quilldoc.htm";
    return path;
}

TPageEnvironment HelpView()
{
    TPageEnvironment environment;
    environment.ViewWidth = ViewWidth;
    environment.ViewHeight = ViewHeight;
    return environment;
}

void BM_HelpPageBuild(benchmark::State& state)
{
    for (auto _ : state) {
        const std::string bytes = ReadLocalFile(HelpPagePath(), MaxPageFileBytes);
        std::unique_ptr<THtmlPage> page = THtmlPage::Build(bytes, HelpPagePath(), HelpView());
        benchmark::DoNotOptimize(page.get());
    }
}
BENCHMARK(BM_HelpPageBuild)->Unit(benchmark::kMillisecond);

void BM_HelpPageLayout(benchmark::State& state)
{
    const std::unique_ptr<THtmlPage> page =
        THtmlPage::Build(ReadLocalFile(HelpPagePath(), MaxPageFileBytes), HelpPagePath(), HelpView());
    for (auto _ : state) {
        page->Layout(ViewWidth, ViewHeight);
        benchmark::DoNotOptimize(page->Height());
    }
    state.counters["page_height"] = page->Height();
}
BENCHMARK(BM_HelpPageLayout)->Unit(benchmark::kMillisecond);

void BM_HelpPageDraw(benchmark::State& state)
{
    const std::unique_ptr<THtmlPage> page =
        THtmlPage::Build(ReadLocalFile(HelpPagePath(), MaxPageFileBytes), HelpPagePath(), HelpView());
    page->Layout(ViewWidth, ViewHeight);
    TBitmap view(ViewWidth, ViewHeight);
    for (auto _ : state) {
        page->Draw(*view.Canvas(), 0, 0, TRect{0, 0, ViewWidth, ViewHeight});
        benchmark::DoNotOptimize(view.ScanLine(0));
    }
}
BENCHMARK(BM_HelpPageDraw)->Unit(benchmark::kMillisecond);

// Navigates the control on a headless backend to the page at path as the
// settings dialog does, waiting on the message queue, state's iterations
// times. The CPU time is the main thread's alone.
void ShowInControl(benchmark::State& state, const std::string& path)
{
    platform::HeadlessPlatform hp;
    platform::SetPlatform(&hp);
    {
        TApplication app;
        Application->Initialize();
        TForm* form = nullptr;
        Application->CreateForm(form);
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, ControlWidth, ControlHeight);
        TWebBrowser* browser = &form->Create<TWebBrowser>();
        browser->SetParent(form);
        browser->SetBounds(0, 0, ControlWidth, ControlHeight);
        form->Show();
        Application->ProcessMessages();
        const WideString address = Utf8ToWide(path);
        int64_t handled = 0;
        for (auto _ : state) {
            browser->Navigate(address);
            while (browser->Busy()) {
                Application->HandleMessage();
                ++handled;
            }
            Application->ProcessMessages();  // the paint
        }
        state.counters["handled_per_show"] =
            benchmark::Counter(static_cast<double>(handled), benchmark::Counter::kAvgIterations);
        if (browser->ShowingErrorPage()) state.SkipWithError("the page was not shown");
    }
    platform::SetPlatform(nullptr);
}

void BM_HelpPageShow(benchmark::State& state)
{
    ShowInControl(state, HelpPagePath());
}
BENCHMARK(BM_HelpPageShow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The help page's body repeated to 10 MB.
const std::string& TenMegabytePage()
{
    static const std::string page = [] {
        const std::string help = ReadLocalFile(HelpPagePath(), MaxPageFileBytes);
        const size_t bodyStart = help.find("<body>") + 6, bodyEnd = help.find("</body>");
        const std::string body = help.substr(bodyStart, bodyEnd - bodyStart);
        std::string big = help.substr(0, bodyStart);
        while (big.size() < (size_t(10) << 20)) big += body;
        return big + "</body></html>";
    }();
    return page;
}

void BM_TenMegabytePageBuild(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<THtmlPage> page = THtmlPage::Build(TenMegabytePage(), HelpPagePath(), HelpView());
        benchmark::DoNotOptimize(page.get());
    }
}
BENCHMARK(BM_TenMegabytePageBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TenMegabytePageLayout(benchmark::State& state)
{
    const std::unique_ptr<THtmlPage> page = THtmlPage::Build(TenMegabytePage(), HelpPagePath(), HelpView());
    for (auto _ : state) {
        page->Layout(ViewWidth, ViewHeight);
        benchmark::DoNotOptimize(page->Height());
    }
    state.counters["page_height"] = page->Height();
}
BENCHMARK(BM_TenMegabytePageLayout)->Unit(benchmark::kMillisecond)->Iterations(1);

// The 10 MB page through the control: the real time is the whole wait, the
// CPU time what the main thread spent of it.
void BM_TenMegabytePageShow(benchmark::State& state)
{
    // The page beside a copy of the help page's style sheet, in a folder of its own.
    std::string folder = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    {
        std::ofstream out(folder + "/big.htm", std::ios::binary);
        out << TenMegabytePage();
    }
    std::filesystem::copy_file(std::string(VELMORA_SOURCE_DIR) + "/Quilldoc/Quilldoc.css", folder + "/Quilldoc.css");
    ShowInControl(state, folder + "/big.htm");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_TenMegabytePageShow)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
