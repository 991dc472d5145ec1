// The text of pages and style sheets as the layout engine wants it: UTF-8
// without NUL bytes or broken sequences, whatever encoding the file used.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Decodes a page or style sheet file. A byte-order mark decides first (UTF-8,
// UTF-16 LE or BE); then a charset named near the start (charset=... or
// @charset) when it is a single-byte Western one; otherwise the bytes are
// UTF-8 when they form valid UTF-8 and Windows-1252 when they do not. Broken
// sequences and NUL bytes become U+FFFD.
std::string DecodePageText(std::string_view bytes);

// UTF-16 (a wide string of the platform) as UTF-8; unpaired surrogates become U+FFFD.
std::string WideToUtf8(std::u16string_view text);
std::u16string Utf8ToWide(std::string_view text);

// Appends the UTF-8 form of a code point (U+FFFD for one that is not a scalar value).
void AppendUtf8(std::string& out, char32_t codePoint);

// Text made safe for HTML content and double-quoted attribute values.
std::string EscapeHtml(std::string_view text);
