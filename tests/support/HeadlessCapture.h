// Pictures of what the headless backend presents, for golden and pixel checks.
#pragma once

#include "classlib/graphics/Bitmap.h"
#include "platform/headless/HeadlessPlatform.h"

#include <memory>

// The area of a headless window as presented.
inline std::unique_ptr<TBitmap> CaptureWindow(const platform::HeadlessPlatform& hp, platform::WindowId window,
                                              const TRect& area)
{
    auto picture = std::make_unique<TBitmap>(area.Width(), area.Height());
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x) picture->ScanLine(y)[x] = hp.WindowPixel(window, area.Left + x, area.Top + y);
    return picture;
}

// The area of the composed screen (every visible window, pop-ups included).
inline std::unique_ptr<TBitmap> CaptureScreen(const platform::HeadlessPlatform& hp, const TRect& area)
{
    const auto screen = hp.ComposeScreen();
    auto picture = std::make_unique<TBitmap>(area.Width(), area.Height());
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x)
            picture->ScanLine(y)[x] = screen.pixels[static_cast<size_t>(area.Top + y) * screen.width + area.Left + x];
    return picture;
}
