// The application-events components and the order they see messages in.
#include "classlib/forms/ApplicationEvents.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<TApplicationEvents*>& Hooks()
{
    static std::vector<TApplicationEvents*> hooks;
    return hooks;
}
}  // namespace

TApplicationEvents::TApplicationEvents(TComponent* AOwner) : TComponent(AOwner)
{
    Hooks().push_back(this);
}

TApplicationEvents::~TApplicationEvents()
{
    auto& hooks = Hooks();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), this), hooks.end());
}

void DispatchApplicationEvents(TMsg& msg, bool& handled)
{
    // A copy: a handler may create or free such a component.
    const std::vector<TApplicationEvents*> hooks = Hooks();
    for (TApplicationEvents* hook : hooks) {
        if (handled) return;
        auto& live = Hooks();
        if (std::find(live.begin(), live.end(), hook) == live.end()) continue;
        if (hook->OnMessage) hook->OnMessage(msg, handled);
    }
}
