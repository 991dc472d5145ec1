/*
 * Builds the reference picture that end-to-end tests compare the X screen with, and finds where
 * two pictures disagree. HeadlessCentredSaverFrame sets the screen size, freezes the local time
 * and writes style 0. It then runs the saver with "/s", composes the whole screen after the first
 * pass and terminates.
 */
#include "tests/app/HeadlessFrames.h"

#include "classlib/forms/Application.h"
#include "tests/app/VelmoraSession.h"

#include <cstdio>

std::vector<uint32_t> HeadlessCentredSaverFrame(int width, int height)
{
    TVelmoraSession session;
    session.Platform.SetScreenSize(width, height);
    session.Platform.SetLocalTime(2012, 4, 26, 17, 36, 15);
    session.WriteStyle(0);
    platform::HeadlessPlatform::ScreenImage screen;
    session.Run({"/s"}, [&] {
        session.AfterEachPass([&](int) {
            screen = session.Platform.ComposeScreen();
            Application->Terminate();
        });
    });
    return screen.pixels;
}

std::string FirstDifference(const std::vector<uint32_t>& actual, const std::vector<uint32_t>& expected, int width)
{
    if (actual.size() != expected.size()) return "sizes differ";
    for (size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i]) {
            char text[128];
            // Indexes are row-major, so with width 4, index 9 reports (1, 2).
            std::snprintf(text, sizeof text, "first difference at (%zu, %zu): server %06X, headless %06X", i % width,
                          i / width, actual[i], expected[i]);
            return text;
        }
    return "";
}
