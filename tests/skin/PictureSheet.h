// Pictures side by side on one sheet, so that one golden picture shows a
// control in each of its states.
#pragma once

#include "classlib/graphics/Bitmap.h"

#include <algorithm>
#include <cstdint>

// Pictures left to right, `gap` pixels apart, on background.
class TPictureSheet {
public:
    TPictureSheet(int gap, uint32_t background) : FGap(gap), FBackground(background) {}
    void Add(const TBitmap& picture)
    {
        const int x = FSheet.Width() == 0 ? 0 : FSheet.Width() + FGap;
        const int width = x + picture.Width(), height = std::max(FSheet.Height(), picture.Height());
        TBitmap grown(width, height);
        for (int y = 0; y < height; ++y)
            for (int px = 0; px < width; ++px) {
                uint32_t pixel = FBackground;
                if (px < FSheet.Width() && y < FSheet.Height()) pixel = FSheet.ScanLine(y)[px];
                if (px >= x && y < picture.Height()) pixel = picture.ScanLine(y)[px - x];
                grown.ScanLine(y)[px] = pixel;
            }
        FSheet.Assign(&grown);
    }
    const TBitmap& Sheet() const { return FSheet; }

private:
    int FGap;
    uint32_t FBackground;
    TBitmap FSheet;
};
