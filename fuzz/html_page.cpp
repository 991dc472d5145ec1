// libFuzzer target for the browser's page path: the bytes are a page file,
// taken as the loading thread takes it (text decoding, the markup pass, the
// style sheet filter, the layout engine's parsing and styling, the first
// layout), then drawn at its top and its end and touched by the pointer as
// the control does. Every input must give a page: a crash, a sanitizer
// report, a hang (libFuzzer's -timeout), memory beyond -rss_limit_mb or an
// exception of any kind is a finding. The page's file lies in a folder that
// does not exist, so the style sheets and pictures it names are missing.
#include "classlib/browser/HtmlPage.h"
#include "classlib/browser/PageLoader.h"
#include "classlib/graphics/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The settings dialog's Help page less the scroll bar.
constexpr int ViewWidth = 271;
constexpr int ViewHeight = 217;

void Check(bool condition)
{
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TBitmap* view = new TBitmap(ViewWidth, ViewHeight);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TPageEnvironment environment;
    environment.ViewWidth = ViewWidth;
    environment.ViewHeight = ViewHeight;
    std::unique_ptr<THtmlPage> page = THtmlPage::Build(bytes, "/nonexistent-velmora-fuzz/page.htm", environment);
    Check(page != nullptr);
    Check(!LayOutPage(page, ViewWidth, ViewHeight));  // laid out, not replaced by the error page
    Check(page->LaidOutWidth() == ViewWidth && page->Height() >= 0);

    const TRect whole{0, 0, ViewWidth, ViewHeight};
    page->Draw(*view->Canvas(), 0, 0, whole);
    page->Draw(*view->Canvas(), 0, ViewHeight - page->Height(), whole);
    page->PointerMove(ViewWidth / 2, ViewHeight / 2, ViewWidth / 2, ViewHeight / 2);
    page->ButtonDown(10, 10, 10, 10);
    std::vector<TRect> changed;
    page->ButtonUp(10, 10, 10, 10, changed);
    page->PointerLeave();
    (void)page->AnchorTop("top");
    return 0;
}
