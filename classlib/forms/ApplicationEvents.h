// TApplicationEvents: a component that sees the application's messages, so
// that several parts of a program can each hook the loop without taking the
// application's own OnMessage from one another.
#pragma once

#include "classlib/forms/Application.h"

class TApplicationEvents : public TComponent {
public:
    explicit TApplicationEvents(TComponent* AOwner);
    ~TApplicationEvents() override;

    // Called for every message the application's loop retrieves, before the
    // application's OnMessage; Handled stops it there.
    TMessageEvent OnMessage;
};

// Offers the message to every live TApplicationEvents, newest last, until one handles it.
void DispatchApplicationEvents(TMsg& msg, bool& handled);
