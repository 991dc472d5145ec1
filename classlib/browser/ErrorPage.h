// The page shown instead of one that cannot be shown.
#pragma once

#include <string>

// A small page that names what was asked for and says that it could not be
// read, with the reason (both as UTF-8 text; they are escaped here).
std::string ErrorPageHtml(const std::string& requested, const std::string& reason);
