/*
 * Checks how a login shell is chosen from SHELL, which arguments run a command in it and which
 * names count as POSIX shells.
 */
#include "toolchain/launcher/posix_login_shell.h"

#include <gtest/gtest.h>

using namespace varnel;
using toolchain::LoginShell;
using toolchain::PosixLoginShell;

TEST(LoginShell, ResolveTrimsAndFallsBack)
{
    // resolve takes the usability check as a function, so the results do not depend on the shells
    // this machine has.
    const auto usable = [](const QString& path) { return path == QLatin1String("/bin/bash") || path == QLatin1String("/usr/bin/fish"); };
    const auto onlySh = [](const QString&) { return false; };
    EXPECT_EQ(LoginShell::resolve({{"SHELL", " /usr/bin/fish \n"}}, usable), PosixLoginShell("/usr/bin/fish"));
    EXPECT_EQ(LoginShell::resolve({}, usable), PosixLoginShell("/bin/bash"));
    EXPECT_EQ(LoginShell::resolve({{"SHELL", "   "}}, usable), PosixLoginShell("/bin/bash"));
    EXPECT_EQ(LoginShell::resolve({{"SHELL", "/opt/missing"}}, usable), PosixLoginShell("/bin/bash"));
    // When the check refuses every path, /bin/sh is the answer although it did not pass either.
    EXPECT_EQ(LoginShell::resolve({{"SHELL", "/usr/bin/fish"}}, onlySh), PosixLoginShell("/bin/sh"));
}

TEST(LoginShell, CommandArgumentsRunAsAnInteractiveShell)
{
    EXPECT_EQ(PosixLoginShell("/bin/zsh").commandArguments("make run"), (QList<QString>{"-i", "-c", "make run"}));
}

TEST(LoginShell, PosixShellNamesByLastSegment)
{
    for (const char* shell : {"sh", "bash", "/bin/zsh", "/usr/local/bin/fish", "ksh", "/bin/dash"})
        EXPECT_TRUE(toolchain::isPosixLoginShell(QString::fromLatin1(shell))) << shell;
    // The part after the last slash must match as a whole: /opt/bash-tools/run is judged by run,
    // and /bin/zsh/ by an empty name.
    for (const char* other : {"/usr/bin/python3", "bash5", "/bin/zsh/", "tcsh", "", "/opt/bash-tools/run"})
        EXPECT_FALSE(toolchain::isPosixLoginShell(QString::fromLatin1(other))) << other;
}
