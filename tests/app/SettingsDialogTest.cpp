// The settings dialog through the real entry point on the headless backend:
// the motion style it presets and saves, the colour it saves, what closing
// it saves, where it finds the help page, dragging it by its free surface,
// its error boxes, the tab clicks that load the help page again, and
// pictures of its three pages.
#include "app/SettingsStore.h"
#include "app/Unit2.h"
#include "classlib/forms/Application.h"
#include "classlib/browser/WebBrowser.h"
#include "classlib/system/AtomicFile.h"
#include "classlib/system/Exceptions.h"
#include "classlib/system/SysUtils.h"
#include "classlib/windowing/WindowGeometry.h"
#include "dateclock/DcColorComboBox.h"
#include "skin/SkButton.h"
#include "skin/SkCheckBox.h"
#include "skin/SkForm.h"
#include "skin/SkPageControl.h"
#include "tests/app/VelmoraSession.h"
#include "tests/support/Golden.h"
#include "tests/support/HeadlessCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The motion-style hive the settings store writes.
std::string HiveText()
{
    return ReadFile(fs::path(std::getenv("XDG_CONFIG_HOME")) / "velmora/HKEY_LOCAL_MACHINE.reg");
}

const std::string kStyleKeyLine = "[HKEY_LOCAL_MACHINE\\Software\\Quorvex\\Screensaver]\n";

// Changes the current folder for the test's lifetime.
class TCurrentFolder {
public:
    explicit TCurrentFolder(const fs::path& folder) : FOld(fs::current_path()) { fs::current_path(folder); }
    ~TCurrentFolder() { fs::current_path(FOld); }

private:
    fs::path FOld;
};

// A settings dialog run and the input a person gives it.
class TDialogRun {
public:
    explicit TDialogRun(TVelmoraSession& session) : session(session) {}

    platform::HeadlessPlatform& hp() { return session.Platform; }
    platform::WindowId Native() { return session.MainWindow(); }

    // A point of a control in the dialog window's coordinates.
    TPoint InWindow(TControl& control, TPoint local)
    {
        const TPoint screen = control.ClientToScreen(local);
        TRect window;
        GetWindowRect(Settings->Handle(), window);
        return {screen.X - window.Left, screen.Y - window.Top};
    }

    void Click(TControl& control, TPoint local)
    {
        const TPoint p = InWindow(control, local);
        hp().InjectMotion(Native(), p.X, p.Y);
        hp().InjectClick(Native(), p.X, p.Y);
        Settle();
    }
    // Handles what is pending, as the loop would before the next step.
    void Settle() { Application->ProcessMessages(); }
    void Click(TControl& control) { Click(control, {control.Width() / 2, control.Height() / 2}); }
    // A click on the title bar's close button.
    void CloseByTitleBar()
    {
        TskTitleBar& bar = *Settings->skForm1->TitleBar();
        const TRect r = bar.ButtonRect(1);
        Click(bar, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    // A click on a tab of the page control's strip.
    void ClickTab(int index)
    {
        TskTabControlTopPanel& strip = *Settings->skPageControl1->TopPanel();
        const TRect r = strip.TabRect(index);
        Click(strip, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    void CloseByPlatform() { hp().InjectCloseRequest(Native()); }

    // Runs the dialog; script runs once it is shown, After's steps 20 ms apart.
    TRunResult Run(const std::function<void()>& script, int guardMs = 2000)
    {
        return session.Run({"/c"}, [&] { session.At(20, script); }, guardMs);
    }
    void After(std::function<void()> step, int ms = 20) { session.At(ms, std::move(step)); }

    TVelmoraSession& session;
};

TEST(SettingsDialogTest, TheStoredStylePresetsTheRadioButtonsAndOkSavesThem)
{
    // With no key "on the Move" is checked and OK writes 1; 0 checks "Center",
    // anything else "on the Move"; choosing "Center" writes 0. OK closes.
    struct TCase {
        const char* Name;
        int Stored;  // -1: no key
        bool ChooseCenter;
        bool CenterChecked;
        const char* Written;
    };
    for (const TCase& c : {TCase{"no key", -1, false, false, "00000001"}, TCase{"Style 0", 0, false, true, "00000000"},
                           TCase{"Style 5", 5, false, false, "00000001"},
                           TCase{"Center chosen", 1, true, false, "00000000"}}) {
        SCOPED_TRACE(c.Name);
        TVelmoraSession session;
        TDialogRun d(session);
        if (c.Stored >= 0) session.WriteStyle(c.Stored);
        bool center = false, moving = false;
        const TRunResult run = d.Run([&] {
            center = Settings->skRadioButton1->Checked();
            moving = Settings->skRadioButton2->Checked();
            if (c.ChooseCenter) d.Click(*Settings->skRadioButton1);
            d.After([&] { d.Click(*Settings->skButton1); });
        });
        EXPECT_EQ(center, c.CenterChecked);
        EXPECT_EQ(moving, !c.CenterChecked);
        EXPECT_TRUE(run.EndedByItself);
        EXPECT_TRUE(run.Boxes.empty());
        EXPECT_NE(HiveText().find(kStyleKeyLine + "\"Style\"=dword:" + c.Written + "\n"), std::string::npos)
            << HiveText();
    }
}

TEST(SettingsDialogTest, ChangeColorSavesAtOnceAndClosingByTheTitleBarSavesNoStyle)
{
    TVelmoraSession session;
    TDialogRun d(session);
    session.WriteStyle(1);
    session.WriteSettingsFile("[Skin]\nskin=255\n");
    const std::string hive = HiveText();
    TColor savedWhileOpen = 0;
    const TRunResult run = d.Run([&] {
        Settings->DcColorComboBox1->SetSelectedColor(clLime);
        d.Click(*Settings->skRadioButton1);  // "Center", never confirmed by OK
        d.After([&] {
            d.Click(*Settings->skButton2);
            savedWhileOpen = ReadClockColor();
            d.After([&] { d.CloseByTitleBar(); });
        });
    });
    EXPECT_TRUE(run.EndedByItself);
    EXPECT_TRUE(run.Boxes.empty());
    EXPECT_EQ(savedWhileOpen, clLime);
    EXPECT_EQ(ReadClockColor(), clLime);
    EXPECT_EQ(HiveText(), hive);
}

TEST(SettingsDialogTest, ChangeColorWithNothingChosenWritesMinusOne)
{
    TVelmoraSession session;
    TDialogRun d(session);
    int selected = 0;
    const TRunResult run = d.Run([&] {
        selected = Settings->DcColorComboBox1->ItemIndex();
        d.Click(*Settings->skButton2);
        d.CloseByPlatform();
    });
    EXPECT_EQ(selected, -1);
    EXPECT_TRUE(run.EndedByItself);
    EXPECT_EQ(ReadFile(SettingsFilePath()), "[Skin]\nskin=-1\n");
}

TEST(SettingsDialogTest, AValueThatCannotBeSetShowsItsBoxAndTheDialogStays)
{
    TVelmoraSession session;
    TDialogRun d(session);
    session.WriteStyle(0);
    const std::string hive = HiveText();
    bool openAfterwards = false;
    const TRunResult run = d.Run([&] {
        // The disk refuses the new hive after its key was opened.
        SetAtomicWriteHook([](const std::string&) { throw Exception("No space left on device"); });
        d.Click(*Settings->skButton1);
        SetAtomicWriteHook({});
        d.After([&] {
            openAfterwards = IsWindowVisible(Settings->Handle());
            d.CloseByPlatform();
        });
    });
    EXPECT_EQ(run.Boxes, std::vector<std::string>{"Failed to set data for 'Style'."});
    EXPECT_TRUE(openAfterwards);
    EXPECT_TRUE(run.EndedByItself);
    EXPECT_EQ(HiveText(), hive);
}

TEST(SettingsDialogTest, AKeyThatCannotBeOpenedSavesNothingAndTheDialogCloses)
{
    TVelmoraSession session;
    TDialogRun d(session);
    TTempFolder plain;
    WriteText(plain / "file", "");
    setenv("XDG_CONFIG_HOME", (plain / "file/config").c_str(), 1);
    const TRunResult run = d.Run([&] { d.Click(*Settings->skButton1); });
    EXPECT_TRUE(run.Boxes.empty());
    EXPECT_TRUE(run.EndedByItself);
    EXPECT_EQ(ReadFile(plain / "file"), "");
}

TEST(SettingsDialogTest, AnUnwritableSettingsFileShowsItsBoxAndTheDialogStays)
{
    TVelmoraSession session;
    TDialogRun d(session);
    TTempFolder plain;
    WriteText(plain / "file", "");
    bool openAfterwards = false;
    const TRunResult run = d.Run([&] {
        SetExecutablePathOverride(plain / "file/velmora");
        d.Click(*Settings->skButton2);
        d.After([&] {
            openAfterwards = IsWindowVisible(Settings->Handle());
            d.CloseByPlatform();
        });
    });
    EXPECT_EQ(run.Boxes, std::vector<std::string>{"Unable to write to " + plain / "file/Zundera.ini."});
    EXPECT_TRUE(openAfterwards);
    EXPECT_TRUE(run.EndedByItself);
}

TEST(SettingsDialogTest, TheHelpPageComesFromTheCurrentFolderThenBesideTheProgramThenTheDataFolder)
{
    TVelmoraSession session;
    TDialogRun d(session);
    const auto recursive = fs::copy_options::recursive;
    const fs::path bin = fs::path(ExecutablePath()).parent_path();
    const fs::path page = fs::path(VELMORA_BINARY_DIR) / "Quilldoc";
    TTempFolder elsewhere;
    fs::create_directories(elsewhere / "here/Quilldoc");
    fs::copy(page, elsewhere / "here/Quilldoc", recursive);
    fs::create_directories(elsewhere / "empty");
    fs::create_directories(elsewhere / "gone");
    const std::string inCurrent = elsewhere / "here/Quilldoc/Quilldoc.htm";
    const std::string besideProgram = bin.string() + "/Quilldoc/Quilldoc.htm";
    const std::string inDataFolder = bin.string() + "/../share/velmora/Quilldoc/Quilldoc.htm";

    {
        TCurrentFolder current(elsewhere / "here");
        EXPECT_EQ(HelpPagePath(), inCurrent);
        // A page beside the program does not take the current folder's place.
        fs::create_directories(bin / "Quilldoc");
        fs::copy(page, bin / "Quilldoc", recursive);
        EXPECT_EQ(HelpPagePath(), inCurrent);
    }
    {
        TCurrentFolder current(elsewhere / "empty");
        EXPECT_EQ(HelpPagePath(), besideProgram);
        fs::remove_all(bin / "Quilldoc");
        // None anywhere: the current folder's path, which shows the error page.
        EXPECT_EQ(HelpPagePath(), elsewhere / "empty/Quilldoc/Quilldoc.htm");
        fs::create_directories(bin / "../share/velmora/Quilldoc");
        fs::copy(page, bin / "../share/velmora/Quilldoc", recursive);
        EXPECT_EQ(HelpPagePath(), inDataFolder);
    }
    {
        // A current folder that has been deleted still finds the installed page,
        // and the dialog shows it.
        TCurrentFolder current(elsewhere / "gone");
        fs::remove(elsewhere / "gone");
        EXPECT_EQ(HelpPagePath(), inDataFolder);
        bool error = true;
        std::u16string location;
        d.Run([&] {
            error = Settings->WebBrowser1->ShowingErrorPage();
            location = Settings->WebBrowser1->LocationURL();
            d.CloseByPlatform();
        });
        EXPECT_FALSE(error);
        EXPECT_NE(location.find(u"Quilldoc.htm"), std::u16string::npos);
        fs::create_directories(elsewhere / "gone");
    }
}

TEST(SettingsDialogTest, TheLeftButtonOnTheFreeSurfaceDragsTheDialogAndTheRightDoesNot)
{
    TVelmoraSession session;
    TDialogRun d(session);
    bool movingRight = true, movingLeft = false;
    TRect before, after;
    d.Run([&] {
        GetWindowRect(Settings->Handle(), before);
        // The strip between the title bar and the page control.
        const TPoint p = d.InWindow(*Settings->skForm1, {150, 60});
        d.hp().InjectButtonDown(d.Native(), p.X, p.Y, platform::MouseButton::Right);
        d.Settle();
        movingRight = d.hp().Window(d.Native())->moving;
        d.hp().InjectButtonUp(d.Native(), p.X, p.Y, platform::MouseButton::Right);
        d.After([&, p] {
            d.hp().InjectButtonDown(d.Native(), p.X, p.Y);
            d.Settle();
            movingLeft = d.hp().Window(d.Native())->moving;
            d.hp().InjectMotion(d.Native(), p.X + 30, p.Y + 15, SHIFT_STATE_LEFT);
            d.hp().InjectButtonUp(d.Native(), p.X + 30, p.Y + 15);
            d.Settle();
            d.After([&] {
                GetWindowRect(Settings->Handle(), after);
                d.CloseByPlatform();
            });
        });
    });
    EXPECT_FALSE(movingRight);
    EXPECT_TRUE(movingLeft);
    EXPECT_EQ(after.TopLeft(), (TPoint{before.Left + 30, before.Top + 15}));
}

TEST(SettingsDialogTest, EveryTabClickLoadsTheHelpPageAgain)
{
    TVelmoraSession session;
    TDialogRun d(session);
    int loads = 0;
    std::vector<int> loadsAfter;
    std::vector<int> pages;
    // Help, About, Settings, and Settings again; apart, so that no two make a double click.
    const std::vector<int> tabs = {1, 2, 0, 0};
    std::function<void(size_t)> clickFrom = [&](size_t i) {
        if (i == tabs.size()) return d.CloseByPlatform();
        d.ClickTab(tabs[i]);
        loadsAfter.push_back(loads);
        pages.push_back(Settings->skPageControl1->ActivePageIndex());
        d.After([&, i] { clickFrom(i + 1); }, 1000);
    };
    d.Run([&] {
        Settings->WebBrowser1->OnDocumentComplete = [&](TObject*, const WideString&) { ++loads; };
        clickFrom(0);
    }, 10000);
    ASSERT_EQ(loadsAfter.size(), 4u);
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 0, 0}));
    for (size_t i = 0; i < loadsAfter.size(); ++i)
        EXPECT_GT(loadsAfter[i], i == 0 ? 0 : loadsAfter[i - 1]) << "click " << i;
}

TEST(SettingsDialogTest, ThePagesLookAsReviewed)
{
    // The help page of the source tree, so that the picture follows the page.
    TCurrentFolder current(VELMORA_SOURCE_DIR);
    TVelmoraSession session;
    TDialogRun d(session);
    session.WriteStyle(0);
    std::vector<std::unique_ptr<TBitmap>> shots;
    auto shoot = [&] {
        TRect window;
        GetWindowRect(Settings->Handle(), window);
        shots.push_back(CaptureWindow(d.hp(), d.Native(), TRect(0, 0, window.Width(), window.Height())));
    };
    d.Run([&] {
        shoot();
        d.ClickTab(1);
        d.After([&] {
            shoot();
            d.ClickTab(2);
            d.After([&] {
                shoot();
                d.CloseByPlatform();
            });
        });
    });
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_TRUE(MatchesGolden(ViewOf(*shots[0]), "settings_dialog_settings"));
    EXPECT_TRUE(MatchesGolden(ViewOf(*shots[1]), "settings_dialog_help"));
    EXPECT_TRUE(MatchesGolden(ViewOf(*shots[2]), "settings_dialog_about"));
}

}  // namespace
