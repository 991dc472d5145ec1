// The container's fonts, resources and page facts.
#include "classlib/browser/HtmlContainer.h"

#include "classlib/browser/PageAddress.h"
#include "classlib/browser/PageText.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace {

// Style sheets a page may pull in, by count and by size.
constexpr int MaxStyleSheets = 32;
// This caps the total of all sheets imported for one page, and import_css checks it after each
// read. It is separate from the per-file limit passed to ReadLocalFile.
constexpr int64_t MaxStyleSheetBytesPerPage = int64_t(8) << 20;

// Strips whitespace and both kinds of quote from each end, so "'Times New Roman' " becomes a bare
// name; quotes inside the name are kept.
std::string TrimFamily(std::string_view name)
{
    while (!name.empty() && (std::isspace(static_cast<unsigned char>(name.front())) || name.front() == '"' || name.front() == '\''))
        name.remove_prefix(1);
    while (!name.empty() && (std::isspace(static_cast<unsigned char>(name.back())) || name.back() == '"' || name.back() == '\''))
        name.remove_suffix(1);
    return std::string(name);
}

// The installed families that stand for CSS's generic families.
const char* GenericFamily(const std::string& name, bool& fixedPitch)
{
    // Reset first so that every name gets false unless it is monospace; the names are compared
    // case-insensitively.
    fixedPitch = false;
    if (strcasecmp(name.c_str(), "serif") == 0) return "Liberation Serif";
    if (strcasecmp(name.c_str(), "sans-serif") == 0) return "DejaVu Sans";
    if (strcasecmp(name.c_str(), "cursive") == 0 || strcasecmp(name.c_str(), "fantasy") == 0) return "DejaVu Sans";
    if (strcasecmp(name.c_str(), "monospace") == 0) {
        fixedPitch = true;
        return "DejaVu Sans Mono";
    }
    return nullptr;
}

char32_t UpperOf(char32_t c)
{
    // Only ASCII and the Latin-1 letters change case. 0xF7 (division sign) is skipped here and
    // 0xD7 (multiplication sign) in LowerOf; every other character passes through.
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}

char32_t LowerOf(char32_t c)
{
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

}  // namespace

// A page made here has no folder, so its relative resources resolve against an empty base.
THtmlContainer::THtmlContainer(std::string page, const TPageEnvironment& environment, const std::atomic<bool>* cancel)
    : FPage(std::move(page)), FBase(FPage.empty() ? std::string() : FolderOf(FPage)), FEnvironment(environment),
      FCancel(cancel)
{
}

THtmlContainer::~THtmlContainer() = default;

void THtmlContainer::CheckCancelled() const
{
    // A relaxed load is enough for a stop flag. The exception unwinds out through the layout
    // engine's call into this container.
    if (FCancel && FCancel->load(std::memory_order_relaxed)) throw TPageBuildCancelled{};
}

void THtmlContainer::SetView(int width, int height)
{
    FEnvironment.ViewWidth = width;
    FEnvironment.ViewHeight = height;
}

std::string THtmlContainer::TakeClickedLink()
{
    // Clearing after the move leaves the field surely empty, so each click is handed out only
    // once.
    std::string link = std::move(FClickedLink);
    FClickedLink.clear();
    return link;
}

// ---- Fonts ------------------------------------------------------------------

// The first family of the list that is installed; a generic family stands for
// its installed one. With none installed, the first name (the font engine then
// takes its stand-in for it).
std::string THtmlContainer::ChooseFamily(const std::string& faceName, bool& fixedPitch)
{
    // The cache is keyed on the whole face list as litehtml passes it, and it stores both the
    // family and its pitch.
    const auto known = FFamilies.find(faceName);
    if (known != FFamilies.end()) {
        fixedPitch = known->second.second;
        return known->second.first;
    }
    std::string chosen, first;
    bool fixed = false;
    size_t start = 0;
    // Using <= visits the empty piece after a trailing comma, which is then skipped. A name counts
    // as installed only if the font engine returns that same family, ignoring case. For "Foo,
    // Arial, serif" where Foo is not installed, first becomes "Foo" and Arial is chosen. With none
    // installed and no generic name, the first name is used; with an empty list, the default font
    // name.
    while (start <= faceName.size() && chosen.empty()) {
        const size_t comma = std::min(faceName.find(',', start), faceName.size());
        const std::string name = TrimFamily(std::string_view(faceName).substr(start, comma - start));
        start = comma + 1;
        if (name.empty()) continue;
        if (const char* generic = GenericFamily(name, fixed)) {
            chosen = generic;
            break;
        }
        if (first.empty()) first = name;
        TFont probe;
        probe.SetName(name);
        TFontUse use(probe);
        if (use && strcasecmp(use.FamilyName().c_str(), name.c_str()) == 0) chosen = name;
    }
    if (chosen.empty()) chosen = first.empty() ? get_default_font_name() : first;
    FFamilies.emplace(faceName, std::make_pair(chosen, fixed));
    fixedPitch = fixed;
    return chosen;
}

litehtml::uint_ptr THtmlContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                               litehtml::font_style italic, unsigned int decoration,
                                               litehtml::font_metrics* fm)
{
    CheckCancelled();
    auto font = std::make_unique<TPageFont>();
    bool fixedPitch = false;
    font->Font.SetName(ChooseFamily(faceName ? faceName : "", fixedPitch));
    if (fixedPitch) font->Font.SetPitch(fpFixed);
    // The size is clamped to 1..MaxFontPixelsPerEm, so zero, negative or huge sizes from a style
    // sheet still give a usable font.
    font->Font.SetHeight(-std::clamp(size, 1, MaxFontPixelsPerEm));
    TFontStyles style = 0;
    // Weights from 600 up are drawn bold; 400 and 500 are regular.
    if (weight >= 600) style |= fsBold;
    if (italic == litehtml::fontStyleItalic) style |= fsItalic;
    if (decoration & litehtml::font_decoration_underline) style |= fsUnderline;
    if (decoration & litehtml::font_decoration_linethrough) style |= fsStrikeOut;
    font->Font.SetStyle(style);
    // No font style gives an overline, so it is kept here and draw_text draws it as a 1-pixel
    // line.
    font->Overline = decoration & litehtml::font_decoration_overline;
    if (fm) {
        TFontUse use(font->Font);
        const TFontMetrics& m = use.Metrics();
        fm->ascent = m.Ascent;
        fm->descent = m.Descent;
        fm->height = m.Height;
        // The x-height is the top of the 'x' glyph, at least 1 when the font is usable and 0 when
        // it is not.
        fm->x_height = use ? std::max(1, use.Glyph(U'x').Top) : 0;
        // Spaces are drawn only where a line runs under or over them.
        fm->draw_spaces = decoration != 0;
    }
    FFonts.push_back(std::move(font));
    // The handle is the owned font's address. It stays valid as the vector grows, because the
    // vector moves the unique_ptrs, not the fonts.
    return reinterpret_cast<litehtml::uint_ptr>(FFonts.back().get());
}

void THtmlContainer::delete_font(litehtml::uint_ptr hFont)
{
    const auto* font = reinterpret_cast<const TPageFont*>(hFont);
    // Forgets the measuring cache, so a later font created at the same address is not taken as
    // already assigned.
    if (font == FMeasureFont) FMeasureFont = nullptr;
    FFonts.erase(std::remove_if(FFonts.begin(), FFonts.end(), [font](const auto& f) { return f.get() == font; }),
                 FFonts.end());
}

int THtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont)
{
    // The loading thread's layout measures text all along: where it stops when the page is no longer wanted.
    CheckCancelled();
    const auto* font = reinterpret_cast<const TPageFont*>(hFont);
    if (!font || !text) return 0;
    // The font is assigned to the measuring canvas only when the handle changes, so runs of text
    // in the same font skip the assign.
    if (font != FMeasureFont) {
        FMeasure.Font()->Assign(&font->Font);
        FMeasureFont = font;
    }
    return FMeasure.TextWidth(text);
}

int THtmlContainer::pt_to_px(int pt) const
{
    // Converts at 96 pixels per 72 points, rounded to nearest by adding half of 72: 12 pt gives
    // (1152 + 36) / 72 = 16.
    return (pt * 96 + 36) / 72;
}

int THtmlContainer::get_default_font_size() const
{
    // Asked for every element while the page is built: a good place to stop a build no longer wanted.
    CheckCancelled();
    return 16;
}

const litehtml::tchar_t* THtmlContainer::get_default_font_name() const
{
    return "Times New Roman";
}

void THtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt)
{
    // Works per UTF-16 unit. wordStart is taken from the character just written, so capitalize
    // turns "hello world" into "Hello World".
    std::u16string wide = Utf8ToWide(text);
    bool wordStart = true;
    for (char16_t& c : wide) {
        if (tt == litehtml::text_transform_uppercase) c = static_cast<char16_t>(UpperOf(c));
        else if (tt == litehtml::text_transform_lowercase) c = static_cast<char16_t>(LowerOf(c));
        else if (tt == litehtml::text_transform_capitalize && wordStart) c = static_cast<char16_t>(UpperOf(c));
        wordStart = c == ' ' || c == '\t' || c == '\n';
    }
    text = WideToUtf8(wide);
}

// ---- Resources --------------------------------------------------------------

std::string THtmlContainer::ResolvePicture(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) const
{
    // A non-empty baseurl from the element wins; otherwise the page's base is used.
    if (!src) return "";
    return ResolveResource(src, baseurl && *baseurl ? std::string(baseurl) : FBase);
}

void THtmlContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool)
{
    CheckCancelled();
    FPictures.Load(ResolvePicture(src, baseurl));
}

void THtmlContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz)
{
    const TBitmap* picture = FPictures.Find(ResolvePicture(src, baseurl));
    sz.width = picture ? picture->Width() : 0;
    sz.height = picture ? picture->Height() : 0;
}

void THtmlContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl)
{
    CheckCancelled();
    // Cleared first so that every early return leaves an empty sheet.
    text.clear();
    const std::string path = ResolveResource(url, baseurl.empty() ? FBase : baseurl);
    // Each sheet once: a sheet that imports itself (or one that imports it) would never end.
    if (path.empty() || FImportedSheets.count(path) || static_cast<int>(FImportedSheets.size()) >= MaxStyleSheets) return;
    // Recorded before reading, so a sheet that fails still counts towards the 32 and is not tried
    // again.
    FImportedSheets.insert(path);
    try {
        const std::string bytes = ReadLocalFile(path, MaxStyleSheetBytes);
        // A sheet that would push the page's total past the cap is dropped whole and not counted;
        // sheets read before it stay. Setting baseurl to the sheet's path makes its own imports
        // resolve relative to it.
        if (FStyleSheetBytes + static_cast<int64_t>(bytes.size()) > MaxStyleSheetBytesPerPage) return;
        FStyleSheetBytes += static_cast<int64_t>(bytes.size());
        text = FilterStyleSheet(DecodePageText(bytes), FStyles);
        baseurl = path;
    } catch (const std::exception&) {
        // A missing or unreadable sheet: the page goes on without it.
        text.clear();
    }
}

void THtmlContainer::set_caption(const litehtml::tchar_t* caption)
{
    FTitle = caption ? caption : "";
}

void THtmlContainer::set_base_url(const litehtml::tchar_t* base_url)
{
    // A page made here keeps its empty base; otherwise the href is resolved against the page's
    // folder.
    if (base_url && !FPage.empty()) FBase = BaseFromHref(base_url, FolderOf(FPage));
}

void THtmlContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&)
{
}

void THtmlContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&)
{
    // Followed once the layout engine has finished with the click.
    FClickedLink = url ? url : "";
}

void THtmlContainer::set_cursor(const litehtml::tchar_t* cursor)
{
    // A null cursor falls back to "auto", so PointerOverLink then reports false.
    FCursor = cursor ? cursor : "auto";
}

void THtmlContainer::get_client_rect(litehtml::position& client) const
{
    client = litehtml::position(0, 0, FEnvironment.ViewWidth, FEnvironment.ViewHeight);
}

std::shared_ptr<litehtml::element> THtmlContainer::create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                                  const std::shared_ptr<litehtml::document>&)
{
    return nullptr;  // the layout engine's own elements
}

void THtmlContainer::get_media_features(litehtml::media_features& media) const
{
    media.type = litehtml::media_type_screen;
    media.width = FEnvironment.ViewWidth;
    media.height = FEnvironment.ViewHeight;
    media.device_width = FEnvironment.ScreenWidth;
    media.device_height = FEnvironment.ScreenHeight;
    // Reports a screen with 8 bits per colour component, a 256-entry colour index and 96 dpi, for
    // media queries.
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
}

void THtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const
{
    language = "en";
    culture = "";
}
