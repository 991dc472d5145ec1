// A page ready to be laid out and drawn: the layout engine's document with
// the container that serves it. Building it (reading, parsing, styling,
// loading its pictures and style sheets) may run on any thread; afterwards
// the page belongs to whichever thread it was handed to, and only that
// thread may touch it: the layout engine's objects are not thread-safe.
#pragma once

#include "classlib/browser/PageEnvironment.h"
#include "classlib/graphics/Canvas.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How much layout work a built page may ask for before it is built again with
// tables as plain blocks and no floats: the layout engine lays a table's cells
// out about seven times per nesting level, and its floats cost the cube of
// their number.
constexpr int MaxLaidOutTableNesting = 3;
constexpr double MaxTableLayoutWork = 4e6;  // elements, weighted by 7 per enclosing table
constexpr int MaxFloatingElements = 1500;

class THtmlPage {
public:
    ~THtmlPage();
    THtmlPage(const THtmlPage&) = delete;
    THtmlPage& operator=(const THtmlPage&) = delete;

    // The page of a file's bytes; path is its file ("" for a page made here,
    // such as the error page), which relative addresses start from. cancel,
    // when given, is watched while building: once set, the build ends with
    // TPageBuildCancelled.
    static std::unique_ptr<THtmlPage> Build(std::string_view bytes, const std::string& path,
                                            const TPageEnvironment& environment,
                                            const std::atomic<bool>* cancel = nullptr);

    // Forgets the cancel flag: call before handing the page to another thread.
    void StopWatching();

    // Lays the page out for a view of width x height pixels.
    void Layout(int width, int height);
    // The width of the last layout that finished; -1 before the first.
    int LaidOutWidth() const;
    int Width() const;
    int Height() const;
    // Draws the page with its top-left corner at (x, y) of the canvas; only
    // what lies within clip (canvas coordinates) is drawn.
    void Draw(TCanvas& canvas, int x, int y, const TRect& clip);

    // The pointer at (x, y) of the page, which shows at (viewX, viewY) of the
    // view. Returns the page's areas whose look changed (hover styles).
    std::vector<TRect> PointerMove(int x, int y, int viewX, int viewY);
    std::vector<TRect> PointerLeave();
    std::vector<TRect> ButtonDown(int x, int y, int viewX, int viewY);
    // Returns the link clicked ("" for none) with the changed areas.
    std::string ButtonUp(int x, int y, int viewX, int viewY, std::vector<TRect>& changed);
    // True while the pointer rests on a link.
    bool PointerOverLink() const;

    // The top of the element with this id (or the <a> with this name), in page coordinates.
    std::optional<int> AnchorTop(const std::string& name) const;

    const std::string& Path() const;
    // The page's folder, or the base the page set with <base href>.
    const std::string& Base() const;
    const std::string& Title() const;
    // True when the page was built in the simple layout (its tables and floats were too much).
    bool SimpleLayout() const;
    // True when limits left part of the markup out.
    bool Limited() const;
    // How deep the built elements nest, the root being 1 (text counts as an element).
    int Depth() const;

private:
    struct TImpl;
    explicit THtmlPage(std::unique_ptr<TImpl> impl);
    std::unique_ptr<TImpl> F;
};
