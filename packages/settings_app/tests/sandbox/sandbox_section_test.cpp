// The sandbox section's data over the core's tables and over small tables of the test's, and the
// network policy dialog in a scene: its cards, its rows' two layouts and its texts.

#include "settings_app/sandbox/sandbox_section.h"

#include "core/domain/agent_host_catalog.h"
#include "core/domain/sandbox_defaults.h"
#include "ui/tests/settings/settings_test_items.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using namespace ui::settings_test;
using core::BuildTarget;
using core::UploadRisk;

core::DefaultHost buildHost(const char* host, QSet<BuildTarget> targets, UploadRisk risk = UploadRisk::low)
{
    return {QString::fromLatin1(host), std::move(targets), QStringLiteral("용도"), risk, QStringLiteral("메모")};
}

// The hosts of each group as "host: reason".
QStringList groupRows(const QVariantMap& group)
{
    // Flattens a group into plain strings, so that hosts, reasons and order are compared in one
    // go. A group with no hosts gives an empty list.
    QStringList rows;
    for (const QVariant& row : group.value(QStringLiteral("hosts")).toList())
        rows << row.toMap().value(QStringLiteral("host")).toString() + QStringLiteral(": ") + row.toMap().value(QStringLiteral("reason")).toString();
    return rows;
}

TEST(SandboxSectionData, TheCoresTableGivesThreeGroupsOfTheHostsWithAShortReason)
{
    const QVariantList groups = sandboxSectionGroups(core::SandboxDefaults::hosts());
    ASSERT_EQ(groups.size(), 3);
    const QStringList labels{groups[0].toMap().value("label").toString(), groups[1].toMap().value("label").toString(),
                             groups[2].toMap().value("label").toString()};
    EXPECT_EQ(labels, (QStringList{"모든 대상", "Android", "Apple 플랫폼"}));
    // A reason is the short text followed by the upload risk. The short text can contain the same
    // separator, as in the second row, so the risk is the last part and not simply the second.
    EXPECT_EQ(groupRows(groups[0].toMap()), (QStringList{"pub.dev: 패키지 메타데이터 · 업로드 위험 중간",
                                                          "storage.googleapis.com: Dart SDK · Flutter 아티팩트 · 업로드 위험 높음",
                                                          "github.com: git 의존성 · 버전 확인 · 업로드 위험 높음"}));
    EXPECT_EQ(groupRows(groups[1].toMap()), (QStringList{"services.gradle.org: Gradle wrapper · 업로드 위험 낮음",
                                                          "dl.google.com: Google Maven · SDK · 업로드 위험 낮음",
                                                          "repo.maven.apache.org: Maven Central · 업로드 위험 낮음"}));
    EXPECT_EQ(groupRows(groups[2].toMap()), (QStringList{"cdn.cocoapods.org: pod install · 업로드 위험 낮음",
                                                          "api.github.com: CocoaPods 조회 · 업로드 위험 높음"}));
    SandboxSection section;
    // More than the 3 + 3 + 2 = 8 rows above, because the count also takes in hosts without a
    // short reason, such as plugins.gradle.org.
    EXPECT_EQ(section.hostCount(), 14);
    EXPECT_EQ(section.policyTitle(), QStringLiteral("네트워크 정책 · 빌드 호스트 14개 · CLI별 목록"));
}

TEST(SandboxSectionData, GroupsStayWhenEmptyAndTheDialogSkipsTargetsWithoutHosts)
{
    // pub.dev serves every target: it is listed under "모든 대상" alone. The unknown host has no
    // short reason: the dialog lists it, the section does not.
    const QList<core::DefaultHost> hosts{buildHost("pub.dev", {BuildTarget::all}, UploadRisk::medium),
                                         buildHost("mirror.example.test", {BuildTarget::all})};
    const QVariantList groups = sandboxSectionGroups(hosts);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groupRows(groups[0].toMap()), QStringList{"pub.dev: 패키지 메타데이터 · 업로드 위험 중간"});
    // The platform groups stay in place with no rows, so positions in the section do not shift.
    EXPECT_EQ(groupRows(groups[1].toMap()), QStringList{});
    EXPECT_EQ(groupRows(groups[2].toMap()), QStringList{});

    // The same hosts for the dialog: here a target without hosts gets no card, which leaves one
    // card of three.
    const QVariantList cards = sandboxPolicyGroups(hosts);
    ASSERT_EQ(cards.size(), 1) << "android and applePlatform have no hosts";
    const QVariantMap card = cards[0].toMap();
    EXPECT_EQ(card.value("key").toString(), QStringLiteral("varnel.settings.sandbox.policy.group.all"));
    QStringList keys;
    for (const QVariant& row : card.value("rows").toList())
        keys << row.toMap().value("key").toString();
    // Rows keep the order of the given hosts, and a row's key is the prefix plus the host name.
    EXPECT_EQ(keys, (QStringList{"varnel.settings.sandbox.policy.pub.dev", "varnel.settings.sandbox.policy.mirror.example.test"}));
    EXPECT_EQ(sandboxPolicyGroups(core::SandboxDefaults::hosts()).last().toMap().value("label").toString(),
              QStringLiteral("Apple 플랫폼 (iOS · macOS)"));
}

TEST(SandboxSectionData, AgentCardsFollowTheToolsOrderWithEachHostsAccess)
{
    const QVariantList cards = sandboxAgentCards([](core::AgentCli cli) { return core::AgentHostCatalog::of(cli); });
    QStringList titles;
    for (const QVariant& card : cards)
        titles << card.toMap().value("label").toString();
    EXPECT_EQ(titles, (QStringList{"Codex", "Claude Code", "OpenCode"}));
    // Collects the Codex rows that are blocked by default. The comparison below is with the full
    // list, so an additional blocked host fails the test just as a missing one does.
    QStringList denied;
    for (const QVariant& row : cards[0].toMap().value("rows").toList())
        if (row.toMap().value("accessLabel").toString() == u"기본 차단")
            denied << row.toMap().value("key").toString();
    EXPECT_EQ(denied, (QStringList{"varnel.settings.sandbox.agent.codex.host.github.com",
                                   "varnel.settings.sandbox.agent.codex.host.api.github.com"}));
    // Taken by position: the second Claude Code host is open during login, the first by default.
    // Reordering that tool's hosts in the catalog breaks both checks.
    const QVariantMap login = cards[1].toMap().value("rows").toList().at(1).toMap();
    EXPECT_EQ(login.value("accessLabel").toString(), QStringLiteral("로그인할 때만"));
    EXPECT_EQ(cards[1].toMap().value("rows").toList().at(0).toMap().value("accessLabel").toString(), QStringLiteral("기본 허용"));
}

// The dialog opened from the section, at a window width the test chooses.
class SandboxPolicyDialogView : public ::testing::Test {
protected:
    // Declared before the scene, which goes first.
    SandboxSection section;
    std::unique_ptr<vexa_kit::KitScene> scene;

    // Loads the section's view, clicks its policy button and waits for the dialog. A failed ASSERT
    // in here leaves just this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    void open(int width)
    {
        // The view gets the name "view" so that a test can read its policyOpen property
        // afterwards. The Loader stays inactive until the section is set.
        scene = std::make_unique<vexa_kit::KitScene>(R"(
            Item {
                id: host
                objectName: "host"
                property QtObject section: null
                Loader {
                    width: parent.width; height: parent.height
                    active: host.section !== null
                    sourceComponent: SandboxSectionView {
                        objectName: "view"
                        section: host.section
                    }
                }
            })",
                                                     QStringList{QStringLiteral("varnel.settings_app"), QStringLiteral("varnel.ui")},
                                                     QSize(width, 800), QStringLiteral("VarnelTheme.dark"));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        scene->item(QStringLiteral("host"))->setSize(QSizeF(width, 800));
        scene->item(QStringLiteral("host"))->setProperty("section", QVariant::fromValue<QObject*>(&section));
        scene->grab();
        clickCentre(*scene, scene->item(QStringLiteral("varnel.settings.sandbox.show_policy")));
        // Moves the scene on by 4 x 200 = 800 ms, drawing after each step, so that the dialog is
        // up before it is looked for.
        for (int frame = 0; frame < 4; ++frame) {
            scene->step(std::chrono::milliseconds(200));
            scene->grab();
        }
        ASSERT_NE(scene->item(QStringLiteral("varnel.settings.sandbox.policy.dialog")), nullptr);
    }
    // Gives null for a key that is not in the scene, which lets a test check for absence.
    QQuickItem* item(const QString& key) const { return scene->item(key); }
};

TEST_F(SandboxPolicyDialogView, ShowsEveryBuildHostAndEachToolsHostsWithTheNotice)
{
    ASSERT_NO_FATAL_FAILURE(open(1200));
    for (const char* key : {"varnel.settings.sandbox.policy.group.all", "varnel.settings.sandbox.policy.group.android",
                            "varnel.settings.sandbox.policy.group.applePlatform", "varnel.settings.sandbox.agent.codex",
                            "varnel.settings.sandbox.agent.claude", "varnel.settings.sandbox.agent.opencode",
                            "varnel.settings.sandbox.policy.blocked_notice",
                            // Without a short reason: in the dialog only.
                            "varnel.settings.sandbox.policy.plugins.gradle.org",
                            "varnel.settings.sandbox.agent.codex.host.github.com"})
        EXPECT_NE(item(QLatin1String(key)), nullptr) << key;
    // The same host under the section's own prefix, which must not exist because the host has no
    // short reason.
    EXPECT_EQ(item(QStringLiteral("varnel.settings.sandbox.host.plugins.gradle.org")), nullptr);
    QQuickItem* scroll = item(QStringLiteral("varnel.settings.sandbox.policy.scroll"));
    // The window is 800 high: 800 x 0.6 = 480.
    EXPECT_EQ(scroll->height(), 480) << "60 % of the window's height";
    // The key sits on the host's item, and its parent is the row. The keys for access and risk
    // name no host, so the search for them has to start inside this row.
    QQuickItem* denied = item(QStringLiteral("varnel.settings.sandbox.agent.codex.host.github.com"))->parentItem();
    EXPECT_EQ(textOf(keyedOne(denied, QStringLiteral("varnel.settings.sandbox.policy.row.access"))), QStringLiteral("기본 차단"));
    EXPECT_EQ(textOf(keyedOne(denied, QStringLiteral("varnel.settings.sandbox.policy.row.risk"))), QStringLiteral("업로드 위험 높음"));
    scene->saveScreenshots(QStringLiteral("settings_sandbox_policy_dialog"));
}

TEST_F(SandboxPolicyDialogView, ARowStacksBelowFiveHundredTwentyAndClosingTellsTheSection)
{
    ASSERT_NO_FATAL_FAILURE(open(900));
    QQuickItem* host = item(QStringLiteral("varnel.settings.sandbox.policy.pub.dev"));
    QQuickItem* row = host->parentItem();
    QQuickItem* detail = keyedOne(row, QStringLiteral("varnel.settings.sandbox.policy.row.detail"));
    // The two widths on either side of the limit: 519 stacks, 520 does not.
    const std::tuple<double, bool> cases[] = {{519, true}, {520, false}};
    for (const auto& [width, stacked] : cases) {
        // Sets the row's width directly, so the limit is tested on the row and not on the 900 wide
        // window.
        row->setWidth(width);
        scene->grab();
        // Stacked, the host takes the full width and the detail goes below it at x 0. At 520 the
        // host is 312 wide and the detail starts 16 after it, at 328, without moving down.
        EXPECT_EQ(host->width(), stacked ? width : 312) << width;
        EXPECT_EQ(detail->x(), stacked ? 0 : 312 + 16) << width;
        EXPECT_EQ(detail->y() > 0, stacked) << width;
    }
    clickCentre(*scene, item(QStringLiteral("varnel.settings.sandbox.policy.close")));
    for (int frame = 0; frame < 4; ++frame) {
        scene->step(std::chrono::milliseconds(200));
        scene->grab();
    }
    // policyOpen belongs to the view, not the dialog, so this shows that the close went back to
    // where the dialog was opened.
    EXPECT_FALSE(item(QStringLiteral("view"))->property("policyOpen").toBool());
}

} // namespace
} // namespace varnel::settings_app
