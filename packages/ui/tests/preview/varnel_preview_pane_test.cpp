#include "ui/preview/varnel_preview_pane_state.h"

#include "preview_device_fixtures.h"
#include "ui/preview/varnel_preview_fold_scope.h"
#include "ui/preview/varnel_preview_notification.h"
#include "ui/preview/varnel_preview_viewport.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

TEST(VarnelPreviewPane, FitsTheDeviceIntoTheRoomByTheTighterSide)
{
    struct Case {
        QSizeF room;
        QSizeF drawn;
    };
    // The desktop preset is 1280 × 800.
    const Case cases[] = {
        {{640, 600}, {640, 400}},    // the width decides
        {{1280, 200}, {320, 200}},   // the height decides
        {{4000, 4000}, {1280, 800}}, // never drawn above its logical size
        {{100, 100}, {320, 200}},    // never below a quarter
        {{0, 500}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(previewFrameSize(VarnelPreviewDevice::desktop(), c.room), c.drawn) << c.room.width() << "×" << c.room.height();
}

TEST(VarnelPreviewPane, TheScreenTakesThePageColourOfItsOwnAddressUntilTheAddressChanges)
{
    VarnelPreviewPaneState state;
    EXPECT_EQ(state.screenColor(), QColor(Qt::white)) << "neither a sample nor a background";
    state.setBackground(QColor(0xFF101010));
    EXPECT_EQ(state.screenColor(), QColor(0xFF101010));
    state.setUrl(QStringLiteral("http://127.0.0.1:1/"));
    state.takeBackground(QStringLiteral("http://127.0.0.1:2/"), QColor(0xFF00FF00));
    EXPECT_EQ(state.screenColor(), QColor(0xFF101010)) << "another page's colour";
    state.takeBackground(QStringLiteral("http://127.0.0.1:1/"), QColor(0xFF0000FF));
    EXPECT_EQ(state.screenColor(), QColor(0xFF0000FF));
    state.setUrl(QStringLiteral("http://127.0.0.1:3/"));
    EXPECT_EQ(state.screenColor(), QColor(0xFF101010)) << "a new address forgets the sample";
    state.setBackgroundValue(QVariant());
    EXPECT_EQ(state.screenColor(), QColor(Qt::white));
}

struct PaneScene {
    vexa_kit::KitScene scene{R"(
        Item {
            id: host
            objectName: "host"
            width: 800
            height: 600
            property string url: ""
            property string device: "desktop"
            property int built: 0
            property real footerHeight: 40
            property bool noticeShown: false
            property var heard: []
            VarnelPreviewNotificationListener {
                anchors.fill: parent
                onBackground: (url, colour) => host.heard = host.heard.concat(["background"])
                onLoaded: (url) => host.heard = host.heard.concat(["loaded"])
                VarnelPreviewPane {
                    anchors.fill: parent
                    url: host.url
                    deviceKey: host.device
                    surface: Component {
                        Rectangle { objectName: "surface"; color: "transparent"; property string url: ""; Component.onCompleted: host.built += 1 }
                    }
                    header: Item { objectName: "header"; implicitHeight: 44 }
                    notice: Item { objectName: "notice"; implicitHeight: host.noticeShown ? 30 : 0 }
                    placeholder: Item { objectName: "placeholder" }
                    footer: Item { objectName: "footer"; implicitHeight: host.footerHeight }
                }
            }
        })", {QStringLiteral("varnel.ui")}, {800, 600}};
    QQuickItem* host = nullptr;

    PaneScene()
    {
        if (scene.ok())
            host = scene.item(QStringLiteral("host"));
    }
    void set(const char* name, const QVariant& value)
    {
        host->setProperty(name, value);
        scene.grab();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
    }
    QQuickItem* item(const char* key) const { return scene.item(QString::fromLatin1(key)); }
};

TEST(VarnelPreviewPane, ShowsThePlaceholderWithoutAnAddressAndNeverBuildsTheSurface)
{
    PaneScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.scene.grab();
    EXPECT_TRUE(s.item("placeholder")->isVisible());
    EXPECT_EQ(s.item("surface"), nullptr);
    EXPECT_EQ(s.host->property("built").toInt(), 0);
    EXPECT_EQ(s.item("header")->width(), 800);
    EXPECT_EQ(s.item("varnel.preview.pane.content")->y(), 44 + 12) << "the header, then the padding";
    s.set("noticeShown", true);
    EXPECT_EQ(s.item("varnel.preview.pane.notice")->y(), 44 + 4);
    EXPECT_EQ(s.item("varnel.preview.pane.content")->y(), 44 + 4 + 30 + 4 + 12);
}

TEST(VarnelPreviewPane, KeepsOneSurfaceAcrossDevicesAndFramesItInsideTheViewport)
{
    PaneScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.set("url", QStringLiteral("http://127.0.0.1:9/"));
    QQuickItem* surface = s.item("surface");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->property("url").toString(), QStringLiteral("http://127.0.0.1:9/"));
    EXPECT_FALSE(s.item("placeholder")->isVisible());
    // Content: 800 − 28 wide, 600 − 44 − 24 high, less the 40 footer and the 12 gap: 772 × 480.
    QQuickItem* frame = s.item("varnel.preview.frame");
    EXPECT_DOUBLE_EQ(frame->width(), 768);
    EXPECT_DOUBLE_EQ(frame->height(), 480);
    auto* viewport = s.scene.find<VarnelPreviewViewport>(QStringLiteral("varnel.preview.viewport"));
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(VarnelPreviewViewport::maybeOf(surface), VarnelPreviewDevice::desktop());

    s.set("device", QStringLiteral("phone"));
    EXPECT_EQ(s.item("surface"), surface) << "the page is kept";
    EXPECT_EQ(s.host->property("built").toInt(), 1);
    EXPECT_EQ(VarnelPreviewViewport::maybeOf(surface), VarnelPreviewDevice::phone());
    EXPECT_NEAR(frame->height(), 480, 1e-9);
    EXPECT_LT(frame->width(), frame->height());

    s.set("url", QStringLiteral("http://127.0.0.1:10/"));
    EXPECT_EQ(s.item("surface"), surface) << "a new address goes to the same surface";
    EXPECT_EQ(surface->property("url").toString(), QStringLiteral("http://127.0.0.1:10/"));
    s.set("url", QString());
    EXPECT_EQ(s.item("surface"), nullptr);
    EXPECT_TRUE(s.item("placeholder")->isVisible());
}

TEST(VarnelPreviewPane, AMeasuredDeviceMovesTheSameSurfaceIntoTheMeasuredFrameAndBack)
{
    PaneScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.set("url", QStringLiteral("http://127.0.0.1:9/"));
    QQuickItem* surface = s.item("surface");
    ASSERT_NE(surface, nullptr);
    const VarnelPreviewDevice fold = testing::catalogDevice(QStringLiteral("galaxy-z-fold7"));
    s.set("device", fold.key());
    QQuickItem* measured = s.item("varnel.preview.viewport_transition");
    ASSERT_NE(measured, nullptr);
    EXPECT_TRUE(measured->isVisible());
    EXPECT_FALSE(s.item("varnel.preview.frame")->isVisible());
    EXPECT_EQ(s.item("surface"), surface) << "the page is kept";
    EXPECT_TRUE(measured->isAncestorOf(surface));
    EXPECT_EQ(VarnelPreviewViewport::maybeOf(surface), fold);
    EXPECT_NE(VarnelPreviewFoldScope::maybeOf(surface), nullptr);

    s.set("device", QStringLiteral("desktop"));
    EXPECT_EQ(s.item("surface"), surface);
    EXPECT_FALSE(measured->isAncestorOf(surface));
    EXPECT_TRUE(s.item("varnel.preview.frame")->isAncestorOf(surface));
    EXPECT_EQ(s.host->property("built").toInt(), 1);
}

TEST(VarnelPreviewPane, AFooterTallerThanHalfTheContentScrolls)
{
    PaneScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.set("url", QStringLiteral("http://127.0.0.1:9/"));
    const double contentHeight = s.item("varnel.preview.pane.content")->height();
    struct Case {
        double footer;
        double shown;
    };
    for (const Case& c : {Case{60, 60}, Case{900, contentHeight / 2}}) {
        s.set("footerHeight", c.footer);
        QQuickItem* footer = s.item("varnel.preview.pane.footer");
        EXPECT_DOUBLE_EQ(footer->height(), c.shown) << c.footer;
        EXPECT_DOUBLE_EQ(footer->property("contentHeight").toDouble(), c.footer);
        EXPECT_DOUBLE_EQ(s.item("varnel.preview.frame")->height() + 12 + c.shown, s.item("varnel.preview.frame")->parentItem()->height());
    }
}

TEST(VarnelPreviewPane, TakesThePageColourFromBelowAndSavesAScreenshot)
{
    PaneScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.set("url", QStringLiteral("http://127.0.0.1:9/"));
    QQuickItem* surface = s.item("surface");
    dispatchPreviewNotification(surface, VarnelPreviewBackground{QStringLiteral("http://127.0.0.1:9/"), QColor(0xFF223344)});
    s.scene.grab();
    EXPECT_EQ(s.item("varnel.preview.frame")->property("color").value<QColor>(), QColor(0xFF223344));
    dispatchPreviewNotification(surface, VarnelPreviewBackground{QStringLiteral("http://127.0.0.1:8/"), QColor(0xFF00FF00)});
    dispatchPreviewNotification(surface, VarnelPreviewLoaded{QStringLiteral("http://127.0.0.1:9/")});
    EXPECT_EQ(s.item("varnel.preview.frame")->property("color").value<QColor>(), QColor(0xFF223344)) << "another page's colour";
    EXPECT_EQ(s.host->property("heard").toStringList(), QStringList{QStringLiteral("loaded")}) << "only the load goes past the pane";
    s.scene.saveScreenshots(QStringLiteral("varnel_preview_pane"));
}

} // namespace
} // namespace varnel::ui
