// velmora under Xvfb as the desktop's screensaver machinery runs it: the real
// xscreensaver daemon launching it into its windows (one per monitor), a
// settings program's small preview pane, and the plain saver on the primary
// monitor of a screen with several.
#include "tests/app/HeadlessFrames.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RandrMonitors.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XDisplayProbe.h"
#include "tests/support/XvfbServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <glob.h>
#include <iostream>
#include <map>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Screen size for FServer.Start; the one-monitor case reads the whole 1920x1080 root, and the
// two-monitor layouts split it at x=960 into two 960x1080 halves.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// Wall-clock time handed to libfaketime, both through hack.sh and through the faketime command, so
// the clock the saver draws is the same on every run and the reference frames can match it.
constexpr const char* kFrozenTime = "2012-04-26 17:36:15";

// Rectangle of the root window, in pixels, that one saver is expected to fill; X and Y are its
// top-left corner.
struct TArea {
    int X, Y, Width, Height;
};

// libfaketime, which freezes the clock of the programs it is preloaded into.
std::string FakeTimeLibrary()
{
    // Takes the first match of the wildcard architecture folder and returns an empty string when
    // there is none, which the daemon test asserts against; globfree runs on every path, so the
    // result is copied out before it.
    glob_t found{};
    std::string path;
    if (glob("/usr/lib/*/faketime/libfaketime.so.1", 0, nullptr, &found) == 0 && found.gl_pathc > 0)
        path = found.gl_pathv[0];
    globfree(&found);
    return path;
}

// Gone when /proc/<pid>/stat cannot be read (the process was reaped) or when its state is 'Z'. The
// state follows the last ')', found with rfind because the command name in parentheses may itself
// hold ')'; in "42 (velmora) Z 1 ..." it sits at close + 2.
bool ProcessGone(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return true;
    const size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

class ScreensaverManagerTest : public ::testing::Test {
protected:
    // Missing binaries or tools skip the test rather than fail it; a failed ASSERT here ends the
    // test before its body runs. The probe connected here is what every test uses to read pixels
    // and list windows.
    void SetUp() override
    {
        FVelmora = std::string(VELMORA_BINARY_DIR) + "/velmora";
        if (!std::filesystem::exists(FVelmora)) GTEST_SKIP() << "no " << FVelmora << " (build the velmora target)";
        if (!HaveProgram("Xvfb") || !HaveProgram("faketime"))
            GTEST_SKIP() << "Xvfb and faketime are needed (scripts/setup installs them)";
        ASSERT_TRUE(FServer.Start(150, kScreenWidth, kScreenHeight, true)) << FServer.Failure();
        FProbe = std::make_unique<TXDisplayProbe>(FServer.DisplayName());
        ASSERT_TRUE(FProbe->Connected());
    }

    // Waits until every area shows the headless saver of its size; "" then,
    // else the last difference. *firstMs: when that happened.
    std::string AwaitSavers(const std::vector<TArea>& areas, long long* firstMs = nullptr, int timeoutMs = 15000)
    {
        // Builds the reference frames for these areas and then polls through the overload below.
        return AwaitSavers(areas, Expected(areas), firstMs, timeoutMs);
    }
    // One headless reference frame per area, in the same order, so expected[i] pairs with
    // areas[i].
    static std::vector<std::vector<uint32_t>> Expected(const std::vector<TArea>& areas)
    {
        std::vector<std::vector<uint32_t>> expected;
        for (const TArea& a : areas) expected.push_back(HeadlessCentredSaverFrame(a.Width, a.Height));
        return expected;
    }
    std::string AwaitSavers(const std::vector<TArea>& areas, const std::vector<std::vector<uint32_t>>& expected,
                            long long* firstMs, int timeoutMs = 15000)
    {
        // Kept as the result when not even one pass runs, for example when timeoutMs is zero or
        // less.
        std::string difference = "not read";
        const long long end = SteadyMs() + timeoutMs;
        while (SteadyMs() < end) {
            difference.clear();
            // Stops at the first area that differs, so the report names only that one, prefixed
            // with its index.
            for (size_t i = 0; i < areas.size() && difference.empty(); ++i) {
                const TArea& a = areas[i];
                difference = FirstDifference(FProbe->Read(FProbe->Root(), a.X, a.Y, a.Width, a.Height), expected[i],
                                             a.Width);
                if (!difference.empty()) difference = "monitor " + std::to_string(i) + ": " + difference;
            }
            if (difference.empty()) {
                // The time is taken after the read that matched, so it includes the read itself.
                if (firstMs) *firstMs = SteadyMs();
                return "";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return difference;
    }

    std::string FVelmora;
    velmora_test::XvfbServer FServer;
    std::unique_ptr<TXDisplayProbe> FProbe;
};

// The daemon with a home of its own whose only program is velmora -root,
// run as an unprivileged user (it refuses to run hacks as root). velmora is
// started through a small script that records its pid and exit status.
class TScreensaverDaemon {
public:
    // The home is made world-writable so that a daemon running as nobody can write its log there
    // and hack.sh can create its started and ended markers.
    TScreensaverDaemon(const std::string& display, const std::string& velmora, const std::string& fakeTime)
        : FDisplay(display)
    {
        chmod(FHome.Path().c_str(), 0777);
        // A copy any user can run, wherever the build lies.
        std::filesystem::copy_file(velmora, FHome / "velmora");
        chmod((FHome / "velmora").c_str(), 0755);
        const std::string home = FHome.Path();
        // hack.sh runs the hack in the background so that its TERM trap can forward the signal,
        // touches started.<pid>, and then loops on wait, because a trapped signal makes wait
        // return early; kill -0 tells whether the child still exists. Its status is then written
        // to ended.<pid>, which Runs() reads. FAKETIME_DONT_FAKE_MONOTONIC keeps the monotonic
        // clock real, so timers still advance.
        WriteText(FHome / "hack.sh",
                  "#!/bin/sh\n"
                  "export LD_PRELOAD='" + fakeTime + "' FAKETIME='" + kFrozenTime + "' FAKETIME_DONT_FAKE_MONOTONIC=1\n"
                  "export TZ=UTC LC_ALL=C XDG_CONFIG_HOME='" + home + "/config'\n"
                  "export ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0\n"
                  "trap 'kill -TERM \"$pid\"' TERM\n"
                  "\"$@\" &\n"
                  "pid=$!\n"
                  ": > '" + home + "/started.'$pid\n"
                  "while :; do wait \"$pid\"; status=$?; kill -0 \"$pid\" 2>/dev/null || break; done\n"
                  "echo $status > '" + home + "/ended.'$pid\n");
        chmod((FHome / "hack.sh").c_str(), 0755);
        // Centred, so that the picture does not depend on how fast it runs.
        WriteText(FHome / ".xscreensaver", "timeout: 0:30:00\ncycle: 0:00:00\nlock: False\nfade: False\n"
                                           "unfade: False\nsplash: False\ndpmsEnabled: False\nmode: one\n"
                                           "selected: 0\nprograms: " + home + "/hack.sh " + home +
                                               "/velmora -root -center \\n\\\n\n");
        // Under root the daemon is run as nobody through runuser; otherwise it runs as the current
        // user.
        const std::string user = geteuid() == 0 ? "runuser -u nobody -- " : "";
        // env -i clears the environment down to PATH, HOME and DISPLAY, so the daemon reads the
        // .xscreensaver written in FHome; its output goes to daemon.log for failure messages.
        // FStarted records whether the spawn succeeded.
        FStarted = FProcess.Spawn({"sh", "-c", "exec " + user + "env -i PATH=/usr/bin:/bin HOME='" + home +
                                                   "' DISPLAY=" + display + " xscreensaver -no-splash >'" + home +
                                                   "/daemon.log' 2>&1"},
                                  {});
    }
    ~TScreensaverDaemon()
    {
        // Asks the daemon to exit, sends SIGTERM if it has not ended within 5 s, then waits again.
        Command("-exit");
        if (!FProcess.WaitExit(5000)) FProcess.Signal(SIGTERM);
        FProcess.WaitExit(5000);
    }

    // Waits until the daemon answers.
    bool AwaitReady()
    {
        // Polls -version every 100 ms for up to 15 s; returns false at once if the spawn failed or
        // the daemon has exited.
        const long long end = SteadyMs() + 15000;
        while (FStarted && SteadyMs() < end && FProcess.Running()) {
            if (Command("-version") == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    int Command(const std::string& command)
    {
        // Exit status of xscreensaver-command, or -1 when it cannot start or has not ended within
        // 10 s.
        TChildProcess tool;
        if (!tool.Spawn({"sh", "-c", "exec xscreensaver-command " + command + " >/dev/null 2>&1"},
                        {{"DISPLAY", FDisplay}}))
            return -1;
        return tool.WaitExit(10000).value_or(-1);
    }
    // The velmora processes started so far and, for those that ended, their exit status.
    std::map<pid_t, std::optional<int>> Runs()
    {
        // A started marker adds its pid with no status, and an ended marker sets the status.
        // Directory order is arbitrary, but emplace never overwrites and operator[] creates the
        // entry, so either order gives the same map. An ended file not yet holding a number leaves
        // the status unset.
        std::map<pid_t, std::optional<int>> runs;
        for (const auto& entry : std::filesystem::directory_iterator(FHome.Path())) {
            const std::string name = entry.path().filename();
            if (name.rfind("started.", 0) == 0) runs.emplace(std::stoi(name.substr(8)), std::nullopt);
            if (name.rfind("ended.", 0) == 0) {
                std::ifstream in(entry.path());
                int status = -1;
                if (in >> status) runs[std::stoi(name.substr(6))] = status;
            }
        }
        return runs;
    }
    std::string Log() { return ReadText(FHome / "daemon.log"); }
    // Removes the markers of earlier runs, so that the next case counts only its own velmora
    // processes.
    void Forget()
    {
        for (const auto& [pid, status] : Runs()) {
            std::filesystem::remove(FHome / ("started." + std::to_string(pid)));
            std::filesystem::remove(FHome / ("ended." + std::to_string(pid)));
        }
    }

private:
    std::string FDisplay;
    TTempFolder FHome;
    TChildProcess FProcess;
    bool FStarted = false;
};

}  // namespace

TEST_F(ScreensaverManagerTest, TheDaemonRunsItCentredInEachOfItsWindowsAndEndsItOnDeactivation)
{
    if (!HaveProgram("xscreensaver") || !HaveProgram("xscreensaver-command"))
        GTEST_SKIP() << "the xscreensaver package is not installed (scripts/setup installs it)";
    const std::string fakeTime = FakeTimeLibrary();
    ASSERT_FALSE(fakeTime.empty()) << "libfaketime not found";
    TScreensaverDaemon daemon(FServer.DisplayName(), FVelmora, fakeTime);
    ASSERT_TRUE(daemon.AwaitReady()) << daemon.Log();

    struct Case {
        const char* Name;
        std::vector<velmora_test::MonitorSpec> Monitors;  // empty: the whole screen
        std::vector<TArea> Areas;
    };
    // The second case sets two RandR monitors, and the daemon is expected to start one velmora per
    // monitor, each showing a frame of its own size.
    const Case cases[] = {
        {"one monitor", {}, {{0, 0, kScreenWidth, kScreenHeight}}},
        {"two monitors", {{0, 0, 960, 1080, false}, {960, 0, 960, 1080, false}}, {{0, 0, 960, 1080}, {960, 0, 960, 1080}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // With no monitors listed the layout is left alone; the one-monitor case comes first, so
        // it runs on the server's starting layout.
        if (!c.Monitors.empty()) {
            ASSERT_TRUE(velmora_test::SetMonitors(FProbe->NativeDisplay(), c.Monitors));
        }
        daemon.Forget();
        const std::vector<std::vector<uint32_t>> expected = Expected(c.Areas);
        // Taken before -activate, so the printed latency includes the command itself.
        const long long activated = SteadyMs();
        ASSERT_EQ(daemon.Command("-activate"), 0);
        long long firstFrame = 0;
        EXPECT_EQ(AwaitSavers(c.Areas, expected, &firstFrame), "") << daemon.Log();
        EXPECT_EQ(FProbe->VisiblePointerPixels(), 0) << "the pointer shows over the saver";
        std::map<pid_t, std::optional<int>> runs = daemon.Runs();
        ASSERT_EQ(runs.size(), c.Areas.size()) << "one velmora per monitor\n" << daemon.Log();

        // Stopped and continued, as a manager may do, it goes on drawing.
        for (const auto& [pid, status] : runs) kill(pid, SIGSTOP);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (const auto& [pid, status] : runs) kill(pid, SIGCONT);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(AwaitSavers(c.Areas, nullptr, 5000), "");

        const long long deactivated = SteadyMs();
        ASSERT_EQ(daemon.Command("-deactivate"), 0);
        long long allGone = 0;
        // Polls every millisecond so that allGone measures the deactivation closely; a value of 0
        // means the 10 s ran out.
        for (const long long end = SteadyMs() + 10000; !allGone && SteadyMs() < end;) {
            const bool gone = std::all_of(runs.begin(), runs.end(), [](const auto& run) { return ProcessGone(run.first); });
            if (gone) allGone = SteadyMs();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_NE(allGone, 0) << "velmora still runs after the deactivation";
        // hack.sh writes the ended markers only after the process is gone, so this waits up to 5 s
        // for every run to have a status.
        for (const long long end = SteadyMs() + 5000; SteadyMs() < end;) {
            runs = daemon.Runs();
            if (std::all_of(runs.begin(), runs.end(), [](const auto& run) { return run.second.has_value(); })) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Each velmora is expected to exit with status 0 once the daemon stops it.
        for (const auto& [pid, status] : runs) EXPECT_EQ(status, std::optional<int>(0)) << "pid " << pid;
        // Measured, not asserted: a loaded machine may take longer.
        std::cout << "[ measured ] " << c.Name << ": -activate to the first matching frame read back "
                  << firstFrame - activated << " ms (reads every ~20 ms plus the read itself), -deactivate to "
                  << "the end of every velmora " << (allGone ? allGone - deactivated : -1) << " ms\n";
    }
}

TEST_F(ScreensaverManagerTest, ASettingsPanesSmallWindowShowsTheSmallClockFillingIt)
{
    // An extra window stands in for a settings program's preview pane; it is read back as 200x150
    // below.
    const uint64_t pane = FProbe->CreateWindow(300, 200, 200, 150);
    char id[32];
    // The window id is passed in hex, in the form -window-id is given here.
    std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(pane));
    TChildProcess velmora;
    ASSERT_TRUE(velmora.Spawn({FVelmora, "-window-id", id, "-color", "lime"},
                              {{"DISPLAY", FServer.DisplayName()}, {"ASAN_OPTIONS", "detect_leaks=0"}}));
    bool filled = false;
    int lime = 0;
    // Also stops early if velmora exits, since nothing more would be drawn.
    for (const long long end = SteadyMs() + 10000; !filled && SteadyMs() < end && velmora.Running();) {
        const std::vector<uint32_t> pixels = FProbe->Read(pane, 200, 150);
        // Counts pixels exactly 0x00FF00, the colour requested with -color lime.
        lime = static_cast<int>(std::count(pixels.begin(), pixels.end(), 0x00FF00u));
        // Black to its edges (the pane itself is white), the clock's dots in the run's colour.
        filled = pixels.size() == 200u * 150u && pixels.front() == 0 && pixels[199] == 0 && pixels[149u * 200u] == 0 &&
                 pixels.back() == 0 && lime > 50;
        // Re-reads every 50 ms until all four corners are black and the lime count exceeds 50, or
        // the 10 s run out.
        if (!filled) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(filled) << lime << " lime pixels";
    // SIGTERM is expected to end the saver with exit status 0.
    velmora.Signal(SIGTERM);
    EXPECT_EQ(velmora.WaitExit(5000), std::optional<int>(0));
}

TEST_F(ScreensaverManagerTest, TheSaverCoversThePrimaryMonitorOrElseTheFirstAboveEverything)
{
    struct Case {
        const char* Name;
        bool LeftPrimary;
        bool RightPrimary;
        TArea Saver;
        TArea Other;
    };
    // With the right monitor primary, the saver is expected at x=960; with no primary, on the
    // monitor at the origin. The other monitor must keep its desktop.
    const Case cases[] = {
        {"primary away from the origin", false, true, {960, 0, 960, 1080}, {0, 0, 960, 1080}},
        {"no primary", false, false, {0, 0, 960, 1080}, {960, 0, 960, 1080}},
    };
    // One config folder serves both cases; the hive in it is rewritten at the start of each.
    TTempFolder config;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(velmora_test::SetMonitors(FProbe->NativeDisplay(),
                                              {{0, 0, 960, 1080, c.LeftPrimary}, {960, 0, 960, 1080, c.RightPrimary}}));
        std::filesystem::create_directories(config / "velmora");
        // Style 0, which the settings dialog tests pair with "Center", so the frame matches the
        // centred reference.
        WriteText(config / "velmora/HKEY_LOCAL_MACHINE.reg",
                  "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Quorvex\\Screensaver]\n\"Style\"=dword:00000000\n");
        TChildProcess velmora;
        // velmora runs as the child of faketime, which is why FirstChild is the process signalled
        // below.
        ASSERT_TRUE(velmora.Spawn({"faketime", "-f", kFrozenTime, FVelmora, "/s"},
                                  {{"DISPLAY", FServer.DisplayName()},
                                   {"XDG_CONFIG_HOME", config.Path()},
                                   {"TZ", "UTC"},
                                   {"LC_ALL", "C"},
                                   {"FAKETIME_DONT_FAKE_MONOTONIC", "1"},
                                   {"ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0"}}));
        EXPECT_EQ(AwaitSavers({c.Saver}), "");
        std::vector<TXWindowState> shown;
        // Only viewable top-level windows as wide as the saver count, and exactly one is expected.
        for (const TXWindowState& w : FProbe->TopLevelWindows())
            if (w.Viewable && w.Width == c.Saver.Width) shown.push_back(w);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].X, c.Saver.X);
        EXPECT_EQ(shown[0].Y, c.Saver.Y);
        EXPECT_EQ(shown[0].Height, c.Saver.Height);
        EXPECT_TRUE(shown[0].OverrideRedirect) << "a window manager could stack panels over it";
        // The other monitor keeps its desktop (the stipple, never the saver's black).
        const std::vector<uint32_t> other = FProbe->Read(FProbe->Root(), c.Other.X, c.Other.Y, 64, 64);
        EXPECT_FALSE(std::all_of(other.begin(), other.end(), [](uint32_t p) { return p == 0; }));
        // SIGTERM goes to velmora itself; WaitExit then waits on the faketime process, whose
        // status is expected to be 0.
        const pid_t program = velmora.FirstChild();
        ASSERT_GT(program, 0);
        kill(program, SIGTERM);
        EXPECT_EQ(velmora.WaitExit(5000), std::optional<int>(0));
    }
}
