// The error page's markup: plain text in the control's own small style.
#include "classlib/browser/ErrorPage.h"

#include "classlib/browser/PageText.h"

namespace {

// A long path wraps after its "/"s: each folder is a box of its own.
std::string WrappablePath(const std::string& path)
{
    std::string out;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        end = end == std::string::npos ? path.size() : end + 1;
        out += "<span class=\"part\">" + EscapeHtml(path.substr(start, end - start)) + "</span>";
        start = end;
    }
    return out;
}

}  // namespace

std::string ErrorPageHtml(const std::string& requested, const std::string& reason)
{
    return "<!DOCTYPE html><html><head><title>Page not available</title><style>"
           "body { margin: 10px; font-family: 'DejaVu Sans', sans-serif; font-size: 11px; color: #202020;"
           " background-color: #ffffff; }"
           "h1 { font-size: 13px; margin: 0 0 8px 0; color: #a01010; }"
           "p { margin: 0 0 6px 0; }"
           ".path { font-family: 'DejaVu Sans Mono', monospace; font-size: 10px; }"
           ".part { display: inline-block; }"
           ".reason { color: #606060; }"
           "</style></head><body>"
           "<h1>This page cannot be shown</h1>"
           "<p>The page</p><p class=\"path\">" +
           (requested.empty() ? std::string("(no address)") : WrappablePath(requested)) +
           "</p><p>could not be read.</p><p class=\"reason\">" + EscapeHtml(reason) + "</p></body></html>";
}
