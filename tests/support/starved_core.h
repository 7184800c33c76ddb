#pragma once

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

// One core shared with busy processes, as on a heavily loaded machine. The test's thread is
// pinned to the core it runs on, so every process it starts afterwards (an emulator, say) is
// pinned there too, and `busy` processes spin on it. They end with the object, or with the
// test process however it ends.
class StarvedCore {
public:
    explicit StarvedCore(int busy) {
        sched_getaffinity(0, sizeof(before), &before);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof(one), &one);
        const pid_t parent = getpid();
        for (int i = 0; i < busy; ++i) {
            const pid_t pid = fork();
            if (pid == 0) Spin(parent);
            if (pid > 0) spinners.push_back(pid);
        }
    }
    ~StarvedCore() {
        for (pid_t pid : spinners) kill(pid, SIGKILL);
        for (pid_t pid : spinners) waitpid(pid, nullptr, 0);
        sched_setaffinity(0, sizeof(before), &before);
    }
    StarvedCore(const StarvedCore&) = delete;
    StarvedCore& operator=(const StarvedCore&) = delete;

    int Busy() const { return static_cast<int>(spinners.size()); }

private:
    // Only what is safe in the child of a threaded process: a system call and a loop.
    [[noreturn]] static void Spin(pid_t parent) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(0);  // the test ended before the line above
        volatile unsigned long turns = 0;
        for (;;) turns = turns + 1;
    }

    cpu_set_t before;
    std::vector<pid_t> spinners;
};

// Fails the test process once `seconds` have passed, also while its event loop is held up
// (a check between events never comes then): it names what did not end, kills the processes
// in `children` and exits. Disarmed when it goes out of scope.
class HardDeadline {
public:
    HardDeadline(int seconds, const char* what, std::vector<pid_t> children)
        : watch([this, seconds, what, children] {
              std::unique_lock<std::mutex> lock(mutex);
              if (ended.wait_for(lock, std::chrono::seconds(seconds), [this] { return done; }))
                  return;
              std::fprintf(stderr, "FAIL!  : %s did not end within %d s\n", what, seconds);
              for (pid_t pid : children) kill(pid, SIGKILL);
              std::_Exit(1);
          }) {}
    ~HardDeadline() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        ended.notify_one();
        watch.join();
    }
    HardDeadline(const HardDeadline&) = delete;
    HardDeadline& operator=(const HardDeadline&) = delete;

private:
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watch;
};
