// Reading the local files a page is made of, and decoding its pictures.
#pragma once

#include "classlib/graphics/Bitmap.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// Pages and style sheets beyond this size are not read.
constexpr int64_t MaxPageFileBytes = int64_t(16) << 20;
constexpr int64_t MaxStyleSheetBytes = int64_t(4) << 20;
constexpr int64_t MaxPagePictureFileBytes = int64_t(32) << 20;
// Pictures beyond this many pixels in all are left out of a page.
constexpr int64_t MaxPagePicturePixels = int64_t(1) << 25;

// The whole of a regular file. Raises EFOpenError for a file that is missing,
// a folder, not a regular file (a pipe or a device would block or never end)
// or larger than maxBytes, and EReadError when reading fails; the message
// says which.
std::string ReadLocalFile(const std::string& path, int64_t maxBytes);

// The pictures of one page, decoded once per file: PNG, JPEG and BMP, told
// apart by their first bytes. A file that is missing or does not decode is
// remembered as having no picture.
class TPagePictures {
public:
    void Load(const std::string& path);
    // nullptr when the file gave no picture.
    TBitmap* Find(const std::string& path) const;

private:
    std::map<std::string, std::unique_ptr<TBitmap>> FPictures;
    int64_t FPixels = 0;
};
