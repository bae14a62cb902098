// Starts a program on the X display of $DISPLAY and measures it as the user sees it: the time
// from exec until given screen points show given colours (the window is painted, not only
// mapped), the user-mode instructions it ran until then (all its threads), and its resident
// memory a few seconds after the start. Then it ends the program.
//
//   startup_probe [--settle MS] [--timeout S] [--callgrind] X,Y=R,G,B [X,Y=R,G,B...] -- PROGRAM [ARGUMENTS...]
//
// Prints one line: painted_ms=... instructions=... rss_kB=... (painted_ms=-1 when the points
// never showed their colours in time; instructions=-1 where the processor's counters are not
// offered, as in many virtual machines). With --callgrind the program runs under callgrind
// (valgrind ... PROGRAM), which is told to write its counts the moment the screen is painted.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Point {
    int x, y, r, g, b;
};

bool Matches(Display* display, const Point& p)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), p.x, p.y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    const int r = static_cast<int>((pixel >> 16) & 0xff);
    const int g = static_cast<int>((pixel >> 8) & 0xff);
    const int b = static_cast<int>(pixel & 0xff);
    return std::abs(r - p.r) <= 6 && std::abs(g - p.g) <= 6 && std::abs(b - p.b) <= 6;
}

long ResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Counts the user-mode instructions of the child and its threads from its exec on.
int InstructionCounter(pid_t pid)
{
    perf_event_attr attr {};
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    attr.inherit = 1;
    attr.disabled = 1;
    attr.enable_on_exec = 1;
    return static_cast<int>(syscall(SYS_perf_event_open, &attr, pid, -1, -1, 0));
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<Point> points;
    int settleMs = 3000;
    int timeoutS = 30;
    bool callgrind = false;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--settle") == 0 && i + 1 < argc) {
            settleMs = std::atoi(argv[++i]);
            continue;
        }
        if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            timeoutS = std::atoi(argv[++i]);
            continue;
        }
        if (std::strcmp(argv[i], "--callgrind") == 0) {
            callgrind = true;
            continue;
        }
        Point p {};
        if (std::sscanf(argv[i], "%d,%d=%d,%d,%d", &p.x, &p.y, &p.r, &p.g, &p.b) != 5) {
            std::fprintf(stderr, "startup_probe: not a point: %s\n", argv[i]);
            return 2;
        }
        points.push_back(p);
    }
    if (i + 1 >= argc || points.empty()) {
        std::fprintf(stderr, "usage: startup_probe [--settle MS] X,Y=R,G,B... -- PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 1;
    }

    // The child waits for its counter before it execs.
    int gate[2];
    if (pipe(gate) != 0)
        return 1;
    const pid_t child = fork();
    if (child == 0) {
        close(gate[1]);
        char go;
        if (read(gate[0], &go, 1) != 1)
            _exit(127);
        execvp(argv[i + 1], argv + i + 1);
        _exit(127);
    }
    close(gate[0]);
    const int counter = InstructionCounter(child);
    const auto launched = std::chrono::steady_clock::now();
    if (write(gate[1], "x", 1) != 1)
        return 1;
    close(gate[1]);

    double paintedMs = -1;
    long long instructions = -1;
    while (std::chrono::steady_clock::now() - launched < std::chrono::seconds(timeoutS)) {
        bool all = true;
        for (const Point& p : points)
            all = all && Matches(display, p);
        if (all) {
            paintedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched).count();
            if (counter >= 0 && read(counter, &instructions, sizeof instructions) != sizeof instructions)
                instructions = -1;
            if (callgrind) {
                const std::string dump = "callgrind_control -d " + std::to_string(child) + " >/dev/null 2>&1";
                if (std::system(dump.c_str()) != 0)
                    std::fprintf(stderr, "startup_probe: callgrind did not dump\n");
            }
            break;
        }
        if (waitpid(child, nullptr, WNOHANG) == child)
            break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::this_thread::sleep_until(launched + std::chrono::milliseconds(settleMs));
    const long rss = ResidentKiB(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::printf("painted_ms=%.1f instructions=%lld rss_kB=%ld\n", paintedMs, instructions, rss);
    XCloseDisplay(display);
    return paintedMs < 0 ? 1 : 0;
}
