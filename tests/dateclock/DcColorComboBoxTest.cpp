// The colour combo box: the lists each option set builds, reading and
// choosing colours, custom colours, the layout rule, item drawing and frame,
// the colour dialog, and golden pictures of the closed and the open list.
#include "classlib/controls/Panel.h"
#include "classlib/forms/Application.h"
#include "classlib/system/LoadingScope.h"
#include "dateclock/DcColorComboBox.h"
#include "tests/support/Golden.h"
#include "tests/support/HeadlessCapture.h"
#include "tests/support/HeadlessFixture.h"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

Strings ItemsOf(TCustomComboBox& combo)
{
    // Copies the combo's item strings in list order, so whole lists can be compared at once.
    Strings items;
    for (int i = 0; i < combo.Items()->Count(); ++i) items.push_back(combo.Items()->Strings(i));
    return items;
}

// The names of the colour-name table from position `from` to before `to`, without "clNone".
Strings TableNames(int from, int to)
{
    // Positions count after clNone is dropped, so TableNames(0, 16) is the first sixteen other
    // names; from and to must lie within that filtered list.
    Strings names;
    for (int i = 0; i < ColorNameCount(); ++i)
        if (std::string(ColorNameAt(i).Name) != "clNone") names.push_back(ColorNameAt(i).Name);
    return Strings(names.begin() + from, names.begin() + to);
}

class ColorComboTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        // Each test starts with a borderless white 200 by 220 form at (100, 100); combos made
        // later are children of it.
        HeadlessTest::SetUp();
        form = &app->Create<TForm>();
        form->SetBorderStyle(bsNone);
        form->SetBounds(100, 100, 200, 220);
        form->SetColor(clWhite);
    }

    // Placed as the settings dialog's description places it.
    TDcColorComboBox& MakeCombo(TDcColorCBOptions options = {coDefaultColors})
    {
        // Everything is set inside a loading scope, and the 105 by 21 box at (16, 40) is what the
        // frame and golden tests measure against.
        TLoadingScope loading(*form);
        auto& combo = form->Create<TDcColorComboBox>();
        combo.SetParent(form);
        combo.SetBounds(16, 40, 105, 21);
        combo.SetOptions(options);
        combo.SetDlgOptions(0);
        combo.SetDlgHelpContext(0);
        return combo;
    }

    // Opens the list with a click and picks the item with a click on it.
    void Pick(TDcColorComboBox& combo, int index)
    {
        hp.InjectClick(NativeOf(*form), combo.Left() + 10, combo.Top() + 10);
        app->ProcessMessages();
        ASSERT_TRUE(combo.DroppedDown());
        // The list shows eight items: the wheel brings later ones into view.
        for (int shown = combo.DropDownCount(); index >= shown; ++shown) {
            hp.InjectWheel(NativeWindowOf(combo.ListHandle()), 20, 20, -120);
            app->ProcessMessages();
        }
        const TRect item = combo.ListItemRect(index);
        hp.InjectClick(NativeWindowOf(combo.ListHandle()), 20, 1 + (item.Top + item.Bottom) / 2);
        app->ProcessMessages();
    }

    TForm* form = nullptr;
};

TEST_F(ColorComboTest, EachOptionSetListsItsPartOfTheTableInOrder)
{
    struct Case {
        TDcColorCBOptions options;
        Strings items;
    } cases[] = {
        {{coDefaultColors}, TableNames(0, 16)},
        {{coSystemColors}, TableNames(16, 51)},
        {{coDefaultColors, coSystemColors}, TableNames(0, 51)},
        {{coAllowAnyColor}, {}},
    };
    // The default part of the table is sixteen names ending in clWhite and the system part the
    // next 35, so both options together list the first 51, while coAllowAnyColor alone lists
    // nothing; clNone never appears and no item starts selected.
    EXPECT_EQ(TableNames(0, 16).size(), 16u);
    EXPECT_EQ(TableNames(0, 16).back(), "clWhite");
    EXPECT_EQ(TableNames(16, 51).size(), 35u);
    for (const Case& c : cases) {
        auto& combo = MakeCombo(c.options);
        EXPECT_EQ(ItemsOf(combo), c.items) << int(c.options.ToBits());
        EXPECT_EQ(combo.Items()->IndexOf("clNone"), -1);
        EXPECT_EQ(combo.ItemIndex(), -1);
        combo.Free();
    }
}

TEST_F(ColorComboTest, NothingIsChosenAtStartAndPickingRedGivesRed)
{
    auto& combo = MakeCombo();
    auto& next = form->Create<TPanel>();
    next.SetParent(form);
    next.SetBounds(140, 40, 40, 21);
    combo.SetFocusControl(&next);
    Strings events;
    combo.OnChange = [&](TObject*) { events.push_back("change " + combo.Text()); };
    combo.OnSelect = [&](TObject*) { events.push_back("select"); };
    ShowAndSettle(*form);
    EXPECT_EQ(combo.GetSelectedColor(), -1);
    EXPECT_EQ(combo.SelectedColor(), -1);

    // Item 9 of the default list is clRed, whose TColor value 0x0000FF keeps red in the low byte;
    // OnChange fires before OnSelect, and the pick sends the focus to the FocusControl panel.
    Pick(combo, 9);
    EXPECT_EQ(combo.Text(), "clRed");
    EXPECT_EQ(combo.GetSelectedColor(), 0x0000FF);
    EXPECT_EQ(combo.GetSelectedColorName(), "clRed");
    EXPECT_EQ(events, (Strings{"change clRed", "select"}));
    EXPECT_TRUE(next.Focused()) << "the focus moves on after a pick";
}

TEST_F(ColorComboTest, SettingAColourSelectsItsItemOrAddsItWhenAnyColourIsAllowed)
{
    struct Case {
        TDcColorCBOptions options;
        TColor color;
        int index;          // selected afterwards
        int count;          // items afterwards
        TColor selected;    // GetSelectedColor afterwards
    } cases[] = {
        {{coDefaultColors}, 0x123456, -1, 16, -1},
        {{coDefaultColors, coAllowAnyColor}, 0x123456, 16, 17, 0x123456},
        {{coDefaultColors, coAllowAnyColor}, clRed, 9, 16, clRed},
        {{coDefaultColors, coAllowAnyColor}, clNone, -1, 16, -1},
        {{coDefaultColors, coAllowAnyColor}, clBtnFace, 16, 17, clBtnFace},
    };
    // Without coAllowAnyColor an unlisted colour selects nothing; with it the colour is appended
    // as item 16, even a system colour like clBtnFace, while a listed colour such as clRed selects
    // its own item and clNone selects nothing; each case fires OnChange once.
    for (const Case& c : cases) {
        auto& combo = MakeCombo(c.options);
        int changes = 0;
        combo.OnChange = [&](TObject*) { ++changes; };
        combo.SetSelectedColor(c.color);
        EXPECT_EQ(combo.ItemIndex(), c.index) << std::hex << c.color;
        EXPECT_EQ(combo.Items()->Count(), c.count) << std::hex << c.color;
        EXPECT_EQ(combo.GetSelectedColor(), c.selected) << std::hex << c.color;
        EXPECT_EQ(changes, 1) << std::hex << c.color;
        combo.Free();
    }

    auto& combo = MakeCombo({coDefaultColors, coAllowAnyColor});
    combo.SetSelectedColor(0x123456);
    // An added colour shows as $ followed by eight hex digits of its value.
    EXPECT_EQ(combo.Items()->Strings(16), "$00123456");
    int changes = 0;
    combo.OnChange = [&](TObject*) { ++changes; };
    // Setting the colour already selected fires no OnChange, and GetColor(-1) fed back into
    // SetSelectedColor clears the selection, counting one change, without appending an item.
    combo.SetSelectedColor(0x123456);
    EXPECT_EQ(changes, 0) << "the colour already shown";
    // What no selection reads as selects nothing (and adds no "$FFFFFFFF").
    combo.SetSelectedColor(combo.GetColor(-1));
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Items()->Count(), 17);
    EXPECT_EQ(changes, 1);
}

TEST_F(ColorComboTest, TextsThatReadAsNoColourGiveMinusOne)
{
    auto& combo = MakeCombo();
    TStringList lines;
    for (const char* line : {"Red=clRed", "Mine=$00123456", "Dec=255", "Odd=banana", "plain"}) lines.Add(line);
    // In custom mode the items come from name=value lines: the value may be a colour name,
    // $-prefixed hex or decimal, and anything else, or a line with no '=', reads as -1; the name
    // is the text before '=' or the whole line.
    combo.SetCustomMode(true);
    combo.SetCustomColors(&lines);
    struct Case {
        int index;
        TColor color;
        const char* name;
    } cases[] = {{0, clRed, "Red"}, {1, 0x123456, "Mine"}, {2, 255, "Dec"}, {3, -1, "Odd"}, {4, -1, "plain"}};
    for (const Case& c : cases) {
        EXPECT_EQ(combo.GetColor(c.index), c.color) << c.name;
        EXPECT_EQ(combo.GetColorName(c.index), c.name);
        combo.SetItemIndex(c.index);
        EXPECT_EQ(combo.GetSelectedColor(), c.color) << c.name;
    }
    EXPECT_EQ(combo.GetSelectedColorName(), "plain");
    // In custom mode a colour picks the first item that has it, without a notification.
    int changes = 0;
    combo.OnChange = [&](TObject*) { ++changes; };
    // 0x123456 selects item 1; 0x654321 is in no item, so the selection stays on item 1.
    combo.SetSelectedColor(0x123456);
    EXPECT_EQ(combo.ItemIndex(), 1);
    combo.SetSelectedColor(0x654321);
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(combo.Execute()) << "no dialog in custom mode";
}

TEST_F(ColorComboTest, CustomColoursJoinTheListAsHexValues)
{
    auto& combo = MakeCombo({coDefaultColors, coCustomColors});
    TStringList given;
    for (const char* line : {"ColorA=123456", "ColorB=FFFFFFFF", "ColorC=zz", "ColorD=ABC", "ColorQ=111111"})
        given.Add(line);
    // Of the given lines CustomColors keeps A, B and D, but only A and D become items, each as
    // eight hex digits: 123456 as $00123456 and ABC as $00000ABC.
    combo.SetCustomColors(&given);
    EXPECT_EQ(combo.CustomColors()->CommaText(), "ColorA=123456,ColorB=FFFFFFFF,ColorD=ABC");
    Strings items = TableNames(0, 16);
    items.push_back("$00123456");
    items.push_back("$00000ABC");
    EXPECT_EQ(ItemsOf(combo), items);
    // Rebuilding keeps the chosen colour chosen.
    combo.SetItemIndex(16);
    combo.SetOptions({coDefaultColors, coCustomColors, coAllowAnyColor});
    EXPECT_EQ(combo.GetSelectedColor(), 0x123456);
}

TEST_F(ColorComboTest, HeightsFollowTheFontAndTheStyle)
{
    auto& combo = form->Create<TDcColorComboBox>();
    TCanvas measure;
    measure.Font()->Assign(combo.Font());
    // In text style items are the height of "Wq" plus 2 and the box that height plus 11; csColor
    // sets them to 15 and 25, and after switching back a larger font grows the box with its text
    // height.
    const int text = measure.TextHeight("Wq");
    EXPECT_EQ(combo.TextItemHeight(), text + 2);
    EXPECT_EQ(combo.Height(), text + 11);
    EXPECT_EQ(combo.ItemHeightOf(0), text + 2);
    combo.SetDisplayStyle(csColor);
    EXPECT_EQ(combo.Height(), 25);
    EXPECT_EQ(combo.ItemHeightOf(0), 15);
    combo.SetDisplayStyle(csText);
    combo.Font()->SetHeight(-20);
    measure.Font()->Assign(combo.Font());
    EXPECT_EQ(combo.Height(), measure.TextHeight("Wq") + 11);
}

TEST_F(ColorComboTest, WhiteIsASwatchOutlinedInBlackInsideTheFrame)
{
    auto& combo = MakeCombo();
    combo.SetSelectedColor(clWhite);
    ShowAndSettle(*form);
    const auto at = [&](int x, int y) { return Pixel(*form, combo.Left() + x, combo.Top() + y); };
    // The item is the face inside the edges: (3, 3) to (button - 1, 18), 15 high,
    // so the swatch runs from (7, 5) to (26, 16).
    EXPECT_EQ(at(7, 5), Px(clBlack));
    EXPECT_EQ(at(25, 15), Px(clBlack));
    EXPECT_EQ(at(8, 6), Px(clWhite));
    EXPECT_EQ(at(24, 14), Px(clWhite));
    EXPECT_EQ(at(26, 10), at(5, 10)) << "the swatch ends before x 26, on the item's background";
    // The frame: sunken outer edge, then the window-frame line top-left and a face line bottom-right.
    EXPECT_EQ(at(0, 0), Px(clBtnShadow));
    // (104, 20) is the box's bottom-right pixel, where the sunken outer edge is light; (1, 1) and
    // (103, 19) lie just inside that edge.
    EXPECT_EQ(at(104, 20), Px(clBtnHighlight));
    EXPECT_EQ(at(1, 1), Px(clWindowFrame));
    EXPECT_EQ(at(103, 1), Px(clBtnFace));
    EXPECT_EQ(at(103, 19), Px(clBtnFace));
}

TEST_F(ColorComboTest, TheColourDialogOpensOnlyWhenAllowedAndSetsTheChosenColour)
{
    auto& combo = MakeCombo({coDefaultColors, coAllowAnyColor});
    combo.SetSelectedColor(clRed);
    int shown = 0, after = 0;
    Strings keys;  // pressed in the chooser once it shows
    // keys is captured by reference and set before each opening, so the chooser's OnActivate
    // presses whatever the current round asks for.
    combo.OnBeforeDialogShow = [&](TObject* sender, TColorDialog* dialog) {
        ++shown;
        EXPECT_EQ(sender, &combo);
        EXPECT_EQ(dialog->Color(), clRed);
        // The keys go to the chooser once it is the active window.
        dialog->OnShow = [&](TObject* chooser) {
            auto* form = static_cast<TForm*>(chooser);
            form->OnActivate = [&, form](TObject*) {
                for (const std::string& key : keys)
                    hp.InjectKeyPress(NativeOf(*form), key == "right" ? VK_RIGHT : key == "enter" ? VK_RETURN : VK_ESCAPE);
            };
        };
    };
    combo.OnAfterDialogShow = [&](TObject*, TColorDialog*) { ++after; };
    ShowAndSettle(*form);
    const auto windows = hp.Windows().size();

    // A right click without coAllowDialog opens nothing: no dialog event fires and no window is
    // added.
    hp.InjectClick(NativeOf(*form), combo.Left() + 10, combo.Top() + 10, platform::MouseButton::Right);
    app->ProcessMessages();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(hp.Windows().size(), windows) << "no window opened";

    combo.SetOptions({coDefaultColors, coAllowAnyColor, coAllowDialog});
    keys = {"escape"};
    // With coAllowDialog the right click opens the chooser at the current colour; escape cancels
    // it, keeping red, yet OnAfterDialogShow still fires.
    hp.InjectClick(NativeOf(*form), combo.Left() + 10, combo.Top() + 10, platform::MouseButton::Right);
    app->ProcessMessages();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(combo.GetSelectedColor(), clRed) << "cancelled";

    keys = {"right", "enter"};  // from red to the next standard colour, lime
    // Execute opens the same chooser directly and returns true when a colour is accepted.
    EXPECT_TRUE(combo.Execute());
    EXPECT_EQ(combo.GetSelectedColor(), clLime);
    EXPECT_EQ(after, 2);
}

TEST_F(ColorComboTest, MatchesTheGoldenPicturesClosedAndOpen)
{
    auto& combo = MakeCombo();
    combo.SetSelectedColor(clRed);
    ShowAndSettle(*form);
    // The closed box is captured with a 2-pixel margin from the form's window.
    EXPECT_TRUE(MatchesGolden(ViewOf(*CaptureWindow(hp, NativeOf(*form), InflateRect(combo.BoundsRect(), 2, 2))),
                              "dateclock_color_combo_closed"));

    // The selection is cleared before opening, so the open picture is taken with no item selected
    // and the pointer resting over item 2.
    combo.SetItemIndex(-1);
    combo.SetDroppedDown(true);
    app->ProcessMessages();
    ASSERT_TRUE(combo.DroppedDown());
    const TRect third = combo.ListItemRect(2);
    hp.InjectMotion(NativeWindowOf(combo.ListHandle()), 20, 1 + (third.Top + third.Bottom) / 2);
    app->ProcessMessages();
    TRect list;
    GetWindowRect(combo.ListHandle(), list);
    // The list is a separate window in screen coordinates, so the combo's rectangle is moved by
    // the form's position and joined with it before the screen is captured.
    const TRect screenCombo = OffsetRect(combo.BoundsRect(), form->Left(), form->Top());
    EXPECT_TRUE(MatchesGolden(ViewOf(*CaptureScreen(hp, InflateRect(UnionRect(screenCombo, list), 2, 2))),
                              "dateclock_color_combo_open"));
}

}  // namespace
