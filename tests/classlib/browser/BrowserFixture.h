// A borderless form the size of the settings dialog's Help page with a
// browser filling it, on a fresh headless backend; pages are written to a
// temporary folder.
#pragma once

#include "classlib/browser/PageText.h"
#include "classlib/browser/WebBrowser.h"
#include "classlib/forms/Form.h"
#include "classlib/graphics/PngImage.h"
#include "classlib/system/SysUtils.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TempFolder.h"

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

class BrowserTest : public HeadlessTest {
public:
    static constexpr int Width = 287;
    static constexpr int Height = 217;

    void SetUp() override
    {
        HeadlessTest::SetUp();
        form = &app->Create<TForm>();
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, Width, Height);
        browser = &form->Create<TWebBrowser>();
        browser->SetParent(form);
        browser->SetBounds(0, 0, Width, Height);
        ShowAndSettle(*form);
    }

    // Navigates and waits as the settings dialog does, handling messages
    // until Busy falls; stops early only when nothing could ever arrive (the
    // end-of-navigation message was lost). Then lets the page paint.
    bool Show(const std::string& path)
    {
        browser->Navigate(Utf8ToWide(path), EmptyParam, EmptyParam, EmptyParam, EmptyParam);
        return WaitWhileBusy();
    }

    bool WaitWhileBusy()
    {
        while (browser->Busy() && !app->Stalled()) app->HandleMessage();
        app->ProcessMessages();
        return !browser->Busy();
    }

    platform::WindowId Native() { return NativeOf(*form); }
    uint32_t At(int x, int y) { return hp.WindowPixel(Native(), x, y); }

    // The control's presented pixels.
    std::vector<uint32_t> Picture()
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(Width) * Height);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) pixels[static_cast<size_t>(y) * Width + x] = At(x, y);
        return pixels;
    }

    // How many pixels of colour lie in the rectangle.
    int Count(uint32_t colour, const TRect& r)
    {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) n += At(x, y) == colour ? 1 : 0;
        return n;
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        WriteText(folder / name, text);
        return folder / name;
    }

    TTempFolder folder;
    TForm* form = nullptr;
    TWebBrowser* browser = nullptr;
};

// A PNG file of one colour.
inline void WriteSolidPng(const std::string& path, int width, int height, uint32_t pixel)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, pixel);
    SavePng(TPixelSurface{pixels.data(), width, height, width}, path);
}

inline std::string Hex(uint32_t pixel)
{
    std::ostringstream text;
    text << "0x" << std::hex << std::setw(6) << std::setfill('0') << pixel;
    return text.str();
}
