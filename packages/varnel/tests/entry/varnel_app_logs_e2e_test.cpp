// The operational logs in the whole entry on a real X display: the development administrator opens
// "로그" from the main window's sidebar with the open project chosen. Without `aws` on the login
// shell's PATH, connecting says the tool is missing; with the stand-in `aws` there (the throw-away
// HOME's .profile) they connect the project's production logs, see the rows and export them
// through the scripted save dialog. Runs only under scripts/with-throwaway-desktop.sh (the CTest
// entry of label e2e).

#include "varnel/tests/entry/varnel_app_walk_fixture.h"

#include "projects_app/operational_logs/operational_logs_page_model.h"
#include "projects_app/testing/cloud_logs_world.h"
#include "projects_app/testing/hosted_git_world.h"
#include "shell_app/testing/scripted_file_dialogs.h"

namespace varnel::app::logs_walk {
namespace {

using app::testing::click;
using app::testing::findInWindow;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using app::testing::shownTextsIn;
using app::testing::textInputIn;
using app::testing::typeText;
using projects_app::testing::CloudLogsWorld;
using projects_app::testing::HostedGitWorld;
using varnel::testing::pumpUntil;

const QString kGroup = QStringLiteral("arn:aws:logs:us-east-1:123456789012:log-group:/shop/production");

class VarnelLogsEndToEndTest : public app::testing::SignedInWorkbenchWalk {
protected:
    VarnelLogsEndToEndTest() : SignedInWorkbenchWalk(QStringLiteral("logs")) {}

    // The login shell's PATH, read through HOME's profile: the system's folders, and the stand-in's
    // first when `standIn` is set. The program's own PATH keeps no other `aws` either.
    void loginPath(bool standIn)
    {
        const QByteArray system = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin";
        const QByteArray path = standIn ? HostedGitWorld::standInFolder().toUtf8() + ':' + system : system;
        workspace.write("home/.profile", "PATH=\"" + path + "\"\n");
        environment.set("HOME", workspace.path("home").toUtf8());
        environment.set("PATH", path);
    }

    QString pageTexts() const { return shownTextsIn(findInWindow(root, QStringLiteral("operational.logs.page"))).join(u" | "); }
    QString textOf(const char* key, const char* property = "text") const
    {
        QQuickItem* item = findInWindow(root, QString::fromLatin1(key));
        return item ? item->property(property).toString() : QString();
    }

    // From the dashboard's sidebar to the logs page, the open project chosen and loaded.
    bool openLogs()
    {
        if (!pressToTheDashboard())
            return false;
        return pressUntil(QStringLiteral("renewal.nav.logs"), [&] {
            return shown(findInWindow(root, QStringLiteral("operational.logs.page"))) && textOf("operational.logs.project") == u"shop · 운영"
                   && shown(findInWindow(root, QStringLiteral("operational.logs.connect")));
        });
    }

    // Opens the connection dialog and types a production connection of the stand-in's account.
    bool fillConnection()
    {
        if (!pressUntil(QStringLiteral("operational.logs.connect"), [&] {
                return shown(findInWindow(root, QStringLiteral("operational.logs.connection.profile")));
            }))
            return false;
        for (const auto& [name, text] : {std::pair{"profile", QStringLiteral("dev")}, std::pair{"region", QStringLiteral("us-east-1")},
                                         std::pair{"group", kGroup}}) {
            QQuickItem* field = findInWindow(root, QStringLiteral("operational.logs.connection.") + QLatin1String(name));
            QQuickItem* input = textInputIn(field);
            // A click while the dialog still opens, or one that closes a menu, gives no focus yet.
            if (!input || !pumpUntil([&] {
                    if (!input->hasActiveFocus())
                        click(*window, field);
                    return pumpUntil([&] { return input->hasActiveFocus(); }, std::chrono::seconds(2));
                }, kStepLimit))
                return false;
            typeText(*window, text);
        }
        return true;
    }
};

TEST_F(VarnelLogsEndToEndTest, WithoutTheCloudToolConnectingSaysItIsMissing)
{
    loginPath(false);
    ASSERT_NE(openSignedIn(gitFolder(QStringLiteral("shop"), {{QStringLiteral("README.md"), "shop\n"}})), nullptr);
    ASSERT_TRUE(openLogs()) << "로그 showed no page for the project: " << pageTexts().toStdString();
    EXPECT_EQ(textOf("operational.logs.connect", "label"), u"로그 연결");
    ASSERT_TRUE(fillConnection()) << "the connection dialog took no keys";
    const QString missing = QStringLiteral("AWS CLI(aws)를 찾지 못했어요. AWS CLI 버전 2를 설치하고 프로필을 설정한 뒤 다시 시도해 주세요.");
    ASSERT_TRUE(pressUntil(QStringLiteral("operational.logs.connection.save"), [&] { return textOf("operational.logs.connection.error") == missing; }))
        << shownTextsIn(root).join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/logs-walk-no-aws.png")));
}

TEST_F(VarnelLogsEndToEndTest, WithTheStandInToolTheProductionLogsAreConnectedShownAndExported)
{
    loginPath(true);
    HostedGitWorld transport(workspace.path("home"));
    CloudLogsWorld cloud(transport);
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    cloud.putPage(std::nullopt,
                  CloudLogsWorld::page(Json::array({
                      CloudLogsWorld::event(QStringLiteral("e3"), nowMs - 60000, QStringLiteral(R"({"level":"error","message":"payment failed","source":"worker"})")),
                      CloudLogsWorld::event(QStringLiteral("e2"), nowMs - 120000, QStringLiteral(R"({"level":"warn","message":"disk low 한글","source":"api"})")),
                      CloudLogsWorld::event(QStringLiteral("e1"), nowMs - 180000, QStringLiteral("server started")),
                  })));
    auto dialogs = std::make_shared<shell_app::testing::ScriptedFileDialogs>();
    const QString saved = workspace.path(QStringLiteral("exports/logs.json"));
    QDir().mkpath(QFileInfo(saved).absolutePath());
    dialogs->saveAnswer = saved;
    adjustHost = [dialogs](VarnelAppHost& host) { host.fileDialogs = dialogs; };
    ASSERT_NE(openSignedIn(gitFolder(QStringLiteral("shop"), {{QStringLiteral("README.md"), "shop\n"}})), nullptr);
    ASSERT_TRUE(openLogs()) << "로그 showed no page for the project: " << pageTexts().toStdString();
    ASSERT_TRUE(fillConnection()) << "the connection dialog took no keys";

    // The connection is proven by reading, then saved; the dialog closes on the rows.
    ASSERT_TRUE(pressUntil(QStringLiteral("operational.logs.connection.save"), [&] { return shown(findInWindow(root, QStringLiteral("operational.logs.event.e3"))); }))
        << shownTextsIn(root).join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(pumpUntil([&] { return !shown(findInWindow(root, QStringLiteral("operational.logs.connection.dialog"))); }, kStepLimit));
    EXPECT_TRUE(shown(findInWindow(root, QStringLiteral("operational.logs.event.e1"))));
    EXPECT_EQ(textOf("operational.logs.status"), u"CloudWatch · 가져온 3건 중 3건 · 조회 완료");
    QFile connection(workspace.path(QStringLiteral("shop/.varnel/editor/operational-logs.json")));
    ASSERT_TRUE(connection.open(QIODevice::ReadOnly));
    EXPECT_TRUE(connection.readAll().contains(kGroup.toUtf8()));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/logs-walk-rows.png")));

    // "내려받기" writes the document of what is shown where the save dialog answered.
    ASSERT_TRUE(pressUntil(QStringLiteral("operational.logs.export"), [&] { return textOf("operational.logs.notice") == u"조회한 로그를 내려받았어요."; }))
        << pageTexts().toStdString();
    ASSERT_EQ(dialogs->saveRequests.size(), 1);
    EXPECT_EQ(dialogs->saveRequests[0].suggestedName, u"varnel-logs-production.json");
    QQuickItem* page = findInWindow(root, QStringLiteral("operational.logs.page"));
    auto* model = page ? page->findChild<projects_app::OperationalLogsPageModel*>() : nullptr;
    ASSERT_NE(model, nullptr);
    std::optional<projects_app::OperationalLogController::ExportProducer> again = model->controller()->prepareExport();
    ASSERT_TRUE(again);
    const std::optional<QString> document = varnel::testing::runTask((*again)(), kStepLimit);
    ASSERT_TRUE(document);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, document->toUtf8());
    const Json parsed = parseJson(bytes);
    EXPECT_EQ(parsed["project"]["name"], "shop");
    EXPECT_EQ(parsed["events"].size(), 3u);
    EXPECT_EQ(parsed["events"][0]["eventId"], "e3");
    EXPECT_TRUE(bytes.contains("\"message\": \"disk low 한글\""));
}

} // namespace
} // namespace varnel::app::logs_walk
