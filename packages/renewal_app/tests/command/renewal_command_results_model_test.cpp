/*
 * Checks which commands a search text leaves in the list and what choosing one does. The list
 * tests call renewalCommandEntries directly with fixed projects and sessions, passing typed text
 * through renewalCommandSearchText first. The model tests go through RenewalCommandResultsModel,
 * whose callbacks write to a log that most of them stamp with the open state of that moment. A row
 * number holds only for the current filter, so rows are looked up by label just before they are
 * chosen.
 */
#include "renewal_app/command/renewal_command_results_model.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

// The path follows from the name: "Shop" gives "/w/Shop", which the log lines are compared with
// later.
projects_app::ProjectEntry project(const QString& name)
{
    return {.path = QStringLiteral("/w/") + name, .name = name};
}

RenewalSession session(const QString& id, const QString& title)
{
    return {.id = id, .projectPath = QStringLiteral("/w/Shop"), .title = title};
}

// Disabled entries get " (off)" appended, so one list comparison covers order, wording and state.
QStringList labelsOf(const QList<RenewalCommandEntry>& entries)
{
    QStringList labels;
    for (const RenewalCommandEntry& entry : entries)
        labels.append(entry.label + (entry.enabled ? QString() : QStringLiteral(" (off)")));
    return labels;
}

// With the two sessions below and the six fixed commands these make the eleven entries of an
// unfiltered list.
const QList<projects_app::ProjectEntry> kProjects{project(QStringLiteral("Shop")), project(QStringLiteral("deploy-bot")),
                                                  project(QStringLiteral("쇼핑몰"))};
const QList<RenewalSession> kSessions{session(QStringLiteral("1"), QStringLiteral("Fix DEPendencies")),
                                      session(QStringLiteral("2"), QStringLiteral("결제 화면"))};

TEST(RenewalCommandEntries, ListAsTheSearchTextAsks)
{
    struct Case {
        const char* typed;
        bool workspace;
        QStringList labels;
    };
    // The cases also fix what is not searched. Both sessions belong to /w/Shop, yet "SHOP" finds
    // only the project, so a session's project path does not count. "s" reaches the screenshot and
    // resource commands through English keywords that their Korean labels do not show. The first
    // two cases differ only in the workspace flag, which switches the file search on or off
    // without removing it.
    const Case cases[] = {
        {"", false, {"앱 · Shop", "앱 · deploy-bot", "앱 · 쇼핑몰", "세션 · Fix DEPendencies", "세션 · 결제 화면", "배포 관리",
                     "스토어 스크린샷 만들기", "작업 현황 · 리소스 관리", "현재 앱의 파일 검색 (off)", "대시보드로 이동", "설정 열기"}},
        {"", true, {"앱 · Shop", "앱 · deploy-bot", "앱 · 쇼핑몰", "세션 · Fix DEPendencies", "세션 · 결제 화면", "배포 관리",
                    "스토어 스크린샷 만들기", "작업 현황 · 리소스 관리", "현재 앱의 파일 검색", "대시보드로 이동", "설정 열기"}},
        // Capitals on either side meet lower case on the other.
        {"dep", true, {"앱 · deploy-bot", "세션 · Fix DEPendencies", "배포 관리"}},
        {"SHOP", true, {"앱 · Shop"}},
        // Past the end of the phrase nothing of it matches.
        {"deploy x", true, {}},
        {"쇼핑", true, {"앱 · 쇼핑몰"}},
        {"리소스", true, {"작업 현황 · 리소스 관리"}},
        {"screenshots", true, {"스토어 스크린샷 만들기"}},
        {"s", true, {"앱 · Shop", "세션 · Fix DEPendencies", "스토어 스크린샷 만들기", "작업 현황 · 리소스 관리"}},
    };
    for (const Case& c : cases) {
        const QList<RenewalCommandEntry> entries =
            renewalCommandEntries(kProjects, kSessions, renewalCommandSearchText(QString::fromUtf8(c.typed)), c.workspace);
        EXPECT_EQ(labelsOf(entries), c.labels) << c.typed << " → " << labelsOf(entries).join(u'|').toStdString();
    }
}

TEST(RenewalCommandEntries, KeyTheThreeKeywordCommands)
{
    QStringList keys;
    // Without projects, sessions or search text just the six commands remain. The three keys are
    // the object names by which the dialog's items are found; the other commands have an empty
    // one.
    for (const RenewalCommandEntry& entry : renewalCommandEntries({}, {}, QString(), true))
        keys.append(entry.key);
    EXPECT_EQ(keys, (QStringList{"renewal.command.deploy", "renewal.command.storeScreenshots", "renewal.command.resources", "", "", ""}));
}

class RenewalCommandResultsModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setProjects(kProjects);
        model.setSessions(kSessions);
        // No callback is given for the workspace file search, which is what keeps that entry
        // disabled in these tests.
        model.setActions({
            .onSelectProject = [this](QString path) { log.append(QStringLiteral("project %1 open=%2").arg(path).arg(model.open())); },
            .onOpenSession = [this](RenewalSession s) { log.append(QStringLiteral("session %1 open=%2").arg(s.id).arg(model.open())); },
            .onHome = [this] { log.append(QStringLiteral("home open=%1").arg(model.open())); },
            .onSettings = [this] { log.append(QStringLiteral("settings")); },
            .onDeploy = [this] { log.append(QStringLiteral("deploy open=%1").arg(model.open())); },
            .onStoreScreenshots = [this] { log.append(QStringLiteral("screenshots")); },
            .onResources = [this] { log.append(QStringLiteral("resources")); },
        });
        model.setOpen(true);
    }

    // Looks in the list as filtered now and gives -1 when the label is filtered out or unknown.
    int rowOf(const QString& label) const
    {
        for (int i = 0; i < model.entries().size(); ++i) {
            if (model.entries()[i].label == label)
                return i;
        }
        return -1;
    }

    RenewalCommandResultsModel model;
    QStringList log;
};

TEST_F(RenewalCommandResultsModelTest, EveryChoiceClosesTheDialogBeforeItsActionRuns)
{
    model.setTyped(QStringLiteral("SHOP"));
    model.choose(rowOf(QStringLiteral("앱 · Shop")));
    // Reopening also clears "SHOP"; with that filter still in place the session's label would not
    // be found.
    model.setOpen(true);
    model.choose(rowOf(QStringLiteral("세션 · 결제 화면")));
    model.setOpen(true);
    model.choose(rowOf(QStringLiteral("배포 관리")));
    model.setOpen(true);
    model.choose(rowOf(QStringLiteral("대시보드로 이동")));
    EXPECT_EQ(log, (QStringList{"project /w/Shop open=0", "session 2 open=0", "deploy open=0", "home open=0"}));
}

TEST_F(RenewalCommandResultsModelTest, TheWorkspaceSearchWithoutItsCallbackCannotBeChosen)
{
    const int row = rowOf(QStringLiteral("현재 앱의 파일 검색"));
    // The row is used as an index next, so a missing label has to end the test here.
    ASSERT_GE(row, 0);
    EXPECT_FALSE(model.entryList()[row].toMap()[QStringLiteral("enabled")].toBool());
    model.choose(row);
    // A disabled row is ignored altogether: the dialog stays open and no callback runs.
    EXPECT_TRUE(model.open());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(RenewalCommandResultsModelTest, EachOpeningStartsWithAnEmptySearch)
{
    model.setTyped(QStringLiteral("Dep"));
    EXPECT_EQ(model.search(), u"dep");
    // The three are the deploy-bot project, the "Fix DEPendencies" session and the deploy command.
    EXPECT_EQ(model.entries().size(), 3);
    model.close();
    model.setOpen(true);
    EXPECT_EQ(model.search(), u"");
    EXPECT_EQ(model.entries().size(), 11);
}

} // namespace
} // namespace varnel::renewal_app
