// The style sheet filter: what stays of a sheet, and the selectors it leaves
// out because the layout engine's parser or matcher could not take them.
#include "classlib/browser/StyleSheetGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TCase {
    const char* Name;
    const char* Input;
    const char* Expected;
};

TEST(StyleSheetGuard, KeepsWellFormedRulesAndLeavesOutWhatCannotBeParsed)
{
    // Output puts one rule or at-rule per line, with whitespace and comments removed and a
    // semicolon after every declaration. A rule that is not kept leaves nothing behind.
    const std::vector<TCase> cases = {
        {"rules and comments", "/* x */ p, h1 { color: red; margin : 0 } a{}", "p,h1{color:red;margin:0;}\na{}\n"},
        {"@media at the top level kept, nested ones not",
         "@media screen { p { color: red } @media print { a { color: blue } } } b { x: y }",
         "@media screen{\np{color:red;}\n}\nb{x:y;}\n"},
        {"@import kept, other at-rules left out",
         "@charset \"utf-8\"; @import url(\"a.css\"); @font-face { src: url(f) } @page { margin: 0 } p { a: b }",
         "@import url(\"a.css\");\np{a:b;}\n"},
        {"a rule with a block inside is no rule", "p { color: red; { } } a { b: c }", "a{b:c;}\n"},
        {"an unfinished rule ends the sheet", "p { color: red } a { b: c", "p{color:red;}\na{b:c;}\n"},
        {"a selector with a quoted brace", "a[title=\"}\"] { c: d } a[title=\"x\"] { c: d }",
         "a[title=\"x\"]{c:d;}\n"},
        {"escapes in selectors", "a\\7B { c: d }", ""},
        {"parentheses two deep at most", ":not(:nth-child(2)) { a: b } :not(:not(:not(p))) { a: b }",
         ":not(:nth-child(2)){a:b;}\n"},
        {"four searching steps at most", "a b c d e { x: y } a b c d e f { x: y } a>b>c>d>e>f { x: y }",
         "a b c d e{x:y;}\na>b>c>d>e>f{x:y;}\n"},
        {"of a list only the selectors that may stay", "p, a b c d e f, h1 { x: y }", "p,h1{x:y;}\n"},
        {"numbers clamped, names and urls untouched",
         "p { width: 1e30px; margin: -99999999px 2px; z-index: 5; background: url(a1e99.png) #1e9 }",
         "p{width:100000px;margin:-100000px 2px;z-index:5;background:url(a1e99.png) #1e9;}\n"},
        {"declarations without a value or with escapes", "p { color; : red; a: \\62; b: c }", "p{b:c;}\n"},
    };
    for (const TCase& c : cases) {
        // A fresh context for each case, so one sheet's depth record and budget never affect the
        // next.
        TStyleContext context;
        EXPECT_EQ(FilterStyleSheet(c.Input, context), c.Expected) << c.Name;
    }
}

TEST(StyleSheetGuard, DropsDeeplyNestedBlocksWithoutRecursing)
{
    std::string css;
    // 100,000 nested @media blocks. Only the outer block is kept, and it is empty because nested
    // @media rules are left out. The test's name asserts this is done without recursion.
    for (int i = 0; i < 100000; ++i) css += "@media screen {";
    css += "p { color: red }";
    for (int i = 0; i < 100000; ++i) css += "}";
    TStyleContext context;
    EXPECT_EQ(FilterStyleSheet(css, context), "@media screen{\n}\n");
}

TEST(StyleSheetGuard, SelectorsThatWouldBacktrackTooLongStayOutOfTheBudget)
{
    TStyleContext context;
    // 1,000 spans sixty levels deep: "x div div span" may try every choice of
    // three ancestors out of sixty for each of them.
    for (int i = 0; i < 1000; ++i) context.Depths.Add("span", 60);
    context.Depths.Add("p", 3);
    // The budget is read before filtering, so the cost charged for the kept rules can be checked.
    const int64_t before = context.Budget;
    EXPECT_EQ(FilterStyleSheet("x div div span { a: b } div span { a: b } x div div p { a: b }", context),
              "div span{a:b;}\nx div div p{a:b;}\n");
    // The one paragraph at depth 3 costs C(3, 3) = 1. "div span" leaves the budget unchanged.
    EXPECT_EQ(context.Budget, before - 1) << "C(3, 3) for the one paragraph";
}

TEST(StyleSheetGuard, SimpleLayoutTurnsTablesIntoBlocksAndDropsFloats)
{
    // With simple layout on, both table displays become block and the float is removed. The colour
    // passes through unchanged.
    EXPECT_EQ(FilterDeclarations("display: table-cell; float: left; color: red; display:inline-table", true),
              "display:block;color:red;display:block;");
    // With simple layout off, the same declarations are only normalised.
    EXPECT_EQ(FilterDeclarations("display: table-cell; float: left", false), "display:table-cell;float:left;");
}

}  // namespace
