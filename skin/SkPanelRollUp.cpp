// The captioned panel rolling up to its caption bar and down again.
#include "classlib/forms/Application.h"
#include "classlib/system/Exceptions.h"
#include "skin/SkPanel.h"

#include <algorithm>

namespace {

constexpr int kRollStep = 15;
// The collapsed height when the style gives the bar no height.
constexpr int kBarlessHeight = 20;

}  // namespace

// Copies the FAlive pointer so the flag outlives the panel. The flag is checked after SetBounds,
// after Refresh and after ProcessMessages, because each can run handlers that free the panel. A
// false result tells the caller to touch no member afterwards.
bool TskPanel::AnimateTo(int height, bool processMessages)
{
    // A resize handler or a message handled here may free the panel.
    const std::shared_ptr<bool> alive = FAlive;
    SetBounds(Left(), Top(), Width(), height);
    if (!*alive) return false;
    Refresh();
    if (!*alive) return false;
    if (processMessages && Application) Application->ProcessMessages();
    return *alive;
}

void TskPanel::Push()
{
    if (FAlign == alClient || FAlign == alLeft || FAlign == alRight)
        throw EInvalidOperation("Can't push when Align is alClient, alLeft or alRight.");
    // A roll already under way, or a panel already collapsed, returns quietly. The alignment check
    // still comes first and throws.
    if (FAnimating || !FUnrolled) return;
    const std::shared_ptr<bool> alive = FAlive;
    // A style whose bar has height zero collapses to 20 pixels instead.
    const int target = BarHeight() > 0 ? BarHeight() : kBarlessHeight;
    FAnimating = true;
    try {
        // Steps of 15 continue while more than a step remains. From 100 to a bar of 30 the heights
        // run 85, 70, 55, 40, then the final step lands on exactly 30.
        while (target < Height() - kRollStep)
            if (!AnimateTo(Height() - kRollStep, true)) return;
    } catch (...) {
        // The flag lives in the panel, so it is reset only while the panel still exists.
        if (*alive) FAnimating = false;
        throw;
    }
    // The exact final height is set without handling messages, so nothing else can run between it
    // and the state change.
    if (!AnimateTo(target, false)) return;
    FAnimating = false;
    FUnrolled = false;
    HideChildren();
    Invalidate();
    if (OnPush) OnPush(this);
}

void TskPanel::Pop()
{
    if (FAnimating || FUnrolled) return;
    const std::shared_ptr<bool> alive = FAlive;
    // Children come back before the growth, so they appear as the panel opens.
    ShowChildren();
    FAnimating = true;
    try {
        // From 30 to a full height of 100 the heights run 45, 60, 75, 90; 105 would pass 100, so
        // the final step sets 100.
        while (Height() + kRollStep < FFullHeight)
            if (!AnimateTo(Height() + kRollStep, true)) return;
    } catch (...) {
        if (*alive) FAnimating = false;
        throw;
    }
    if (!AnimateTo(FFullHeight, false)) return;
    FAnimating = false;
    FUnrolled = true;
    Invalidate();
    if (OnPop) OnPop(this);
}

void TskPanel::HideChildren()
{
    // The focus leaves the controls that are going out of sight.
    TCustomForm* form = GetParentForm(this);
    TWinControl* focused = form ? form->ActiveControl() : nullptr;
    // Focus moves to the panel if it can take focus, otherwise it is cleared. A focusing exception
    // is swallowed so the collapse still finishes.
    if (focused && focused != this && ContainsControl(focused)) {
        try {
            form->SetActiveControl(CanFocus() ? this : nullptr);
        } catch (const Exception&) {
        }
    }
    // Only children visible now are recorded, so children already hidden stay hidden on expanding.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        if (!child->Visible()) continue;
        FHiddenChildren.push_back(child);
    }
    for (TControl* child : FHiddenChildren) child->SetVisible(false);
}

void TskPanel::ShowChildren()
{
    std::vector<TControl*> children;
    // The swap empties the list before anything is shown. Children moved to another parent are not
    // shown again.
    children.swap(FHiddenChildren);
    for (TControl* child : children)
        if (child->Parent() == this) child->SetVisible(true);
}

void TskPanel::Dispatch(TMessage& Message)
{
    // A hidden child that leaves the panel is its own again, visible.
    if (Message.Msg == CM_CONTROLCHANGE && Message.LParam == 0) {
        auto* child = reinterpret_cast<TControl*>(Message.WParam);
        const auto it = std::find(FHiddenChildren.begin(), FHiddenChildren.end(), child);
        if (it != FHiddenChildren.end()) {
            FHiddenChildren.erase(it);
            if (!child->Destroying()) child->SetVisible(true);
        }
    }
    TskControl<TCustomPanel>::Dispatch(Message);
}
