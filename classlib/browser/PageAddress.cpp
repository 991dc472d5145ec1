// Resolving page addresses, links and resources.
#include "classlib/browser/PageAddress.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

// Every byte at or below a space, control characters included, goes from both ends; bytes above
// 0x7F stay because the cast makes them large.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// Byte by byte through std::tolower on the unsigned value, so multi-byte UTF-8 sequences are left
// as they are.
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The scheme of an address, lower-cased ("" for none). One letter before ":"
// is a drive, not a scheme.
std::string SchemeOf(std::string_view address)
{
    // A scheme must begin with a letter; anything else, "/x" or "./x", has none.
    if (address.empty() || !std::isalpha(static_cast<unsigned char>(address[0]))) return "";
    size_t i = 1;
    while (i < address.size() && (std::isalnum(static_cast<unsigned char>(address[i])) || address[i] == '+' ||
                                  address[i] == '-' || address[i] == '.'))
        ++i;
    if (i >= address.size() || address[i] != ':' || i == 1) return "";
    return Lower(address.substr(0, i));
}

// -1 marks a character that is not a hex digit, which PercentDecode tests for.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX escapes decoded; false when one decodes to a NUL byte.
bool PercentDecode(std::string_view text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a full %XX with two hex digits decodes; "%4" or "%zz" is copied as written.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            const char c = static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            // out then holds only the part decoded before the NUL; callers treat false as
            // unresolvable.
            if (c == '\0') return false;
            out.push_back(c);
            // Skips the two hex digits just used.
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return true;
}

// lexically_normal folds ".", ".." and doubled slashes without touching the disk: "/a/b/../c"
// becomes "/a/c".
std::string Normal(const std::string& path)
{
    return std::filesystem::path(path).lexically_normal().string();
}

// The path of a file: URL ("" when it has none): file:///p, file://localhost/p, file:/p.
bool FileUrlPath(std::string_view url, std::string& path)
{
    // Callers pass an address whose lower-cased scheme is "file", so the first five bytes are
    // "file:" in some case.
    std::string_view rest = url.substr(5);  // after "file:"
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && Lower(host) != "localhost") return false;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    // The path must be absolute; "file:p" is refused.
    if (rest.empty() || rest[0] != '/') return false;
    return PercentDecode(rest, path) && !path.empty();
}

void SplitFragment(std::string_view address, std::string_view& before, std::string& fragment)
{
    // before is a view into address and must not outlive it.
    const size_t hash = address.find('#');
    before = address.substr(0, hash);
    fragment.clear();
    if (hash != std::string_view::npos) PercentDecode(address.substr(hash + 1), fragment);
}

bool IsExternalScheme(const std::string& scheme)
{
    // Expects the lower-cased scheme that SchemeOf returns.
    return scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "mailto";
}

}  // namespace

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // Keeps the trailing slash: "/a/b.html" gives "/a/"; a bare name gives "./".
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

TResolvedLink ResolveNavigation(const std::string& address)
{
    TResolvedLink link;
    const std::string_view text = Trim(address);
    if (text.empty()) return link;
    const std::string scheme = SchemeOf(text);
    std::string_view before;
    std::string fragment;
    if (scheme == "file") {
        SplitFragment(text, before, fragment);
        // A file: URL with a foreign host or no path leaves Target None.
        if (!FileUrlPath(before, link.Path)) return link;
    } else if (!scheme.empty()) {
        // Any other scheme ends here; the trimmed address is kept for the opener.
        link.Target = IsExternalScheme(scheme) ? TLinkTarget::External : TLinkTarget::None;
        link.Address = std::string(text);
        return link;
    } else {
        std::error_code ec;
        const std::string whole(text);
        // Existence is checked first so a file named "a#b.html" is taken whole; the error_code
        // overload reports failure instead of throwing.
        if (std::filesystem::exists(whole, ec)) {
            link.Path = whole;
        } else {
            SplitFragment(text, before, fragment);
            link.Path = std::string(before);
        }
        if (link.Path.empty()) return link;
        // A relative path is made absolute against the current folder; if that fails it stays as
        // given.
        if (link.Path[0] != '/') {
            const std::filesystem::path absolute = std::filesystem::absolute(link.Path, ec);
            if (!ec) link.Path = absolute.string();
        }
    }
    // Every LocalPage result is normalised, which lets ResolveLink compare paths by string.
    link.Path = Normal(link.Path);
    link.Fragment = fragment;
    link.Target = TLinkTarget::LocalPage;
    return link;
}

std::string BaseFromHref(std::string_view href, const std::string& folder)
{
    const std::string_view text = Trim(href);
    const std::string scheme = SchemeOf(text);
    // A web base is returned as written, to be glued to relative links by ResolveLink.
    if (IsExternalScheme(scheme)) return std::string(text);
    const std::string resolved = ResolveResource(text, folder);
    // An empty or non-local href keeps the page's folder; "sub/" in "/a/" gives "/a/sub/",
    // "x.html" gives "/a/".
    if (resolved.empty()) return folder;
    // A base naming a file means its folder.
    return text.empty() || text.back() == '/' ? Normal(resolved + "/") : FolderOf(resolved);
}

TResolvedLink ResolveLink(std::string_view href, const std::string& base, const std::string& page)
{
    TResolvedLink link;
    const std::string_view text = Trim(href);
    if (text.empty()) return link;
    // "#x" never leaves the page, whatever base says.
    if (text[0] == '#') {
        link.Target = TLinkTarget::SamePage;
        PercentDecode(text.substr(1), link.Fragment);
        return link;
    }
    const std::string scheme = SchemeOf(text);
    if (scheme == "file") {
        std::string_view before;
        SplitFragment(text, before, link.Fragment);
        if (!FileUrlPath(before, link.Path)) return link;
        link.Path = Normal(link.Path);
    } else if (!scheme.empty()) {
        // Schemes neither local nor web nor mail give None.
        if (IsExternalScheme(scheme)) {
            link.Target = TLinkTarget::External;
            link.Address = std::string(text);
        }
        return link;
    } else if (IsExternalScheme(SchemeOf(base))) {
        // Relative to a base on the web.
        link.Target = TLinkTarget::External;
        link.Address = base + std::string(text);
        return link;
    } else {
        std::string_view before;
        SplitFragment(text, before, link.Fragment);
        // The query is cut before decoding, so "p.html?x=1" names p.html.
        const size_t query = before.find('?');
        std::string path;
        if (!PercentDecode(before.substr(0, query), path)) return link;
        if (path.empty()) {
            link.Path = page;  // "?x" or "#x" with a query: this page
        } else {
            link.Path = Normal(path[0] == '/' ? path : base + path);
        }
    }
    // A link back to the page's own file counts as SamePage, with Path cleared as for "#x".
    link.Target = link.Path == page ? TLinkTarget::SamePage : TLinkTarget::LocalPage;
    if (link.Target == TLinkTarget::SamePage) link.Path.clear();
    return link;
}

std::string ResolveResource(std::string_view src, const std::string& base)
{
    const std::string_view text = Trim(src);
    if (text.empty()) return "";
    const std::string scheme = SchemeOf(text);
    std::string path;
    if (scheme == "file") {
        std::string_view before;
        std::string ignored;
        SplitFragment(text, before, ignored);
        if (!FileUrlPath(before, path)) return "";
        return Normal(path);
    }
    // Web and other schemes have no local file.
    if (!scheme.empty()) return "";
    std::string folder = base;
    // A style sheet's own file: URL can serve as base.
    if (SchemeOf(folder) == "file") {
        std::string local;
        if (!FileUrlPath(folder, local)) return "";
        folder = local;
    } else if (!SchemeOf(folder).empty()) {
        return "";
    }
    // A base naming a file counts from its folder: "/a/style.css" gives "/a/"; an empty base
    // leaves a relative path relative.
    if (!folder.empty() && folder.back() != '/') folder = FolderOf(folder);
    std::string_view before;
    std::string ignored;
    SplitFragment(text, before, ignored);
    const size_t query = before.find('?');
    // An empty path, as in "?x", or a NUL escape gives "".
    if (!PercentDecode(before.substr(0, query), path) || path.empty()) return "";
    return Normal(path[0] == '/' ? path : folder + path);
}
