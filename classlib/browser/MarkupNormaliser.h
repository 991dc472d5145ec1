// Rewrites page markup into properly nested HTML before the layout engine
// parses it, so that what it builds stays within limits it can lay out.
//
// The layout engine and its HTML parser recurse once per nesting level, and
// their cost grows with the depth (the parser searches its stack of open
// elements for every tag; tables lay their cells out several times per
// nesting level). A page of 10,000 nested elements overflows the stack and
// one of 100,000 takes minutes to parse. This pass reads the markup as the
// HTML tokenizer does, keeps its own stack of open elements with the usual
// implied closes (a new paragraph ends the open one, a cell the open cell...),
// and writes every tag back out with explicit, properly nested end tags: the
// parser then has nothing to repair, and the elements it builds nest no
// deeper than the stack kept here (plus the implied table rows and bodies).
//
// What it changes: start tags nested deeper than MaxNesting are left out
// (their text stays, one level up); tables inside more than MaxTableNesting
// tables become plain blocks; after MaxElements start tags no more tags are
// written; scripts and comments are dropped; numbers in attributes the layout
// engine trusts (spans, list numbers, sizes) are clamped; style sheets inside
// the page pass through FilterStyleSheet. An end tag of a bold, italic or
// link element with a block still open inside it leaves the element open
// (the parser would split the block instead).
#pragma once

#include "classlib/browser/StyleSheetGuard.h"

#include <cstdint>
#include <string>
#include <string_view>

struct TMarkupLimits {
    int MaxNesting = 64;
    int MaxTableNesting = 3;
    int64_t MaxElements = 250000;
    // Tables as plain blocks, and nothing floats: the fallback for pages whose
    // tables or floats would take too long to lay out.
    bool SimpleLayout = false;
};

struct TNormalisedMarkup {
    std::string Html;
    // Something was left out because of a limit.
    bool Limited = false;
};

// utf8 must be valid UTF-8 without NUL bytes (DecodePageText gives that).
// Records in styles.Depths how deep the elements sit, then filters the page's
// own style sheets with it; styles keeps what is left of the budget for the
// sheets the page links to.
TNormalisedMarkup NormaliseMarkup(std::string_view utf8, const TMarkupLimits& limits, TStyleContext& styles);
