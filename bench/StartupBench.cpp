// Start-up: the desktop program against a bare Qt main window, both run offscreen,
// alternately, the same number of times. Each run is timed from the spawn of the
// process to the "first-frame" line of the first-frame probe; the peak resident set
// of the whole process comes from the kernel when it ends.
#include "bench/Figures.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fatigue::bench {
namespace {

constexpr int kStartupRuns = 20; // of each program
constexpr int kTimeoutMs = 30000;

struct Startup {
    double firstFrameMs = 0;
    double peakRssMiB = 0;
};

// Runs `program` offscreen with the first-frame probe on and measures it.
Startup MeasureStartup(const std::string& program)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "FATIGUE_FIRST_FRAME=", 20) != 0)
            env.emplace_back(*e);
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    env.emplace_back("FATIGUE_FIRST_FRAME=1");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = program;
    char* argv[] = {arg0.data(), nullptr};

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error(std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    const double start = NowMs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        throw std::runtime_error(program + ": " + std::strerror(spawned));
    }

    std::string seen;
    double shown = -1;
    while (shown < 0) {
        pollfd p{out[0], POLLIN, 0};
        const int left = kTimeoutMs - static_cast<int>(NowMs() - start);
        if (left <= 0 || ::poll(&p, 1, left) <= 0)
            break;
        char buf[256];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0)
            break; // the program ended without showing a frame
        seen.append(buf, static_cast<size_t>(n));
        if (seen.find("first-frame\n") != std::string::npos)
            shown = NowMs() - start;
    }
    ::close(out[0]);
    if (shown < 0)
        ::kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) { }
    if (shown < 0)
        throw std::runtime_error(program + " showed no first frame");
    return {shown, usage.ru_maxrss / 1024.0};
}

void BM_Startup(benchmark::State& state)
{
    std::vector<double> oursMs, refMs, oursRss, refRss;
    try {
        int round = 0;
        for (auto _ : state) {
            // Alternate which program goes first, so neither profits from the other's
            // warm caches more often.
            Startup ours, ref;
            if (round++ % 2 == 0) {
                ours = MeasureStartup(FATIGUE_LABS_PROGRAM);
                ref = MeasureStartup(BARE_QT_PROGRAM);
            } else {
                ref = MeasureStartup(BARE_QT_PROGRAM);
                ours = MeasureStartup(FATIGUE_LABS_PROGRAM);
            }
            state.SetIterationTime(ours.firstFrameMs / 1000);
            oursMs.push_back(ours.firstFrameMs);
            refMs.push_back(ref.firstFrameMs);
            oursRss.push_back(ours.peakRssMiB);
            refRss.push_back(ref.peakRssMiB);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        RecordMissing("start-up to first frame, against a bare Qt window", e.what());
        RecordMissing("start-up peak RSS, against a bare Qt window", e.what());
        return;
    }
    Record(Paired("start-up to first frame, against a bare Qt window", "ms", oursMs, refMs, 1.3));
    Record(Paired("start-up peak RSS, against a bare Qt window", "MiB", oursRss, refRss, 1.2));
}

} // namespace

void RegisterStartup()
{
    benchmark::RegisterBenchmark("startup/fatigue-labs_vs_bare_qt", BM_Startup)
        ->Iterations(kStartupRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace fatigue::bench
