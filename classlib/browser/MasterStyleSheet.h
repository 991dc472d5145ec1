// The style sheet every page starts from: how HTML's elements look before a
// page's own style sheets change them.
#pragma once

extern const char* const MasterStyleSheet;
