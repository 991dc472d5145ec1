// What building and laying out a page needs to know of where it is shown.
#pragma once

// Where a page is shown: what its media queries see.
struct TPageEnvironment {
    int ViewWidth = 0;
    int ViewHeight = 0;
    int ScreenWidth = 1920;
    int ScreenHeight = 1080;
};

// Thrown out of a page's build when the page is no longer wanted.
struct TPageBuildCancelled {};
