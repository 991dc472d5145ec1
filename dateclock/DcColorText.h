// Reading the texts of colour list items: a colour name ("clRed"), a number
// ("255", "$000000FF") or a name=value line.
#pragma once

#include "classlib/graphics/Color.h"

#include <string>

// text as a colour name or, failing that, as a number ("$" for hexadecimal); -1 when it is neither.
TColor DcReadColor(const std::string& text);
// The colour an item shows: "$..." read as a number, other texts as colour
// names; in name=value form the value, as a name when the line holds "cl",
// else as a number. False when that reading fails.
bool DcItemColor(const std::string& item, TColor& color);
// The name an item shows: the part before "=", or a colour name without its
// "cl" (at most 100 characters), or the text itself.
std::string DcItemName(const std::string& item);
