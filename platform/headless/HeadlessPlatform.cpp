// The headless backend's screen, windows, input and presented pixels.
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
// Colour that ComposeScreen paints over every foreign window's rectangle except the desktop's,
// before any of our windows are drawn on top.
constexpr uint32_t kForeignPixel = 0x404040;
// Pixels kept per window; rows beyond are not stored (a huge window still works).
constexpr int64_t kMaxStoredPixels = int64_t(1) << 26;

// Gives the number of pixel rows actually kept for a window of this size. That is the full height
// unless width times height would pass kMaxStoredPixels. A width or height of zero or less gives
// 0, which also keeps the division from dividing by zero. Example: width 10000 and height 8000
// give 67108864 / 10000 = 6710 stored rows.
int StoredHeight(int width, int height)
{
    if (width <= 0 || height <= 0) return 0;
    return static_cast<int>(std::min<int64_t>(height, kMaxStoredPixels / width));
}

// Gives the overlap of the two rectangles. When they do not overlap it returns a default Rect
// instead of the inverted one, so row loops over the result do nothing.
Rect Intersect(const Rect& a, const Rect& b)
{
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return r.empty() ? Rect{} : r;
}

// Gives the character InjectKeyPress sends with a key. Letters are lower case unless the shift bit
// is set ('A' with no shift gives 'a'). Digits stay themselves whatever the shift. A few control
// keys give their control codes, and every other key gives 0.
uint32_t DefaultCharacter(uint16_t key, uint32_t shift)
{
    const bool upper = (shift & SHIFT_STATE_SHIFT) != 0;
    if (key >= 'A' && key <= 'Z') return upper ? key : key + ('a' - 'A');
    if (key >= '0' && key <= '9') return key;
    switch (key) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 27;
    case VK_TAB: return '\t';
    case VK_BACK: return 8;
    default: return 0;
    }
}
}  // namespace

// The creating thread becomes the main thread. The desktop is registered as a foreign window
// covering the default screen, so children of the desktop can be created without the test making
// it first.
HeadlessPlatform::HeadlessPlatform() : FMainThread(std::this_thread::get_id())
{
    FWaiters.reserve(16);
    FForeign[kDesktopWindow] = {0, 0, FScreenWidth, FScreenHeight};
}

HeadlessPlatform::~HeadlessPlatform() = default;

// ---- Screen and foreign windows --------------------------------------------

void HeadlessPlatform::SetScreenSize(int width, int height)
{
    std::lock_guard<std::mutex> lock(FMutex);
    // Negative sizes clamp to 0. The desktop's foreign rectangle is kept matching the screen
    // below.
    FScreenWidth = std::max(0, width);
    FScreenHeight = std::max(0, height);
    FWorkArea = {0, 0, FScreenWidth, FScreenHeight};
    FForeign[kDesktopWindow] = {0, 0, FScreenWidth, FScreenHeight};
}

void HeadlessPlatform::SetWorkArea(const Rect& area)
{
    std::lock_guard<std::mutex> lock(FMutex);
    // Stored as given, without checking it against the screen size.
    FWorkArea = area;
}

ScreenMetrics HeadlessPlatform::Screen()
{
    std::lock_guard<std::mutex> lock(FMutex);
    return {FScreenWidth, FScreenHeight, FWorkArea};
}

void HeadlessPlatform::CreateForeignWindow(ForeignId id, const Rect& screenRect)
{
    std::lock_guard<std::mutex> lock(FMutex);
    // Creating an id that already exists replaces its rectangle. No event is pushed either way.
    FForeign[id] = screenRect;
}

void HeadlessPlatform::ResizeForeignWindow(ForeignId id, int width, int height)
{
    std::lock_guard<std::mutex> lock(FMutex);
    auto it = FForeign.find(id);
    if (it == FForeign.end()) return;
    // known is the old size at the origin. Children whose bounds equal it exactly count as filling
    // the parent. Example: resizing from 800x600 to 1024x768 moves a child at {0,0,800,600} to
    // {0,0,1024,768} and pushes Moved. A child at {10,10,200,100} is left alone.
    const Rect known{0, 0, it->second.width(), it->second.height()};
    const Rect area{0, 0, std::max(0, width), std::max(0, height)};
    it->second.right = it->second.left + area.right;
    it->second.bottom = it->second.top + area.bottom;
    // The rectangle is already updated. When the size did not change, no child is touched and no
    // event is pushed.
    if (area == known) return;
    for (auto& [wid, w] : FWindows) {
        if (w.destroyed || w.params.kind != WindowKind::Child || w.params.parent != id) continue;
        if (w.params.bounds != known) continue;  // placed inside the parent, not filling it
        // Place keeps the pixels where old and new sizes overlap and zero-fills the rest.
        Place(w, area);
        Event e;
        e.type = EventType::Moved;
        e.window = wid;
        e.rect = area;
        Push(e);
    }
}

void HeadlessPlatform::DestroyForeignWindow(ForeignId id)
{
    std::lock_guard<std::mutex> lock(FMutex);
    // An unknown id changes nothing and pushes nothing. Children are only marked destroyed, so
    // Windows() still lists them. They leave the stacking order and lose activation without a
    // Deactivate event. Only the single ForeignDestroyed event below is pushed.
    if (!FForeign.erase(id)) return;
    for (auto& [wid, w] : FWindows) {
        if (w.destroyed || w.params.kind != WindowKind::Child || w.params.parent != id) continue;
        w.destroyed = true;
        w.visible = false;
        FStacking.erase(std::remove(FStacking.begin(), FStacking.end(), wid), FStacking.end());
        if (FActive == wid) FActive = 0;
    }
    Event e;
    e.type = EventType::ForeignDestroyed;
    e.foreign = id;
    Push(e);
}

ForeignId HeadlessPlatform::DesktopWindow()
{
    return kDesktopWindow;
}

bool HeadlessPlatform::ForeignWindowExists(ForeignId window)
{
    std::lock_guard<std::mutex> lock(FMutex);
    return FForeign.count(window) != 0;
}

bool HeadlessPlatform::GetForeignWindowRect(ForeignId window, Rect& rect)
{
    std::lock_guard<std::mutex> lock(FMutex);
    auto it = FForeign.find(window);
    if (it == FForeign.end()) return false;
    rect = it->second;
    return true;
}

// ---- Native windows ---------------------------------------------------------

HeadlessPlatform::WindowState* HeadlessPlatform::Find(WindowId window)
{
    // Treats destroyed windows as absent, so every setter ignores them. The const overload below
    // returns destroyed windows too, so Window and WindowPixel still answer for them.
    auto it = FWindows.find(window);
    return it == FWindows.end() || it->second.destroyed ? nullptr : &it->second;
}

const HeadlessPlatform::WindowState* HeadlessPlatform::Find(WindowId window) const
{
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : &it->second;
}

WindowId HeadlessPlatform::CreateNativeWindow(const WindowParams& params, Error* error)
{
    std::lock_guard<std::mutex> lock(FMutex);
    // A child must name an existing foreign window as its parent. Otherwise this returns 0, which
    // is never a real id because FNextWindow starts at 1. The error is filled only when a pointer
    // is given.
    if (params.kind == WindowKind::Child && !FForeign.count(params.parent)) {
        if (error) *error = {kErrorInvalidWindowHandle, "Invalid window handle."};
        return 0;
    }
    const int w = std::max(0, params.bounds.width());
    // The buffer is sized from StoredHeight and zero-filled: bounds of 100x50 give 5000 pixels.
    // The new window starts hidden but on top of FStacking.
    const int h = StoredHeight(w, params.bounds.height());
    // Ids only grow and are never reused, so the map's key order is creation order, which Windows
    // and LiveWindows report.
    const WindowId id = FNextWindow++;
    WindowState& state = FWindows[id];
    state.id = id;
    state.params = params;
    state.pixels.assign(static_cast<size_t>(w) * h, 0);
    FStacking.push_back(id);
    return id;
}

void HeadlessPlatform::DestroyNativeWindow(WindowId window)
{
    std::lock_guard<std::mutex> lock(FMutex);
    WindowState* w = Find(window);
    if (!w) return;
    // The entry is kept in FWindows and marked, not erased. The window leaves FStacking and drops
    // activation without pushing Deactivate.
    w->destroyed = true;
    w->visible = false;
    FStacking.erase(std::remove(FStacking.begin(), FStacking.end(), window), FStacking.end());
    if (FActive == window) FActive = 0;
}

void HeadlessPlatform::Raise(WindowId window)
{
    // Called with FMutex already held. Moves the window to the end of FStacking, the top, and adds
    // it if it was absent.
    FStacking.erase(std::remove(FStacking.begin(), FStacking.end(), window), FStacking.end());
    FStacking.push_back(window);
}

void HeadlessPlatform::ShowNativeWindow(WindowId window, bool visible)
{
    std::lock_guard<std::mutex> lock(FMutex);
    WindowState* w = Find(window);
    // Showing clears iconified even when the window is already visible.
    if (w && visible) w->iconified = false;
    // An unchanged visibility returns here, so re-showing a visible window neither clears its
    // pixels nor restacks it.
    if (!w || w->visible == visible) return;
    w->visible = visible;
    if (visible) {
        // Like a native window with a black background, mapped afresh.
        std::fill(w->pixels.begin(), w->pixels.end(), 0u);
        if (w->params.kind == WindowKind::Child && w->params.parent == kDesktopWindow) {
            // The desktop's background lies below every window.
            FStacking.erase(std::remove(FStacking.begin(), FStacking.end(), window), FStacking.end());
            FStacking.insert(FStacking.begin(), window);
        } else {
            Raise(window);
        }
    } else if (FActive == window) {
        FActive = 0;
        Event e;
        e.type = EventType::Deactivate;
        e.window = window;
        Push(e);
    }
}

void HeadlessPlatform::ActivateNativeWindow(WindowId window)
{
    // Takes the injected-activation path: Deactivate for the previous window, a raise, then
    // Activate.
    InjectActivation(window);
}

void HeadlessPlatform::SetNativeBounds(WindowId window, const Rect& bounds)
{
    std::lock_guard<std::mutex> lock(FMutex);
    if (WindowState* w = Find(window)) Place(*w, bounds);
}

void HeadlessPlatform::Place(WindowState& window, const Rect& bounds)
{
    // Called with FMutex held. When the stored size is unchanged, only the bounds change and a
    // pure move keeps its buffer. Example: going from 100x50 to 80x60 copies 80 pixels from each
    // of the first 50 rows and leaves rows 50 to 59 black.
    const int oldW = std::max(0, window.params.bounds.width());
    const int oldH = StoredHeight(oldW, window.params.bounds.height());
    const int newW = std::max(0, bounds.width());
    const int newH = StoredHeight(newW, bounds.height());
    window.params.bounds = bounds;
    if (oldW == newW && oldH == newH) return;
    std::vector<uint32_t> pixels(static_cast<size_t>(newW) * newH, 0);
    for (int y = 0; y < std::min(oldH, newH); ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * newW], &window.pixels[static_cast<size_t>(y) * oldW],
                    sizeof(uint32_t) * std::min(oldW, newW));
    window.pixels.swap(pixels);
}

void HeadlessPlatform::SetNativeCaption(WindowId window, const std::string& caption)
{
    std::lock_guard<std::mutex> lock(FMutex);
    if (WindowState* w = Find(window)) w->params.caption = caption;
}

void HeadlessPlatform::SetNativeDecorations(WindowId window, bool decorated)
{
    std::lock_guard<std::mutex> lock(FMutex);
    if (WindowState* w = Find(window)) w->params.decorated = decorated;
}

void HeadlessPlatform::SetNativeRegion(WindowId window, const Rect* rects, int count)
{
    std::lock_guard<std::mutex> lock(FMutex);
    // Reads count entries from rects. A count of zero or less leaves an empty region, which means
    // the plain rectangle.
    if (WindowState* w = Find(window)) w->region.assign(rects, rects + std::max(0, count));
}

void HeadlessPlatform::SetPointer(WindowId window, PointerShape shape)
{
    std::lock_guard<std::mutex> lock(FMutex);
    if (WindowState* w = Find(window)) w->pointer = shape;
}

void HeadlessPlatform::BeginInteractiveMove(WindowId window, Point screenPoint)
{
    std::lock_guard<std::mutex> lock(FMutex);
    WindowState* w = Find(window);
    if (!w) return;
    // Stores the grab as an offset from the window's screen top-left. Example: a window at
    // (100,200) grabbed at (130,210) gives moveGrab (30,10). Moving stays on until InjectEvent
    // sees ButtonUp for this window.
    const Rect r = ScreenRectOf(*w);
    w->moving = true;
    w->moveGrab = {screenPoint.x - r.left, screenPoint.y - r.top};
}

Rect HeadlessPlatform::ScreenRectOf(const WindowState& window) const
{
    Rect r = window.params.bounds;
    // A child's bounds are relative to its parent foreign window and are shifted by the parent's
    // top-left. With no such parent, or for other kinds, the bounds are used as screen
    // coordinates.
    if (window.params.kind == WindowKind::Child) {
        auto it = FForeign.find(window.params.parent);
        if (it != FForeign.end()) {
            r.left += it->second.left;
            r.right += it->second.left;
            r.top += it->second.top;
            r.bottom += it->second.top;
        }
    }
    return r;
}

void HeadlessPlatform::Present(WindowId window, const uint32_t* pixels, int stride, int width, int height,
                               const Rect& area)
{
    std::lock_guard<std::mutex> lock(FMutex);
    WindowState* w = Find(window);
    if (!w || !pixels) return;
    const int ww = std::max(0, w->params.bounds.width()), wh = StoredHeight(ww, w->params.bounds.height());
    // Clips to the frame's size and the stored window size. stride counts pixels, not bytes.
    // Example: a 200x100 window given a 300x80 frame with area {0,0,300,300} copies {0,0,200,80}.
    const Rect r = Intersect(area, {0, 0, std::min(width, ww), std::min(height, wh)});
    if (r.empty()) return;
    for (int y = r.top; y < r.bottom; ++y)
        std::memcpy(&w->pixels[static_cast<size_t>(y) * ww + r.left], pixels + static_cast<ptrdiff_t>(y) * stride + r.left,
                    sizeof(uint32_t) * r.width());
    // Statistics count only the clipped area. An empty clip returned above and is not counted as a
    // present.
    const int64_t count = int64_t(r.width()) * r.height();
    ++w->presentCount;
    w->presentedPixels += count;
    ++FPresentCount;
    FPresentedPixels += count;
    // Capture happens only if NoteMessageBox ran before this Present. Only a record whose pixels
    // are still empty takes the frame, so later frames never overwrite it. With auto-dismiss on,
    // each capture queues a Return KeyDown carrying '\r', then a KeyUp.
    if (!w->isMessageBox) return;
    for (MessageBoxRecord& box : FMessageBoxes) {
        if (box.window != window || !box.pixels.empty()) continue;
        box.width = ww;
        box.height = wh;
        box.pixels = w->pixels;
        if (FAutoDismiss) {
            Event e;
            e.window = window;
            e.key = VK_RETURN;
            e.type = EventType::KeyDown;
            e.character = '\r';
            Push(e);
            e.type = EventType::KeyUp;
            e.character = 0;
            Push(e);
        }
    }
}

void HeadlessPlatform::NoteMessageBox(WindowId window, const std::string& caption, const std::string& text)
{
    std::lock_guard<std::mutex> lock(FMutex);
    // The record is appended even for an unknown window, but only a live window is flagged for
    // capture.
    if (WindowState* w = Find(window)) w->isMessageBox = true;
    MessageBoxRecord record;
    record.window = window;
    record.caption = caption;
    record.text = text;
    FMessageBoxes.push_back(std::move(record));
}

void HeadlessPlatform::ResetPresentStatistics()
{
    std::lock_guard<std::mutex> lock(FMutex);
    // Message-box records are not cleared.
    FPresentCount = 0;
    FPresentedPixels = 0;
    for (auto& [id, w] : FWindows) {
        w.presentCount = 0;
        w.presentedPixels = 0;
    }
}

std::vector<WindowId> HeadlessPlatform::Windows() const
{
    std::lock_guard<std::mutex> lock(FMutex);
    std::vector<WindowId> ids;
    for (const auto& [id, w] : FWindows) ids.push_back(id);
    return ids;
}

std::vector<WindowId> HeadlessPlatform::LiveWindows() const
{
    std::lock_guard<std::mutex> lock(FMutex);
    std::vector<WindowId> ids;
    for (const auto& [id, w] : FWindows)
        if (!w.destroyed) ids.push_back(id);
    return ids;
}

const HeadlessPlatform::WindowState* HeadlessPlatform::Window(WindowId window) const
{
    std::lock_guard<std::mutex> lock(FMutex);
    return Find(window);
}

WindowId HeadlessPlatform::TopWindow() const
{
    std::lock_guard<std::mutex> lock(FMutex);
    // Walks FStacking from the top down and returns the first window that is visible and not
    // destroyed.
    for (auto it = FStacking.rbegin(); it != FStacking.rend(); ++it) {
        auto w = FWindows.find(*it);
        if (w != FWindows.end() && w->second.visible && !w->second.destroyed) return *it;
    }
    return 0;
}

uint32_t HeadlessPlatform::WindowPixel(WindowId window, int x, int y) const
{
    std::lock_guard<std::mutex> lock(FMutex);
    const WindowState* w = Find(window);
    // Unknown windows and points outside the stored area, including rows cut off by StoredHeight,
    // both give 0xFFFFFFFF.
    if (!w) return 0xFFFFFFFFu;
    const int ww = std::max(0, w->params.bounds.width()), wh = StoredHeight(ww, w->params.bounds.height());
    if (x < 0 || y < 0 || x >= ww || y >= wh) return 0xFFFFFFFFu;
    return w->pixels[static_cast<size_t>(y) * ww + x];
}

HeadlessPlatform::ScreenImage HeadlessPlatform::ComposeScreen() const
{
    std::lock_guard<std::mutex> lock(FMutex);
    ScreenImage image;
    image.width = FScreenWidth;
    image.height = FScreenHeight;
    image.pixels.assign(static_cast<size_t>(FScreenWidth) * FScreenHeight, 0);
    const Rect screen{0, 0, FScreenWidth, FScreenHeight};
    auto fill = [&](const Rect& r, uint32_t px) {
        const Rect c = Intersect(r, screen);
        for (int y = c.top; y < c.bottom; ++y)
            std::fill_n(&image.pixels[static_cast<size_t>(y) * FScreenWidth + c.left], c.width(), px);
    };
    // Foreign windows are filled in id order, not stacking order. All get the same colour.
    for (const auto& [id, r] : FForeign)
        if (id != kDesktopWindow) fill(r, kForeignPixel);
    // Bottom to top, so later windows overwrite earlier ones.
    for (WindowId id : FStacking) {
        const WindowState& w = FWindows.at(id);
        if (!w.visible || w.destroyed) continue;
        Rect r = ScreenRectOf(w);
        // Cuts the height to the stored rows, so reads stay inside the pixel buffer.
        r.bottom = r.top + StoredHeight(r.width(), r.height());
        Rect clip = screen;
        if (w.params.kind == WindowKind::Child) {
            auto parent = FForeign.find(w.params.parent);
            // A child whose parent is gone is not drawn. Otherwise it is clipped to the parent's
            // rectangle.
            if (parent == FForeign.end()) continue;
            clip = Intersect(clip, parent->second);
        }
        const std::vector<Rect> whole{{0, 0, r.width(), r.height()}};
        // Region rectangles are window-relative. Each is shifted to the screen and clipped to the
        // parent, the screen and the window. Example: a window at (100,50) with region {0,0,10,10}
        // covers {100,50,110,60} on the screen.
        for (const Rect& part : w.region.empty() ? whole : w.region) {
            const Rect onScreen{r.left + part.left, r.top + part.top, r.left + part.right, r.top + part.bottom};
            const Rect c = Intersect(Intersect(onScreen, clip), r);
            for (int y = c.top; y < c.bottom; ++y)
                std::memcpy(&image.pixels[static_cast<size_t>(y) * FScreenWidth + c.left],
                            &w.pixels[static_cast<size_t>(y - r.top) * r.width() + (c.left - r.left)],
                            sizeof(uint32_t) * c.width());
        }
    }
    return image;
}

// ---- Input ------------------------------------------------------------------

void HeadlessPlatform::SetPointerPosition(Point screenPoint)
{
    std::lock_guard<std::mutex> lock(FMutex);
    FPointer = screenPoint;
}

Point HeadlessPlatform::PointerPosition()
{
    std::lock_guard<std::mutex> lock(FMutex);
    return FPointer;
}

void HeadlessPlatform::Push(const Event& event)
{
    // Called with FMutex held. It also wakes the main thread's wait, if one is pending and not yet
    // woken, with Ready.
    FEvents.push_back(event);
    if (FMainWaiter && !FMainWaiter->woken) WakeWaiter(*FMainWaiter, WaitResult::Ready);
}

bool HeadlessPlatform::PollEvent(Event& event)
{
    std::lock_guard<std::mutex> lock(FMutex);
    // Events come out in the order they were pushed.
    if (FEvents.empty()) return false;
    event = FEvents.front();
    FEvents.pop_front();
    return true;
}

int HeadlessPlatform::PendingEventCount() const
{
    std::lock_guard<std::mutex> lock(FMutex);
    return static_cast<int>(FEvents.size());
}

void HeadlessPlatform::InjectEvent(const Event& event)
{
    std::lock_guard<std::mutex> lock(FMutex);
    Event e = event;
    // For a live window, screen coordinates are derived from the window-relative x and y. Example:
    // a window at (100,200) with x 5 and y 7 gives (105,207). Otherwise the event's own screenX
    // and screenY stay.
    if (const WindowState* w = Find(e.window)) {
        const Rect r = ScreenRectOf(*w);
        e.screenX = r.left + e.x;
        e.screenY = r.top + e.y;
    }
    switch (e.type) {
    case EventType::ButtonDown:
    case EventType::ButtonUp:
    case EventType::Motion:
    case EventType::Wheel:
    case EventType::Enter:
        // Only pointer events move FPointer. Keys and Leave leave it alone.
        FPointer = {e.screenX, e.screenY};
        break;
    default:
        break;
    }
    // During a move, Motion drags the window and ButtonUp ends the move. Neither is queued; all
    // other events are.
    if (WindowState* w = Find(e.window); w && w->moving) {
        // The platform's move loop takes the pointer until the button is released.
        if (e.type == EventType::Motion) {
            MoveWithPointer(*w, e);
            return;
        }
        if (e.type == EventType::ButtonUp) {
            w->moving = false;
            return;
        }
    }
    Push(e);
}

void HeadlessPlatform::MoveWithPointer(WindowState& window, const Event& motion)
{
    Rect r = window.params.bounds;
    const Rect onScreen = ScreenRectOf(window);
    // Keeps the grab point under the pointer. Example: with grab (30,10), the window on screen at
    // (100,200) and the pointer at (150,260), dx is 20 and dy is 50. Only this difference is
    // applied to the bounds, so a child's parent-relative bounds stay relative.
    const int dx = motion.screenX - window.moveGrab.x - onScreen.left;
    const int dy = motion.screenY - window.moveGrab.y - onScreen.top;
    r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    window.params.bounds = r;
    Event moved;
    moved.type = EventType::Moved;
    moved.window = window.id;
    moved.rect = r;
    Push(moved);
}

void HeadlessPlatform::InjectKeyDown(WindowId window, uint16_t key, uint32_t shift, uint32_t character, bool repeat)
{
    Event e;
    e.type = EventType::KeyDown;
    e.window = window;
    e.key = key;
    e.shift = shift;
    e.character = character;
    e.repeat = repeat;
    InjectEvent(e);
}

void HeadlessPlatform::InjectKeyUp(WindowId window, uint16_t key, uint32_t shift)
{
    Event e;
    e.type = EventType::KeyUp;
    e.window = window;
    e.key = key;
    e.shift = shift;
    InjectEvent(e);
}

void HeadlessPlatform::InjectKeyPress(WindowId window, uint16_t key, uint32_t shift)
{
    // Down then up, each through InjectEvent. The character is 0 for keys DefaultCharacter does
    // not know.
    InjectKeyDown(window, key, shift, DefaultCharacter(key, shift));
    InjectKeyUp(window, key, shift);
}

namespace {
uint32_t ButtonBit(MouseButton button)
{
    switch (button) {
    case MouseButton::Left: return SHIFT_STATE_LEFT;
    case MouseButton::Right: return SHIFT_STATE_RIGHT;
    case MouseButton::Middle: return SHIFT_STATE_MIDDLE;
    case MouseButton::X1:
    // A click with X1 or X2 leaves the shift state unchanged.
    case MouseButton::X2: return 0;  // no shift-state bit of their own
    }
    return 0;
}
}  // namespace

void HeadlessPlatform::InjectButtonDown(WindowId window, int x, int y, MouseButton button, uint32_t shift)
{
    Event e;
    e.type = EventType::ButtonDown;
    e.window = window;
    e.x = x;
    e.y = y;
    e.button = button;
    // ButtonDown adds the pressed button's bit, and ButtonUp below clears it, so a release no
    // longer reports the button as held.
    e.shift = shift | ButtonBit(button);
    InjectEvent(e);
}

void HeadlessPlatform::InjectButtonUp(WindowId window, int x, int y, MouseButton button, uint32_t shift)
{
    Event e;
    e.type = EventType::ButtonUp;
    e.window = window;
    e.x = x;
    e.y = y;
    e.button = button;
    e.shift = shift & ~ButtonBit(button);
    InjectEvent(e);
}

void HeadlessPlatform::InjectClick(WindowId window, int x, int y, MouseButton button)
{
    InjectButtonDown(window, x, y, button);
    InjectButtonUp(window, x, y, button);
}

void HeadlessPlatform::InjectWheel(WindowId window, int x, int y, int delta, uint32_t shift)
{
    Event e;
    e.type = EventType::Wheel;
    e.window = window;
    e.x = x;
    e.y = y;
    e.wheelDelta = delta;
    e.shift = shift;
    InjectEvent(e);
}

void HeadlessPlatform::InjectMotion(WindowId window, int x, int y, uint32_t shift)
{
    Event e;
    e.type = EventType::Motion;
    e.window = window;
    e.x = x;
    e.y = y;
    e.shift = shift;
    InjectEvent(e);
}

void HeadlessPlatform::InjectLeave(WindowId window)
{
    Event e;
    e.type = EventType::Leave;
    e.window = window;
    InjectEvent(e);
}

void HeadlessPlatform::InjectActivation(WindowId window)
{
    std::lock_guard<std::mutex> lock(FMutex);
    // An unknown or destroyed window changes nothing. Window 0 only deactivates, and the active
    // window again pushes no events.
    if (window && !Find(window)) return;
    if (FActive == window) return;
    Event e;
    if (FActive) {
        e.type = EventType::Deactivate;
        e.window = FActive;
        Push(e);
    }
    FActive = window;
    if (window) {
        // The window is raised into FStacking even when hidden. TopWindow still skips it until it
        // is visible. Deactivate is always pushed before Activate.
        Raise(window);
        e.type = EventType::Activate;
        e.window = window;
        Push(e);
    }
}

void HeadlessPlatform::InjectSystemCommand(WindowId window, uint32_t command)
{
    Event e;
    e.type = EventType::SystemCommand;
    e.window = window;
    e.command = command;
    InjectEvent(e);
}

void HeadlessPlatform::InjectCloseRequest(WindowId window)
{
    Event e;
    e.type = EventType::CloseRequest;
    e.window = window;
    InjectEvent(e);
}

void HeadlessPlatform::InjectExpose(WindowId window, const Rect& area)
{
    Event e;
    e.type = EventType::Expose;
    e.window = window;
    e.rect = area;
    InjectEvent(e);
}

// ---- Shell ------------------------------------------------------------------

void HeadlessPlatform::HoldShellAnswers(bool hold)
{
    {
        std::lock_guard<std::mutex> lock(FMutex);
        FShellHeld = hold;
    }
    // Notifies after the mutex is released. Waiters recheck FShellHeld when they wake.
    if (!hold) FShellLetGo.notify_all();
}

bool HeadlessPlatform::ShellOpen(const std::string& target, Error* error)
{
    std::unique_lock<std::mutex> lock(FMutex);
    // The target is recorded before waiting, so a test sees the request while it is held. The
    // answer is read after release, so changing it while held still counts.
    FShellOpened.push_back(target);
    FShellLetGo.wait(lock, [this] { return !FShellHeld; });
    if (!FShellOpenSucceeds && error) *error = {kErrorNoAssociation, "No application is associated with the specified file for this operation."};
    return FShellOpenSucceeds;
}

bool HeadlessPlatform::ShellOpenWith(const std::string& target, Error*)
{
    std::unique_lock<std::mutex> lock(FMutex);
    FShellOpenedWith.push_back(target);
    // Always succeeds, and the error is never set.
    FShellLetGo.wait(lock, [this] { return !FShellHeld; });
    return true;
}

bool HeadlessPlatform::RunCommand(const std::string& commandLine, Error* error)
{
    std::lock_guard<std::mutex> lock(FMutex);
    // Not affected by HoldShellAnswers. It records and answers at once.
    FCommandsRun.push_back(commandLine);
    if (!FRunCommandSucceeds && error) *error = {kErrorFileNotFound, "The system cannot find the file specified."};
    return FRunCommandSucceeds;
}

}  // namespace platform
