// Menu items: caption, state, sub-items and the click.
#include "classlib/menus/Menus.h"

#include <algorithm>

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner)
{
}

TMenuItem::~TMenuItem()
{
    // Leaves the parent's list and detaches the children, so no item keeps a pointer to this one.
    if (FParentItem) FParentItem->Remove(this);
    for (TMenuItem* item : FItems) item->FParentItem = nullptr;
}

uint32_t TMenuItem::Accelerator() const
{
    // The loop stops before the last character, so a trailing "&" gives no accelerator. "&&" is a
    // literal ampersand and is skipped.
    for (size_t i = 0; i + 1 < FCaption.size(); ++i) {
        if (FCaption[i] != '&') continue;
        if (FCaption[i + 1] == '&') {
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(FCaption[i + 1]);
        // A lowercase letter becomes uppercase: "Save &as" gives 'A'.
        return c >= 'a' && c <= 'z' ? c - 32u : c;
    }
    return 0;
}

void TMenuItem::Add(TMenuItem* item)
{
    // Null, the item itself and an item that is already a child are ignored. An item under another
    // parent is moved and goes at the end.
    if (!item || item == this || item->FParentItem == this) return;
    if (item->FParentItem) item->FParentItem->Remove(item);
    item->FParentItem = this;
    FItems.push_back(item);
}

void TMenuItem::Remove(TMenuItem* item)
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    item->FParentItem = nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TMenuItem::Click()
{
    if (FEnabled && OnClick) OnClick(this);
}
