/*
 * Loads the renewal shell's QML into an offscreen scene, fills it through its parameters and
 * checks where the parts end up. The workbench is handed over as a finished item, while the badge
 * and the notice are builders that the frame calls with the parent it wants. The test renders once
 * before it measures, then sends a navigation request from the workbench and reads the destination
 * from the frame.
 */
#include "renewal_app/navigation/renewal_navigation_request.h"
#include "renewal_app/shell/renewal_shell.h"
#include "ui/icons/register_varnel_icons.h"
#include "varnel/shell_views/desktop_connection_notice_model.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QQmlComponent>
#include <gtest/gtest.h>


namespace varnel::app::testing {
namespace {

using customer_app::CustomerConnectionStatus;
using vexa_kit::KitScene;

// The stand-in window frame as the app shows it: the title row, the real connection notice asking for
// a new sign-in, and a stand-in workbench under it.
class RenewedFrameViewTest : public ::testing::Test {
protected:
    // The fatal assertions stop a test before its body runs, so the body can use scene and frame
    // without checking them.
    void SetUp() override
    {
        scene = std::make_unique<KitScene>(QStringLiteral("RenewalShellView { anchors.fill: parent }"),
                                           QStringList{QStringLiteral("varnel.renewal_app"), QStringLiteral("varnel.varnel")},
                                           QSize(960, 540));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene->engine()).iconResolver());
        frame = scene->find<renewal_app::RenewalShell>(QStringLiteral("varnel.renewal.shell"));
        ASSERT_NE(frame, nullptr);
    }

    // Creates an item from QML text. The initial properties are set during creation, so bindings
    // see them from the start. On a QML error it records a failure and returns null, so callers
    // that go on to use the item must check it.
    QQuickItem* make(const QString& qml, QQuickItem* parent, const QVariantMap& initial = {})
    {
        QQmlComponent component(&scene->engine());
        // The address only gives the text a base and a name in error messages; nothing is loaded
        // from it.
        component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/renewed_frame_view_test.qml")));
        auto* item = qobject_cast<QQuickItem*>(component.createWithInitialProperties(initial));
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        // Owned by the item it stands in, as the app's own views are, so it goes with the scene.
        if (item) {
            item->setParentItem(parent);
            item->setParent(parent);
        }
        return item;
    }

    QQuickItem* connectionView(const QString& file, QQuickItem* parent)
    {
        // The model has to exist before the view, which takes it as an initial property, so it
        // starts without an owner and is given to the view afterwards. Each call makes its own
        // model, so the badge and the notice share none.
        auto* model = new DesktopConnectionNoticeModel();
        model->setState({CustomerConnectionStatus::requiresAuthentication, false, QStringLiteral("토큰이 만료됐어요")});
        QQuickItem* view = make(QStringLiteral("import varnel.varnel\n%1 {}").arg(file), parent,
                                {{QStringLiteral("model"), QVariant::fromValue(model)}});
        model->setParent(view);
        return view;
    }

    // Declared before the scene and therefore destroyed after it.
    vexa_kit::ManualAnimationDriver animations;
    std::unique_ptr<KitScene> scene;
    renewal_app::RenewalShell* frame = nullptr;
};

TEST_F(RenewedFrameViewTest, TheFrameShowsTheSignInNoticeAboveTheWorkbench)
{
    QQuickItem* workbench = make(QStringLiteral(R"(
        import QtQuick
        import varnel.vexa_kit as Kit
        Item {
            objectName: "varnel.workbench.stand_in"
            Kit.WrappedText { anchors.centerIn: parent; text: "작업대"; steps: ["titleMedium", "onSurfaceVariant"] }
        })"),
                                 nullptr);
    ASSERT_NE(workbench, nullptr);
    renewal_app::RenewalShellParameters parameters;
    parameters.workbench = workbench;
    parameters.workspaceRoot = QStringLiteral("/w/app");
    parameters.accountName = QStringLiteral("관리자");
    parameters.accountRole = QStringLiteral("Admin");
    parameters.businessName = QStringLiteral("바넬 상사");
    parameters.connectionBadge = [this](QQuickItem* parent) { return connectionView(QStringLiteral("DesktopConnectionBadge"), parent); };
    parameters.connectionNotice = [this](QQuickItem* parent) { return connectionView(QStringLiteral("DesktopConnectionNotice"), parent); };
    frame->setParameters(parameters);
    // Rendering a frame settles the layout; the sizes and positions read below depend on it.
    scene->grab();

    QQuickItem* notice = scene->item(QStringLiteral("desktop.connection.requiresAuthentication"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(frame->accountName(), u"관리자");
    EXPECT_FALSE(scene->item(QStringLiteral("renewal.account.role"))->isVisible()) << "the connection badge takes its place";
    EXPECT_TRUE(scene->item(QStringLiteral("desktop.connection.badge"))->isVisible());
    QQuickItem* content = scene->item(QStringLiteral("renewal.slot.workbench"));
    // The frame takes the given item into its slot and stretches it to the slot's width.
    EXPECT_EQ(workbench->parentItem(), content);
    EXPECT_EQ(workbench->width(), content->width());
    // The notice and the slot have different parents, so both edges are mapped to scene
    // coordinates before they are compared. Half a pixel is allowed for rounding.
    const double noticeBottom = notice->mapToScene({0, notice->height()}).y();
    EXPECT_GT(frame->noticeHeight(), 0);
    EXPECT_LE(noticeBottom, content->mapToScene({0, 0}).y() + 0.5) << "the notice stands above the workbench";
    scene->saveScreenshots(QStringLiteral("renewed_frame_sign_in_notice"), animations);

    // A request from inside the workbench reaches the frame.
    EXPECT_TRUE(renewal_app::sendRenewalNavigationRequest(workbench, {renewal_app::RenewalDestination::deploy}));
    EXPECT_EQ(frame->destinationName(), u"deploy");
    // The workbench was made without a parent, so the test deletes it itself, after taking the
    // frame out of the scene.
    frame->setParentItem(nullptr);
    delete workbench;
}

} // namespace
} // namespace varnel::app::testing
