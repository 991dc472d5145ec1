// TDcCustomColorComboBox: building the list and reading and choosing colours.
#include "dateclock/DcColorComboBox.h"

#include "classlib/system/SysUtils.h"
#include "dateclock/DcColorText.h"

namespace {
// The colour-name table's standard colours come first: positions 0 to 15.
constexpr int kDefaultColorCount = 16;
// These sixteen slot letters give the keys "ColorA" to "ColorP"; the loops stop at the terminating
// null.
constexpr char kCustomLetters[] = "ABCDEFGHIJKLMNOP";

// Example: 'C' gives "ColorC".
std::string CustomKey(char letter)
{
    return std::string("Color") + letter;
}

// The value part of a name=value text in custom mode, else the whole text.
std::string ColorPart(const std::string& text, bool customMode)
{
    // Example: in custom mode "Sky=$00FF0000" gives "$00FF0000". Outside custom mode the whole
    // text is kept even when it contains '='.
    const size_t equals = text.find('=');
    return customMode && equals != std::string::npos ? text.substr(equals + 1) : text;
}
}  // namespace

TDcCustomColorComboBox::TDcCustomColorComboBox(TComponent* AOwner) : TDcCustomComboBox(AOwner)
{
    // Variable owner-draw lets MeasureItem set the item height, and Layout then sizes the control
    // from the current font.
    SetStyle(csOwnerDrawVariable);
    Layout();
}

void TDcCustomColorComboBox::SetOptions(TDcColorCBOptions value)
{
    if (value == FOptions) return;
    FOptions = value;
    // In custom mode the options do not shape the list, so the list is not rebuilt.
    if (!FCustomMode) CreateColorList();
}

void TDcCustomColorComboBox::SetCustomMode(bool value)
{
    if (value == FCustomMode) return;
    FCustomMode = value;
    // While loading, the list is left alone; Loaded builds it once.
    if (!Loading()) CreateColorList();
}

void TDcCustomColorComboBox::SetDisplayStyle(TDcColorCBStyle value)
{
    if (value == FDisplayStyle) return;
    FDisplayStyle = value;
    Layout();
}

void TDcCustomColorComboBox::SetCustomColors(const TStrings* value)
{
    if (!value) {
        FCustomColors.Clear();
    } else if (FCustomMode) {
        FCustomColors.Assign(value);
    } else {
        // Only slots whose value parses as hexadecimal, read with a "$" prefix, are kept. For
        // example, ColorB=00FF00 is taken over and ColorB=zz is dropped.
        TStringList taken;
        for (const char* letter = kCustomLetters; *letter; ++letter) {
            const int index = value->IndexOfName(CustomKey(*letter));
            if (index < 0) continue;
            const std::string hex = value->ValueFromIndex(index);
            int number = 0;
            if (TryStrToInt("$" + hex, number)) taken.Add(CustomKey(*letter) + "=" + hex);
        }
        FCustomColors.Assign(&taken);
    }
    CreateColorList();
}

void TDcCustomColorComboBox::CreateColorList()
{
    // The selection is remembered as a colour rather than an index, because positions change when
    // the list is rebuilt.
    const TColor selected = ItemIndex() >= 0 ? GetSelectedColor() : -1;
    SetItemIndex(-1);
    Items()->Clear();
    FNameCount = 0;
    if (FCustomMode) {
        Items()->Assign(&FCustomColors);
    } else {
        if (FOptions.Contains(coDefaultColors) || FOptions.Contains(coSystemColors))
            GetColorValues([this](const std::string& name) { FillColorList(name); });
        if (FOptions.Contains(coCustomColors) && FCustomColors.Count() > 0) AddCustomColors();
    }
    if (selected != -1) SetSelectedColor(selected);
    Invalidate();
}

void TDcCustomColorComboBox::FillColorList(const std::string& name)
{
    // clNone is neither listed nor counted, so it does not shift the positions of later names.
    if (name == "clNone") return;
    const int position = FNameCount++;
    // Example: position 3 is listed only with coDefaultColors, and position 20 only with
    // coSystemColors.
    const bool standard = position < kDefaultColorCount;
    if ((standard && FOptions.Contains(coDefaultColors)) || (!standard && FOptions.Contains(coSystemColors)))
        Items()->Add(name);
}

void TDcCustomColorComboBox::AddCustomColors()
{
    for (const char* letter = kCustomLetters; *letter; ++letter) {
        const int index = FCustomColors.IndexOfName(CustomKey(*letter));
        if (index < 0) continue;
        const std::string hex = FCustomColors.ValueFromIndex(index);
        // "FFFFFFFF" marks an empty slot of the colour dialog.
        if (SameText(hex, "FFFFFFFF")) continue;
        // Each value gets a "$" prefix and is left-padded with zeros to 8 digits: "FF00" becomes
        // "$0000FF00". Longer values are left unchanged.
        Items()->Add("$" + std::string(hex.size() < 8 ? 8 - hex.size() : 0, '0') + hex);
    }
}

TColor TDcCustomColorComboBox::GetSelectedColor()
{
    if (Text().empty()) return -1;
    return DcReadColor(ColorPart(Text(), FCustomMode));
}

std::string TDcCustomColorComboBox::GetSelectedColorName()
{
    // Text without '=' makes find return npos, so the whole text is returned.
    return Text().substr(0, Text().find('='));
}

TColor TDcCustomColorComboBox::GetColor(int index)
{
    if (index < 0 || index >= Items()->Count()) return -1;
    return DcReadColor(ColorPart(Items()->Strings(index), FCustomMode));
}

std::string TDcCustomColorComboBox::GetColorName(int index)
{
    if (index < 0 || index >= Items()->Count()) return {};
    const std::string text = Items()->Strings(index);
    return text.substr(0, text.find('='));
}

void TDcCustomColorComboBox::SetSelectedColor(TColor c)
{
    // -1 is what GetSelectedColor answers for no selection: it selects nothing
    // rather than adding an item "$FFFFFFFF".
    if (c == -1) {
        if (ItemIndex() == -1) return;
        SetItemIndex(-1);
        if (!FCustomMode) Change();
        return;
    }
    if (FCustomMode) {
        // In custom mode the matching item is only selected and Change is not called. An unlisted
        // colour leaves the selection unchanged.
        if (GetSelectedColor() == c) return;
        for (int i = 0; i < Items()->Count(); ++i)
            if (GetColor(i) == c) {
                SetItemIndex(i);
                return;
            }
        return;
    }
    const std::string name = ColorToString(c);
    // When the name already equals the text, the same colour is not reselected and Change does not
    // fire.
    if (name == Text()) return;
    const int index = Items()->IndexOf(name);
    SetItemIndex(index);
    // With coAllowAnyColor, an unlisted colour other than clNone is appended and selected.
    // Otherwise index -1 leaves nothing selected. Change fires in both cases.
    if (index == -1 && FOptions.Contains(coAllowAnyColor) && c != clNone) SetItemIndex(Items()->Add(name));
    Change();
}

void TDcCustomColorComboBox::Loaded()
{
    TDcCustomComboBox::Loaded();
    // This builds the list that SetCustomMode put off during loading.
    Init();
}
