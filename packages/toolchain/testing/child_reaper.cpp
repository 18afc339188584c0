#include "toolchain/testing/child_reaper.h"

#include <QByteArray>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <set>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnel::toolchain::testing {

namespace {
pid_t testProcess = 0;

void forward(int signal)
{
    if (testProcess > 0)
        ::kill(testProcess, signal);
}

// Live (not zombie) children of this process.
std::set<pid_t> liveChildren()
{
    std::set<pid_t> children;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return children;
    while (dirent* entry = ::readdir(proc)) {
        const pid_t pid = pid_t(std::atoi(entry->d_name));
        if (pid <= 0)
            continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string line;
        std::getline(stat, line);
        const auto close = line.rfind(')');
        if (close == std::string::npos || close + 4 >= line.size())
            continue;
        const char state = line[close + 2];
        const pid_t parent = pid_t(std::atoi(line.c_str() + close + 4));
        if (parent == ::getpid() && state != 'Z')
            children.insert(pid);
    }
    ::closedir(proc);
    return children;
}
} // namespace

void runUnderChildReaper()
{
    if (!qgetenv("VARNEL_NO_CHILD_REAPER").isEmpty())
        return;
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t reaper = ::getpid();
    testProcess = ::fork();
    if (testProcess < 0)
        return;
    if (testProcess == 0) {
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != reaper)
            ::_exit(1);
        return;
    }
    ::signal(SIGINT, forward);
    ::signal(SIGTERM, forward);
    ::signal(SIGHUP, forward);
    int testStatus = 0;
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(-1, &status, 0);
        if (ended == testProcess) {
            testStatus = status;
            break;
        }
        if (ended < 0 && errno != EINTR)
            break;
    }
    // A short read a view started during its tear-down (a git status) may still be finishing: it gets
    // two seconds to end by itself before it counts as outliving the tests.
    for (int waited = 0; waited < 200 && !liveChildren().empty(); ++waited) {
        int status = 0;
        while (::waitpid(-1, &status, WNOHANG) > 0) {
        }
        ::usleep(10000);
    }
    // Whatever still runs now outlived the tests. Killing a stray hands its own children to us, so
    // look again until nothing is left.
    std::set<pid_t> strays;
    for (;;) {
        for (pid_t stray : liveChildren())
            if (strays.insert(stray).second) {
                // Named, so that a failure says which program was left running.
                char link[64];
                std::snprintf(link, sizeof link, "/proc/%d/cmdline", int(stray));
                if (FILE* cmdline = std::fopen(link, "r")) {
                    char name[256] = {};
                    const size_t read = std::fread(name, 1, sizeof name - 1, cmdline);
                    std::fclose(cmdline);
                    for (size_t i = 0; i + 1 < read; ++i)
                        if (name[i] == '\0')
                            name[i] = ' ';
                    std::fprintf(stderr, "child reaper: %d still ran: %s\n", int(stray), name);
                }
                ::kill(stray, SIGKILL);
            }
        int status = 0;
        pid_t ended;
        while ((ended = ::waitpid(-1, &status, WNOHANG)) > 0) {
        }
        if (ended < 0 && errno == ECHILD)
            break;
        ::usleep(10000);
    }
    if (!strays.empty()) {
        std::fprintf(stderr, "child reaper: %zu process(es) outlived the tests and were killed\n", strays.size());
        std::_Exit(1);
    }
    if (WIFSIGNALED(testStatus))
        std::_Exit(128 + WTERMSIG(testStatus));
    std::_Exit(WEXITSTATUS(testStatus));
}

} // namespace varnel::toolchain::testing
