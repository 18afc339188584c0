/*
 * Loads the QML badge and notice into a test scene, sets states on the notice's model and reads
 * the result back by object name. The badge is bound to the notice's model, so one state change
 * has to update the alert, its buttons and the badge together. A test calls show() first, because
 * set(), model() and item() all work on the scene it builds. Presses travel the other way, from a
 * button through the model's signals to the test.
 */
#include "ui/icons/register_varnel_icons.h"
#include "varnel/shell_views/desktop_connection_notice_model.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <gtest/gtest.h>

// The varnel.varnel plugin is imported by the workspace views' test in this executable.

namespace varnel::app::testing {
namespace {

using customer_app::CustomerConnectionStatus;
using vexa_kit::KitScene;

class DesktopConnectionNoticeViewTest : public ::testing::Test {
protected:
    // The width chooses the layout: 900 is over the planner's limit of 720 and gives the wide
    // form, 600 the compact one.
    void show(int width)
    {
        // The Loader starts inactive so that the notice is not created before the icons are
        // registered. The badge can refer to the notice declared after it, since QML ids do not
        // depend on order within a component.
        scene = std::make_unique<KitScene>(QStringLiteral(R"(
            Loader {
                objectName: "loader"
                active: false
                width: parent.width
                sourceComponent: Component {
                    Column {
                        width: parent ? parent.width : 0
                        spacing: 8
                        DesktopConnectionBadge { model: notice.model }
                        DesktopConnectionNotice { id: notice; width: parent.width; model: DesktopConnectionNoticeModel {} }
                    }
                }
            })"),
                                           QStringList{QStringLiteral("varnel.varnel")}, QSize(width, 260));
        // A fatal assertion in a helper leaves just the helper, not the test that called it.
        ASSERT_TRUE(scene->ok()) << scene->errors();
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene->engine()).iconResolver());
        // Creates the badge and the notice, now that the engine's icon resolver knows the icons.
        scene->item(QStringLiteral("loader"))->setProperty("active", true);
        scene->grab();
    }
    // Looks two levels down: the Loader's child is the Column, whose children are the badge and
    // the notice. Whichever of them matches first, the result is the same model, because they
    // share it. Null means that the content was not created.
    DesktopConnectionNoticeModel* model() const
    {
        for (QQuickItem* item : scene->item(QStringLiteral("loader"))->childItems())
            for (QQuickItem* child : item->childItems())
                if (auto* m = qobject_cast<DesktopConnectionNoticeModel*>(child->property("model").value<QObject*>()))
                    return m;
        return nullptr;
    }
    void set(CustomerConnectionStatus status, bool checking, std::optional<QString> message)
    {
        // The model is dereferenced without a check, so show() must have succeeded before this is
        // called.
        model()->setState({status, checking, std::move(message)});
        scene->grab();
    }
    // Gives null for an item that is not in the scene. The tests keep that apart from an item that
    // exists but is hidden, which they check through isVisible().
    QQuickItem* item(const char* key) const { return scene->item(QLatin1String(key)); }

    // Members are destroyed in reverse order, so a scene that is still alive goes before this
    // driver.
    vexa_kit::ManualAnimationDriver animations;
    std::unique_ptr<KitScene> scene;
};

TEST_F(DesktopConnectionNoticeViewTest, EachStatusShowsItsAlertButtonsAndBadge)
{
    show(900);
    ASSERT_NE(model(), nullptr);
    // No state has been set yet, so this also checks that a fresh model shows the same as online.
    EXPECT_EQ(item("desktop.connection.online"), nullptr);
    EXPECT_FALSE(item("desktop.connection.badge")->isVisible()) << "nothing while online";

    set(CustomerConnectionStatus::offline, false, QStringLiteral("<b>timeout</b>"));
    ASSERT_NE(item("desktop.connection.offline"), nullptr);
    EXPECT_EQ(item("desktop.connection.offline")->property("title").toString(), u"서비스에 연결하지 못했어요");
    EXPECT_EQ(item("desktop.connection.retry")->property("text").toString(), u"다시 연결");
    EXPECT_TRUE(item("desktop.connection.error")->isVisible());
    // The message given above contains tags. Plain text format displays them as typed instead of
    // reading them as markup.
    EXPECT_EQ(item("desktop.connection.error")->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(item("desktop.connection.badge")->property("label").toString(), u"오프라인");
    EXPECT_FALSE(item("desktop.connection.buttons_below")->isVisible()) << "inside the alert when wide";
    scene->saveScreenshots(QStringLiteral("desktop_connection_offline"), animations);

    set(CustomerConnectionStatus::requiresAuthentication, true, QStringLiteral("토큰이 만료됐어요"));
    ASSERT_NE(item("desktop.connection.requiresAuthentication"), nullptr);
    // The error item may still exist after the offline step, but here the message belongs in the
    // alert itself, so it has to be hidden.
    EXPECT_FALSE(item("desktop.connection.error")->isVisible()) << "the message is the alert's own";
    // The state above has checking set, so retry reads differently from the offline step, where no
    // check was running.
    EXPECT_EQ(item("desktop.connection.retry")->property("text").toString(), u"확인 중…");
    EXPECT_FALSE(item("desktop.connection.retry")->property("isEnabled").toBool());
    EXPECT_FALSE(item("desktop.connection.signIn")->property("isEnabled").toBool());
    EXPECT_TRUE(item("desktop.connection.save")->property("isEnabled").toBool());
    EXPECT_EQ(item("desktop.connection.badge")->property("label").toString(), u"권한 확인 필요");
    scene->saveScreenshots(QStringLiteral("desktop_connection_reauthenticate"), animations);

    set(CustomerConnectionStatus::reconnected, false, std::nullopt);
    ASSERT_NE(item("desktop.connection.reconnected"), nullptr);
    ASSERT_NE(item("desktop.connection.sessions"), nullptr);
    EXPECT_FALSE(item("desktop.connection.badge")->isVisible());
    scene->saveScreenshots(QStringLiteral("desktop_connection_reconnected"), animations);

    // Back online from re-authentication: no alert, no buttons, no message, no badge.
    set(CustomerConnectionStatus::requiresAuthentication, false, QStringLiteral("토큰이 만료됐어요"));
    ASSERT_NE(item("desktop.connection.requiresAuthentication"), nullptr);
    set(CustomerConnectionStatus::online, false, QStringLiteral("토큰이 만료됐어요"));
    // Online was set together with a message, so the status alone has to clear the notice. The
    // alert and its buttons must be gone from the scene, not just hidden.
    for (const char* key : {"desktop.connection.requiresAuthentication", "desktop.connection.online", "desktop.connection.save",
                            "desktop.connection.signIn", "desktop.connection.retry"})
        EXPECT_EQ(item(key), nullptr) << key;
    // The error item may be absent or hidden, and either is accepted; the first operand keeps the
    // visibility call off a null item.
    EXPECT_FALSE(item("desktop.connection.error") && item("desktop.connection.error")->isVisible());
    EXPECT_FALSE(item("desktop.connection.badge")->isVisible());
    scene.reset();
}

TEST_F(DesktopConnectionNoticeViewTest, NarrowPutsTheButtonsBelowAndTheyReachTheOwner)
{
    show(600);
    set(CustomerConnectionStatus::requiresAuthentication, false, std::nullopt);
    EXPECT_TRUE(item("desktop.connection.buttons_below")->isVisible());
    QStringList calls;
    // These lambdas hold the local list by reference, so the model must not emit after the list is
    // gone.
    QObject::connect(model(), &DesktopConnectionNoticeModel::saveAllRequested, [&] { calls.append(QStringLiteral("save")); });
    QObject::connect(model(), &DesktopConnectionNoticeModel::signInRequested, [&] { calls.append(QStringLiteral("signIn")); });
    QObject::connect(model(), &DesktopConnectionNoticeModel::retryRequested, [&] { calls.append(QStringLiteral("retry")); });
    // Each button is pressed once through its own item, so the recorded list shows both that the
    // press arrived and that it reached the matching signal.
    for (const char* key : {"desktop.connection.save", "desktop.connection.signIn", "desktop.connection.retry"})
        QMetaObject::invokeMethod(item(key), "pressed");
    EXPECT_EQ(calls, (QStringList{"save", "signIn", "retry"}));
    scene->saveScreenshots(QStringLiteral("desktop_connection_compact"), animations);

    // Each of these states has a single button, which checks that the compact layout moves even
    // one button below the alert.
    const struct {
        CustomerConnectionStatus status;
        const char* button;
        const char* screenshot;
    } others[] = {{CustomerConnectionStatus::offline, "desktop.connection.retry", "desktop_connection_offline_compact"},
                  {CustomerConnectionStatus::reconnected, "desktop.connection.sessions", "desktop_connection_reconnected_compact"}};
    for (const auto& other : others) {
        set(other.status, false, std::nullopt);
        EXPECT_TRUE(item("desktop.connection.buttons_below")->isVisible()) << other.screenshot;
        // The case's screenshot name is added to the failure text, since the same lines run for
        // both states.
        ASSERT_NE(item(other.button), nullptr) << other.screenshot;
        scene->saveScreenshots(QLatin1String(other.screenshot), animations);
    }
    // Drops the scene while the list captured by the signal handlers still exists.
    scene.reset();
}

} // namespace
} // namespace varnel::app::testing
