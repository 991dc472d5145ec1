// Skinned push buttons through real input on a shown form: the face each
// state shows, input sequences that must not leave a button pressed, the
// repeat event, keyboard activation and the default button, focus looks,
// the disabled caption, glyph layouts and automatic size.
#include "classlib/controls/Panel.h"
#include "classlib/system/Exceptions.h"
#include "skin/SkButton.h"
#include "skin/SkCheckBox.h"
#include "tests/skin/SkinControlFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Index of the button picture in the style; StyleSlice cuts it into three faces.
constexpr int kButtonImage = 1;

class ButtonTest : public SkinControlTest {
public:
    // Places an 80 x 20 button at (left, 20) and gives it the same name and caption; each click
    // appends that name to clicks, so tests can check which buttons clicked and in what order.
    TskButton& AddButton(const std::string& name, int left, TskUIStyle style = TskUIStyle::Protein)
    {
        TskButton& button = Add<TskButton>(*form, left, 20, 80, 20);
        button.SetName(name);
        button.SetCaption(name);
        button.SetUIStyle(style);
        button.OnClick = [this](TObject* sender) { clicks.push_back(static_cast<TComponent*>(sender)->Name()); };
        return button;
    }

    // Which of the style's three faces the button shows (0: none of them),
    // judged by the top-left corner, which nine-part drawing copies as it is.
    int FaceShown(TskButton& button, TskUIStyle style = TskUIStyle::Protein)
    {
        // The button is compared with each of the style's three slices; the first one that matches
        // is returned. The cases below expect 1 at rest, 2 under the pointer and 3 while held.
        const auto picture = OnScreen(button);
        const TRect corner(3, 3, 30, 9);  // clear of the caption and of a focus rectangle
        for (int slice = 1; slice <= 3; ++slice)
            if (SameArea(*picture, *StyleSlice(style, kButtonImage, 3, slice), corner)) return slice;
        return 0;
    }

    std::vector<std::string> clicks;
};

using TSteps = std::function<void(ButtonTest& t, TskButton& a, TskButton& b)>;

// One input sequence for the parameterised test: steps run after the form is shown, and the other
// fields give what A must show, whether it is still pressed, and the whole list of clicks.
struct TFaceCase {
    const char* name;
    TSteps steps;
    int faceA;  // the face button A shows afterwards
    // Whether A.Pressed() must still be true after the steps.
    bool pressedA;
    std::vector<std::string> clicks;
};

// The index into this list is the test parameter, so a new entry is picked up by the
// instantiation's range with no other change.
const std::vector<TFaceCase> kFaceCases = {
    {"resting", [](ButtonTest&, TskButton&, TskButton&) {}, 1, false, {}},
    {"pointer over it", [](ButtonTest& t, TskButton& a, TskButton&) { t.MoveTo(t.Center(a)); }, 2, false, {}},
    {"held down",
     [](ButtonTest& t, TskButton& a, TskButton&) {
         t.MoveTo(t.Center(a));
         t.Press(t.Center(a));
     },
     3, true, {}},
    {"clicked",
     [](ButtonTest& t, TskButton& a, TskButton&) { t.ClickAt(t.Center(a)); }, 2, false, {"A"}},
    {"held and dragged off, released outside",
     [](ButtonTest& t, TskButton& a, TskButton&) {
         t.MoveTo(t.Center(a));
         t.Press(t.Center(a));
         // Moves that carry SHIFT_STATE_LEFT are drags with the left button still down.
         t.MoveTo({5, 150}, SHIFT_STATE_LEFT);
         t.Release({5, 150});
     },
     1, false, {}},
    {"a pixel at the width still counts as inside",
     [](ButtonTest& t, TskButton& a, TskButton&) {
         t.MoveTo(t.Center(a));
         t.Press(t.Center(a));
         // For the 80-wide button, column 79 is still inside, so the press and face 3 stay.
         t.MoveTo(t.OnForm(a, a.Width() - 1, 5), SHIFT_STATE_LEFT);
     },
     3, true, {}},
    {"pressed on A, released on B",
     [](ButtonTest& t, TskButton& a, TskButton& b) {
         t.MoveTo(t.Center(a));
         t.Press(t.Center(a));
         t.MoveTo(t.Center(b), SHIFT_STATE_LEFT);
         t.Release(t.Center(b));
         // The final move takes the pointer off B, so B shows no hover face afterwards.
         t.MoveTo({5, 150});
     },
     1, false, {}},
    {"dragged off and back, released on it",
     [](ButtonTest& t, TskButton& a, TskButton&) {
         t.MoveTo(t.Center(a));
         t.Press(t.Center(a));
         t.MoveTo({5, 150}, SHIFT_STATE_LEFT);
         // Coming back with the button still down resumes the press, so the release on A clicks
         // it, and the pointer over it gives face 2.
         t.MoveTo(t.Center(a), SHIFT_STATE_LEFT);
         t.Release(t.Center(a));
     },
     2, false, {"A"}},
    {"disabled under the pointer",
     [](ButtonTest& t, TskButton& a, TskButton&) {
         t.MoveTo(t.Center(a));
         // Disabling under the pointer drops the hover face, and a later move over it does not
         // bring it back.
         a.SetEnabled(false);
         t.MoveTo(t.OnForm(a, 10, 10));
     },
     1, false, {}},
    {"disabled while held",
     [](ButtonTest& t, TskButton& a, TskButton&) {
         t.MoveTo(t.Center(a));
         t.Press(t.Center(a));
         // A press that the disabling interrupts must end with no click and Pressed() false.
         a.SetEnabled(false);
         t.Settle();
         t.Release(t.Center(a));
     },
     1, false, {}},
    {"Space held",
     [](ButtonTest& t, TskButton& a, TskButton&) {
         a.SetFocus();
         // Down without up: the keyboard press alone shows face 3 and Pressed().
         t.KeyDown(VK_SPACE);
     },
     3, true, {}},
    {"Space pressed and released",
     [](ButtonTest& t, TskButton& a, TskButton&) {
         a.SetFocus();
         // Down and up click the button; the pointer never came over it, so it rests on face 1.
         t.Key(VK_SPACE);
     },
     1, false, {"A"}},
    {"Escape while Space is held",
     [](ButtonTest& t, TskButton& a, TskButton&) {
         a.SetFocus();
         t.KeyDown(VK_SPACE);
         // Escape cancels the keyboard press, so the later Space release clicks nothing.
         t.Key(VK_ESCAPE);
         t.KeyUp(VK_SPACE);
     },
     1, false, {}},
    {"Space held on A, then B clicked",
     [](ButtonTest& t, TskButton& a, TskButton& b) {
         a.SetFocus();
         t.KeyDown(VK_SPACE);
         // Only B clicks: A's keyboard press is dropped, and the later Space release does not
         // click A.
         t.ClickAt(t.Center(b));
         t.KeyUp(VK_SPACE);
         t.MoveTo({5, 150});
     },
     1, false, {"B"}},
    {"Space released after the mouse took the press over",
     [](ButtonTest& t, TskButton& a, TskButton&) {
         a.SetFocus();
         t.KeyDown(VK_SPACE);
         // The mouse click takes the press over, so A clicks once, not again on the Space release;
         // the pointer over A gives face 2.
         t.ClickAt(t.Center(a));
         t.KeyUp(VK_SPACE);
     },
     2, false, {"A"}},
};

// Parameterised by an index into kFaceCases.
class ButtonFaces : public ButtonTest, public ::testing::WithParamInterface<size_t> {};

}  // namespace

TEST_P(ButtonFaces, ShowTheFaceOfTheirStateAndClickOnlyWhenReleasedOnThem)
{
    const TFaceCase& c = kFaceCases[GetParam()];
    TskButton& a = AddButton("A", 20);
    TskButton& b = AddButton("B", 160);
    Show();
    c.steps(*this, a, b);
    // Lets the repaint reach the screen before the faces are captured.
    Settle();
    EXPECT_EQ(FaceShown(a), c.faceA) << c.name;
    EXPECT_EQ(a.Pressed(), c.pressedA) << c.name;
    EXPECT_FALSE(b.Pressed()) << c.name;
    // Whatever the sequence, B must never end on its pressed face.
    EXPECT_NE(FaceShown(b), 3) << c.name;
    EXPECT_EQ(clicks, c.clicks) << c.name;
}

// The range is half-open, so every index from 0 to size - 1 runs once.
INSTANTIATE_TEST_SUITE_P(Sequences, ButtonFaces, ::testing::Range<size_t>(0, kFaceCases.size()));

TEST_F(ButtonTest, HoldingTheButtonRepeatsUntilTheClick)
{
    TskButton& button = AddButton("A", 20);
    int repeats = 0;
    button.OnMouseContinuouslyDown = [&](TObject*) { ++repeats; };
    Show();
    MoveTo(Center(button));
    Press(Center(button));
    // After 350 ms the repeats have fired at 100, 200 and 300 ms; the release stops them, so 300
    // more ms add none.
    RunFor(350);
    EXPECT_EQ(repeats, 3);  // one per 100 ms, the first after one interval
    Release(Center(button));
    RunFor(300);
    EXPECT_EQ(repeats, 3);
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});

    // Leaving the button ends the repeats as well; a second hold starts them again.
    Press(Center(button));
    // The second hold fires once at 100 ms, making 4; the drag off at 150 ms stops the rest
    // through 450 ms.
    RunFor(150);
    MoveTo({5, 150}, SHIFT_STATE_LEFT);
    RunFor(300);
    EXPECT_EQ(repeats, 4);
    Release({5, 150});

    // An interval of 0 repeats nothing.
    button.SetMouseContinuouslyDownInterval(0);
    MoveTo(Center(button));
    Press(Center(button));
    RunFor(500);
    Release(Center(button));
    EXPECT_EQ(repeats, 4);
}

TEST_F(ButtonTest, EnterClicksTheFocusedButtonElseTheDefaultOne)
{
    TskButton& ok = AddButton("OK", 20);
    TskButton& other = AddButton("Other", 120);
    TskRadioButton& radio = Add<TskRadioButton>(*form, 20, 80, 80, 21);
    ok.SetDefault(true);
    Show();

    // Enter on a focused button clicks that button; with the focus on the radio button, it clicks
    // the default button OK.
    other.SetFocus();
    Key(VK_RETURN);
    radio.SetFocus();
    Key(VK_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Other", "OK"}));

    // A default set while the form is shown takes Enter from then on.
    clicks.clear();
    ok.SetDefault(false);
    other.SetDefault(true);
    Key(VK_RETURN);
    EXPECT_EQ(clicks, std::vector<std::string>{"Other"});
}

TEST_F(ButtonTest, EscapeClicksTheCancelButtonAndAcceleratorsClickTheirButton)
{
    TskButton& cancel = AddButton("Cancel", 20);
    TskButton& apply = AddButton("Apply", 120);
    apply.SetCaption("&Apply");
    cancel.SetCancel(true);
    cancel.SetModalResult(mrCancel);
    Show();
    // Ctrl+Escape is not the cancel key and clicks nothing.
    Key(VK_ESCAPE, SHIFT_STATE_CTRL);
    EXPECT_TRUE(clicks.empty());
    Key(VK_ESCAPE);
    // Escape clicks Cancel, which puts its mrCancel on the form.
    EXPECT_EQ(form->ModalResult(), mrCancel);
    // Alt+A matches the letter after the & in "&Apply".
    Key('A', SHIFT_STATE_ALT);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Cancel", "Apply"}));
    EXPECT_EQ(form->ModalResult(), mrNone);  // every click gives its ModalResult, 0 included

    // A button that cannot take the focus takes neither key.
    clicks.clear();
    // Hidden or disabled, the button cannot take the focus, so neither Escape nor Alt+A clicks it.
    cancel.SetVisible(false);
    apply.SetEnabled(false);
    Key(VK_ESCAPE);
    Key('A', SHIFT_STATE_ALT);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, FocusShowsARectangleOrInMacOSABoldCaption)
{
    for (TskUIStyle style : {TskUIStyle::Protein, TskUIStyle::MacOS}) {
        SCOPED_TRACE(static_cast<int>(style));
        TskButton& button = AddButton("OK", 20, style);
        TskButton& other = AddButton("Other", 160, style);
        Show();
        // The resting picture is taken while the other button has the focus, so the only
        // difference from the second picture is the focus look.
        other.SetFocus();
        Settle();
        const auto resting = OnScreen(button);
        button.SetFocus();
        Settle();
        const auto focused = OnScreen(button);

        // Changed pixels on the border of a rectangle 2 pixels inside the edge count as the
        // rectangle, all others as inside; PtInRect excludes Right and Bottom, hence the Right - 1
        // and Bottom - 1 edges. At 80 x 20 that border has 2 * 76 + 2 * 14 = 180 pixels.
        const TRect inset(2, 2, button.Width() - 2, button.Height() - 2);
        int onRectangle = 0, inside = 0;
        for (int y = 0; y < button.Height(); ++y)
            for (int x = 0; x < button.Width(); ++x) {
                if (focused->ScanLine(y)[x] == resting->ScanLine(y)[x]) continue;
                const bool edge = PtInRect(inset, {x, y}) && (x == inset.Left || x == inset.Right - 1 ||
                                                              y == inset.Top || y == inset.Bottom - 1);
                ++(edge ? onRectangle : inside);
            }
        if (style == TskUIStyle::MacOS) {
            EXPECT_EQ(onRectangle, 0);
            EXPECT_GT(inside, 0);  // the caption turned bold
        } else {
            EXPECT_GT(onRectangle, 40);  // a dotted rectangle 2 pixels inside the edge
            EXPECT_EQ(inside, 0);
        }
        // Freed so that the next style's pair is the only one on the form.
        button.Free();
        other.Free();
    }
}

TEST_F(ButtonTest, ADisabledButtonShowsTheNormalFaceAndAnEngravedCaption)
{
    TskButton& button = AddButton("OK", 20);
    button.SetEnabled(false);
    Show();
    EXPECT_EQ(FaceShown(button), 1);
    const auto picture = OnScreen(button);
    constexpr uint32_t grey = 0x808080, white = 0xFFFFFF;
    // An empty box means not one pixel is pure black.
    EXPECT_EQ(BoxOf(*picture, 0x000000), TRect());  // no caption in the font's colour
    int engraved = 0;
    // The bounds stop one row and one column short, so the diagonal neighbour is always inside the
    // picture. Engraving is counted as a grey pixel with a white one diagonally below and to the
    // right.
    for (int y = 0; y + 1 < picture->Height(); ++y)
        for (int x = 0; x + 1 < picture->Width(); ++x)
            engraved += picture->ScanLine(y)[x] == grey && picture->ScanLine(y + 1)[x + 1] == white;
    EXPECT_GT(engraved, 3);
}

namespace {

// A glyph of width x height: red on a white frame (its top-left pixel, the
// see-through colour); a second image in blue when twoImages.
void MakeGlyph(TBitmap& glyph, int size, bool twoImages)
{
    // For size 12 and two images: 24 x 12, red in (1, 1, 11, 11) and blue in (13, 1, 23, 11), so
    // each coloured part is 10 wide.
    glyph.SetSize(twoImages ? 2 * size : size, size);
    TCanvas& c = *glyph.Canvas();
    c.Brush()->SetColor(clWhite);
    c.FillRect(TRect(0, 0, glyph.Width(), size));
    c.Brush()->SetColor(clRed);
    c.FillRect(TRect(1, 1, size - 1, size - 1));
    if (twoImages) {
        c.Brush()->SetColor(clBlue);
        c.FillRect(TRect(size + 1, 1, 2 * size - 1, size - 1));
    }
}

// The box of the caption's dark pixels.
TRect InkBox(const TBitmap& picture)
{
    TRect box;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const uint32_t p = picture.ScanLine(y)[x];
            // Pixels are 0xRRGGBB; a pixel counts as ink only when all three channels are below
            // 0x60.
            if (((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60)
                box = UnionRect(box, Bounds(x, y, 1, 1));
        }
    return box;
}

struct TGlyphCase {
    TButtonLayout layout;
    // Where the glyph (g) sits against the caption's ink (t) on a w x h button.
    std::function<bool(const TRect& g, const TRect& t, int w, int h)> placed;
};

// Allows 2 pixels for rounding when halving sizes to centre.
bool Near(int a, int b) { return std::abs(a - b) <= 2; }

const std::vector<TGlyphCase> kGlyphCases = {
    {blGlyphLeft,
     [](const TRect& g, const TRect& t, int w, int h) {
         // Left layout: a gap of 4 to 8 pixels between glyph and caption, equal outer margins so
         // the pair is centred, and the glyph centred vertically. On a 60-high button, a 10-high
         // glyph at 25..35 gives 25 + 35 = 60.
         return g.Right + 4 <= t.Left && t.Left <= g.Right + 8 && Near(g.Left, w - t.Right) &&
                Near(g.Top + g.Bottom, h);
     }},
    {blGlyphRight,
     [](const TRect& g, const TRect& t, int w, int h) {
         return t.Right + 4 <= g.Left && g.Left <= t.Right + 8 && Near(t.Left, w - g.Right) &&
                Near(g.Top + g.Bottom, h);
     }},
    {blGlyphTop,
     [](const TRect& g, const TRect& t, int w, int h) {
         // The glyph sits at least 4 pixels above the caption, and both are centred horizontally.
         return g.Bottom + 4 <= t.Top && Near(g.Left + g.Right, w) && Near(t.Left + t.Right, w);
     }},
    {blGlyphBottom,
     [](const TRect& g, const TRect& t, int w, int h) {
         // The caption's ink must end at least 1 pixel above the glyph, and both are centred
         // horizontally.
         return t.Bottom + 1 <= g.Top && Near(g.Left + g.Right, w) && Near(t.Left + t.Right, w);
     }},
};

}  // namespace

TEST_F(ButtonTest, GlyphLayoutsPlaceTheGlyphBesideTheCaption)
{
    constexpr uint32_t red = 0xFF0000, blue = 0x0000FF;
    // 120 x 60 leaves room for the glyph and the caption in all four layouts.
    TskButton& button = Add<TskButton>(*form, 20, 20, 120, 60);
    button.SetUIStyle(TskUIStyle::Protein);
    button.SetCaption("Go");
    button.SetTabStop(false);  // no focus rectangle
    MakeGlyph(*button.Glyph(), 12, false);
    Show();
    for (const TGlyphCase& c : kGlyphCases) {
        SCOPED_TRACE(c.layout);
        button.SetLayout(c.layout);
        Settle();
        const auto picture = OnScreen(button);
        const TRect glyph = BoxOf(*picture, red), ink = InkBox(*picture);
        // Only the 10 x 10 red interior is drawn; the white frame shares the glyph's see-through
        // colour.
        EXPECT_EQ(glyph.Width(), 10);
        EXPECT_TRUE(c.placed(glyph, ink, button.Width(), button.Height()))
            << "glyph (" << glyph.Left << ", " << glyph.Top << ", " << glyph.Right << ", " << glyph.Bottom
            << "), caption (" << ink.Left << ", " << ink.Top << ", " << ink.Right << ", " << ink.Bottom << ")";
    }

    // Pressed, glyph and caption move one pixel right and down.
    button.SetLayout(blGlyphLeft);
    Settle();
    const auto resting = OnScreen(button);
    MoveTo(Center(button));
    Press(Center(button));
    const auto pressed = OnScreen(button);
    EXPECT_EQ(BoxOf(*pressed, red), OffsetRect(BoxOf(*resting, red), 1, 1));
    EXPECT_EQ(InkBox(*pressed), OffsetRect(InkBox(*resting), 1, 1));
    // The release off the button ends the press before it is disabled.
    Release({5, 200});

    // Disabled: a two-image glyph shows its second image, a single one is engraved.
    button.SetEnabled(false);
    Settle();
    // A single-image glyph loses its red when disabled and is drawn with more than 20 grey pixels.
    EXPECT_EQ(CountOf(*OnScreen(button), red), 0);
    EXPECT_GT(CountOf(*OnScreen(button), 0x808080), 20);
    MakeGlyph(*button.Glyph(), 12, true);
    Settle();
    EXPECT_EQ(CountOf(*OnScreen(button), red), 0);
    // With two images, the disabled button shows the 10-wide blue second image instead of the red
    // one.
    EXPECT_EQ(BoxOf(*OnScreen(button), blue).Width(), 10);
}

TEST_F(ButtonTest, AutoSizeTakesOneFaceOfTheStyle)
{
    TskButton& button = AddButton("A", 20);
    button.SetUIStyle(TskUIStyle::MacOS);
    // One of three faces: 252 / 3 = 84 wide, 23 high.
    button.SetAutoSize(true);
    EXPECT_EQ(button.BoundsRect(), Bounds(20, 20, 84, 23));  // MACOS_BUTTON is 252 x 23
    // Auto size is turned off and on again around the style change, so the second size is taken
    // with Protein.
    button.SetAutoSize(false);
    button.SetUIStyle(TskUIStyle::Protein);
    button.SetAutoSize(true);
    EXPECT_EQ(button.BoundsRect(), Bounds(20, 20, 74, 21));
}

namespace {

// A button whose style names a bitmap that is not there.
class TFacelessButton : public TskButton {
public:
    using TskButton::TskButton;

protected:
    // Loading a resource that is not there throws EResNotFound, as the probe in the test shows.
    void PaintButtonNormal(TBitmap& Bitmap) override { Bitmap.LoadFromResourceName("NO_SUCH_SKIN_BITMAP"); }
};

}  // namespace

TEST_F(ButtonTest, AFaceThatCannotBeLoadedLeavesABlankFace)
{
    TFacelessButton& button = Add<TFacelessButton>(*form, 20, 20, 80, 20);
    button.SetUIStyle(TskUIStyle::Protein);
    button.SetTabStop(false);
    TBitmap probe;
    // Shows that the loader throws for this name, so a blank face shows that the exception stayed
    // inside the button's painting.
    EXPECT_THROW(probe.LoadFromResourceName("NO_SUCH_SKIN_BITMAP"), EResNotFound);
    Show();
    // The failed load must not surface as a message box.
    EXPECT_TRUE(hp.MessageBoxes().empty());
    const auto picture = OnScreen(button);
    // Every pixel white: width times height of them, with no face and no caption.
    EXPECT_EQ(CountOf(*picture, 0xFFFFFF), button.Width() * button.Height());  // blank, caption-less
}
