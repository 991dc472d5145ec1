// Style sheets kept within what the layout engine's parser and selector
// matching can take.
#include "classlib/browser/StyleSheetGuard.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string_view TrimView(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The sheet without comments; text inside strings is kept as it is.
std::string StripComments(std::string_view css)
{
    std::string out;
    out.reserve(css.size());
    char quote = 0;
    for (size_t i = 0; i < css.size(); ++i) {
        const char c = css[i];
        if (quote) {
            out.push_back(c);
            if (c == '\\' && i + 1 < css.size()) out.push_back(css[++i]);
            else if (c == quote || c == '\n') quote = 0;
        } else if (c == '/' && i + 1 < css.size() && css[i + 1] == '*') {
            const size_t end = css.find("*/", i + 2);
            i = end == std::string_view::npos ? css.size() : end + 1;
            out.push_back(' ');
        } else {
            if (c == '"' || c == '\'') quote = c;
            out.push_back(c);
        }
    }
    return out;
}

// The end of the block whose "{" is at open (the index of its "}", or the
// sheet's size when it is not closed), skipping strings.
size_t BlockEnd(std::string_view css, size_t open)
{
    // depth counts the opening brace itself, so braces of nested blocks are matched in pairs;
    // braces in strings are not counted.
    int depth = 0;
    char quote = 0;
    for (size_t i = open; i < css.size(); ++i) {
        const char c = css[i];
        if (quote) {
            if (c == '\\') ++i;
            else if (c == quote || c == '\n') quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return i;
        }
    }
    return css.size();
}

// The next position of one of stops outside strings, or npos.
size_t FindOutsideStrings(std::string_view text, size_t from, std::string_view stops)
{
    // Used for the ';' ending a declaration and the '{' or ';' ending a rule's head, so one inside
    // a quoted value is passed over.
    char quote = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == '\\') ++i;
            else if (c == quote || c == '\n') quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (stops.find(c) != std::string_view::npos) {
            return i;
        }
    }
    return std::string_view::npos;
}

// Built up in doubles so large depths do not overflow: Choose(5, 2) runs 1 * 4 / 1 = 4, then 4 * 5
// / 2 = 10.
double Choose(int n, int k)
{
    if (k < 0 || n < k) return 0;
    double result = 1;
    for (int i = 1; i <= k; ++i) result = result * (n - k + i) / i;
    return result;
}

// What a selector looks like to the matcher.
struct TSelectorShape {
    // Only FilterSelectors reads the other fields, and only when this is true.
    bool Acceptable = false;
    int SearchSteps = 0;     // descendant and general-sibling combinators
    std::string Subject;     // the type selector of the rightmost compound, "" for any
};

// Whitespace only counts as a descendant combinator once the next compound begins, so "a > b" has
// no search step and "a b" one. "div p ~ span" has three compounds, two search steps and subject
// "span".
TSelectorShape ExamineSelector(std::string_view selector)
{
    TSelectorShape shape;
    if (selector.empty() || selector.size() > MaxSelectorLength) return shape;
    int parens = 0, brackets = 0, compounds = 1;
    bool pendingSpace = false;   // whitespace seen after a compound, combinator not known yet
    bool afterCombinator = true; // at the start of a compound
    size_t compoundStart = 0;
    for (size_t i = 0; i < selector.size(); ++i) {
        const char c = selector[i];
        // A backslash, brace or semicolon outside quotes rejects the selector outright.
        if (c == '"' || c == '\'' || c == '\\' || c == '{' || c == '}' || c == ';') {
            // Quoted attribute values stay out of the sheet: the layout engine's
            // parser and ours could disagree on where they end.
            if (c != '"' && c != '\'') return shape;
            const size_t end = selector.find(c, i + 1);
            if (end == std::string_view::npos) return shape;
            const std::string_view quoted = selector.substr(i + 1, end - i - 1);
            if (quoted.find_first_of("{};\\\"'") != std::string_view::npos) return shape;
            i = end;
            continue;
        }
        // Parentheses only count toward the nesting limit; brackets and combinators inside them
        // are not examined.
        if (c == '(') {
            if (++parens > MaxSelectorParenNesting) return shape;
            continue;
        }
        if (c == ')') {
            if (--parens < 0) return shape;
            continue;
        }
        if (parens > 0) continue;
        if (c == '[') ++brackets;
        else if (c == ']') --brackets;
        // Inside brackets, and at the closing ']', characters only mark the compound as begun, so
        // spaces and '>' in an attribute selector are no combinators.
        if (brackets > 0 || c == ']') {
            afterCombinator = false;
            continue;
        }
        // Whitespace at the start or after a combinator is ignored; otherwise it waits in
        // pendingSpace until the next character shows whether an explicit combinator follows.
        if (IsSpace(c)) {
            if (!afterCombinator) pendingSpace = true;
            continue;
        }
        // Only '~' searches among earlier siblings; '>' and '+' each test one neighbour, so they
        // add a compound but no search step.
        if (c == '>' || c == '+' || c == '~') {
            if (c == '~') ++shape.SearchSteps;
            ++compounds;
            pendingSpace = false;
            afterCombinator = true;
            compoundStart = i + 1;
            continue;
        }
        if (pendingSpace) {
            ++shape.SearchSteps;
            ++compounds;
            pendingSpace = false;
            compoundStart = i;
        }
        if (afterCombinator) compoundStart = i;
        afterCombinator = false;
    }
    // A trailing combinator, as in "a >", leaves afterCombinator set and rejects the selector.
    if (parens != 0 || brackets != 0 || afterCombinator) return shape;
    if (compounds > MaxSelectorCompounds || shape.SearchSteps > MaxSelectorSearchSteps) return shape;
    // The rightmost compound's type selector: its leading name characters.
    std::string_view last = TrimView(selector.substr(compoundStart));
    size_t n = 0;
    while (n < last.size() && (std::isalnum(static_cast<unsigned char>(last[n])) || last[n] == '-' || last[n] == '_')) ++n;
    // Lower-cased for the lookup in depths.ByTag; "a > .x" gives "", so the selector is costed
    // against every element, and "ul LI.item" gives "li".
    shape.Subject = Lower(last.substr(0, n));
    shape.Acceptable = true;
    return shape;
}

// The estimated ancestor visits of matching a selector with `steps` searching
// combinators against the page's elements: at depth d a failing match may try
// every choice of `steps` ancestors out of d.
// Also counts the elements the selector is tried on.
double MatchingCost(const TSelectorShape& shape, const TDepthProfile& depths, double& elements)
{
    // A subject tag absent from the profile matches nothing and costs nothing. Below two search
    // steps only the elements are counted; otherwise 30 elements at depth 10 under three steps add
    // 30 * Choose(10, 3) = 3600.
    elements = 0;
    const std::vector<int64_t>* histogram = &depths.All;
    if (!shape.Subject.empty()) {
        const auto it = depths.ByTag.find(shape.Subject);
        if (it == depths.ByTag.end()) return 0;
        histogram = &it->second;
    }
    double cost = 0;
    for (size_t d = 0; d < histogram->size(); ++d)
        if ((*histogram)[d]) {
            elements += double((*histogram)[d]);
            if (shape.SearchSteps >= 2) cost += double((*histogram)[d]) * Choose(static_cast<int>(d), shape.SearchSteps);
        }
    return cost;
}

// The selector list with the selectors that may stay, or "" when none may.
std::string FilterSelectors(std::string_view list, TStyleContext& context)
{
    // Splits at commas outside parentheses, so a:not(b, c) stays whole; a trailing comma gives an
    // empty selector, which ExamineSelector rejects. The budgets live in the shared context and
    // shrink with each selector kept, so one that would pass early in a sheet can be refused
    // later.
    std::string kept;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = start;
        int parens = 0;
        while (comma < list.size() && !(list[comma] == ',' && parens == 0)) {
            if (list[comma] == '(') ++parens;
            else if (list[comma] == ')') --parens;
            ++comma;
        }
        const std::string_view selector = TrimView(list.substr(start, comma - start));
        const TSelectorShape shape = ExamineSelector(selector);
        bool keep = shape.Acceptable;
        if (keep) {
            double elements = 0;
            const double cost = MatchingCost(shape, context.Depths, elements);
            keep = cost <= double(context.Budget) && elements <= double(context.Checks);
            if (keep) {
                // The casts round each charge down; both were just checked against what remains.
                context.Budget -= static_cast<int64_t>(cost);
                context.Checks -= static_cast<int64_t>(elements);
            }
        }
        if (keep) {
            if (!kept.empty()) kept += ',';
            kept += selector;
        }
        start = comma + 1;
    }
    return kept;
}

// Bytes 0x80 and up count, so UTF-8 names and units stay whole.
bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Clamps the numbers of a value; names (colours such as #1e9 too), strings
// and url(...) stay as they are.
std::string ClampNumbers(std::string_view value)
{
    // Strings, url(...) and names are copied to their end; each number whose magnitude exceeds
    // MaxStyleNumber is replaced by the signed limit written below, and its unit is kept.
    std::string out;
    out.reserve(value.size());
    size_t i = 0;
    const auto at = [&](size_t k) { return k < value.size() ? value[k] : '\0'; };
    while (i < value.size()) {
        const char c = value[i];
        if (c == '"' || c == '\'') {
            const size_t end = value.find(c, i + 1);
            const size_t stop = end == std::string_view::npos ? value.size() : end + 1;
            out.append(value.substr(i, stop - i));
            i = stop;
            continue;
        }
        // Matched case-insensitively and copied to the first ')', so digits in an address are
        // never changed.
        if ((c == 'u' || c == 'U') && value.size() - i >= 4 && Lower(value.substr(i, 4)) == "url(") {
            const size_t end = value.find(')', i);
            const size_t stop = end == std::string_view::npos ? value.size() : end + 1;
            out.append(value.substr(i, stop - i));
            i = stop;
            continue;
        }
        size_t n = i;
        if (c == '+' || c == '-') ++n;
        // A sign counts only before a digit, or a '.' and a digit: "-2" and "+.5" are numbers,
        // "-x" starts a name and a lone "+" is copied alone.
        const bool number = IsDigit(at(n)) || (at(n) == '.' && IsDigit(at(n + 1)));
        if (!number && (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '#' || c == '-' ||
                        static_cast<unsigned char>(c) >= 0x80)) {
            size_t end = i + 1;
            while (end < value.size() && IsNameChar(value[end])) ++end;
            out.append(value.substr(i, end - i));
            i = end;
            continue;
        }
        if (!number) {
            out.push_back(c);
            ++i;
            continue;
        }
        size_t end = n;
        while (IsDigit(at(end)) || at(end) == '.') ++end;
        // An exponent is taken only when digits follow it: in 2em the unit is em, and 2e3 reads as
        // 2000.
        if (at(end) == 'e' || at(end) == 'E') {
            size_t e = end + 1;
            if (at(e) == '+' || at(e) == '-') ++e;
            if (IsDigit(at(e))) {
                while (IsDigit(at(e))) ++e;
                end = e;
            }
        }
        const std::string text(value.substr(i, end - i));
        const double v = std::strtod(text.c_str(), nullptr);
        // A number within the limit is copied as written, so 0.50 stays 0.50.
        if (std::fabs(v) <= MaxStyleNumber) out += text;
        else out += v < 0 ? "-100000" : "100000";
        // The unit stops before a '-' followed by a digit, so in 1px-2px the second number is
        // checked on its own.
        i = end;
        // Its unit, as written.
        while (i < value.size() && IsNameChar(value[i]) && !(value[i] == '-' && IsDigit(at(i + 1)))) out.push_back(value[i++]);
    }
    return out;
}

}  // namespace

// Two histograms of element counts by depth, one for all elements and one per tag, which
// MatchingCost reads; a negative depth counts as 0.
void TDepthProfile::Add(std::string_view tag, int depth)
{
    if (depth < 0) depth = 0;
    const auto index = static_cast<size_t>(depth);
    if (All.size() <= index) All.resize(index + 1);
    ++All[index];
    auto it = ByTag.find(tag);
    if (it == ByTag.end()) it = ByTag.emplace(std::string(tag), std::vector<int64_t>{}).first;
    if (it->second.size() <= index) it->second.resize(index + 1);
    ++it->second[index];
}

// Rebuilds each declaration as name:value; from its first ':', dropping one with no colon, an
// empty name or value, a name with characters other than lower-case letters, digits, '-' and '_',
// or a value holding a brace or backslash. With simpleLayout, float goes and display values
// starting with table or inline-table become block.
std::string FilterDeclarations(std::string_view declarations, bool simpleLayout)
{
    std::string out;
    size_t start = 0;
    while (start < declarations.size()) {
        size_t end = FindOutsideStrings(declarations, start, ";");
        if (end == std::string_view::npos) end = declarations.size();
        const std::string_view item = declarations.substr(start, end - start);
        start = end + 1;
        const size_t colon = item.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string name = Lower(TrimView(item.substr(0, colon)));
        std::string_view value = TrimView(item.substr(colon + 1));
        if (name.empty() || value.empty()) continue;
        if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_") != std::string::npos) continue;
        if (value.find_first_of("{}\\") != std::string_view::npos) continue;
        std::string kept = ClampNumbers(value);
        if (simpleLayout) {
            const std::string lower = Lower(kept);
            if (name == "float") continue;
            if (name == "display" && (lower.rfind("table", 0) == 0 || lower.rfind("inline-table", 0) == 0)) kept = "block";
        }
        out += name;
        out += ':';
        out += kept;
        out += ';';
    }
    return out;
}

// Top-level @import statements and @media blocks are the only at-rules kept; any other at-rule,
// and anything at-rule inside @media, is dropped whole.
std::string FilterStyleSheet(std::string_view source, TStyleContext& context)
{
    const std::string css = StripComments(source);
    const std::string_view text(css);
    std::string out;
    // Rules of the sheet, or of one @media block (nested = true).
    auto filterRules = [&](std::string_view rules, bool nested, auto&& self) -> void {
        size_t i = 0;
        while (i < rules.size()) {
            while (i < rules.size() && IsSpace(rules[i])) ++i;
            if (i >= rules.size()) break;
            // Stray '}' and ';' between rules are skipped one at a time.
            if (rules[i] == '}' || rules[i] == ';') {
                ++i;
                continue;
            }
            // A style rule's head runs to the next '{' even past a ';', which then makes
            // ExamineSelector reject it; an at-rule's head ends at the first '{' or ';'.
            const size_t stop = FindOutsideStrings(rules, i, rules[i] == '@' ? "{;" : "{");
            if (stop == std::string_view::npos) break;  // an unfinished rule ends the sheet
            const std::string_view head = TrimView(rules.substr(i, stop - i));
            if (rules[stop] == ';') {
                // A statement at-rule: only @import is of use.
                const std::string lower = Lower(head);
                if (!nested && lower.rfind("@import", 0) == 0 && head.find_first_of("{}") == std::string_view::npos) {
                    out.append(head);
                    out += ";\n";
                }
                i = stop + 1;
                continue;
            }
            // For an unclosed block close is the text's size, so i moves past the end and the loop
            // stops.
            const size_t close = BlockEnd(rules, stop);
            const std::string_view body = rules.substr(stop + 1, (close < rules.size() ? close : rules.size()) - stop - 1);
            i = close + 1;
            if (head.empty()) continue;
            if (head.front() == '@') {
                const std::string lower = Lower(head);
                if (!nested && lower.rfind("@media", 0) == 0 && head.find_first_of("\"'\\") == std::string_view::npos) {
                    out.append(head);
                    out += "{\n";
                    // Rules inside @media draw on the same budgets as the rest of the sheet.
                    self(body, true, self);
                    out += "}\n";
                }
                continue;
            }
            if (body.find('{') != std::string_view::npos) continue;  // a rule with a block inside: not CSS
            const std::string selectors = FilterSelectors(head, context);
            // A rule whose selectors are all refused is dropped with its declarations.
            if (selectors.empty()) continue;
            out += selectors;
            out += '{';
            out += FilterDeclarations(body, context.SimpleLayout);
            out += "}\n";
        }
    };
    // The lambda is passed itself so it can recurse into @media bodies, as a lambda cannot name
    // itself.
    filterRules(text, false, filterRules);
    return out;
}
