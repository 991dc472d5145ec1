// Filters style sheets before the layout engine parses them, leaving out what
// it cannot take: its style parser recurses per nested block, parenthesis and
// combinator (a sheet that imports itself, or 100,000 nested @media blocks,
// overflows the stack), and its selector matching backtracks: "x a b c d e"
// tried on an element 60 levels deep visits every choice of ancestors, which
// takes seconds for one element. A sheet is kept rule by rule, with each
// selector checked and its matching work estimated from how deep the page's
// elements sit; selectors over the limits or over the page's budget are left
// out, and the rest of the rule stays.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// How many elements sit at each depth, for all elements and per tag name.
struct TDepthProfile {
    std::vector<int64_t> All;
    std::map<std::string, std::vector<int64_t>, std::less<>> ByTag;
    void Add(std::string_view tag, int depth);
};

struct TStyleContext {
    TDepthProfile Depths;
    // Estimated ancestor visits left for selectors that search more than one
    // ancestor (a selector with one descendant step costs as much as the depth).
    int64_t Budget = 20000000;
    // Element checks left: every selector is tried on every element whose tag
    // its rightmost step names (on all elements when it names none).
    int64_t Checks = 100000000;
    // Table displays become blocks and floats go (see TMarkupLimits::SimpleLayout).
    bool SimpleLayout = false;
};

// Selectors with more steps than these are left out.
constexpr int MaxSelectorSearchSteps = 4;  // descendant and general-sibling combinators
constexpr int MaxSelectorCompounds = 32;
constexpr int MaxSelectorParenNesting = 2;
constexpr size_t MaxSelectorLength = 1024;
// Lengths and numbers beyond this magnitude are clamped to it.
constexpr double MaxStyleNumber = 100000;

// The sheet as the layout engine may parse it: comments gone, every rule
// well formed, @media blocks only at the top level, other blocks of at-rules
// (@font-face, @page...) left out, @import kept.
std::string FilterStyleSheet(std::string_view css, TStyleContext& context);
// The declarations of a style attribute or a rule, filtered the same way.
std::string FilterDeclarations(std::string_view declarations, bool simpleLayout);
