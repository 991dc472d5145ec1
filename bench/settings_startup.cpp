// How long `velmora /c` takes from its start to the settings dialog's first
// complete frame on the screen of an Xvfb (the dialog's area read back from
// the server until it equals the settled picture of an earlier run), with
// the fonts and the help page's load included, next to the machine's own
// baseline in the same run: starting and reaping a process that does
// nothing, and one read-back of the dialog's area.
// Usage: bench_settings_startup [rounds]
#include "tests/support/ChildProcess.h"
#include "tests/support/XDisplayProbe.h"
#include "tests/support/XvfbServer.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double NowUs()
{
    using namespace std::chrono;
    return static_cast<double>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    const std::string velmora = (folder / "velmora").string();
    if (!std::filesystem::exists(velmora) || !HaveProgram("Xvfb")) {
        std::printf("needs %s and Xvfb; nothing measured\n", velmora.c_str());
        return 0;
    }
    // The help page is found under the current folder, as from the build folder.
    std::filesystem::current_path(folder, ec);
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::string config = pattern;

    velmora_test::XvfbServer server;
    if (!server.Start(90, 1024, 768, true)) {
        std::printf("no Xvfb: %s\n", server.Failure().c_str());
        return 0;
    }
    TXDisplayProbe probe(server.DisplayName());
    // The dialog's place (no window manager moves it) and size.
    constexpr int kX = 362, kY = 221, kW = 303, kH = 378;
    const std::vector<std::pair<std::string, std::string>> env{{"DISPLAY", server.DisplayName()},
                                                               {"XDG_CONFIG_HOME", config}};

    // The settled picture, from a run left alone for a second.
    std::vector<uint32_t> settled;
    {
        TChildProcess program;
        program.Spawn({velmora, "/c"}, env);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        settled = probe.Read(probe.Root(), kX, kY, kW, kH);
        kill(program.Pid(), SIGTERM);
        program.WaitExit(5000);
    }

    std::vector<double> firstFrame, spawnOnly, readBack;
    for (int round = 0; round < rounds; ++round) {
        // The root's stipple again where the dialog was.
        while (probe.Read(probe.Root(), kX, kY, kW, kH) == settled)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        TChildProcess program;
        const double start = NowUs();
        program.Spawn({velmora, "/c"}, env);
        bool seen = false;
        while (!seen && NowUs() - start < 10e6 && program.Running()) {
            const double before = NowUs();
            const std::vector<uint32_t> pixels = probe.Read(probe.Root(), kX, kY, kW, kH);
            readBack.push_back(NowUs() - before);
            seen = pixels == settled;
        }
        if (seen) firstFrame.push_back((NowUs() - start) / 1000);
        kill(program.Pid(), SIGTERM);
        program.WaitExit(5000);

        TChildProcess nothing;
        const double before = NowUs();
        nothing.Spawn({"true"}, {});
        nothing.WaitExit(5000);
        spawnOnly.push_back((NowUs() - before) / 1000);
    }
    std::filesystem::remove_all(config);
    std::printf("settings dialog's first complete frame on screen: median %.1f ms over %zu of %d rounds\n",
                Median(firstFrame), firstFrame.size(), rounds);
    std::printf("baseline: start and reap a process that does nothing %.1f ms; one read-back of the dialog %.2f ms\n",
                Median(spawnOnly), Median(readBack) / 1000);
    return 0;
}
