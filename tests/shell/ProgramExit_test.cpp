// The desktop program ended by a signal (a logout, Ctrl+C in its terminal, kill)
// leaves as it does when closed: exit 0, its private folder gone.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

bool Eventually(const std::function<bool()>& holds)
{
    for (int i = 0; i < 400; ++i) {
        if (holds())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Whether process `pid` has a handler of its own for `signal` (its SigCgt mask).
bool Catches(pid_t pid, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

} // namespace

TEST(ProgramExit, ATerminationSignalEndsTheProgramAsClosingItDoes)
{
    if (!FATIGUE_WITH_GUI)
        GTEST_SKIP() << "built without the desktop program";
    const std::string program = (fs::path(FATIGUE_BATCH).parent_path() / "fatigue-labs").string();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempDir dir;
        fs::create_directory("tmp");
        fs::create_directory("runtime");
        fs::permissions("runtime", fs::perms::owner_all);
        const std::string tmp = fs::absolute("tmp").string(), runtime = fs::absolute("runtime").string();
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setenv("TMPDIR", tmp.c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The handlers are installed as the toolkit is prepared, before the main window.
        const bool started = Eventually([&] { return Catches(pid, signal); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // into the event loop
        ::kill(pid, signal);
        int status = 0;
        const bool ended = Eventually([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(started);
        ASSERT_TRUE(ended);
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
        EXPECT_TRUE(fs::is_empty(tmp));
    }
}
