// The company AI usage in the whole entry on a real X display: the development seed's administrator
// signs in, finds the usage card at the bottom of the dashboard's sidebar, opens "사용량" and sees the
// seeded report, and "CSV 내려받기" writes the export through the scripted save dialog. Runs only under
// scripts/with-throwaway-desktop.sh (the CTest entry of label e2e).

#include "varnel/tests/entry/varnel_app_walk_fixture.h"

#include "customer_app/model/customer_usage.h"
#include "shell_app/testing/scripted_file_dialogs.h"

namespace varnel::app::usage_walk {
namespace {

using app::testing::click;
using app::testing::findInWindow;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using app::testing::shownTextsIn;
using varnel::testing::pumpUntil;

// The administrator's account of the development seed.
Json developmentAdministrator()
{
    QFile seed(QStringLiteral(VARNEL_WALK_DEV_SEED));
    EXPECT_TRUE(seed.open(QIODevice::ReadOnly));
    const Json parsed = parseJson(seed.readAll());
    for (const Json& account : parsed["accounts"])
        if (account.value("email", "") == "admin@example.test")
            return account;
    ADD_FAILURE() << "the development seed has no administrator";
    return Json::object();
}

class VarnelUsageEndToEndTest : public app::testing::SignedInWorkbenchWalk {
protected:
    VarnelUsageEndToEndTest() : SignedInWorkbenchWalk(QStringLiteral("usage")) {}

    QString textOf(const char* key) const
    {
        QQuickItem* item = findInWindow(root, QString::fromLatin1(key));
        return item ? item->property("text").toString() : QString();
    }
};

TEST_F(VarnelUsageEndToEndTest, TheAdministratorOpensTheSeededReportAndSavesItsCsv)
{
    const Json seeded = developmentAdministrator();
    adjustAccount = [&seeded](Json& account) {
        account["companyUsage"] = seeded["companyUsage"];
        account["usageReport"] = seeded["usageReport"];
    };
    auto dialogs = std::make_shared<shell_app::testing::ScriptedFileDialogs>();
    const QString saved = workspace.path(QStringLiteral("exports/usage.csv"));
    QDir().mkpath(QFileInfo(saved).absolutePath());
    dialogs->saveAnswer = saved;
    adjustHost = [dialogs](VarnelAppHost& host) { host.fileDialogs = dialogs; };
    ASSERT_NE(openSignedIn(gitFolder(QStringLiteral("shop"), {{QStringLiteral("README.md"), "shop\n"}})), nullptr);

    // Ctrl+K to the dashboard, whose sidebar ends in the usage card.
    ASSERT_TRUE(pressToTheDashboard()) << "Ctrl+K opened no command dialog";
    // (182,500,000,000 + 4,200,000,000) × 100 / 500,000,000,000 micro-won, the remainder dropped.
    ASSERT_TRUE(pumpUntil([&] { return shown(findInWindow(root, QStringLiteral("customer.companyUsage"))) && textOf("varnel.usage.card.percent") == u"37%"; },
                          kStepLimit))
        << "no usage card with the seeded budget: " << shownTextsIn(root).join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(textOf("varnel.usage.card.caption"), QStringLiteral("회사 한도 기준 · 1월 1일 초기화"));

    // "사용량" shows the seeded report.
    ASSERT_TRUE(pressUntil(QStringLiteral("renewal.nav.usage"), [&] { return shown(findInWindow(root, QStringLiteral("customer.usage.overview"))); }))
        << "사용량 showed no report: " << shownTextsIn(root).join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(textOf("varnel.usage.period").startsWith(QStringLiteral("12월 1일")));
    EXPECT_EQ(findInWindow(root, QStringLiteral("varnel.usage.stat.1"))->property("value").toString(), QStringLiteral("58"));
    EXPECT_EQ(textOf("varnel.usage.actor.0.detail"), QStringLiteral("gpt-5 · claude-sonnet-4"));
    EXPECT_EQ(textOf("varnel.usage.other"), QStringLiteral("그 외 8회"));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/usage-walk.png")));

    // "CSV 내려받기" writes the report's CSV where the save dialog answered.
    ASSERT_TRUE(pressUntil(QStringLiteral("varnel.usage.export"), [&] { return textOf("customer.usage.message") == u"CSV를 저장했습니다"; }))
        << shownTextsIn(findInWindow(root, QStringLiteral("customer.usage.page"))).join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(dialogs->saveRequests.size(), 1);
    EXPECT_EQ(dialogs->saveRequests[0].suggestedName, QStringLiteral("varnel-ai-usage-2026-12.csv"));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes, customer_app::CustomerCompanyUsageReport::fromJson(seeded["usageReport"])->toCsv().toUtf8());
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/usage-walk-exported.png")));
}

} // namespace
} // namespace varnel::app::usage_walk
