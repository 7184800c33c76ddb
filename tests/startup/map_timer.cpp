// map_timer <program> [arguments]: starts the program on the X server of $DISPLAY and prints
// three figures in milliseconds from exec: to the first top-level window it maps, to the
// first idle after that (the program's CPU time stops growing for QuietMs), since a window
// may be mapped before its first paint and the work that follows it, and the CPU time (user
// plus system) it had used when the window mapped, counting the processes it waited for
// before (a start script's build step). Then ends the program. The program's own output goes
// to stderr, so that stdout holds only the figures.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto QuietMs = std::chrono::milliseconds(300);
constexpr auto PollMs = std::chrono::milliseconds(5);
constexpr auto GiveUpAfter = std::chrono::seconds(30);

// User plus system CPU time of a process in clock ticks, with that of the children it waited
// for if `withChildren`; -1 when it cannot be read.
long CpuTicks(pid_t pid, bool withChildren = false) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return -1;
    char line[1024];
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    if (!read) return -1;
    // The command name may hold spaces: the fields that follow start after its last ')'.
    const char* rest = std::strrchr(line, ')');
    if (!rest) return -1;
    unsigned long user = 0;
    unsigned long system = 0;
    long childrenUser = 0;
    long childrenSystem = 0;
    if (std::sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu %ld %ld", &user,
                    &system, &childrenUser, &childrenSystem) != 4) {
        return -1;
    }
    const long own = static_cast<long>(user + system);
    return withChildren ? own + childrenUser + childrenSystem : own;
}

// The moment after `from` when the process last used CPU before a quiet spell of QuietMs.
Clock::time_point FirstIdle(pid_t pid, Clock::time_point from) {
    long ticks = CpuTicks(pid);
    Clock::time_point lastBusy = from;
    while (Clock::now() - lastBusy < QuietMs && Clock::now() - from < GiveUpAfter) {
        std::this_thread::sleep_for(PollMs);
        const long now = CpuTicks(pid);
        if (now != ticks) {
            ticks = now;
            lastBusy = Clock::now();
        }
    }
    return lastBusy;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_timer <program> [arguments]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_timer: no X display\n");
        return 2;
    }
    // Mapping a top-level window is reported to whoever watches the root's children.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect) break;
    }
    const auto mapped = Clock::now();
    const long cpuTicks = CpuTicks(child, true);
    const auto idle = FirstIdle(child, mapped);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::printf("%.1f %.1f %.0f\n", Ms(mapped - start), Ms(idle - start),
                1000.0 * cpuTicks / sysconf(_SC_CLK_TCK));
    XCloseDisplay(display);
    return 0;
}
