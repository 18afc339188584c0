/*
 * Follows a failed session save from the store to the strip that reports it. A fake persistence
 * throws on demand, the store turns that into an error state, and LocalWorkspaceStatus derives a
 * plan with or without an error text. The first test reads the plan directly; the second checks
 * that the QML view shows the strip and gives its child less room. Each object is built on the one
 * before it, so rows, store and status are created in that order.
 */
#include "varnel/shell_views/local_workspace_status.h"

#include "base/failures.h"
#include "project_builder_app/session/builder_session_store.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::app;
using project_builder_app::BuilderSessionStore;

namespace {

// Rows kept in memory whose writes fail while `failWrites` is set, as a full disk would.
class FlakySessionRows final : public project_builder_app::BuilderSessionPersistence {
public:
    // Reading works even while writes fail, so a store can still be built on these rows.
    QList<Json> readSessions() override { return rows; }
    void writeSession(const Json&) override
    {
        if (failWrites)
            throw StateError(QStringLiteral("disk full"));
    }
    void activate(const QString&, const QString&) override
    {
        // Activation counts as a write too, which gives the tests a simple way to cause a failed
        // save.
        if (failWrites)
            throw StateError(QStringLiteral("disk full"));
    }
    void close() override {}

    // The session "a" in project "/p" is the pair that both tests activate.
    QList<Json> rows{Json{{"version", 1}, {"id", "a"}, {"project", "/p"}, {"createdAt", "2026-01-02T03:04:05.000"},
        {"builder", nullptr}, {"chat", nullptr}}};
    bool failWrites = false;
};

} // namespace

TEST(LocalWorkspaceStatusTest, SaveErrorShowsTheStripAndARetryThatClearsItRemovesIt)
{
    // The test keeps its own reference so that it can switch failures on and off after the store
    // has been given the rows.
    auto rows = std::make_shared<FlakySessionRows>();
    BuilderSessionStore store({}, nullptr, rows);
    LocalWorkspaceStatus status(store);
    int changes = 0;
    QObject::connect(&status, &LocalWorkspaceStatus::changed, [&changes] { ++changes; });
    EXPECT_EQ(status.plan().errorText, std::nullopt);

    rows->failWrites = true;
    // The exception from the rows does not leave this call; it shows up as the error text in the
    // plan.
    store.activate(QStringLiteral("/p"), QStringLiteral("a"));
    const LocalWorkspaceStatusPlan failed = status.plan();
    EXPECT_EQ(failed.errorText, BuilderSessionStore::saveFailureText);
    EXPECT_EQ(failed.retryText, QStringLiteral("저장 다시 시도"));
    EXPECT_EQ(failed.horizontalPadding, 16);
    EXPECT_EQ(failed.verticalPadding, 6);
    // A lower bound, since the test needs to know that a change was announced, not how many times.
    EXPECT_GE(changes, 1);

    // A retry that fails again keeps the strip.
    status.retry();
    EXPECT_TRUE(status.plan().errorText);

    rows->failWrites = false;
    status.retry();
    EXPECT_EQ(status.plan().errorText, std::nullopt);
}

TEST(LocalWorkspaceStatusTest, TheStripStandsAboveTheChildOnlyWhileSavingFails)
{
    auto rows = std::make_shared<FlakySessionRows>();
    BuilderSessionStore store({}, nullptr, rows);
    LocalWorkspaceStatus status(store);
    vexa_kit::ManualAnimationDriver animations;
    // The view is not created while the host's status is null, which leaves time to register the
    // icons. The child fills its parent, so its height tells how much room the strip has left.
    auto scene = std::make_unique<vexa_kit::KitScene>(QStringLiteral(R"(
        Item {
            id: host
            objectName: "host"
            anchors.fill: parent
            property LocalWorkspaceStatus status: null
            Loader {
                anchors.fill: parent
                active: host.status !== null
                sourceComponent: Component {
                    LocalWorkspaceStatusView {
                        status: host.status
                        Rectangle { objectName: "child"; anchors.fill: parent; color: "transparent" }
                    }
                }
            }
        })"),
                                                      QStringList{QStringLiteral("varnel.varnel")}, QSize(640, 200));
    ASSERT_TRUE(scene->ok()) << scene->errors();
    ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene->engine()).iconResolver());
    // Activates the Loader, so it has to come after the icons are registered. The object stays on
    // the test's stack.
    scene->item(QStringLiteral("host"))->setProperty("status", QVariant::fromValue<QObject*>(&status));
    scene->grab();
    QQuickItem* strip = scene->item(QStringLiteral("varnel.local_workspace_status"));
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->isVisible());
    // The scene is 200 high, so the hidden strip must take up no space.
    EXPECT_EQ(scene->item(QStringLiteral("child"))->height(), 200) << "the child fills the height";

    rows->failWrites = true;
    store.activate(QStringLiteral("/p"), QStringLiteral("a"));
    scene->grab();
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(scene->item(QStringLiteral("varnel.local_workspace_status.error"))->property("text").toString(),
              BuilderSessionStore::saveFailureText);
    EXPECT_EQ(scene->item(QStringLiteral("varnel.local_workspace_status.retry"))->property("text").toString(), u"저장 다시 시도");
    // Checks for less than 200 rather than an exact height, so the test does not depend on how
    // tall the strip is drawn.
    EXPECT_LT(scene->item(QStringLiteral("child"))->height(), 200);
    scene->saveScreenshots(QStringLiteral("local_workspace_status"), animations);

    rows->failWrites = false;
    // Goes through the button in the view, where the first test called retry() directly, so this
    // also covers the link between them.
    QMetaObject::invokeMethod(scene->item(QStringLiteral("varnel.local_workspace_status.retry")), "pressed");
    scene->grab();
    EXPECT_FALSE(strip->isVisible());
    // Ends the view before the status and the store it shows are destroyed.
    scene.reset();
}
