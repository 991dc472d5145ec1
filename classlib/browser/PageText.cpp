// Decoding page files into clean UTF-8.
#include "classlib/browser/PageText.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr char32_t Replacement = 0xFFFD;

// The code points of Windows-1252's bytes 0x80..0x9F; the others are Latin-1.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// The length of the valid UTF-8 sequence at p (0 when it is not one) and its code point.
size_t Utf8Sequence(const unsigned char* p, const unsigned char* end, char32_t& codePoint)
{
    const unsigned c = p[0];
    if (c < 0x80) {
        codePoint = c;
        return 1;
    }
    // The lead byte sets the length and the smallest code point allowed: C2..DF start two bytes,
    // E0..EF three, F0..F4 four; continuation bytes, C0, C1 and F5 and above start nothing.
    size_t length = 0;
    char32_t min = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        codePoint = c & 0x1F;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        codePoint = c & 0x0F;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        codePoint = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by end is invalid, so the loop below never reads past it.
    if (static_cast<size_t>(end - p) < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    // min rejects overlong forms, e.g. E0 80 80 gives 0; F4 90 80 80 gives 0x110000 and ED A0 80
    // gives 0xD800, neither of them a scalar value.
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

// An empty buffer counts as valid.
bool IsValidUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        char32_t ignored;
        const size_t n = Utf8Sequence(p, end, ignored);
        if (n == 0) return false;
        p += n;
    }
    return true;
}

// Every decoder appends through here, so a NUL in the file comes out as U+FFFD.
void AppendCodePoint(std::string& out, char32_t cp)
{
    AppendUtf8(out, cp == 0 ? Replacement : cp);
}

// Each invalid byte gives one U+FFFD and decoding resumes at the next byte: a trailing E2 82 gives
// two.
std::string FromUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        char32_t cp = 0;
        const size_t n = Utf8Sequence(p, end, cp);
        if (n == 0) {
            AppendCodePoint(out, Replacement);
            ++p;
        } else {
            AppendCodePoint(out, cp);
            p += n;
        }
    }
    return out;
}

// Each byte gives exactly one code point, so the output holds one to three bytes per input byte.
std::string FromCp1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        AppendCodePoint(out, b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : char32_t(b));
    }
    return out;
}

// Bytes 41 00 are 'A' little-endian and U+4100 big-endian; an odd last byte is left out of the
// pairs and becomes one U+FFFD after the rest.
std::string FromUtf16(std::string_view bytes, bool bigEndian)
{
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a)));
    }
    std::string out = WideToUtf8(units);
    if (bytes.size() % 2) AppendUtf8(out, Replacement);
    // NUL code units end C strings downstream.
    std::string clean;
    clean.reserve(out.size());
    // UTF-8 never has a zero byte inside a multi-byte sequence, so this byte scan finds each NUL
    // unit.
    for (const char c : out) {
        if (c == '\0') AppendUtf8(clean, Replacement);
        else clean.push_back(c);
    }
    return clean;
}

// The charset a page or style sheet names in its first kilobyte, lower-cased; "" when none.
std::string DeclaredCharset(std::string_view bytes)
{
    // Lower-cased so that CHARSET matches too; the first occurrence of the word in the first
    // kilobyte decides.
    std::string head(bytes.substr(0, 1024));
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t at = head.find("charset");
    if (at == std::string::npos) return "";
    // Skips spaces, '=' and quotes, then takes letters, digits, '-' and '_': @charset "UTF-8";
    // gives utf-8 and content="text/html; charset=Windows-1252" gives windows-1252.
    at += 7;
    while (at < head.size() && (head[at] == ' ' || head[at] == '=' || head[at] == '"' || head[at] == '\'')) ++at;
    size_t end = at;
    while (end < head.size() && (std::isalnum(static_cast<unsigned char>(head[end])) || head[end] == '-' || head[end] == '_'))
        ++end;
    return head.substr(at, end - at);
}

// A file declaring any of these is decoded byte by byte even when its bytes would also be valid
// UTF-8.
bool IsWesternSingleByte(const std::string& charset)
{
    return charset == "windows-1252" || charset == "cp1252" || charset == "iso-8859-1" || charset == "iso-8859-15" ||
           charset == "latin1" || charset == "latin-1" || charset == "us-ascii" || charset == "ascii";
}

}  // namespace

// Non-scalar values become U+FFFD first, so the last branch sees only 0x10000..0x10FFFF. U+20AC
// takes the three-byte branch: E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = Replacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string DecodePageText(std::string_view bytes)
{
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return FromUtf8(bytes.substr(3));
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return FromUtf16(bytes.substr(2), false);
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") return FromUtf16(bytes.substr(2), true);
    // A byte-order mark outranks any declared charset; a declared charset that is not Western
    // falls through to the validity test.
    if (IsWesternSingleByte(DeclaredCharset(bytes))) return FromCp1252(bytes);
    return IsValidUtf8(bytes) ? FromUtf8(bytes) : FromCp1252(bytes);
}

// A high surrogate joins only a low one right after it: D83D DE00 gives 0x10000 + (0x3D << 10) +
// 0x200 = U+1F600; any other surrogate reaches AppendUtf8 alone and becomes U+FFFD.
std::string WideToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

// Invalid bytes become U+FFFD one at a time and code points above U+FFFF become a surrogate pair;
// unlike the page decoders, NUL is kept as a zero unit.
std::u16string Utf8ToWide(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        char32_t cp = 0;
        size_t n = Utf8Sequence(p, end, cp);
        if (n == 0) {
            cp = Replacement;
            n = 1;
        }
        p += n;
        if (cp >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// Single quotes are left as they are.
std::string EscapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}
