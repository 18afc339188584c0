// The "저장소 신뢰" section on the settings page in an offscreen scene, over in-memory preferences:
// its empty state, its rows newest first, revoking and trusting again through the real dialog, a
// decision made elsewhere while it is open, and a refused write.

#include "settings_app/page/settings_page.h"
#include "settings_app/trust/workspace_trust_section.h"

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "ui/icons/register_varnel_icons.h"
#include "ui/tests/settings/settings_test_items.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using namespace std::chrono_literals;
using core::WorkspaceTrust;
using ui::settings_test::keyedOne;
using ui::settings_test::textOf;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

core::RepositoryKey pathKey(const char* path)
{
    return core::RepositoryKey{QString::fromLatin1(path), QString::fromLatin1(path)};
}

TEST(WorkspaceTrustSectionTime, ADecisionShowsInTheGivenLocalTime)
{
    // 07:04 on 5 March 2026 nine hours east of UTC; single digits get their leading zero.
    const QTimeZone east(9 * 3600);
    EXPECT_EQ(trustDecisionTime(*parseIso(u"2026-03-04T22:04:59Z"), east), u"2026-03-05 07:04");
    EXPECT_EQ(trustDecisionTime(*parseIso(u"2026-03-04T22:04:59Z"), QTimeZone::utc()), u"2026-03-04 22:04");
    EXPECT_EQ(trustDecisionTime(Timestamp{}, QTimeZone::utc()), u"1970-01-01 00:00");

    core::testing::InMemoryPreferencesStore preferences;
    varnel::testing::FakeTime clock(*parseIso(u"2026-03-04T22:04:00Z"));
    const WorkspaceTrustStore store(&preferences, workspace::RepositoryResolver(), &clock);
    runTask(store.record(pathKey("/srv/a"), WorkspaceTrust::trusted, TrustReason::agentRun));
    WorkspaceTrustSection section(store, east);
    ASSERT_TRUE(pumpUntil([&] { return section.state() == u"list"; }));
    EXPECT_EQ(section.rows().first().toMap().value("detail").toString(), u"에이전트 실행 전 확인 · 2026-03-05 07:04");
}

class WorkspaceTrustSectionView : public ::testing::Test {
protected:
    // Declared before the scene, which goes first.
    core::testing::InMemoryPreferencesStore preferences;
    varnel::testing::FakeTime clock{*parseIso(u"2026-03-04T22:04:00Z")};
    WorkspaceTrustStore store{&preferences, workspace::RepositoryResolver(), &clock};
    std::unique_ptr<SettingsPage> page;
    vexa_kit::KitScene scene{R"(
        Item {
            id: host
            objectName: "host"
            property QtObject page: null
            Loader {
                width: parent.width
                height: parent.height
                active: host.page !== null
                sourceComponent: SettingsPageView { page: host.page }
            }
        })",
                             {QStringLiteral("varnel.settings_app"), QStringLiteral("varnel.ui")},
                             {1100, 760}};

    void show(bool overview = false)
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
        SettingsPageInputs inputs;
        inputs.initialSection = SettingsSection::trust;
        inputs.showHeader = !overview;
        inputs.trustStore = &store;
        page = std::make_unique<SettingsPage>(inputs);
        scene.item(QStringLiteral("host"))->setSize({1100, 760});
        scene.item(QStringLiteral("host"))->setProperty("page", QVariant::fromValue<QObject*>(page.get()));
        settle();
        ASSERT_NE(item("varnel.settings.trust.section"), nullptr);
        ASSERT_TRUE(pumpUntil([&] { return section()->state() != u"loading"; }));
        settle();
    }
    WorkspaceTrustSection* section() const { return qobject_cast<WorkspaceTrustSection*>(page->trustSection()); }
    void settle()
    {
        for (int i = 0; i < 4; ++i)
            scene.step(100ms);
        scene.grab();
    }
    QQuickItem* item(const QString& key) { return keyedOne(scene.window().contentItem(), key); }
    QQuickItem* item(const char* key) { return item(QString::fromUtf8(key)); }
    bool shown(const QString& key) { return item(key) && item(key)->isVisible(); }
    QQuickItem* rowPart(const char* repository, const char* part)
    {
        QQuickItem* row = item(QStringLiteral("varnel.settings.trust.row.") + QString::fromLatin1(repository));
        return row ? keyedOne(row, QStringLiteral("varnel.settings.trust.row.") + QString::fromLatin1(part)) : nullptr;
    }
    void press(const QString& key)
    {
        ASSERT_NE(item(key), nullptr) << key.toStdString();
        QMetaObject::invokeMethod(item(key), "pressed");
        settle();
    }
    int routes() { return int(vexa_kit::OverlayRouteStack::rootOf(item("varnel.settings.trust.section"))->depth()); }
    // The rows on screen, top to bottom, by their keys.
    QStringList rowKeys()
    {
        QList<QQuickItem*> rows;
        for (QQuickItem* below : ui::settings_test::allBelow(scene.window().contentItem()))
            if (below->objectName().startsWith(u"varnel.settings.trust.row./") && below->isVisible())
                rows << below;
        std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y(); });
        QStringList keys;
        for (QQuickItem* row : rows)
            keys << row->objectName().mid(int(qstrlen("varnel.settings.trust.row.")));
        return keys;
    }
    std::optional<WorkspaceTrustRecord> stored(const char* path) const { return runTask(store.recordFor(pathKey(path))); }
};

TEST_F(WorkspaceTrustSectionView, WithoutDecisionsOnlyTheEmptyCardShows)
{
    ASSERT_NO_FATAL_FAILURE(show(true));
    EXPECT_TRUE(shown("varnel.settings.trust.empty"));
    EXPECT_FALSE(shown("varnel.settings.trust.loading"));
    EXPECT_FALSE(shown("varnel.settings.trust.failed"));
    EXPECT_TRUE(rowKeys().isEmpty());
    EXPECT_EQ(textOf(item("varnel.settings.frame.title")), u"저장소 신뢰");
    scene.saveScreenshots(QStringLiteral("settings_trust_section_empty"));
}

TEST_F(WorkspaceTrustSectionView, RowsShowNewestFirstAndRevokingKeepsTheRemote)
{
    runTask(store.record(pathKey("/srv/old"), WorkspaceTrust::untrusted, TrustReason::opened));
    clock.advance(1h);
    runTask(store.record(pathKey("/srv/app"), WorkspaceTrust::trusted, TrustReason::cloned, QStringLiteral("https://example.test/team/app.git")));
    ASSERT_NO_FATAL_FAILURE(show());
    EXPECT_FALSE(shown("varnel.settings.trust.empty"));
    EXPECT_EQ(rowKeys(), (QStringList{"/srv/app", "/srv/old"}));
    EXPECT_EQ(textOf(rowPart("/srv/app", "path")), u"/srv/app");
    EXPECT_EQ(textOf(rowPart("/srv/app", "remote")), u"https://example.test/team/app.git");
    EXPECT_FALSE(rowPart("/srv/old", "remote")->isVisible());
    EXPECT_EQ(textOf(rowPart("/srv/app", "state")), u"신뢰함");
    EXPECT_EQ(textOf(rowPart("/srv/old", "state")), u"제한 모드");
    EXPECT_TRUE(textOf(rowPart("/srv/app", "detail")).startsWith(u"복제한 뒤 확인 · 2026-03-0"));
    EXPECT_TRUE(shown("varnel.settings.trust.trust./srv/old"));
    scene.saveScreenshots(QStringLiteral("settings_trust_section_rows"));

    const int before = WorkspaceTrustStore::revision();
    press("varnel.settings.trust.revoke./srv/app");
    ASSERT_TRUE(pumpUntil([&] { return WorkspaceTrustStore::revision() == before + 1; }));
    const std::optional<WorkspaceTrustRecord> revoked = stored("/srv/app");
    ASSERT_TRUE(revoked.has_value());
    EXPECT_EQ(revoked->trust, WorkspaceTrust::untrusted);
    EXPECT_EQ(revoked->reason, TrustReason::settings);
    EXPECT_EQ(revoked->remoteUrl, QStringLiteral("https://example.test/team/app.git"));
    ASSERT_TRUE(pumpUntil([&] { settle(); return shown("varnel.settings.trust.trust./srv/app"); }));
    EXPECT_FALSE(shown("varnel.settings.trust.revoke./srv/app"));
    EXPECT_TRUE(textOf(rowPart("/srv/app", "detail")).startsWith(u"설정에서 변경 · "));
}

TEST_F(WorkspaceTrustSectionView, TrustingAgainAsksWithoutTheRestrictedModeAndCancelWritesNothing)
{
    const WorkspaceTrustRecord before = runTask(store.record(pathKey("/srv/old"), WorkspaceTrust::untrusted, TrustReason::opened));
    ASSERT_NO_FATAL_FAILURE(show());
    press("varnel.settings.trust.trust./srv/old");
    ASSERT_EQ(routes(), 1);
    EXPECT_EQ(item("varnel.workspace_trust.dialog")->property("title").toString(), u"이 저장소를 다시 신뢰할까요?");
    EXPECT_EQ(textOf(item("varnel.workspace_trust.card.trust")), u"신뢰하기");
    EXPECT_FALSE(shown("varnel.workspace_trust.card.restrict"));
    scene.saveScreenshots(QStringLiteral("settings_trust_section_retrust_dialog"));
    press("varnel.workspace_trust.card.cancel");
    ASSERT_TRUE(pumpUntil([&] { settle(); return routes() == 0; }));
    EXPECT_EQ(stored("/srv/old"), before);

    press("varnel.settings.trust.trust./srv/old");
    press("varnel.workspace_trust.card.trust");
    ASSERT_TRUE(pumpUntil([&] { settle(); return shown("varnel.settings.trust.revoke./srv/old"); }));
    EXPECT_EQ(stored("/srv/old")->trust, WorkspaceTrust::trusted);
    EXPECT_EQ(stored("/srv/old")->reason, TrustReason::settings);
}

TEST_F(WorkspaceTrustSectionView, ADecisionRecordedElsewhereAppearsWithoutAReload)
{
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_TRUE(shown("varnel.settings.trust.empty"));
    // Another store over the same preferences, as folder admission has.
    const WorkspaceTrustStore elsewhere(&preferences);
    runTask(elsewhere.record(pathKey("/srv/opened"), WorkspaceTrust::trusted, TrustReason::opened));
    ASSERT_TRUE(pumpUntil([&] { settle(); return rowKeys() == QStringList{"/srv/opened"}; }));
    EXPECT_FALSE(shown("varnel.settings.trust.empty"));
}

TEST_F(WorkspaceTrustSectionView, ARefusedWriteShowsItsFailureAndLeavesTheList)
{
    runTask(store.record(pathKey("/srv/app"), WorkspaceTrust::trusted, TrustReason::created));
    ASSERT_NO_FATAL_FAILURE(show());
    preferences.refuseWrites = true;
    press("varnel.settings.trust.revoke./srv/app");
    ASSERT_TRUE(pumpUntil([&] { settle(); return rowPart("/srv/app", "error") && rowPart("/srv/app", "error")->isVisible(); }));
    EXPECT_EQ(textOf(rowPart("/srv/app", "error")), u"저장하지 못했어요. Bad state: 저장소 신뢰 설정을 저장하지 못했습니다.");
    EXPECT_TRUE(shown("varnel.settings.trust.revoke./srv/app"));
    EXPECT_TRUE(item("varnel.settings.trust.revoke./srv/app")->property("interactive").toBool()) << "no longer saving";
    EXPECT_EQ(stored("/srv/app")->trust, WorkspaceTrust::trusted);
    // The failure stays with its row when the list is read again.
    preferences.refuseWrites = false;
    runTask(store.record(pathKey("/srv/other"), WorkspaceTrust::untrusted, TrustReason::opened));
    ASSERT_TRUE(pumpUntil([&] { settle(); return rowKeys().size() == 2; }));
    EXPECT_TRUE(rowPart("/srv/app", "error")->isVisible());
}

} // namespace
} // namespace varnel::settings_app
