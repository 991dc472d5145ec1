// Building a page (decode, normalise, parse and style, check the layout work
// it asks for) and what is done with it afterwards.
#include "classlib/browser/HtmlPage.h"

#include "classlib/browser/HtmlContainer.h"
#include "classlib/browser/MarkupNormaliser.h"
#include "classlib/browser/MasterStyleSheet.h"
#include "classlib/browser/PageText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The state of one built page, reached only through F; Build fills every field before the page is
// handed out, and the getters below return them unchanged.
struct THtmlPage::TImpl {
    // In this order, so that the document goes first: it calls its container while it is destroyed.
    std::unique_ptr<litehtml::context> Context;
    std::unique_ptr<THtmlContainer> Container;
    litehtml::document::ptr Document;
    std::string Path;
    // True when this page came from the second pass of Build, where tables are written as blocks
    // and floats are dropped.
    bool Simple = false;
    bool Limited = false;
    int Depth = 0;
    // -1 until a Layout call has finished; Layout sets it back to -1 while it renders.
    int LaidOutWidth = -1;
};

namespace {

struct TLayoutCost {
    int Depth = 0;
    int TableNesting = 0;
    double TableWork = 0;
    int Floats = 0;
};

// Walks the built elements (without recursion: the tree may be deep).
TLayoutCost MeasureLayoutCost(const litehtml::element::ptr& root)
{
    // Depth counts levels from the root as 1; TableNesting is the most tables any element lies
    // within, itself included; TableWork is a weighted element count; Floats counts floating
    // elements.
    TLayoutCost cost;
    if (!root) return cost;
    struct TVisit {
        litehtml::element* Element;
        int Tables;
        int Depth;
    };
    // Each entry carries the table count of its parent's chain and its own depth, so no element
    // needs to look at its parent.
    std::vector<TVisit> stack{{root.get(), 0, 1}};
    while (!stack.empty()) {
        const auto [element, enclosing, depth] = stack.back();
        stack.pop_back();
        cost.Depth = std::max(cost.Depth, depth);
        const litehtml::style_display display = element->get_display();
        // A table element counts itself: a table outside any table gets 1, and each of its cells
        // inherits that 1.
        const int tables = enclosing + (display == litehtml::display_table || display == litehtml::display_inline_table ? 1 : 0);
        cost.TableNesting = std::max(cost.TableNesting, tables);
        // Each element adds 7 to the power of its table count: an element outside tables adds 1, a
        // cell of a table 7, a cell of a table inside that cell 49. The exponent is capped at 16
        // so the sum stays finite.
        cost.TableWork += std::pow(7.0, std::min(tables, 16));
        if (element->get_float() != litehtml::float_none) ++cost.Floats;
        const size_t children = element->get_children_count();
        for (size_t i = 0; i < children; ++i) {
            const litehtml::element::ptr child = element->get_child(static_cast<int>(i));
            if (child) stack.push_back({child.get(), tables, depth + 1});
        }
    }
    return cost;
}

// Depth is not checked here; only table nesting, weighted table work and the float count decide
// whether the full layout is kept.
bool WithinLayoutLimits(const TLayoutCost& cost)
{
    return cost.TableNesting <= MaxLaidOutTableNesting && cost.TableWork <= MaxTableLayoutWork &&
           cost.Floats <= MaxFloatingElements;
}

std::vector<TRect> ToRects(const litehtml::position::vector& boxes)
{
    std::vector<TRect> rects;
    rects.reserve(boxes.size());
    // Bounds receives the left, top, width and height of each changed box.
    for (const litehtml::position& p : boxes) rects.push_back(Bounds(p.x, p.y, p.width, p.height));
    return rects;
}

}  // namespace

THtmlPage::THtmlPage(std::unique_ptr<TImpl> impl) : F(std::move(impl))
{
}

THtmlPage::~THtmlPage() = default;

std::unique_ptr<THtmlPage> THtmlPage::Build(std::string_view bytes, const std::string& path,
                                            const TPageEnvironment& environment, const std::atomic<bool>* cancel)
{
    // Decoded once; both passes normalise the same text.
    const std::string text = DecodePageText(bytes);
    // The first pass builds the full page; when its measured cost is over the limits, everything
    // is built again from scratch with simple set, and that second page is returned whatever it
    // costs.
    for (const bool simple : {false, true}) {
        auto impl = std::make_unique<TImpl>();
        impl->Context = std::make_unique<litehtml::context>();
        impl->Context->load_master_stylesheet(MasterStyleSheet);
        // A fresh container and context for each pass, since the style context the container holds
        // records the layout mode and what normalising finds.
        impl->Container = std::make_unique<THtmlContainer>(path, environment, cancel);
        impl->Container->Styles().SimpleLayout = simple;
        TMarkupLimits limits;
        limits.SimpleLayout = simple;
        const TNormalisedMarkup markup = NormaliseMarkup(text, limits, impl->Container->Styles());
        // Cancellation is checked after normalising and before parsing, so a cancelled build stops
        // before the layout engine builds anything.
        if (cancel && cancel->load()) throw TPageBuildCancelled{};
        impl->Document = litehtml::document::createFromUTF8(markup.Html.c_str(), impl->Container.get(), impl->Context.get());
        impl->Path = path;
        impl->Simple = simple;
        impl->Limited = markup.Limited;
        // A null document measures as empty, with depth 0 and no cost, so it passes the limits.
        const TLayoutCost cost = MeasureLayoutCost(impl->Document ? impl->Document->root() : nullptr);
        impl->Depth = cost.Depth;
        if (simple || WithinLayoutLimits(cost))
            return std::unique_ptr<THtmlPage>(new THtmlPage(std::move(impl)));
    }
    return nullptr;  // not reached: the simple layout is always taken
}

void THtmlPage::StopWatching()
{
    F->Container->StopWatching();
}

void THtmlPage::Layout(int width, int height)
{
    // The container gets the new view size before rendering, so what it reports while the document
    // lays out matches this view.
    F->Container->SetView(width, height);
    F->LaidOutWidth = -1;  // until the layout below has finished
    // A width below 1 is laid out as 1; the recorded width is still the one asked for.
    if (F->Document) F->Document->render(std::max(width, 1));
    F->LaidOutWidth = width;
}

int THtmlPage::LaidOutWidth() const
{
    return F->LaidOutWidth;
}

int THtmlPage::Width() const
{
    return F->Document ? F->Document->width() : 0;
}

int THtmlPage::Height() const
{
    return F->Document ? F->Document->height() : 0;
}

void THtmlPage::Draw(TCanvas& canvas, int x, int y, const TRect& clip)
{
    // Nothing is drawn without a document or with an empty clip, and BeginDraw is then not called
    // either.
    if (!F->Document || IsRectEmpty(clip)) return;
    // Pairs BeginDraw with EndDraw, so EndDraw runs even if drawing throws.
    struct TDrawing {
        THtmlContainer& Container;
        TDrawing(THtmlContainer& container, TCanvas& canvas, const TRect& clip) : Container(container)
        {
            Container.BeginDraw(&canvas, clip);
        }
        ~TDrawing() { Container.EndDraw(); }
    } drawing(*F->Container, canvas, clip);
    const litehtml::position area(clip.Left, clip.Top, clip.Width(), clip.Height());
    // The canvas reaches the container's drawing calls as the engine's opaque drawing handle.
    F->Document->draw(reinterpret_cast<litehtml::uint_ptr>(&canvas), x, y, &area);
}

std::vector<TRect> THtmlPage::PointerMove(int x, int y, int viewX, int viewY)
{
    litehtml::position::vector boxes;
    if (F->Document) F->Document->on_mouse_over(x, y, viewX, viewY, boxes);
    return ToRects(boxes);
}

std::vector<TRect> THtmlPage::PointerLeave()
{
    litehtml::position::vector boxes;
    if (F->Document) F->Document->on_mouse_leave(boxes);
    // The cursor goes back to "auto" as the pointer leaves, whatever element had set it.
    F->Container->set_cursor("auto");
    return ToRects(boxes);
}

std::vector<TRect> THtmlPage::ButtonDown(int x, int y, int viewX, int viewY)
{
    litehtml::position::vector boxes;
    if (F->Document) F->Document->on_lbutton_down(x, y, viewX, viewY, boxes);
    return ToRects(boxes);
}

std::string THtmlPage::ButtonUp(int x, int y, int viewX, int viewY, std::vector<TRect>& changed)
{
    litehtml::position::vector boxes;
    // Clears any link left from an earlier click, so the link returned below is only one reported
    // during this release.
    F->Container->TakeClickedLink();
    if (F->Document) F->Document->on_lbutton_up(x, y, viewX, viewY, boxes);
    changed = ToRects(boxes);
    return F->Container->TakeClickedLink();
}

bool THtmlPage::PointerOverLink() const
{
    return F->Container->PointerOverLink();
}

std::optional<int> THtmlPage::AnchorTop(const std::string& name) const
{
    if (!F->Document || name.empty()) return std::nullopt;
    // Depth-first in page order, without recursion.
    std::vector<litehtml::element*> stack{F->Document->root().get()};
    while (!stack.empty()) {
        litehtml::element* element = stack.back();
        stack.pop_back();
        if (!element) continue;
        const char* id = element->get_attr("id");
        const char* tag = element->get_tagName();
        const char* anchorName = tag && std::strcmp(tag, "a") == 0 ? element->get_attr("name") : nullptr;
        // The first match in page order wins, an id on any element or a name on an <a>; the value
        // is the element's placement from the last layout.
        if ((id && name == id) || (anchorName && name == anchorName)) return element->get_placement().y;
        // Children in reverse, so that the first element in the page's order is found first.
        for (size_t i = element->get_children_count(); i-- > 0;) stack.push_back(element->get_child(static_cast<int>(i)).get());
    }
    return std::nullopt;
}

const std::string& THtmlPage::Path() const
{
    return F->Path;
}

const std::string& THtmlPage::Base() const
{
    return F->Container->Base();
}

const std::string& THtmlPage::Title() const
{
    return F->Container->Title();
}

bool THtmlPage::SimpleLayout() const
{
    return F->Simple;
}

bool THtmlPage::Limited() const
{
    return F->Limited;
}

int THtmlPage::Depth() const
{
    return F->Depth;
}
