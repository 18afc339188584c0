// The documentation opener against a stand-in `xdg-open` on the launcher's PATH: what it is handed,
// its exit status as the answer, and addresses it never hands on.

#include "settings_app/about/external_url_opener.h"

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

#include <QFile>
#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using varnel::testing::runTask;

class ExternalUrlOpenerTest : public varnel::testing::WorkspaceTest {
protected:
    // A stand-in that writes its arguments to a file and exits with `status`; the PATH holds nothing else,
    // so a desktop's own xdg-open never runs here.
    void installOpener(int status)
    {
        const QString script = workspace.write(
                QStringLiteral("bin/xdg-open"),
                QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\nexit %2\n").arg(workspace.path(QStringLiteral("asked"))).arg(status).toUtf8());
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    UrlOpener opener()
    {
        toolchain::ToolchainProcessLauncher::Options options;
        core::EnvironmentMap host;
        host.set(QStringLiteral("PATH"), workspace.path(QStringLiteral("bin")));
        host.set(QStringLiteral("HOME"), workspace.root());
        options.hostEnvironment = host;
        return externalUrlOpener(std::make_shared<toolchain::ToolchainProcessLauncher>(options));
    }

    QString asked() const
    {
        return workspace.exists(QStringLiteral("asked")) ? QString::fromUtf8(workspace.read(QStringLiteral("asked"))) : QString();
    }
};

TEST_F(ExternalUrlOpenerTest, HandsAWebAddressToXdgOpenAndAnswersByItsExitStatus)
{
    for (const int status : {0, 3}) {
        installOpener(status);
        const bool opened = runTask(opener()(QUrl(QStringLiteral("https://docs.example.test/guide?a=1"))));
        EXPECT_EQ(opened, status == 0) << status;
    }
    EXPECT_EQ(asked(), QStringLiteral("https://docs.example.test/guide?a=1\nhttps://docs.example.test/guide?a=1\n"));
}

TEST_F(ExternalUrlOpenerTest, OnlyHttpAndHttpsAddressesAreHandedOn)
{
    installOpener(0);
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.test/", "https:relative", "/tmp/x"};
    for (const char* address : refused)
        EXPECT_FALSE(runTask(opener()(QUrl(QString::fromLatin1(address))))) << address;
    EXPECT_EQ(asked(), QString()) << "nothing was started";
    EXPECT_TRUE(runTask(opener()(QUrl(QStringLiteral("http://docs.example.test/")))));
}

TEST_F(ExternalUrlOpenerTest, AMissingXdgOpenIsNotOpened)
{
    EXPECT_FALSE(runTask(opener()(QUrl(QStringLiteral("https://docs.example.test/")))));
}

} // namespace
} // namespace varnel::settings_app
