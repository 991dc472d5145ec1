/*
 * Turns colour list item texts into a colour and a shown name. DcItemColor and DcItemName split a
 * line at its first '=' alike, so one line's name and colour come from its two halves.
 */
#include "dateclock/DcColorText.h"

#include "classlib/system/SysUtils.h"

TColor DcReadColor(const std::string& text)
{
    TColor color = -1;
    if (IdentToColor(text, color)) return color;
    int number = 0;
    return TryStrToInt(text, number) ? number : -1;
}

bool DcItemColor(const std::string& item, TColor& color)
{
    const size_t equals = item.find('=');
    if (equals == std::string::npos) {
        if (!item.empty() && item[0] == '$') return TryStrToInt(item, color);
        return IdentToColor(item, color);
    }
    const std::string value = item.substr(equals + 1);
    // The whole line is searched: "Back=clRed" reads "clRed" as a name, "Back=255" as a number.
    if (item.find("cl") != std::string::npos) return IdentToColor(value, color);
    return TryStrToInt(value, color);
}

std::string DcItemName(const std::string& item)
{
    const size_t equals = item.find('=');
    if (equals != std::string::npos) return item.substr(0, equals);
    // Any text starting with 'c' loses two characters: "clRed" shows "Red", and a lone "c" gives
    // an empty name.
    if (!item.empty() && item[0] == 'c') return item.substr(std::min<size_t>(2, item.size()), 100);
    return item;
}
