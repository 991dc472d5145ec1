// The error box the skinned controls show when they refuse a value.
#include "classlib/forms/Application.h"
#include "skin/SkUtils.h"

void ShowSkinErrorBox(const std::string& Text)
{
    if (Application) Application->MessageBox(Text, Application->Title(), MB_OK | MB_ICONSTOP);
}
