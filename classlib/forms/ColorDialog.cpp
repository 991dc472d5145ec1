// The colour chooser: a grid of swatches (the standard colours, then the
// custom ones) that the arrow keys and the mouse move through, and OK/Cancel.
#include "classlib/forms/ColorDialog.h"

#include "classlib/controls/CustomControl.h"
#include "classlib/controls/Panel.h"
#include "classlib/forms/Form.h"
#include "classlib/system/LoadingScope.h"
#include "classlib/system/SysUtils.h"

#include <vector>

namespace {

constexpr int kColumns = 8;
constexpr int kCell = 24;   // a swatch and its gap
// Each 20-pixel swatch sits in a 24-pixel cell, so the chosen frame drawn 2 pixels outside the
// swatch still fits inside its cell.
constexpr int kSwatch = 20;
constexpr int kStandardColors = 16;
// Gives the custom-colour keys by slot: slot 0 reads "ColorA" and slot 15 reads "ColorP", so a
// slot must be 0..15.
constexpr char kCustomLetters[] = "ABCDEFGHIJKLMNOP";

// The swatches: cells 0..15 the standard colours, 16..31 the custom slots
// (clNone where a slot is empty).
class TSwatchGrid : public TCustomControl {
public:
    // The height adds half a cell for the gap above the custom rows; with 32 colours that is 4 *
    // 24 + 12 = 108, and the width is 8 * 24 = 192. The tab stop lets the grid be the form's
    // active control.
    TSwatchGrid(TComponent* owner, std::vector<TColor> colors) : TCustomControl(owner), FColors(std::move(colors))
    {
        SetTabStop(true);
        SetBounds(8, 8, kColumns * kCell, Rows() * kCell + kCell / 2);
    }
    int Chosen() const { return FChosen; }
    TColor ChosenColor() const { return FChosen >= 0 ? FColors[static_cast<size_t>(FChosen)] : clNone; }
    // Ignores out-of-range cells and empty slots, so FChosen is either -1 or the index of a cell
    // that holds a colour.
    void Choose(int cell)
    {
        if (cell < 0 || cell >= static_cast<int>(FColors.size()) || FColors[static_cast<size_t>(cell)] == clNone) return;
        FChosen = cell;
        Invalidate();
    }
    // Enter or a double click confirms, Escape cancels.
    std::function<void(TModalResult)> OnDone;

protected:
    void Paint() override
    {
        TCanvas* c = Canvas();
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(ClientRect());
        for (int i = 0; i < static_cast<int>(FColors.size()); ++i) {
            const TRect r = CellRect(i);
            c->Pen()->SetColor(clBtnShadow);
            // An empty slot is only an outline.
            c->Brush()->SetColor(FColors[static_cast<size_t>(i)]);
            c->Brush()->SetStyle(FColors[static_cast<size_t>(i)] == clNone ? bsClear : bsSolid);
            c->Rectangle(r);
            // The style is reset to solid so the next swatch and the frame below are not drawn
            // with a clear brush.
            c->Brush()->SetStyle(bsSolid);
            if (i == FChosen) {
                // FrameRect draws with the brush colour, so the brush is set to the text colour
                // for the chosen cell's frame.
                c->Brush()->SetColor(clWindowText);
                c->FrameRect(InflateRect(r, 2, 2));
            }
        }
        // Drawn only while focused, which is why the focus handlers below invalidate.
        if (Focused() && FChosen >= 0) c->DrawFocusRect(InflateRect(CellRect(FChosen), 3, 3));
    }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override
    {
        if (CanFocus()) SetFocus();
        // Each swatch is hit-tested on its rectangle grown by 2 pixels, so a click in the gap
        // beside a swatch still picks it; Choose ignores a hit on an empty slot.
        for (int i = 0; i < static_cast<int>(FColors.size()); ++i)
            if (PtInRect(InflateRect(CellRect(i), 2, 2), {x, y})) Choose(i);
        TCustomControl::MouseDown(button, shift, x, y);
    }
    void DblClick() override
    {
        TCustomControl::DblClick();
        // The button-down of the double click has already chosen a swatch, so a double click on an
        // empty slot or the background confirms nothing.
        if (FChosen >= 0 && OnDone) OnDone(mrOk);
    }
    void KeyDown(uint16_t& key, TShiftState shift) override
    {
        TCustomControl::KeyDown(key, shift);
        // Left and right step by one cell and up and down by a row of 8. Because cells run in one
        // line, right from cell 15 goes to 16, the first custom slot.
        const int step = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : key == VK_UP ? -kColumns : key == VK_DOWN ? kColumns : 0;
        if (step) {
            // Moves on to the next swatch in that direction that holds a colour.
            for (int cell = (FChosen < 0 ? 0 : FChosen + step); cell >= 0 && cell < static_cast<int>(FColors.size()); cell += step)
                if (FColors[static_cast<size_t>(cell)] != clNone) {
                    Choose(cell);
                    break;
                }
        } else if (key == VK_RETURN && OnDone) {
            OnDone(mrOk);
        } else if (key == VK_ESCAPE && OnDone) {
            OnDone(mrCancel);
        }
    }
    // Asks for the arrow keys and all other keys, so arrows, Enter and Escape reach KeyDown
    // instead of moving focus between the dialog's controls.
    void WMGetDlgCode(TMessage& message) override { message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS; }
    void WMSetFocus(TMessage& message) override
    {
        TCustomControl::WMSetFocus(message);
        Invalidate();
    }
    void WMKillFocus(TMessage& message) override
    {
        TCustomControl::WMKillFocus(message);
        Invalidate();
    }

private:
    // Rounds up to whole rows: 32 colours give (32 + 7) / 8 = 4 rows, and 17 would give 3.
    int Rows() const { return (static_cast<int>(FColors.size()) + kColumns - 1) / kColumns; }
    // The custom rows sit half a cell below the standard ones.
    TRect CellRect(int i) const
    {
        // For cell 17, at column 1 and row 2: x = 24 + 2 = 26 and y = 48 + 12 + 2 = 62, giving the
        // rectangle 26,62 to 46,82.
        const int x = (i % kColumns) * kCell + 2, y = (i / kColumns) * kCell + (i >= kStandardColors ? kCell / 2 : 0) + 2;
        return {x, y, x + kSwatch, y + kSwatch};
    }
    std::vector<TColor> FColors;
    int FChosen = -1;
};

// A panel that works as a push button.
TPanel& AddButton(TForm& form, const char* caption, int left, int top, std::function<void()> action)
{
    // The form creates the panel as a component it owns, so the panel is freed with the form. The
    // button is 80 by 23.
    TPanel& button = form.Create<TPanel>();
    button.SetParent(&form);
    button.SetBounds(left, top, 80, 23);
    button.SetCaption(caption);
    button.OnClick = [action = std::move(action)](TObject*) { action(); };
    return button;
}

TColor CustomColor(const TStrings& list, int slot)
{
    const std::string key = std::string("Color") + kCustomLetters[slot];
    int value = 0;
    // A slot is empty when its key is missing, is "FFFFFFFF", or does not read as a hexadecimal
    // number once "$" is put in front.
    if (list.IndexOfName(key) < 0 || SameText(list.Values(key), "FFFFFFFF") || !TryStrToInt("$" + list.Values(key), value))
        return clNone;
    return value;
}

// The chooser's controls on form, built as a form description builds them;
// the swatch of `initial` (-1: none) chosen.
TSwatchGrid& BuildChooser(TForm& form, const std::vector<TColor>& colors, TColor initial)
{
    TLoadingScope loading(form);
    form.SetBorderStyle(bsDialog);
    form.SetPosition(poScreenCenter);
    form.SetCaption("Color");
    TSwatchGrid& grid = form.Create<TSwatchGrid>(colors);
    grid.SetParent(&form);
    // The search stops at the first colour equal to the initial one as RGB, so ColorToRGB lets a
    // system colour match its plain value. With initial -1, nothing is chosen.
    for (int i = 0; initial != -1 && i < static_cast<int>(colors.size()) && grid.Chosen() < 0; ++i)
        if (colors[static_cast<size_t>(i)] == ColorToRGB(initial)) grid.Choose(i);
    // Setting the modal result is what ends ShowModal's loop. Enter and a double click therefore
    // close the dialog just as the buttons do.
    grid.OnDone = [&form](TModalResult result) { form.SetModalResult(result); };
    const int buttonsTop = grid.Top() + grid.Height() + 8;
    // Both buttons end at the grid's right edge and are 8 pixels apart: with the grid at 8 and 192
    // wide, Cancel spans 120 to 200 and OK spans 32 to 112.
    AddButton(form, "OK", grid.Left() + grid.Width() - 168, buttonsTop, [&form] { form.SetModalResult(mrOk); });
    AddButton(form, "Cancel", grid.Left() + grid.Width() - 80, buttonsTop, [&form] { form.SetModalResult(mrCancel); });
    // This gives an 8-pixel margin on each side of the grid and 8 pixels below the buttons.
    form.SetClientWidth(grid.Width() + 16);
    form.SetClientHeight(buttonsTop + 23 + 8);
    // On activation the form focuses its active control, so the arrow keys work at once.
    form.SetActiveControl(&grid);
    return grid;
}

}  // namespace

bool TColorDialog::Execute()
{
    std::vector<TColor> colors;
    for (int i = 0; i < kStandardColors; ++i) colors.push_back(ColorNameAt(i).Value);
    // The sixteen custom slots follow the standard colours, so custom slot n is cell 16 + n.
    for (int slot = 0; slot < 16; ++slot) colors.push_back(CustomColor(FCustomColors, slot));

    // The form is owned by the dialog and is freed explicitly below after each run.
    TForm& form = Create<TForm>();
    TSwatchGrid& grid = BuildChooser(form, colors, FColor);
    // The dialog's OnShow gets the chooser's form as its sender.
    form.OnShow = [this](TObject* sender) {
        if (OnShow) OnShow(sender);
    };
    const bool confirmed = form.ShowModal() == mrOk;
    // OK pressed with no swatch chosen still returns true, but Color keeps its previous value.
    if (confirmed && grid.Chosen() >= 0) FColor = grid.ChosenColor();
    form.Free();
    // OnClose runs after the form has been freed.
    if (OnClose) OnClose(this);
    return confirmed;
}
