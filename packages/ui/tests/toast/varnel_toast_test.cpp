// The application's toasts: the card's parts and its close button, the application's toast layer
// round the kit root's routes with its toast widths, and screenshots of three toasts at the bottom
// right, collapsed and expanded.

#include "ui/toast/varnel_toast_layer.h"

#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/toast/toast_entry_layout.h"
#include "vexa_kit/toast/toast_handle.h"

#include <QCoreApplication>
#include <QDir>
#include <QHoverEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;
using vexa_kit::ToastLocation;

// Null when the item has no such descendant. Toasts in one scene share their part names, so the
// search starts at the toast that is meant.
QQuickItem* toastPart(QQuickItem* item, const char* key)
{
    return item->findChild<QQuickItem*>(QLatin1String(key));
}

// The width is what remains after 24 on each side, at most 420 and at least 0. The scaling
// multiplies the margins: 300 at scaling 2 leaves 300 - 2 * 48 = 204.
TEST(VarnelToastLayer, ToastsAreAsWideAsTheWindowLessMarginsUpTo420)
{
    struct Row {
        double available;
        double scaling;
        double width;
    };
    // The edges are 468, where 468 - 48 is exactly 420, and 48, where nothing is left. At 20 the
    // difference is -28 and must come out as 0, not as a negative width.
    for (const Row& row : {Row{468, 1, 420}, Row{900, 1, 420}, Row{300, 1, 252}, Row{48, 1, 0}, Row{20, 1, 0},
                            Row{300, 2, 204}}) {
        EXPECT_EQ(varnelToastMaxWidth(row.available, row.scaling), row.width) << row.available << " at " << row.scaling;
    }
}

// A page whose toasts are the application's cards, in the three tones of the screenshots.
const char* const kToastPage = R"(
    objectName: "varnel.test.page"
    property Component builder: VarnelToastLayer.appBuilder
    property Component success: Component {
        VarnelToast { property ToastHandle handle; tone: VarnelAlertStyle.Success; title: "푸시했어요"; message: "main → origin/main, 커밋 3개"; onClose: handle.close() }
    }
    property Component warning: Component {
        VarnelToast { property ToastHandle handle; tone: VarnelAlertStyle.Warning; title: "충돌이 있어요"; message: "<b>src/app.ts</b> 파일을 먼저 정리해 주세요."; onClose: handle.close() }
    }
    property Component danger: Component {
        VarnelToast { property ToastHandle handle; tone: VarnelAlertStyle.Danger; title: "게시하지 못했어요"; message: "네트워크 연결을 확인해 주세요."; onClose: handle.close() }
    }
)";

// Builds the test page inside the application's toast layer and gives the tests the page, the
// layer and a way to show toasts. A test must assert that the scene is ok before it uses the other
// members, because they stay null when the scene failed to load.
class VarnelToastScene {
public:
    explicit VarnelToastScene(QSize size)
        : scene(kToastPage, {QStringLiteral("varnel.ui")}, size, QStringLiteral("VarnelTheme.dark"))
    {
        if (!scene.ok())
            return;
        page = scene.item(QStringLiteral("varnel.test.page"));
        // The application passes the layer as the root's builder.
        scene.item(QStringLiteral("varnel.vexa_kit.app"))->setProperty("appBuilder", page->property("builder"));
        // The layer is created by the builder set just above, so it can only be looked up after
        // that assignment.
        layer = scene.find<VarnelToastLayer>(QStringLiteral("varnel.ui.toast_layer"));
    }

    // The tone is the name of a page property that holds a Component: success, warning or danger.
    // Any other name yields a null component. The page is passed along as the item from which the
    // toast's layer is found.
    vexa_kit::ToastHandle* show(const char* tone)
    {
        return vexa_kit::showToast(page->property(tone).value<QQmlComponent*>(), page);
    }
    // Lets the entry or the expansion of toasts run before their geometry is read or a screenshot
    // is taken. Called after each change that starts such a movement.
    void settle()
    {
        scene.step(600ms);
        scene.step(0ms);
    }

    // Owns everything the two pointers below refer to, so neither may be used after this object is
    // gone.
    KitScene scene;
    QQuickItem* page = nullptr;
    VarnelToastLayer* layer = nullptr;
};

TEST(VarnelToastLayer, TheRootsRoutesLiveInsideItAndAPagesToastLandsThere)
{
    // 468 is the narrowest window in which a toast gets its full 420, so one pixel lost to a wrong
    // margin would show.
    VarnelToastScene app({468, 400});
    ASSERT_TRUE(app.scene.ok()) << app.scene.errors();
    ASSERT_TRUE(app.layer);
    EXPECT_TRUE(app.layer->isAncestorOf(app.page));
    EXPECT_EQ(app.layer->size(), QSizeF(468, 400));

    vexa_kit::ToastHandle* handle = app.show("success");
    // The toast must be listed in the application's layer, and the kit's own layer must stay
    // empty, which together show that the nearer layer took it.
    ASSERT_EQ(app.layer->entries(ToastLocation::bottomRight), QList<vexa_kit::ToastHandle*>{handle});
    auto* kitLayer = app.scene.find<vexa_kit::ToastLayer>(QStringLiteral("varnel.vexa_kit.layer.toasts"));
    EXPECT_TRUE(kitLayer->entries(ToastLocation::bottomRight).isEmpty());
    app.settle();
    vexa_kit::ToastEntryLayout* toast = app.layer->layoutOf(handle);
    EXPECT_EQ(toast->width(), 420) << "the full width from 468 on";
    // Measured from the right edge, 24 in: 468 - 24 - 420 = 24. The bottom edge is likewise 24
    // above the window's, at 376.
    EXPECT_EQ(toast->x(), 468 - 24 - 420);
    EXPECT_EQ(toast->y() + toast->height(), 400 - 24);

    // The root item is narrowed along with the window, so the test does not depend on the item
    // following it. The frame drawn afterwards lets the new width reach the toast that is already
    // shown.
    app.scene.window().resize(40, 400);
    app.scene.item(QStringLiteral("varnel.vexa_kit.app"))->setWidth(40);
    app.scene.grab();
    EXPECT_EQ(toast->width(), 0) << "no room below 48";
}

// Covers a root that has no routes to hand to its builder. The layer must still be created and
// gets a box of no size as its content.
TEST(VarnelToastLayer, AsTheRootsBuilderWithoutRoutesItWrapsAnEmptyBox)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    // Loaded without a kit scene, so the snippet has to name its imports itself and the engine
    // needs the resource root as import path.
    component.setData(R"(
import QtQuick
import varnel.vexa_kit
import varnel.ui
VexaApp { width: 300; height: 200; appBuilder: VarnelToastLayer.appBuilder }
)", QUrl());
    std::unique_ptr<QObject> app(component.create());
    ASSERT_TRUE(app) << component.errorString().toStdString();
    auto* layer = app->findChild<VarnelToastLayer*>(QStringLiteral("varnel.ui.toast_layer"));
    ASSERT_TRUE(layer);
    QQuickItem* box = toastPart(layer, "varnel.ui.toast_layer.empty");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size(), QSizeF(0, 0));
}

TEST(VarnelToastView, WithoutMessageAndActionsOnlyIconTitleAndAnEnabledClose)
{
    // The first toast has a close handler that counts its calls but no message or actions; the
    // second has both but no close handler. Each optional part is thus seen present and absent.
    KitScene scene(R"(
        Column {
            VarnelToast { objectName: "plain"; title: "링크를 복사했어요"; tone: VarnelAlertStyle.Info; onClose: closes += 1; property int closes: 0 }
            VarnelToast {
                objectName: "standing"; title: "저장했어요"; message: "두 줄째"; tone: VarnelAlertStyle.Success
                actions: [ VarnelButton { objectName: "retry"; label: "다시 시도"; height: 32; onPressed: {} } ]
            }
        })", {QStringLiteral("varnel.ui")}, {640, 360}, QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();

    QQuickItem* plain = scene.item(QStringLiteral("plain"));
    EXPECT_EQ(plain->width(), 420);
    // Optional parts are hidden, not left out of the tree, so visibility is what has to be
    // checked.
    EXPECT_FALSE(toastPart(plain, "varnel.ui.toast.message")->isVisible());
    EXPECT_FALSE(toastPart(plain, "varnel.ui.toast.actions")->isVisible());
    EXPECT_TRUE(toastPart(plain, "varnel.ui.toast.toneIcon")->isVisible());
    QQuickItem* title = toastPart(plain, "varnel.ui.toast.title");
    EXPECT_EQ(title->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(title->property("color").value<QColor>().rgba(), 0xFF4395F5u);
    // 16 above and below the 32 high button make 64. A hidden message or action row that still
    // took up space would make the toast taller.
    EXPECT_EQ(plain->height(), 16 + 32 + 16) << "the close button is the tallest part";
    QQuickItem* close = toastPart(plain, "varnel.ui.toast.close");
    EXPECT_EQ(close->size(), QSizeF(32, 32));
    EXPECT_TRUE(close->property("isEnabled").toBool());
    QQuickItem* clickable = toastPart(close, "varnel.vexa_kit.button.clickable");
    // An attached property has to be read by its qualified name, and the item's own QML context is
    // needed to resolve the Accessible type.
    EXPECT_EQ(QQmlProperty::read(clickable, QStringLiteral("Accessible.name"), qmlContext(clickable)).toString(),
              QStringLiteral("닫기"));
    // Emits the button's signal directly, without a pointer event, so this checks the link from
    // the button to the toast's onClose and not the hit area.
    QMetaObject::invokeMethod(close, "pressed");
    EXPECT_EQ(plain->property("closes").toInt(), 1);

    QQuickItem* standing = scene.item(QStringLiteral("standing"));
    QQuickItem* message = toastPart(standing, "varnel.ui.toast.message");
    EXPECT_TRUE(message->isVisible());
    QQuickItem* retry = scene.item(QStringLiteral("retry"));
    ASSERT_TRUE(retry);
    EXPECT_TRUE(toastPart(standing, "varnel.ui.toast.actions")->isVisible());
    // The button's origin is mapped into the message's coordinates, so the message's height is its
    // lower edge. The tolerance covers rounding in the mapping.
    EXPECT_NEAR(retry->mapToItem(message, QPointF()).y(), message->height() + 8, 1e-6) << "8 below the texts";
    EXPECT_FALSE(toastPart(standing, "varnel.ui.toast.close")->property("isEnabled").toBool()) << "no onClose: disabled";
    EXPECT_TRUE(toastPart(standing, "varnel.ui.toast.close")->isVisible());
}

TEST(VarnelToastLayer, ScreenshotsOfThreeToastsCollapsedAndExpanded)
{
    VarnelToastScene app({720, 480});
    ASSERT_TRUE(app.scene.ok()) << app.scene.errors();
    app.show("success");
    app.show("warning");
    // The handle of the last toast is kept because the hover event below is sent to that toast's
    // layout.
    vexa_kit::ToastHandle* newest = app.show("danger");
    app.settle();
    QDir().mkpath(QStringLiteral("screenshots"));
    EXPECT_TRUE(app.scene.grab().save(QStringLiteral("screenshots/varnel_toasts-collapsed.png")));

    // Hovering expands the stack. The event goes straight to the layout, so no real pointer is
    // needed, and sendEvent handles it before returning, which is why it may live on the stack.
    QHoverEvent enter(QEvent::HoverEnter, QPointF(), QPointF(), QPointF());
    QCoreApplication::sendEvent(app.layer->layoutOf(newest), &enter);
    app.settle();
    EXPECT_TRUE(app.layer->isExpanding(ToastLocation::bottomRight));
    EXPECT_TRUE(app.scene.grab().save(QStringLiteral("screenshots/varnel_toasts-expanded.png")));
}

} // namespace
} // namespace varnel::ui
