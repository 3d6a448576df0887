// bench-launch REPORT_FD PROGRAM [ARGS...]: runs PROGRAM as a child of this small
// process and writes "START_MS END_MS MAXRSS_KIB EXIT" to the descriptor REPORT_FD
// (monotonic clock, milliseconds).
//
// The suite starts programs through it because the peak resident set the kernel
// reports for a child counts the memory of the process it was spawned from until
// its exec: started from fatigue-bench itself, every program would weigh at least
// as much as the suite. Forked from this launcher, it starts from a megabyte.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 125;
    const int report = std::atoi(argv[1]);
    const double start = NowMs();
    const pid_t pid = fork();
    if (pid < 0)
        return 126;
    if (pid == 0) {
        close(report);
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) { }
    const double end = NowMs();
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    dprintf(report, "%.4f %.4f %ld %d\n", start, end, usage.ru_maxrss, code);
    return 0;
}
