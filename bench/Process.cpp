/*
 * Starts a program through the launcher, collects its standard output over one pipe and reads the
 * launcher's figures from a second. The output loop runs until end of file or the time limit; only
 * then is the launcher reaped and its report parsed into the result. Failure to start throws,
 * while a killed run or an unreadable report comes back with the default figures and whatever
 * output had arrived.
 */
#include "bench/Process.h"

#include "bench/Figures.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fatigue::bench {
namespace {

constexpr int kTimeoutMs = 60000;

bool SetsName(const std::vector<std::string>& env, const char* entry)
{
    // The comparison includes the '=', so "A=1" replaces "A=2" but leaves "AB=2" alone.
    for (const std::string& e : env) {
        const size_t eq = e.find('=');
        if (std::strncmp(entry, e.c_str(), eq + 1) == 0)
            return true;
    }
    return false;
}

} // namespace

ProcessRun RunProcess(const std::vector<std::string>& argv, const std::string& cwd, const std::vector<std::string>& env,
                      const std::string& line)
{
    // The "3" is the descriptor the launcher reports on; it must match the dup2 of report[1]
    // below.
    std::vector<std::string> args{BENCH_LAUNCH_PROGRAM, "3"}, vars = env;
    args.insert(args.end(), argv.begin(), argv.end());
    for (char** e = environ; *e; ++e)
        if (!SetsName(env, *e))
            vars.emplace_back(*e);
    // These arrays point into the strings of args and vars, which must stay unchanged until the
    // spawn.
    std::vector<char*> argp, envp;
    for (std::string& a : args)
        argp.push_back(a.data());
    argp.push_back(nullptr);
    for (std::string& e : vars)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2], report[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(report, O_CLOEXEC) != 0)
        throw std::runtime_error(std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, report[1], 3);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!cwd.empty())
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    // A group of its own, so a run that hangs is killed with the launcher.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    ProcessRun run;
    const double spawnedAt = NowMs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argp[0], &actions, &attributes, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    ::close(report[1]);
    if (spawned != 0) {
        ::close(out[0]);
        ::close(report[0]);
        throw std::runtime_error(argv[0] + ": " + std::strerror(spawned));
    }
    double lineAt = -1;
    bool killed = false;
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        // Counted from the spawn, so steady output can't extend the limit: after 59000 ms, 1000
        // remain.
        const int left = kTimeoutMs - static_cast<int>(NowMs() - spawnedAt);
        const int ready = left > 0 ? ::poll(&p, 1, left) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            ::kill(-pid, SIGKILL);
            killed = true;
            break;
        }
        char buf[4096];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        // The launcher holds standard output too, so end of file can't come before it has exited,
        // even if the program closes its own early.
        if (n <= 0)
            break;
        run.out.append(buf, static_cast<size_t>(n));
        // Searches all output so far, since the line may be split between two reads.
        if (lineAt < 0 && !line.empty() && run.out.find(line) != std::string::npos)
            lineAt = NowMs();
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    char text[128] = {};
    const ssize_t got = ::read(report[0], text, sizeof text - 1);
    ::close(report[0]);
    double start = 0, end = 0;
    long rssKiB = 0;
    int code = -1;
    // A launcher that fails before reporting leaves the pipe empty, so got is 0.
    if (killed || got <= 0 || std::sscanf(text, "%lf %lf %ld %d", &start, &end, &rssKiB, &code) != 4)
        return run; // exitCode -1
    run.ms = end - start;
    run.lineMs = lineAt < 0 ? -1 : lineAt - start;
    run.peakRssMiB = rssKiB / 1024.0;
    run.exitCode = code;
    return run;
}

} // namespace fatigue::bench
