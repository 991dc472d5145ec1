// The settings dialog of the real executable under Xvfb, driven by xdotool as
// a person would: a colour chosen in the list and saved by "Change Color",
// the dialog dragged by its body, "Center" saved by OK, and a close by the
// title bar that saves nothing.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Where the dialog's window starts on a screen without a window manager, and
// points of it in the window's coordinates (the skinned frame is 3 pixels wide).
constexpr int kDialogLeft = 362;
constexpr int kDialogTop = 221;
struct TSpot {
    int X, Y;
};
constexpr TSpot kFreeStrip{153, 63};     // between the title bar and the tabs
constexpr TSpot kCenterRadio{60, 190};   // "Center"
constexpr TSpot kColorList{86, 298};     // the colour combo box
constexpr TSpot kChangeColor{204, 298};  // "Change Color"
constexpr TSpot kOk{259, 363};
constexpr TSpot kClose{284, 12};  // the title bar's close button, rightmost

const std::string kKeyLine = "[HKEY_LOCAL_MACHINE\\Software\\Quorvex\\Screensaver]\n";

class SettingsEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path built = fs::path(VELMORA_BINARY_DIR) / "velmora";
        if (!fs::exists(built)) GTEST_SKIP() << "no " << built << " (build the velmora target)";
        if (!HaveProgram("Xvfb") || !HaveProgram("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
        ASSERT_TRUE(FServer.Start(140, 1024, 768)) << FServer.Failure();
        // A program of its own, so that its settings file is a fresh one.
        fs::create_directories(FFolder / "bin");
        FVelmora = FFolder / "bin/velmora";
        std::error_code ec;
        fs::create_hard_link(built, FVelmora, ec);
        if (ec) fs::copy_file(built, FVelmora);
    }

    void StartDialog(TChildProcess& child)
    {
        ASSERT_TRUE(child.Spawn({FVelmora, "/c"}, {{"DISPLAY", FServer.DisplayName()},
                                                   {"XDG_CONFIG_HOME", FFolder / "config"},
                                                   {"ASAN_OPTIONS", "detect_leaks=0"}}));
        ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "Velmora Screensaver 1.0"}), 0);
    }
    int Xdotool(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        TChildProcess tool;
        if (!tool.Spawn(argv, {{"DISPLAY", FServer.DisplayName()}})) return -1;
        return tool.WaitExit(10000).value_or(-1);
    }
    // A point of the dialog on the screen, with the window at (left, top).
    static std::vector<std::string> At(TSpot spot, int left = kDialogLeft, int top = kDialogTop)
    {
        return {"mousemove", std::to_string(left + spot.X), std::to_string(top + spot.Y)};
    }
    int Click(TSpot spot, int left = kDialogLeft, int top = kDialogTop)
    {
        std::vector<std::string> run = At(spot, left, top);
        run.insert(run.end(), {"click", "1"});
        return Xdotool(run);
    }
    // Waits until the file holds the text.
    bool AwaitText(const std::string& path, const std::string& text, int timeoutMs = 5000)
    {
        const long long end = SteadyMs() + timeoutMs;
        while (SteadyMs() < end) {
            if (ReadText(path).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    std::string Hive() { return FFolder / "config/velmora/HKEY_LOCAL_MACHINE.reg"; }

    velmora_test::XvfbServer FServer;
    TTempFolder FFolder;
    std::string FVelmora;
};

}  // namespace

TEST_F(SettingsEndToEndTest, ColourStyleDragAndCloseAsAPersonUsesThem)
{
    {
        TChildProcess velmora;
        StartDialog(velmora);
        // Red, the tenth colour of the list, by the keyboard; saved at once.
        ASSERT_EQ(Click(kColorList), 0);
        ASSERT_EQ(Xdotool({"key", "Escape"}), 0);
        ASSERT_EQ(Xdotool({"key", "--delay", "10", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down",
                           "Down"}),
                  0);
        ASSERT_EQ(Click(kChangeColor), 0);
        EXPECT_TRUE(AwaitText(FFolder / "bin/Zundera.ini", "[Skin]\nskin=255\n")) << ReadText(FFolder / "bin/Zundera.ini");
        EXPECT_FALSE(fs::exists(Hive()));

        // Dragged by its body 50 pixels right and 30 down; OK is found there.
        // Each step waits for the program to take the one before: the move
        // starts when the program has handled the press.
        std::vector<std::string> press = At(kFreeStrip);
        press.insert(press.end(), {"mousedown", "1", "sleep", "0.2"});
        ASSERT_EQ(Xdotool(press), 0);
        std::vector<std::string> move = At(kFreeStrip, kDialogLeft + 25, kDialogTop + 15);
        const std::vector<std::string> end = At(kFreeStrip, kDialogLeft + 50, kDialogTop + 30);
        move.insert(move.end(), {"sleep", "0.1"});
        move.insert(move.end(), end.begin(), end.end());
        move.insert(move.end(), {"sleep", "0.1", "mouseup", "1", "sleep", "0.1"});
        ASSERT_EQ(Xdotool(move), 0);
        ASSERT_EQ(Click(kCenterRadio, kDialogLeft + 50, kDialogTop + 30), 0);
        ASSERT_EQ(Click(kOk, kDialogLeft + 50, kDialogTop + 30), 0);
        EXPECT_EQ(velmora.WaitExit(5000), std::optional<int>(0));
        EXPECT_NE(ReadText(Hive()).find(kKeyLine + "\"Style\"=dword:00000000\n"), std::string::npos) << ReadText(Hive());
    }
    {
        // "on the Move" chosen, then closed by the title bar: nothing saved.
        TChildProcess velmora;
        StartDialog(velmora);
        ASSERT_EQ(Click({kCenterRadio.X + 112, kCenterRadio.Y}), 0);
        ASSERT_EQ(Click(kClose), 0);
        EXPECT_EQ(velmora.WaitExit(5000), std::optional<int>(0));
        EXPECT_NE(ReadText(Hive()).find(kKeyLine + "\"Style\"=dword:00000000\n"), std::string::npos) << ReadText(Hive());
    }
}
