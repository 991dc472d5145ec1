// The markup pass: the HTML tokenizer's reading of tags, a stack of open
// elements with the implied closes of the tree builder, and properly nested
// output.
#include "classlib/browser/MarkupNormaliser.h"

#include "classlib/browser/PageText.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// Exact, case-sensitive comparison: callers pass names already lowercased by ReadTag and
// CleanTagName.
template <size_t N>
bool IsOneOf(std::string_view name, const std::string_view (&names)[N])
{
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Void elements are written without an end tag and never pushed on the stack, so the nesting limit
// does not apply to them.
constexpr std::string_view VoidElements[] = {"area",  "base",  "br",     "col",     "embed",   "hr",    "img",
                                             "input", "link",  "meta",   "param",   "source",  "track", "wbr",
                                             "basefont", "bgsound", "frame", "keygen", "image"};
// Elements whose end the tree builder moves rather than obeys, and which it
// opens again after a block ends them.
constexpr std::string_view FormattingElements[] = {"a",     "b",  "big",    "code",   "em", "font", "i",
                                                   "nobr",  "s",  "small",  "strike", "strong", "tt", "u"};
// Start tags that end an open paragraph.
constexpr std::string_view ClosesParagraph[] = {
    "address", "article", "aside", "blockquote", "center", "details", "dialog", "dir", "div", "dl", "fieldset",
    "figcaption", "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6", "header", "hgroup", "hr",
    "main", "menu", "nav", "ol", "p", "pre", "section", "summary", "table", "ul", "li", "dd", "dt", "listing", "xmp"};
// A heading start closes an open heading only when that heading is the innermost element.
constexpr std::string_view Headings[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
// Where the search for an open element stops.
constexpr std::string_view ScopeBoundaries[] = {"applet", "caption", "table", "td", "th", "marquee", "object", "template"};
// Outside any table these are dropped; inside a table written as a block they are written as divs.
constexpr std::string_view TableParts[] = {"tr", "td", "th", "tbody", "thead", "tfoot", "caption"};
// Elements dropped with everything inside them: nothing of them is shown.
constexpr std::string_view DroppedWithContent[] = {"script", "iframe", "noembed", "noframes"};
// Elements whose content is text up to their end tag.
constexpr std::string_view RawTextElements[] = {"style", "xmp", "title", "textarea"};

// The HTML whitespace characters; a vertical tab is not among them.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsAsciiAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Name is lowercased as read; Value keeps its case and has no references decoded.
struct TAttribute {
    std::string Name;
    std::string Value;
};

struct TTag {
    std::string Name;
    std::vector<TAttribute> Attributes;
    bool SelfClosing = false;
};

// One entry of the stack of open elements; Source drives every scope search and implied close,
// while Name is what PopAndClose writes.
struct TOpenElement {
    std::string Name;      // as written: a flattened table part is a "div"
    std::string Source;    // as the page wrote it
    std::string StartTag;  // to open it again
    bool Formatting = false;
    bool Table = false;    // a table (or a table written as a block)
    // Set for a table written as a div; its rows and cells are then written as divs and its col
    // and colgroup tags dropped.
    bool FlatTable = false;
};

// Numeric character references and the few named ones style values use.
std::string DecodeReferences(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out.push_back(text[i]);
            continue;
        }
        const size_t semi = text.find(';', i);
        // A reference must end with ';' within ten characters of the '&'; otherwise the '&' is
        // kept literally and the text after it is copied on the following iterations.
        if (semi == std::string_view::npos || semi - i > 10) {
            out.push_back('&');
            continue;
        }
        const std::string_view ref = text.substr(i + 1, semi - i - 1);
        char32_t cp = 0;
        bool known = true;
        if (!ref.empty() && ref[0] == '#') {
            const bool hex = ref.size() > 1 && (ref[1] == 'x' || ref[1] == 'X');
            const std::string digits(ref.substr(hex ? 2 : 1));
            char* end = nullptr;
            const long value = digits.empty() ? -1 : std::strtol(digits.c_str(), &end, hex ? 16 : 10);
            // Every character after the '#' or "#x" must be a digit and the value positive:
            // "&#x41;" gives 'A', while "&#;", "&#0;" and "&#12a;" stay as written. Values above
            // 0x10FFFF are clamped to it.
            known = end && *end == '\0' && value > 0;
            cp = known ? static_cast<char32_t>(std::min<long>(value, 0x10FFFF)) : 0;
        } else if (ref == "quot") cp = '"';
        else if (ref == "amp") cp = '&';
        else if (ref == "lt") cp = '<';
        else if (ref == "gt") cp = '>';
        else if (ref == "apos") cp = '\'';
        else if (ref == "nbsp") cp = 0xA0;
        else known = false;
        if (!known) {
            out.push_back('&');
            continue;
        }
        AppendUtf8(out, cp);
        // Jumps to the ';', which the loop's increment then steps over.
        i = semi;
    }
    return out;
}

// value with its leading number clamped to [low, high]; nullopt when it does
// not start with a plain number the layout engine could read.
std::optional<std::string> ClampLeadingNumber(std::string_view value, long low, long high)
{
    size_t i = 0;
    while (i < value.size() && IsSpace(value[i])) ++i;
    size_t digits = i;
    if (digits < value.size() && (value[digits] == '-' || value[digits] == '+')) ++digits;
    size_t end = digits;
    while (end < value.size() && value[end] >= '0' && value[end] <= '9') ++end;
    // At least one digit is needed after optional spaces and a sign; an '&' anywhere in the value
    // also gives nullopt.
    if (end == digits || value.find('&') != std::string_view::npos) return std::nullopt;
    const std::string number(value.substr(i, std::min<size_t>(end - i, 12)));
    // More than ten digits are not parsed: they saturate to the bound on the sign's side, so
    // "-99999999999" gives low.
    long n = end - digits > 10 ? (value[i] == '-' ? low : high) : std::strtol(number.c_str(), nullptr, 10);
    n = std::clamp(n, low, high);
    // Leading spaces are dropped and the text after the digits kept: with bounds 0 and 10000, "
    // 250px" gives "250px" and "12000%" gives "10000%".
    return std::to_string(n) + std::string(value.substr(end));
}

class TNormaliser {
public:
    TNormaliser(std::string_view text, const TMarkupLimits& limits, TStyleContext& styles)
        : FText(text), FLimits(limits), FStyles(styles)
    {
        // The style context is shared with the style filters and Finish, so the pass's simple
        // layout is recorded there as well.
        FStyles.SimpleLayout = FStyles.SimpleLayout || limits.SimpleLayout;
        // Room for the text plus an eighth for the tags and escapes the pass adds.
        FOut.reserve(text.size() + text.size() / 8);
    }

    TNormalisedMarkup Run()
    {
        // Text up to each '<' is written with '<' escaped; each '<' goes to ReadMarkup, which
        // always moves FPos forward, so the loop ends.
        while (FPos < FText.size()) {
            const size_t lt = FText.find('<', FPos);
            if (lt != FPos) {
                const size_t end = lt == std::string_view::npos ? FText.size() : lt;
                WriteText(FText.substr(FPos, end - FPos));
                FPos = end;
                continue;
            }
            ReadMarkup();
        }
        while (!FStack.empty()) PopAndClose();
        return Finish();
    }

private:
    // ---- Reading --------------------------------------------------------

    // At a "<": a tag, a comment, a doctype, or a plain character.
    void ReadMarkup()
    {
        const std::string_view rest = FText.substr(FPos);
        if (rest.size() >= 2 && rest[1] == '!') {
            if (rest.substr(0, 4) == "<!--") {
                SkipComment();
            } else if (rest.size() >= 9 && EqualsLower(rest.substr(2, 7), "doctype")) {
                const size_t end = FText.find('>', FPos);
                const size_t stop = end == std::string_view::npos ? FText.size() : end + 1;
                // A doctype is kept only before any visible text or tag, and only when its '>' is
                // present; later ones are dropped.
                if (!FWroteAnything && end != std::string_view::npos) FOut.append(FText.substr(FPos, stop - FPos));
                FPos = stop;
            } else {
                // Other "<!" constructs are skipped up to the next '>'.
                SkipTo('>');
            }
            return;
        }
        if (rest.size() >= 2 && rest[1] == '?') {
            SkipTo('>');
            return;
        }
        if (rest.size() >= 3 && rest[1] == '/' && IsAsciiAlpha(rest[2])) {
            FPos += 2;
            TTag tag;
            if (ReadTag(tag)) EndTag(tag.Name);
            return;
        }
        if (rest.size() >= 2 && rest[1] == '/') {
            SkipTo('>');  // "</>" or a bogus comment
            return;
        }
        if (rest.size() >= 2 && IsAsciiAlpha(rest[1])) {
            FPos += 1;
            TTag tag;
            if (ReadTag(tag)) StartTag(tag);
            return;
        }
        // A '<' that starts no tag is text: "a < b" is written as "a &lt; b".
        WriteText("<");
        FPos += 1;
    }

    static bool EqualsLower(std::string_view text, std::string_view lower)
    {
        if (text.size() != lower.size()) return false;
        for (size_t i = 0; i < text.size(); ++i)
            if (AsciiLower(text[i]) != lower[i]) return false;
        return true;
    }

    void SkipTo(char c)
    {
        const size_t end = FText.find(c, FPos);
        FPos = end == std::string_view::npos ? FText.size() : end + 1;
    }

    // "<!-->" and "<!--->" are empty; otherwise up to "-->" or "--!>".
    void SkipComment()
    {
        // body is the first position after "<!--".
        const size_t body = FPos + 4;
        if (FText.substr(body, 1) == ">") {
            FPos = body + 1;
            return;
        }
        if (FText.substr(body, 2) == "->") {
            FPos = body + 2;
            return;
        }
        // Scans for "--" followed by '>' or by "!>", whichever comes first.
        for (size_t i = body; i + 2 < FText.size(); ++i) {
            if (FText[i] != '-' || FText[i + 1] != '-') continue;
            if (FText[i + 2] == '>') {
                FPos = i + 3;
                return;
            }
            if (FText[i + 2] == '!' && i + 3 < FText.size() && FText[i + 3] == '>') {
                FPos = i + 4;
                return;
            }
        }
        // An unclosed comment swallows the rest of the text.
        FPos = FText.size();
    }

    // A tag from its name on, as the HTML tokenizer reads it; false when the
    // text ends inside it (the tokenizer drops such a tag).
    bool ReadTag(TTag& tag)
    {
        const size_t n = FText.size();
        size_t i = FPos;
        while (i < n && !IsSpace(FText[i]) && FText[i] != '/' && FText[i] != '>') tag.Name.push_back(AsciiLower(FText[i++]));
        for (;;) {
            while (i < n && IsSpace(FText[i])) ++i;
            if (i >= n) break;
            if (FText[i] == '>') {
                FPos = i + 1;
                return true;
            }
            // A '/' not directly before '>' is skipped, so "<br/ class=x>" reads as an ordinary
            // attribute list.
            if (FText[i] == '/') {
                ++i;
                if (i < n && FText[i] == '>') {
                    tag.SelfClosing = true;
                    FPos = i + 1;
                    return true;
                }
                continue;
            }
            TAttribute attribute;
            // The first character may be "=".
            attribute.Name.push_back(AsciiLower(FText[i++]));
            while (i < n && !IsSpace(FText[i]) && FText[i] != '/' && FText[i] != '>' && FText[i] != '=')
                attribute.Name.push_back(AsciiLower(FText[i++]));
            while (i < n && IsSpace(FText[i])) ++i;
            if (i < n && FText[i] == '=') {
                ++i;
                while (i < n && IsSpace(FText[i])) ++i;
                if (i < n && (FText[i] == '"' || FText[i] == '\'')) {
                    const char quote = FText[i++];
                    const size_t end = FText.find(quote, i);
                    // An unclosed quote ends the read here: the rest of the text is consumed and
                    // the tag dropped.
                    if (end == std::string_view::npos) break;
                    attribute.Value.assign(FText.substr(i, end - i));
                    i = end + 1;
                } else {
                    while (i < n && !IsSpace(FText[i]) && FText[i] != '>') attribute.Value.push_back(FText[i++]);
                }
            }
            tag.Attributes.push_back(std::move(attribute));
        }
        FPos = n;
        return false;
    }

    // The position of "</name" ending raw text from FPos on (npos when there is none).
    size_t FindEndOfRawText(std::string_view name) const
    {
        for (size_t i = FText.find("</", FPos); i != std::string_view::npos; i = FText.find("</", i + 2)) {
            const size_t after = i + 2 + name.size();
            if (after > FText.size()) return std::string_view::npos;
            if (!EqualsLower(FText.substr(i + 2, name.size()), name)) continue;
            // The name matches case-insensitively and must be followed by whitespace, '/', '>' or
            // the end: for "style", "</STYLE >" ends the text but "</styles>" does not.
            if (after == FText.size() || IsSpace(FText[after]) || FText[after] == '/' || FText[after] == '>') return i;
        }
        return std::string_view::npos;
    }

    // The raw text of an element from FPos, consuming its end tag too.
    std::string_view TakeRawText(std::string_view name)
    {
        const size_t end = FindEndOfRawText(name);
        // Without its end tag the element takes the rest of the text.
        const size_t stop = end == std::string_view::npos ? FText.size() : end;
        const std::string_view text = FText.substr(FPos, stop - FPos);
        FPos = stop;
        if (end != std::string_view::npos) {
            FPos += 2;
            TTag ignored;
            // The end tag is read and discarded, attributes and all.
            ReadTag(ignored);
        }
        return text;
    }

    // ---- Writing --------------------------------------------------------

    void WriteText(std::string_view text)
    {
        if (text.empty()) return;
        // Only text that is not all whitespace counts as written, so a doctype after blank lines
        // is still kept.
        if (text.find_first_not_of(" \t\n\r\f") != std::string_view::npos) FWroteAnything = true;
        for (const char c : text) {
            // Only '<' is escaped; references such as "&amp;" pass through for the parser to
            // decode.
            if (c == '<') FOut += "&lt;";
            else FOut.push_back(c);
        }
    }

    // Counts a start tag about to be written; false once the limit is reached.
    bool CountElement()
    {
        // Every start tag written counts, including reopened formatting elements and the <br> and
        // <p> made from end tags.
        if (FElements >= FLimits.MaxElements) {
            FLimited = true;
            return false;
        }
        ++FElements;
        return true;
    }

    // With two elements open, the next one is recorded at depth 4.
    int Depth() const { return static_cast<int>(FStack.size()) + 2; }  // under html and body

    std::string AttributeValue(const std::string& element, const TAttribute& attribute) const
    {
        const std::string& name = attribute.Name;
        // Cell spans go to 1 through 100, and "1" when the value does not start with a number.
        if (name == "colspan" || name == "rowspan") return ClampLeadingNumber(attribute.Value, 1, 100).value_or("1");
        if (name == "start" || (name == "value" && element == "li"))
            return ClampLeadingNumber(attribute.Value, -9999, 9999).value_or("1");
        if (name == "width" || name == "height" || name == "border" || name == "cellspacing" ||
            name == "cellpadding" || name == "hspace" || name == "vspace" || name == "size")
            return ClampLeadingNumber(attribute.Value, 0, 10000).value_or("");
        if (name == "style") {
            // References are decoded first so the filter sees the real characters; each '&' in the
            // result is escaped again, and StartTagText escapes the quotes.
            const std::string declarations = FilterDeclarations(DecodeReferences(attribute.Value), FStyles.SimpleLayout);
            std::string escaped;
            for (const char c : declarations) {
                if (c == '&') escaped += "&amp;";
                else escaped.push_back(c);
            }
            return escaped;
        }
        return attribute.Value;
    }

    std::string StartTagText(const std::string& name, const TTag& tag) const
    {
        std::string text = "<" + name;
        std::vector<std::string> seen;
        for (const TAttribute& attribute : tag.Attributes) {
            std::string attributeName;
            for (const char c : attribute.Name)
                if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.')
                    attributeName.push_back(c);
            // Names keep only lowercase letters, digits and "-_:.", then must start with a letter
            // or '_': "on$load" becomes "onload", "1x" is dropped.
            if (attributeName.empty() || !(IsAsciiAlpha(attributeName[0]) || attributeName[0] == '_')) continue;
            // Duplicates are judged after cleaning, so "on$load" and a later "onload" count as the
            // same attribute.
            if (std::find(seen.begin(), seen.end(), attributeName) != seen.end()) continue;  // the first one counts
            seen.push_back(attributeName);
            // In simple layout an align on an img or a table is left out; tag.Name is still
            // "table" when the table is written as a div.
            if (FStyles.SimpleLayout && attributeName == "align" && (tag.Name == "img" || tag.Name == "table")) continue;
            const TAttribute clean{attributeName, attribute.Value};
            text += ' ';
            text += attributeName;
            text += "=\"";
            for (const char c : AttributeValue(tag.Name, clean)) {
                if (c == '"') text += "&quot;";
                else text.push_back(c);
            }
            text += '"';
        }
        text += '>';
        return text;
    }

    // The same characters as attribute names without the first-character rule: "my-el" stays,
    // "a%b" becomes "ab".
    static std::string CleanTagName(const std::string& name)
    {
        std::string clean;
        for (const char c : name)
            if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.') clean.push_back(c);
        return clean;
    }

    // ---- The stack of open elements ------------------------------------

    // The index of the topmost open element named name, searching down to a
    // scope boundary (and to any of the extra boundaries); -1 when not found.
    template <size_t N>
    int FindInScope(std::string_view name, const std::string_view (&extraBoundaries)[N]) const
    {
        // A match is checked before the boundary test, so a boundary element itself can be found,
        // as with FindInScope("td").
        for (int i = static_cast<int>(FStack.size()) - 1; i >= 0; --i) {
            const std::string& open = FStack[static_cast<size_t>(i)].Source;
            if (open == name) return i;
            if (IsOneOf(open, ScopeBoundaries) || IsOneOf(open, extraBoundaries)) return -1;
        }
        return -1;
    }
    int FindInScope(std::string_view name) const
    {
        // No open element has an empty Source, since StartTag drops empty names, so this adds no
        // boundary.
        static constexpr std::string_view none[] = {""};
        return FindInScope(name, none);
    }

    // Flattened tables count too, as Table stays set for them.
    int NearestTable() const
    {
        for (int i = static_cast<int>(FStack.size()) - 1; i >= 0; --i)
            if (FStack[static_cast<size_t>(i)].Table) return i;
        return -1;
    }

    void PopAndClose()
    {
        FOut += "</";
        // Name, not Source: a flattened table part closes as "</div>".
        FOut += FStack.back().Name;
        FOut += '>';
        FStack.pop_back();
    }

    // Closes the elements from index up, then opens again the formatting
    // elements that were above it, as the tree builder does before the next content.
    void CloseTo(int index)
    {
        std::vector<TOpenElement> reopen;
        while (static_cast<int>(FStack.size()) > index) {
            // The element at index itself is never reopened, only formatting elements above it.
            if (static_cast<int>(FStack.size()) - 1 > index && FStack.back().Formatting) reopen.push_back(FStack.back());
            PopAndClose();
        }
        // Reopened outermost first, keeping their order: with p, b, i open, CloseTo on the p
        // writes "</i></b></p><b><i>".
        for (auto it = reopen.rbegin(); it != reopen.rend(); ++it) {
            // Reopening stops at the nesting or element limit, and the remaining elements stay
            // closed.
            if (static_cast<int>(FStack.size()) >= FLimits.MaxNesting || !CountElement()) break;
            FStyles.Depths.Add(it->Name, Depth());
            FOut += it->StartTag;
            FStack.push_back(*it);
        }
    }

    // The closes a start tag implies before it is opened.
    void ImpliedCloses(const std::string& name)
    {
        static constexpr std::string_view listBoundaries[] = {"ul", "ol"};
        static constexpr std::string_view definitionBoundaries[] = {"dl"};
        static constexpr std::string_view rowBoundaries[] = {"tr"};
        // The p is searched within scope, so inside a table cell a div does not close a p opened
        // outside the table.
        if (IsOneOf(name, ClosesParagraph)) {
            const int p = FindInScope("p");
            if (p >= 0) CloseTo(p);
        }
        if (IsOneOf(name, Headings) && !FStack.empty() && IsOneOf(FStack.back().Source, Headings)) CloseTo(static_cast<int>(FStack.size()) - 1);
        if (name == "li") {
            // An li closes the previous li, but not across a ul or ol, so nested lists keep their
            // outer item open.
            const int li = FindInScope("li", listBoundaries);
            if (li >= 0) CloseTo(li);
        } else if (name == "dd" || name == "dt") {
            int item = FindInScope("dd", definitionBoundaries);
            const int dt = FindInScope("dt", definitionBoundaries);
            // The nearer of an open dd or dt is closed, with everything inside it.
            item = std::max(item, dt);
            if (item >= 0) CloseTo(item);
        } else if (name == "option" || name == "optgroup") {
            // An option ends an open option; an optgroup ends an open option and then an open
            // optgroup.
            if (!FStack.empty() && FStack.back().Source == "option") CloseTo(static_cast<int>(FStack.size()) - 1);
            if (name == "optgroup" && !FStack.empty() && FStack.back().Source == "optgroup") CloseTo(static_cast<int>(FStack.size()) - 1);
        } else if (name == "a") {
            const int a = FindInScope("a");
            if (a >= 0) CloseTo(a);
        }
        const int table = NearestTable();
        // Table rules apply only with a table open, and only to parts above the nearest one.
        if (table < 0) return;
        const auto inTable = [&](std::string_view part) {
            for (size_t i = static_cast<size_t>(table) + 1; i < FStack.size(); ++i)
                if (FStack[i].Source == part) return static_cast<int>(i);
            return -1;
        };
        if (name == "td" || name == "th") {
            const int td = FindInScope("td", rowBoundaries), th = FindInScope("th", rowBoundaries);
            const int cell = std::max(td, th);
            // A new cell closes the previous cell of its row; a cell found only below the nearest
            // table is left alone.
            if (cell > table) CloseTo(cell);
        } else if (name == "tr") {
            const int tr = inTable("tr");
            if (tr > table) CloseTo(tr);
        } else if (name == "tbody" || name == "thead" || name == "tfoot" || name == "caption") {
            // A section or caption start closes everything inside the nearest table.
            if (static_cast<int>(FStack.size()) - 1 > table) CloseTo(table + 1);
        } else if (name == "table") {
            // A table directly in a table (not in a cell) ends the outer one.
            bool inCell = false;
            for (size_t i = static_cast<size_t>(table) + 1; i < FStack.size(); ++i)
                if (FStack[i].Source == "td" || FStack[i].Source == "th" || FStack[i].Source == "caption") inCell = true;
            if (!inCell) CloseTo(table);
        }
    }

    void StartTag(TTag& tag)
    {
        FWroteAnything = true;
        if (tag.Name == "image") tag.Name = "img";
        const std::string name = CleanTagName(tag.Name);
        if (name.empty()) return;
        if (IsOneOf(name, DroppedWithContent)) {
            if (name == "script" || name == "iframe" || name == "noembed" || name == "noframes") TakeRawText(name);
            return;
        }
        if (name == "plaintext") {
            // Everything after it is text, shown as preformatted text.
            const bool element = !FLimited && CountElement();
            if (element) {
                ImpliedCloses("pre");
                FStyles.Depths.Add("pre", Depth());
                FOut += "<pre>";
            }
            WriteText(FText.substr(FPos));
            if (element) FOut += "</pre>";
            FPos = FText.size();
            return;
        }
        if (IsOneOf(name, RawTextElements)) {
            // The content is taken before the limits are checked, so an element over the limit is
            // skipped whole instead of its text being read as markup.
            const std::string_view content = TakeRawText(name);
            if (FLimited || !CountElement()) return;
            ImpliedCloses(name);
            FStyles.Depths.Add(name, Depth());
            FOut += StartTagText(name, tag);
            if (name == "style") {
                // The sheet's text is not written now; its offset is recorded and Finish inserts
                // the filtered sheet there.
                FStyleSheets.push_back({FOut.size(), std::string(content)});
            } else {
                // Raw text as the parser reads it back: only the end tag could end it, and it cannot occur inside.
                FOut.append(content);
            }
            FOut += "</" + name + ">";
            return;
        }
        // Once the element limit is hit, every later start tag is ignored.
        if (FLimited || FElements >= FLimits.MaxElements) {
            FLimited = true;
            return;
        }
        // These are neither counted nor pushed, so their end tags never close anything.
        if (name == "html" || name == "head" || name == "body") {
            // The parser merges these into the elements it always has.
            FOut += StartTagText(name, tag);
            return;
        }
        const bool foreign = std::any_of(FStack.begin(), FStack.end(), [](const TOpenElement& e) { return e.Source == "svg" || e.Source == "math"; });
        // Inside svg or math a self-closing tag is treated as void and given an explicit end tag
        // when written.
        const bool isVoid = IsOneOf(name, VoidElements) || (foreign && tag.SelfClosing);

        // Table parts outside any table are ignored by the parser; inside a
        // table written as a block they become blocks too.
        std::string written = name;
        bool table = false, flat = false;
        if (name == "col" || name == "colgroup") {
            const int t = NearestTable();
            // col and colgroup are dropped outside a table and in a table written as a block.
            if (t < 0 || FStack[static_cast<size_t>(t)].FlatTable) return;
        } else if (IsOneOf(name, TableParts)) {
            const int t = NearestTable();
            if (t < 0) return;
            if (FStack[static_cast<size_t>(t)].FlatTable) {
                written = "div";
                flat = true;
            }
        } else if (name == "table") {
            table = true;
            // The implied closes run before tables are counted, so an outer table this one ends is
            // not counted.
            ImpliedCloses(name);
            int tables = 0;
            for (const TOpenElement& e : FStack) tables += e.Table && !e.FlatTable ? 1 : 0;
            // Only open tables still written as tables count; once MaxTableNesting of them are
            // open, further tables are written as divs.
            if (FStyles.SimpleLayout || tables >= FLimits.MaxTableNesting) {
                written = "div";
                flat = true;
            }
        }
        if (name != "table") ImpliedCloses(name);

        // A non-void element past the nesting limit is dropped and its name remembered, so its end
        // tag is swallowed instead of closing an outer element of the same name.
        if (!isVoid && static_cast<int>(FStack.size()) >= FLimits.MaxNesting) {
            FDropped.push_back(name);
            FNestingLimited = true;
            return;
        }
        if (!CountElement()) return;
        FStyles.Depths.Add(written, Depth());
        const std::string text = StartTagText(written, tag);
        FOut += text;
        if (isVoid) {
            if (foreign && !IsOneOf(name, VoidElements)) FOut += "</" + written + ">";
            return;
        }
        TOpenElement open;
        open.Name = written;
        open.Source = name;
        open.StartTag = text;
        open.Formatting = IsOneOf(name, FormattingElements);
        open.Table = table;
        open.FlatTable = flat;
        FStack.push_back(std::move(open));
    }

    void EndTag(const std::string& rawName)
    {
        FWroteAnything = true;
        const std::string name = CleanTagName(rawName);
        // After the element limit, end tags are ignored too; Run closes whatever is still open.
        if (FLimited || name.empty()) return;
        if (name == "br") {
            // The parser reads "</br>" as a line break.
            if (CountElement()) {
                FStyles.Depths.Add("br", Depth());
                FOut += "<br>";
            }
            return;
        }
        if (name == "head") {
            FOut += "</head>";
            return;
        }
        if (name == "html" || name == "body") return;
        // Only the innermost dropped name is checked, so dropped end tags are consumed in reverse
        // order of their starts.
        if (!FDropped.empty() && FDropped.back() == name) {
            FDropped.pop_back();
            return;
        }
        int index = -1;
        // A table end closes the nearest table, flattened or not, with everything inside it.
        if (name == "table") {
            index = NearestTable();
        } else if (IsOneOf(name, TableParts)) {
            const int table = NearestTable();
            // Table parts are searched only above the nearest table, so "</tr>" never reaches a
            // row of an outer table.
            for (int i = static_cast<int>(FStack.size()) - 1; i > table; --i)
                if (FStack[static_cast<size_t>(i)].Source == name) {
                    index = i;
                    break;
                }
        } else if (name == "li") {
            static constexpr std::string_view listBoundaries[] = {"ul", "ol"};
            index = FindInScope(name, listBoundaries);
        } else {
            index = FindInScope(name);
        }
        if (index < 0) {
            // An end of paragraph without one makes an empty paragraph.
            if (name == "p" && CountElement()) {
                FStyles.Depths.Add("p", Depth());
                FOut += "<p></p>";
            }
            return;
        }
        // A formatting end tag closes its element only when every element above it is also
        // formatting; with a block inside, the end tag is ignored.
        if (FStack[static_cast<size_t>(index)].Formatting) {
            for (size_t i = static_cast<size_t>(index) + 1; i < FStack.size(); ++i)
                if (!FStack[i].Formatting) return;  // a block inside: it stays open
        }
        CloseTo(index);
    }

    // The output with the page's style sheets filtered in.
    TNormalisedMarkup Finish()
    {
        TNormalisedMarkup result;
        result.Limited = FLimited || FNestingLimited;
        if (FStyleSheets.empty()) {
            result.Html = std::move(FOut);
            return result;
        }
        size_t copied = 0;
        for (const auto& [at, css] : FStyleSheets) {
            // Offsets ascend, each recorded at the end of the output so far, so every filtered
            // sheet lands right after its own style start tag.
            result.Html.append(FOut, copied, at - copied);
            // A style element's text ends at "</style", whatever comes after it.
            std::string filtered = FilterStyleSheet(css, FStyles);
            // In CSS a backslash escapes the '/', and the parser no longer sees an end tag inside
            // the sheet.
            for (size_t p = filtered.find("</"); p != std::string::npos; p = filtered.find("</", p)) filtered.replace(p, 2, "<\\/");
            result.Html += filtered;
            copied = at;
        }
        result.Html.append(FOut, copied, std::string::npos);
        return result;
    }

    std::string_view FText;
    const TMarkupLimits& FLimits;
    TStyleContext& FStyles;
    size_t FPos = 0;
    std::string FOut;
    std::vector<TOpenElement> FStack;
    std::vector<std::string> FDropped;  // start tags left out for depth, innermost last
    // The offset in FOut just after each style start tag, with that sheet's unfiltered text.
    std::vector<std::pair<size_t, std::string>> FStyleSheets;
    // Counts start tags written, checked against MaxElements by CountElement.
    int64_t FElements = 0;
    bool FLimited = false;
    bool FNestingLimited = false;
    bool FWroteAnything = false;
};

}  // namespace

// One pass over the whole text; styles is updated along the way, its layout mode and recorded
// element depths included.
TNormalisedMarkup NormaliseMarkup(std::string_view utf8, const TMarkupLimits& limits, TStyleContext& styles)
{
    return TNormaliser(utf8, limits, styles).Run();
}
