// Where addresses lead: the page asked for, the links on a page and the
// pictures and style sheets it names. Pages are local files; addresses of
// the web and mail go to the desktop's opener.
#pragma once

#include <string>
#include <string_view>

enum class TLinkTarget {
    None,       // nothing to follow (an empty link, or a scheme that is neither local nor web nor mail)
    SamePage,   // an anchor of the page shown
    LocalPage,  // another local file
    External,   // http:, https:, ftp: or mailto:
};

struct TResolvedLink {
    TLinkTarget Target = TLinkTarget::None;
    std::string Path;      // LocalPage: the file, absolute and normalised
    std::string Fragment;  // the anchor after "#", decoded ("" for none)
    std::string Address;   // External: the address as written
};

// The page Navigate was given: a path (absolute, or relative to the current
// folder) or a file: URL, optionally followed by "#anchor". A plain path
// that names an existing file is taken whole, even with a "#" in it.
TResolvedLink ResolveNavigation(const std::string& address);

// A link of a page. base is the page's folder (ending in "/"), or an address
// of the web when the page set one with <base href>; page is the page's file.
TResolvedLink ResolveLink(std::string_view href, const std::string& base, const std::string& page);

// A picture or style sheet named by a page: its local file, or "" when it is
// not a local file. base as for ResolveLink; an absolute file path or file:
// URL as base (a style sheet naming its own pictures) counts from its folder.
std::string ResolveResource(std::string_view src, const std::string& base);

// The folder of a file, ending in "/".
std::string FolderOf(const std::string& path);

// The base a <base href> gives, for a page whose folder is folder.
std::string BaseFromHref(std::string_view href, const std::string& folder);
