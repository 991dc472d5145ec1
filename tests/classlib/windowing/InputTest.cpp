// Keyboard focus, dialog keys, accelerators, mouse capture, enter/leave,
// wheel and the pointer shape.
#include "classlib/controls/ControlRegistry.h"
#include "classlib/controls/CustomControl.h"
#include "classlib/controls/Label.h"
#include "tests/support/HeadlessFixture.h"

#include <string>
#include <vector>

namespace {
// This lets the overridden handlers, which hold no reference to the fixture, append to the current
// test's log; it is null outside a test, and then Note does nothing.
std::vector<std::string>* gLog = nullptr;

void Note(const std::string& s)
{
    if (gLog) gLog->push_back(s);
}

class TBox : public TCustomControl {
public:
    // The tab stop is set from the start so every box takes part in the Tab order.
    explicit TBox(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
    bool Default = false;  // Return clicks it wherever the focus is

protected:
    void Paint() override {}
    // When Default is set, Return is claimed by setting Result to 1, which stops the key here;
    // every other key goes to the base handling.
    void CMDialogKey(TMessage& m) override
    {
        if (Default && m.WParam == VK_RETURN) {
            Note(Name() + " default");
            m.Result = 1;
            return;
        }
        TCustomControl::CMDialogKey(m);
    }
};

class TSpot : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

protected:
    void CMMouseEnter(TMessage& m) override
    {
        // The base handling runs first, so the note follows whatever it does.
        TGraphicControl::CMMouseEnter(m);
        Note("enter " + Name());
    }
    void CMMouseLeave(TMessage& m) override
    {
        TGraphicControl::CMMouseLeave(m);
        Note("leave " + Name());
    }
};

// Notes every focus change the form tells it of.
class TFocusWatcher : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

protected:
    void Dispatch(TMessage& m) override
    {
        // LParam carries the control that received the focus and is read as a TWinControl pointer.
        if (m.Msg == CM_FOCUSCHANGED) Note(Name() + " sees " + reinterpret_cast<TWinControl*>(m.LParam)->Name());
        TGraphicControl::Dispatch(m);
    }
};

class InputTest : public HeadlessTest {
public:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        gLog = &log;
        form = &app->Create<TForm>();
        // With no border, injected window coordinates are the form's client coordinates: a move to
        // 150,90 reaches a control at 50,20 as 100,70.
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 200, 100);
    }
    void TearDown() override
    {
        // gLog is cleared before the base teardown, so notes raised while controls are freed go
        // nowhere instead of into this log.
        gLog = nullptr;
        HeadlessTest::TearDown();
    }
    // Each box is 30 x 30 at y 10 and logs its enter and exit by name; tests space the boxes 40
    // pixels apart through left.
    TBox& AddBox(const std::string& name, int left)
    {
        auto& box = form->Create<TBox>();
        box.SetName(name);
        box.SetBounds(left, 10, 30, 30);
        box.SetParent(form);
        box.OnEnter = [](TObject* s) { Note("enter " + static_cast<TComponent*>(s)->Name()); };
        box.OnExit = [](TObject* s) { Note("exit " + static_cast<TComponent*>(s)->Name()); };
        return box;
    }
    void Key(uint16_t key, uint32_t shift = 0)
    {
        hp.InjectKeyPress(NativeOf(*form), key, shift);
        app->ProcessMessages();
    }
    std::string FocusName()
    {
        // This maps the focused platform window back to its control and returns an empty name when
        // there is none.
        TWinControl* c = FindControl(GetFocus());
        return c ? c->Name() : "";
    }
    std::vector<std::string> log;
    TForm* form = nullptr;
};
}  // namespace

TEST_F(InputTest, TabMovesTheFocusInTabOrderSkippingWhatCannotTakeIt)
{
    auto& a = AddBox("A", 0);
    auto& b = AddBox("B", 40);
    auto& c = AddBox("C", 80);
    auto& d = AddBox("D", 120);
    // Tab order 3 moves B after D, the last of four; with D disabled, Tab visits A, C, B.
    b.SetTabOrder(3);  // order: A C D B
    d.SetEnabled(false);
    ShowAndSettle(*form);
    EXPECT_EQ(FocusName(), "A");
    Key(VK_TAB);
    EXPECT_EQ(FocusName(), "C");
    Key(VK_TAB);
    EXPECT_EQ(FocusName(), "B");
    // Shift+Tab from B goes back past the disabled D to C.
    Key(VK_TAB, SHIFT_STATE_SHIFT);
    EXPECT_EQ(FocusName(), "C");
    (void)a;
    (void)c;
    // The first "enter A" comes from showing the form, which focuses the first tab stop.
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "exit A", "enter C", "exit C", "enter B", "exit B", "enter C"}));
}

TEST_F(InputTest, DialogKeysGoToTheFormBeforeTheFocusedControl)
{
    auto& a = AddBox("A", 0);
    auto& ok = AddBox("OK", 40);
    ok.Default = true;
    a.OnKeyDown = [](TObject*, uint16_t& key, TShiftState) { Note("key " + std::to_string(key)); };
    ShowAndSettle(*form);
    log.clear();
    // Return is a dialog key, so OK's CMDialogKey takes it while A has the focus and A's OnKeyDown
    // never sees it; X (88) still reaches A as an ordinary key.
    Key(VK_RETURN);
    Key('X');
    EXPECT_EQ(log, (std::vector<std::string>{"OK default", "key 88"}));
}

TEST_F(InputTest, EveryKeyReachesAFormWithoutFocusableControls)
{
    std::vector<uint16_t> keys;
    form->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { keys.push_back(key); };
    ShowAndSettle(*form);
    // With nothing able to take the focus, Tab, Return and Escape are not consumed as dialog keys.
    for (uint16_t key : {VK_TAB, VK_RETURN, VK_ESCAPE, VK_LEFT, uint16_t('A')}) Key(key);
    EXPECT_EQ(keys, (std::vector<uint16_t>{VK_TAB, VK_RETURN, VK_ESCAPE, VK_LEFT, 'A'}));
}

TEST_F(InputTest, EveryControlHearsWhereTheFocusWent)
{
    auto& a = AddBox("A", 0);
    auto& inner = form->Create<TBox>();
    inner.SetName("Inner");
    inner.SetParent(&a);
    inner.SetBounds(5, 5, 10, 10);
    // Inner cannot take the focus, so Tab goes from A straight to B, and W, a graphic control two
    // levels down, still receives CM_FOCUSCHANGED.
    inner.SetTabStop(false);
    auto& watcher = form->Create<TFocusWatcher>();
    watcher.SetName("W");
    watcher.SetParent(&inner);
    AddBox("B", 40);
    ShowAndSettle(*form);
    log.clear();
    Key(VK_TAB);
    EXPECT_EQ(log, (std::vector<std::string>{"exit A", "enter B", "W sees B"}));
}

TEST_F(InputTest, AcceleratorOfALabelFocusesItsControl)
{
    AddBox("A", 0);
    auto& target = AddBox("B", 40);
    auto& label = form->Create<TLabel>();
    label.SetParent(form);
    label.SetCaption("&Open");
    label.SetFocusControl(&target);
    ShowAndSettle(*form);
    EXPECT_EQ(FocusName(), "A");
    // Alt with the letter after & in the label's caption moves the focus to the label's
    // FocusControl.
    Key('O', SHIFT_STATE_ALT);
    EXPECT_EQ(FocusName(), "B");
}

TEST_F(InputTest, CapturedMouseFollowsTheControlAndClicksOnlyInside)
{
    auto& spot = form->Create<TSpot>();
    spot.SetParent(form);
    spot.SetBounds(50, 20, 40, 40);
    std::vector<std::string> events;
    spot.OnMouseMove = [&](TObject*, TShiftState, int x, int y) { events.push_back("move " + std::to_string(x) + "," + std::to_string(y)); };
    spot.OnClick = [&](TObject*) { events.push_back("click"); };
    ShowAndSettle(*form);
    const auto w = NativeOf(*form);
    // A press inside the spot captures the mouse. The move outside still reaches it in its own
    // coordinates, 150 - 50 and 90 - 20, and the release outside makes no click.
    hp.InjectButtonDown(w, 60, 30);
    hp.InjectMotion(w, 150, 90, SHIFT_STATE_LEFT);  // outside the spot, still its
    hp.InjectButtonUp(w, 150, 90);
    // A click wholly inside gives the single click, and afterwards no window holds the capture.
    hp.InjectClick(w, 70, 40);
    app->ProcessMessages();
    EXPECT_EQ(events, (std::vector<std::string>{"move 100,70", "click"}));
    EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(InputTest, MouseEnterAndLeaveFollowThePointer)
{
    auto& a = form->Create<TSpot>();
    a.SetName("a");
    a.SetParent(form);
    a.SetBounds(0, 0, 50, 50);
    auto& b = form->Create<TSpot>();
    b.SetName("b");
    b.SetParent(form);
    b.SetBounds(100, 0, 50, 50);
    ShowAndSettle(*form);
    const auto w = NativeOf(*form);
    // x 10 and 20 both lie in a, so it is entered once. x 120 leaves a for b, x 180 is past b, and
    // the later leave of the window adds nothing.
    for (int x : {10, 20, 120, 180}) hp.InjectMotion(w, x, 10);
    hp.InjectLeave(w);
    app->ProcessMessages();
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "leave a", "enter b", "leave b"}));
}

TEST_F(InputTest, WheelAndDoubleClickReachTheForm)
{
    int wheel = 0, doubles = 0;
    form->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        wheel += delta;
        handled = true;
    };
    form->OnDblClick = [&](TObject*) { ++doubles; };
    ShowAndSettle(*form);
    const auto w = NativeOf(*form);
    hp.InjectWheel(w, 5, 5, -120);
    // Two clicks one pixel apart count as one double click.
    hp.InjectClick(w, 5, 5);
    hp.InjectClick(w, 6, 5);
    app->ProcessMessages();
    EXPECT_EQ(wheel, -120);
    EXPECT_EQ(doubles, 1);
}

TEST_F(InputTest, DefaultCursorShowsTheParentsPointer)
{
    auto& panel = form->Create<TBox>();
    panel.SetParent(form);
    panel.SetBounds(0, 0, 100, 100);
    auto& spot = form->Create<TSpot>();
    spot.SetParent(&panel);
    spot.SetBounds(10, 10, 20, 20);
    form->SetCursor(crCross);
    ShowAndSettle(*form);
    const auto w = NativeOf(*form);
    auto shapeAt = [&](int x, int y) {
        hp.InjectMotion(w, x, y);
        app->ProcessMessages();
        return hp.Window(w)->pointer;
    };
    // Spot and panel keep the default cursor, so the shape comes from the nearest parent that sets
    // one.
    EXPECT_EQ(shapeAt(15, 15), platform::PointerShape::Cross) << "spot and panel default: the form's";
    panel.SetCursor(crNone);
    EXPECT_EQ(shapeAt(15, 15), platform::PointerShape::None);
    spot.SetCursor(crHandPoint);
    EXPECT_EQ(shapeAt(15, 15), platform::PointerShape::Hand);
    // 50,50 is on the panel but off the spot, so the panel's crNone applies.
    EXPECT_EQ(shapeAt(50, 50), platform::PointerShape::None);
    // 150,50 is off the panel, so the form's cross shows again.
    EXPECT_EQ(shapeAt(150, 50), platform::PointerShape::Cross);
    // A screen cursor overrides every control's cursor; it is reset afterwards because Screen is
    // shared beyond this test.
    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(shapeAt(15, 15), platform::PointerShape::Wait);
    Screen->SetCursor(crDefault);
}
