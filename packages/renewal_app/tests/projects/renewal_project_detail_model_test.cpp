/*
 * Checks what the project detail model derives from a project, its deployment reading, its
 * sessions and a clock. The fixture hands the model a fake deployment source and a fake clock by
 * pointer; a test changes the source, whose changed signal makes the model refresh its header, and
 * then reads the derived texts, tabs and rows back. Tabs are addressed by ids that differ from
 * their positions, which matters when reading the expectations. Layout rules that depend on width
 * and text scale are tested on a bare model.
 */
#include "renewal_app/projects/renewal_project_detail_model.h"

#include "base/testing/fake_time.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using namespace std::chrono_literals;

// A deployment controller's readings as a test sets them.
class TestDeployments : public RenewalDeploymentSource {
public:
    std::optional<RenewalDeploymentReading> forProject(const QString& path) const override
    {
        // Answers for the fixture's project path alone, so a model asking with another path would
        // see no deployment.
        return path == u"/w/shop" ? reading : std::nullopt;
    }
    void set(std::optional<RenewalDeploymentReading> next)
    {
        // Stored before the signal is emitted, because a listener that reads back during changed()
        // must find the new value.
        reading = std::move(next);
        emit changed();
    }
    std::optional<RenewalDeploymentReading> reading;
};

RenewalSession projectSession(const QString& id, const QString& status)
{
    return {.id = id, .projectPath = QStringLiteral("/w/shop"), .title = "작업 " + id, .status = status};
}

class RenewalProjectDetailModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setProject({.path = QStringLiteral("/w/shop"), .name = QStringLiteral("쇼핑몰")});
        model.setDeployments(&deployments);
        model.setClock(&time);
    }

    QStringList enabledTabs() const
    {
        QStringList ids;
        for (const QVariant& tab : model.tabs()) {
            if (tab.toMap()["enabled"].toBool())
                ids.append(tab.toMap()["id"].toString());
        }
        return ids;
    }

    // The model holds pointers to the clock and the source. Declared first, they are destroyed
    // after it and stay valid for its whole life.
    varnel::testing::FakeTime time;
    TestDeployments deployments;
    RenewalProjectDetailModel model;
};

TEST_F(RenewalProjectDetailModelTest, LiveOnlyForAHealthyProductionObservationOfTheLastThirtySeconds)
{
    struct Case {
        bool healthy;
        std::chrono::microseconds age;
        const char* status;
    };
    // The limit is inclusive: exactly 30 s still counts as live, and one microsecond more does
    // not. An unhealthy observation never does, however fresh.
    const Case cases[] = {
        {true, 5s, "운영 중"},
        {true, 30s, "운영 중"},
        {true, 30s + 1us, "로컬 프로젝트"},
        {true, 31s, "로컬 프로젝트"},
        {false, 5s, "로컬 프로젝트"},
        // An observation from the future is not trusted.
        {true, -1s, "로컬 프로젝트"},
    };
    int notified = 0;
    QObject::connect(&model, &RenewalProjectDetailModel::headerChanged, [&] { ++notified; });
    for (const Case& c : cases) {
        // The time of observation is set relative to the fake clock, so the age is exact and the
        // boundary cases do not depend on how fast the test runs.
        deployments.set(RenewalDeploymentReading{.production = RenewalReleaseObservation{c.healthy, time.now() - c.age}});
        EXPECT_EQ(model.statusText(), QString::fromUtf8(c.status)) << c.age.count();
    }
    // One notification for every reading set, even where the status text stays the same from one
    // case to the next.
    EXPECT_EQ(notified, std::size(cases));
    deployments.set(std::nullopt);
    EXPECT_EQ(model.statusText(), u"로컬 프로젝트");
}

TEST_F(RenewalProjectDetailModelTest, TheRepositoryLineNamesTheConnectionElseTheFolder)
{
    // Without a connection the line is the last part of the folder path. With one, the owner is
    // dropped from acme/shop-web and the branch is added. The initial comes from the project's
    // name in either case.
    EXPECT_EQ(model.repositoryLine(), u"shop");
    deployments.set(RenewalDeploymentReading{.configuration = RenewalDeploymentConnection{"acme/shop-web", "main"}});
    EXPECT_EQ(model.repositoryLine(), u"shop-web · main");
    EXPECT_EQ(model.initial(), u"쇼");
}

TEST_F(RenewalProjectDetailModelTest, AMissingFolderShowsItAndClosesTheTabsAndActionsThatNeedIt)
{
    // These are ids in display order, not positions: id 1 stands third and id 2 last.
    EXPECT_EQ(enabledTabs(), (QStringList{"0", "3", "1", "4", "5", "2"}));
    QStringList log;
    model.setActions({.onOpenCode = [&] { log.append("code"); }, .onNewWorktree = [&] { log.append("launch"); },
                      .onRename = [&] { log.append("rename"); }, .onRemove = [&] { log.append("remove"); }});
    model.setProject({.path = QStringLiteral("/w/shop"), .name = QStringLiteral("쇼핑몰"), .missing = true});
    // A fresh, healthy production observation would normally read as live; the missing folder has
    // to take precedence over it.
    deployments.set(RenewalDeploymentReading{.production = RenewalReleaseObservation{true, time.now()}});
    EXPECT_EQ(model.statusText(), u"폴더 없음");
    EXPECT_EQ(enabledTabs(), (QStringList{"0", "3", "1", "2"}));
    // 4 and 5 are disabled now, and 6 is not among the tabs at all. Selecting any of them leaves
    // the selection at 0.
    for (int id : {4, 5, 6}) {
        model.selectTab(id);
        EXPECT_EQ(model.selectedTab(), 0) << id;
    }
    // All four actions have callbacks, but the two that need the folder must not reach theirs.
    // Renaming and removing still work, so a project whose folder is gone can be cleared away.
    model.openCode();
    model.newWorktree();
    model.rename();
    model.remove();
    EXPECT_EQ(log, (QStringList{"rename", "remove"}));
}

TEST_F(RenewalProjectDetailModelTest, TheScreensTabPressedAgainReloadsTheGallery)
{
    model.selectTab(1);
    // Arriving at the tab from another one does not raise the key; pressing it while it is already
    // selected does. Leaving for 0 and coming back therefore keeps it at 1.
    model.selectTab(3);
    EXPECT_EQ(model.screensReloadKey(), 0);
    model.selectTab(3);
    EXPECT_EQ(model.screensReloadKey(), 1);
    model.selectTab(0);
    model.selectTab(3);
    EXPECT_EQ(model.screensReloadKey(), 1);
}

TEST_F(RenewalProjectDetailModelTest, TheOverviewListsTwoSessionsAndTheTabAllWithTheirTones)
{
    model.setSessions({projectSession("a", "실패"), projectSession("b", "검토 대기"), projectSession("c", "반영됨")});
    EXPECT_EQ(model.recentSessionRows().size(), 2);
    EXPECT_EQ(model.sessionRows().size(), 3);
    // Index 2 is a position in the list, where the tab with id 1 stands; its badge counts all
    // sessions, not the two in the overview.
    EXPECT_EQ(model.tabs()[2].toMap()["badge"].toInt(), 3);
    EXPECT_EQ(model.tabs()[2].toMap()["label"].toString(), u"세션");

    struct Case {
        const char* status;
        int tone;
        quint32 column;
    };
    // Tone and column colour are separate mappings: failed and waiting sessions share a colour but
    // have tones 5 and 4, while paused and cancelled ones share tone 0 but differ in colour.
    const Case cases[] = {
        {"실패", 5, 0xFFE7A719}, {"완료", 3, 0xFF14C37E}, {"진행 중", 2, 0xFF3182F6}, {"준비 중", 2, 0xFF3182F6},
        {"확인 대기", 4, 0xFFE7A719}, {"검토 대기", 4, 0xFFE7A719}, {"멈춤", 0, 0xFFE7A719}, {"대기", 0, 0xFFB1B5BA},
        {"취소됨", 0, 0xFF14C37E},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(renewalSessionTone(QString::fromUtf8(c.status)), c.tone) << c.status;
        // Replaces the list with a single session of the status under test, so row 0 is the one to
        // read.
        const QVariantMap row = [&] {
            model.setSessions({projectSession("x", QString::fromUtf8(c.status))});
            return model.sessionRows()[0].toMap();
        }();
        EXPECT_EQ(row["tone"].toInt(), c.tone) << c.status;
        EXPECT_EQ(row["tagColor"].value<QColor>(), QColor::fromRgba(c.column)) << c.status;
    }

    model.setSessions({projectSession("a", "실패"), projectSession("b", "검토 대기"), projectSession("c", "반영됨")});
    // With a detail but no agent the subtitle is the detail; the copy adds an agent, which then
    // wins over the same detail.
    RenewalSession described = projectSession("d", "대기");
    described.detail = QStringLiteral("src/pay.ts 수정 중");
    RenewalSession named = described;
    named.agent = QStringLiteral("Claude");
    model.setSessions({described, named});
    EXPECT_EQ(model.sessionRows()[0].toMap()["subtitle"].toString(), u"src/pay.ts 수정 중");
    EXPECT_EQ(model.sessionRows()[1].toMap()["subtitle"].toString(), u"Claude");

    model.setSessions({projectSession("a", "실패"), projectSession("b", "검토 대기"), projectSession("c", "반영됨")});
    QStringList opened;
    model.setActions({.onOpenSession = [&](RenewalSession s) { opened.append(s.id); }});
    // The index refers to the full list: 2 is the third session, which the two-row overview does
    // not show.
    model.openSession(2);
    EXPECT_EQ(opened, QStringList{"c"});
}

TEST(RenewalProjectDetailLayout, FollowsTheWidthAndTheTextScale)
{
    RenewalProjectDetailModel model;
    // Below 600 the flag makes no difference and the padding is 16; from 600 on it chooses between
    // 36 and 30.
    EXPECT_EQ(model.padding(599, true), 16);
    EXPECT_EQ(model.padding(599, false), 16);
    EXPECT_EQ(model.padding(600, true), 36);
    EXPECT_EQ(model.padding(600, false), 30);
    EXPECT_FALSE(model.headerInOneRow(849));
    EXPECT_TRUE(model.headerInOneRow(850));
    // 1000 is just enough at scale 1. A larger text scale needs more room, so the same width fails
    // at 1.25, as 999 does at scale 1.
    EXPECT_TRUE(model.overviewSideBySide(1000, 1));
    EXPECT_FALSE(model.overviewSideBySide(1000, 1.25));
    EXPECT_FALSE(model.overviewSideBySide(999, 1));
}

} // namespace
} // namespace varnel::renewal_app
