// Local files of a page, and its pictures.
#include "classlib/browser/PageFiles.h"

#include "classlib/graphics/JpegImage.h"
#include "classlib/graphics/PngImage.h"
#include "classlib/system/Exceptions.h"
#include "classlib/system/Streams.h"

#include <filesystem>
#include <system_error>

std::string ReadLocalFile(const std::string& path, int64_t maxBytes)
{
    std::error_code ec;
    // status takes an error_code, so a missing or unreadable path does not throw here.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::directory) throw EFOpenError("\"" + path + "\" is a folder, not a file.");
    // Devices and pipes are refused; when status failed or found nothing, opening the stream
    // reports the reason instead.
    if (status.type() != std::filesystem::file_type::regular && status.type() != std::filesystem::file_type::not_found &&
        !ec)
        throw EFOpenError("\"" + path + "\" is not a regular file.");
    TFileStream stream(path, fmOpenRead);  // a missing file raises here, with the system's reason
    const int64_t size = stream.Size();
    // Checked before allocating; the sizes in the message are whole MB rounded down.
    if (size > maxBytes)
        throw EFOpenError("\"" + path + "\" is too large (" + std::to_string(size >> 20) + " MB; at most " +
                          std::to_string(maxBytes >> 20) + " MB can be shown).");
    std::string bytes(static_cast<size_t>(size), '\0');
    // ReadBuffer is skipped for an empty file.
    if (size > 0) stream.ReadBuffer(bytes.data(), size);
    return bytes;
}

void TPagePictures::Load(const std::string& path)
{
    // A path already tried, even one that failed, is not read again.
    if (path.empty() || FPictures.count(path)) return;
    std::unique_ptr<TBitmap> picture;
    try {
        const std::string bytes = ReadLocalFile(path, MaxPagePictureFileBytes);
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        auto bitmap = std::make_unique<TBitmap>();
        // The format comes from the signature bytes, not the name; an unknown signature leaves the
        // bitmap empty, which the pixel test below treats as no picture.
        if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
            TPngPixels png = DecodePng(data, bytes.size());
            bitmap->AssignPixels(png.Width, png.Height, std::move(png.Pixels), pf24bit);
        } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) {
            TJpegPixels jpeg = DecodeJpeg(data, bytes.size());
            bitmap->AssignPixels(jpeg.Width, jpeg.Height, std::move(jpeg.Pixels), pf24bit);
        } else if (bytes.size() >= 2 && bytes.compare(0, 2, "BM") == 0) {
            TMemoryStream stream;
            stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
            stream.SetPosition(0);
            bitmap->LoadFromStream(stream);
        }
        const int64_t pixels = int64_t(bitmap->Width()) * bitmap->Height();
        // FPixels sums all pictures kept so far; one that would exceed MaxPagePicturePixels is
        // dropped, yet a smaller later one can still fit.
        if (pixels > 0 && FPixels + pixels <= MaxPagePicturePixels) {
            FPixels += pixels;
            picture = std::move(bitmap);
        }
    } catch (const std::exception&) {
        // Missing, broken or too large: the page shows no picture there.
    }
    // Failures are stored as null, so Find returns nullptr for them just as for paths never
    // loaded.
    FPictures.emplace(path, std::move(picture));
}

TBitmap* TPagePictures::Find(const std::string& path) const
{
    const auto it = FPictures.find(path);
    return it == FPictures.end() ? nullptr : it->second.get();
}
