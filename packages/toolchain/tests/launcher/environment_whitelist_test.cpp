/*
 * Checks which host environment variables may pass on to a launched tool. A list is built from the
 * platform and two switches, `terminal` and `session`, that let in further names; it then answers
 * for single names or filters a whole environment. The tests cover the order of the names, the
 * rules for letter case and the effect of the switches.
 */
#include "toolchain/launcher/environment_whitelist.h"

#include <gtest/gtest.h>

using namespace varnel;
using core::DesktopPlatform;
using toolchain::EnvironmentWhitelist;

TEST(EnvironmentWhitelist, ListsTheNamesInOrder)
{
    const auto batch = EnvironmentWhitelist::forPlatform(DesktopPlatform::macOS);
    const auto terminal = EnvironmentWhitelist::forPlatform(DesktopPlatform::macOS, true);
    // The terminal switch adds five names, 22 + 5 = 27.
    EXPECT_EQ(batch.names().size(), 22);
    EXPECT_EQ(terminal.names().size(), 27);
    EXPECT_EQ(batch.names().first(), QStringLiteral("PATH"));
    EXPECT_EQ(batch.names().mid(19), (QList<QString>{"SHELL", "DEVELOPER_DIR", "SDKROOT"}));
    // The five start at index 20, right after the place `SHELL` has in the shorter list, and two
    // names still follow them; code that appended them at the end would fail here.
    EXPECT_EQ(terminal.names().mid(20, 5), (QList<QString>{"TERM", "COLORTERM", "CLICOLOR", "CLICOLOR_FORCE", "FORCE_COLOR"}));
    EXPECT_EQ(batch.prefixes(), QList<QString>{"LC_"});
}

TEST(EnvironmentWhitelist, NameTestPerPlatform)
{
    struct Case {
        const char* name;
        DesktopPlatform platform;
        // Passed to `forPlatform` as its second and third arguments; the tests that leave them out
        // expect the list without terminal names.
        bool terminal;
        bool session;
        bool allowed;
    };
    // Case matters except on Windows: `lc_all` and `Http_Proxy` pass there but not on macOS, where
    // the proxy name is accepted in all-lower and all-upper case only. `USER` and `SSH_AUTH_SOCK`
    // stay out with both switches on. With `session`, the variables that point to AWS files pass,
    // while those that hold the keys themselves do not.
    const Case cases[] = {
        {"PATH", DesktopPlatform::linux, false, false, true},
        {"LC_ALL", DesktopPlatform::linux, false, false, true},
        {"lc_all", DesktopPlatform::macOS, false, false, false},
        {"lc_all", DesktopPlatform::windows, false, false, true},
        {"http_proxy", DesktopPlatform::macOS, false, false, true},
        {"HTTP_PROXY", DesktopPlatform::macOS, false, false, true},
        {"Http_Proxy", DesktopPlatform::macOS, false, false, false},
        {"Http_Proxy", DesktopPlatform::windows, false, false, true},
        {"TERM", DesktopPlatform::linux, false, false, false},
        {"TERM", DesktopPlatform::linux, true, false, true},
        {"USER", DesktopPlatform::linux, true, true, false},
        {"SSH_AUTH_SOCK", DesktopPlatform::linux, true, true, false},
        {"DISPLAY", DesktopPlatform::linux, false, false, false},
        {"DISPLAY", DesktopPlatform::linux, false, true, true},
        {"DBUS_SESSION_BUS_ADDRESS", DesktopPlatform::linux, false, true, true},
        {"XDG_RUNTIME_DIR", DesktopPlatform::macOS, false, true, false},
        {"XDG_CONFIG_HOME", DesktopPlatform::macOS, false, true, true},
        {"GH_CONFIG_DIR", DesktopPlatform::macOS, false, true, true},
        {"GH_CONFIG_DIR", DesktopPlatform::linux, true, true, true},
        {"XDG_CONFIG_HOME", DesktopPlatform::linux, false, false, false},
        {"GH_CONFIG_DIR", DesktopPlatform::macOS, true, false, false},
        {"AWS_CONFIG_FILE", DesktopPlatform::macOS, false, true, true},
        {"AWS_SHARED_CREDENTIALS_FILE", DesktopPlatform::linux, false, true, true},
        {"AWS_SHARED_CREDENTIALS_FILE", DesktopPlatform::macOS, false, false, false},
        {"AWS_ACCESS_KEY_ID", DesktopPlatform::macOS, false, true, false},
        {"AWS_SECRET_ACCESS_KEY", DesktopPlatform::linux, true, true, false},
        {"AWS_PROFILE", DesktopPlatform::macOS, false, true, false},
    };
    for (const Case& c : cases) {
        // The list is built anew for each case, so no switch carries over from the one before.
        const auto list = EnvironmentWhitelist::forPlatform(c.platform, c.terminal, c.session);
        EXPECT_EQ(list.allows(QString::fromLatin1(c.name)), c.allowed)
            << c.name << " " << toString(c.platform).toStdString() << " terminal=" << c.terminal << " session=" << c.session;
    }
}

TEST(EnvironmentWhitelist, FilterKeepsAllowedEntriesInTheirOrder)
{
    // The entries are deliberately not in the list's order: `PATH` is the list's first name but
    // comes fifth here.
    const core::EnvironmentMap host{{"USER", "me"}, {"LC_CTYPE", "C.UTF-8"}, {"HOME", "/h"}, {"TERM", "xterm"},
                                    {"PATH", "/bin"}, {"LOGNAME", "me"}, {"LC_ALL", "C"}};
    const auto kept = EnvironmentWhitelist::forPlatform(DesktopPlatform::linux).filter(host);
    // `USER`, `TERM` and `LOGNAME` drop out, and the other four keep the host's order, with
    // `LC_CTYPE` ahead of `PATH`. Both `LC_` names pass through the prefix.
    EXPECT_EQ(kept.toString(), QStringLiteral("{LC_CTYPE: C.UTF-8, HOME: /h, PATH: /bin, LC_ALL: C}"));
    // The same host entries with the terminal switch on, so the list alone decides whether `TERM`
    // stays.
    EXPECT_TRUE(EnvironmentWhitelist::forPlatform(DesktopPlatform::linux, true).filter(host).contains(QStringLiteral("TERM")));
}
