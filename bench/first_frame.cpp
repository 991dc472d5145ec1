// For bench/hack_cpu: runs a command (the screensaver manager's activation)
// and reports the milliseconds until the screen's area x, y, w, h shows
// something that is not black: the first frame drawn into the manager's
// window, which it blanks first.
// Usage: DISPLAY=... bench_first_frame X Y W H COMMAND [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: bench_first_frame X Y W H COMMAND [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_first_frame: no X display\n");
        return 1;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const unsigned w = static_cast<unsigned>(std::atoi(argv[3])), h = static_cast<unsigned>(std::atoi(argv[4]));
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[5], nullptr, nullptr, argv + 5, environ) != 0) return 1;
    bool blanked = false;  // the manager's black comes first, then the hack's frame
    for (int polls = 0; polls < 20000; ++polls) {
        XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, w, h, AllPlanes, ZPixmap);
        bool lit = false, black = true;
        for (unsigned py = 0; image && py < h && !lit; ++py)
            for (unsigned px = 0; px < w && !lit; ++px) {
                const unsigned long pixel = XGetPixel(image, static_cast<int>(px), static_cast<int>(py)) & 0xFFFFFF;
                black = black && pixel == 0;
                lit = blanked && pixel != 0;
            }
        if (image) XDestroyImage(image);
        if (!blanked && black) blanked = true;
        if (lit) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            std::printf("%lld\n", static_cast<long long>(ms.count()));
            waitpid(pid, nullptr, 0);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    waitpid(pid, nullptr, 0);
    std::fprintf(stderr, "bench_first_frame: nothing was drawn\n");
    return 1;
}
