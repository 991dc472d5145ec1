// The default look of HTML 4's elements, in the usual proportions.
#include "classlib/browser/MasterStyleSheet.h"

// Rules select by element name only, except a[href], so an a without href gets no link colour or
// underline. Form controls, frames, objects, embeds and the head's elements are display: none, so
// neither they nor anything inside them is laid out. br is given display: block. Lists nested in
// lists lose their vertical margins, a ul inside one list becomes circle and a ul inside two
// becomes square; an ol keeps decimal at every depth. Sizes in em scale with the element's own
// font size, so an h1 margin of 0.67em works out near 21px at a 16px body font.
const char* const MasterStyleSheet = R"css(
html { display: block; }
head, style, script, title, meta, link, base, template, area, map, param, object, embed,
select, option, optgroup, datalist, textarea, input, iframe, noembed, noframes, frameset, frame {
  display: none;
}
body { display: block; margin: 8px; }

div, address, article, aside, footer, header, hgroup, main, nav, section, figure, figcaption,
details, summary, form, fieldset, legend, center, blockquote, dl, dt, dd, p, pre, xmp, listing,
plaintext, h1, h2, h3, h4, h5, h6, ul, ol, menu, dir, hr {
  display: block;
}
p, dl, pre, xmp, listing, plaintext, blockquote, figure { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
dd { margin-left: 40px; }
address, cite, var, dfn, i, em { font-style: italic; }
center { text-align: center; }
fieldset { margin: 0 2px; padding: 0.35em 0.625em 0.75em; border: 2px groove #c0c0c0; }

h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; }
h1, h2, h3, h4, h5, h6, b, strong, th, dt { font-weight: bold; }

pre, xmp, listing, plaintext { white-space: pre; font-family: monospace; }
tt, code, kbd, samp { font-family: monospace; }
nobr { white-space: nowrap; }

ul, menu, dir { list-style-type: disc; margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ol { list-style-type: decimal; margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
li { display: list-item; }
ul ul, ol ul, menu ul, ul menu { list-style-type: circle; }
ul ul ul, ol ul ul, ul ol ul, ol ol ul { list-style-type: square; }
ul ul, ul ol, ol ol, ol ul { margin-top: 0; margin-bottom: 0; }

table { display: table; border-collapse: separate; border-spacing: 2px; }
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
col { display: table-column; }
colgroup { display: table-column-group; }

a[href] { color: #0000ee; text-decoration: underline; cursor: pointer; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
big { font-size: 1.17em; }
small { font-size: 0.83em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }

img { display: inline-block; }
br { display: block; }
hr { margin: 0.5em 0; border: 1px inset #a0a0a0; height: 0; }
)css";
