/*
 * Drives the preview pane from outside and checks what it does with the one surface it hosts. Host
 * properties flow down into the pane as address, device and footer height; notifications climb
 * from the surface to the pane, which keeps colour and failure reports to itself and lets the load
 * report through to the outer listener. The surface is built on the first address and then moved
 * between frames instead of being rebuilt. Tests change properties through PaneScene::set(), which
 * renders and flushes events so that replaced items are gone before the next lookup.
 */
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

// No scene is needed: the state picks the colour in order from the page's sample, the set
// background and white.
TEST(VarnelPreviewPane, TheScreenTakesThePageColourOfItsOwnAddressUntilTheAddressChanges)
{
    VarnelPreviewPaneState state;
    EXPECT_EQ(state.screenColor(), QColor(Qt::white)) << "neither a sample nor a background";
    state.setBackground(QColor(0xFF101010));
    EXPECT_EQ(state.screenColor(), QColor(0xFF101010));
    state.setUrl(QStringLiteral("http://127.0.0.1:1/"));
    // A sample counts when its address equals the current one, so port 2 is dropped and port 1
    // taken. A late report from a page already left cannot colour the new one.
    state.takeBackground(QStringLiteral("http://127.0.0.1:2/"), QColor(0xFF00FF00));
    EXPECT_EQ(state.screenColor(), QColor(0xFF101010)) << "another page's colour";
    state.takeBackground(QStringLiteral("http://127.0.0.1:1/"), QColor(0xFF0000FF));
    EXPECT_EQ(state.screenColor(), QColor(0xFF0000FF));
    state.setUrl(QStringLiteral("http://127.0.0.1:3/"));
    EXPECT_EQ(state.screenColor(), QColor(0xFF101010)) << "a new address forgets the sample";
    // An invalid QVariant clears the background; with the sample gone as well, white is left.
    state.setBackgroundValue(QVariant());
    EXPECT_EQ(state.screenColor(), QColor(Qt::white));
}

// Hosts a pane inside a listener, counting in built how often the surface was created and
// collecting in heard what got past the pane. Header, notice and footer have fixed or host-driven
// heights, so positions can be worked out by hand.
struct PaneScene {
    // The size goes both into the QML and to the scene. arg() replaces the lowest-numbered marker,
    // width first, so the QML text must not hold other %n markers.
    explicit PaneScene(QSize size = {800, 600})
        : scene(QStringLiteral(R"(
        Item {
            id: host
            objectName: "host"
            width: %1
            height: %2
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
                onRecovery: (url, failed) => host.heard = host.heard.concat(["recovery"])
                VarnelPreviewPane {
                    anchors.fill: parent
                    url: host.url
                    deviceKey: host.device
                    surface: Component {
                        Rectangle {
                            objectName: "surface"
                            color: "#dfe9f5"
                            property string url: ""
                            Component.onCompleted: host.built += 1
                            Rectangle { x: 12; y: 12; width: parent.width - 24; height: 40; radius: 8; color: "#3a6ea5" }
                        }
                    }
                    header: Item { objectName: "header"; implicitHeight: 44 }
                    notice: Item { objectName: "notice"; implicitHeight: host.noticeShown ? 30 : 0 }
                    placeholder: Item { objectName: "placeholder" }
                    footer: Item { objectName: "footer"; implicitHeight: host.footerHeight }
                }
            }
        })").arg(size.width()).arg(size.height()), {QStringLiteral("varnel.ui")}, size)
    {
        // host stays null when the QML fails to load, so a test has to assert scene.ok() before it
        // calls set().
        if (scene.ok())
            host = scene.item(QStringLiteral("host"));
    }
    vexa_kit::KitScene scene;
    QQuickItem* host = nullptr;
    void set(const char* name, const QVariant& value)
    {
        host->setProperty(name, value);
        scene.grab();
        // With no event loop running, objects given to deleteLater() go when this event type is
        // sent explicitly. Without it a replaced frame could still be found by name. The second
        // call delivers whatever else is queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
    }
    // Looks the name up afresh; null means no such item, which the tests use to show that a frame
    // or the surface is gone.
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
    // The notice brings gaps of 4 above and below, which vanish with it at height 0: the content
    // starts at 56 without a notice and at 94 with one of 30.
    s.set("noticeShown", true);
    EXPECT_EQ(s.item("varnel.preview.pane.notice")->y(), 44 + 4);
    EXPECT_EQ(s.item("varnel.preview.pane.content")->y(), 44 + 4 + 30 + 4 + 12);
}

TEST(VarnelPreviewPane, KeepsOneSurfaceAcrossDevicesAndFramesItInsideTheViewport)
{
    PaneScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.set("url", QStringLiteral("http://127.0.0.1:9/"));
    // Kept for identity checks: the pointer shows that the same item is found again, and built
    // that no second one was created in between.
    QQuickItem* surface = s.item("surface");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->property("url").toString(), QStringLiteral("http://127.0.0.1:9/"));
    EXPECT_FALSE(s.item("placeholder")->isVisible());
    // The desktop preset: a browser window round the surface, inside the viewport with its device.
    QQuickItem* transition = s.item("varnel.preview.viewport_transition");
    ASSERT_NE(transition, nullptr);
    EXPECT_NE(s.item("varnel.preview.frame.desktop"), nullptr);
    EXPECT_TRUE(transition->isAncestorOf(surface));
    auto* viewport = s.scene.find<VarnelPreviewViewport>(QStringLiteral("varnel.preview.viewport"));
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(VarnelPreviewViewport::maybeOf(surface), VarnelPreviewDevice::desktop());

    s.set("device", QStringLiteral("phone"));
    EXPECT_EQ(s.item("surface"), surface) << "the page is kept";
    EXPECT_EQ(s.host->property("built").toInt(), 1);
    EXPECT_EQ(VarnelPreviewViewport::maybeOf(surface), VarnelPreviewDevice::phone());
    QQuickItem* phone = s.item("varnel.preview.frame.device");
    ASSERT_NE(phone, nullptr);
    EXPECT_TRUE(phone->isAncestorOf(surface));
    EXPECT_EQ(s.item("varnel.preview.frame.desktop"), nullptr);

    s.set("url", QStringLiteral("http://127.0.0.1:10/"));
    EXPECT_EQ(s.item("surface"), surface) << "a new address goes to the same surface";
    EXPECT_EQ(surface->property("url").toString(), QStringLiteral("http://127.0.0.1:10/"));
    // Clearing the address removes the surface, so the stored pointer must not be used after this.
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
    // The desktop preset has an item of this name too, so the measuredState property is what tells
    // that the measured one answers.
    QQuickItem* measured = s.item("varnel.preview.viewport_transition");
    ASSERT_NE(measured, nullptr);
    EXPECT_TRUE(measured->isVisible());
    EXPECT_NE(measured->property("measuredState").value<QObject*>(), nullptr) << "the measured frame has the key";
    EXPECT_EQ(s.item("surface"), surface) << "the page is kept";
    EXPECT_TRUE(measured->isAncestorOf(surface));
    EXPECT_EQ(VarnelPreviewViewport::maybeOf(surface), fold);
    EXPECT_NE(VarnelPreviewFoldScope::maybeOf(surface), nullptr);

    s.set("device", QStringLiteral("desktop"));
    EXPECT_EQ(s.item("surface"), surface);
    // Dereferenced after set() has flushed deletions, so the measured frame has to outlive the
    // switch back to the desktop.
    EXPECT_FALSE(measured->isAncestorOf(surface));
    // The desktop frame is drawn beside the surface and does not contain it, so its parent is
    // asked.
    EXPECT_TRUE(s.item("varnel.preview.frame.desktop")->parentItem()->isAncestorOf(surface));
    EXPECT_EQ(s.host->property("built").toInt(), 1);
}

TEST(VarnelPreviewPane, AFooterTallerThanHalfTheContentScrolls)
{
    PaneScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.set("url", QStringLiteral("http://127.0.0.1:9/"));
    // Read while the footer is 40 high and then reused, so the content's height must not depend on
    // the footer.
    const double contentHeight = s.item("varnel.preview.pane.content")->height();
    struct Case {
        double footer;
        double shown;
    };
    // 60 fits and is shown whole; 900 is cut to half the content, while contentHeight keeps the
    // full 900 to scroll through.
    for (const Case& c : {Case{60, 60}, Case{900, contentHeight / 2}}) {
        s.set("footerHeight", c.footer);
        QQuickItem* footer = s.item("varnel.preview.pane.footer");
        EXPECT_DOUBLE_EQ(footer->height(), c.shown) << c.footer;
        EXPECT_DOUBLE_EQ(footer->property("contentHeight").toDouble(), c.footer);
        QQuickItem* column = footer->parentItem();
        EXPECT_DOUBLE_EQ(footer->y() + c.shown, column->height()) << "the footer closes the column";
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
    const auto frameColour = [&] { return s.item("varnel.preview.framed_surface")->property("background").value<QColor>(); };
    EXPECT_EQ(frameColour(), QColor(0xFF223344));
    // The foreign colour is dropped, yet still stopped at the pane: heard ends up with the load
    // alone.
    dispatchPreviewNotification(surface, VarnelPreviewBackground{QStringLiteral("http://127.0.0.1:8/"), QColor(0xFF00FF00)});
    dispatchPreviewNotification(surface, VarnelPreviewLoaded{QStringLiteral("http://127.0.0.1:9/")});
    EXPECT_EQ(frameColour(), QColor(0xFF223344)) << "another page's colour";
    EXPECT_EQ(s.host->property("heard").toStringList(), QStringList{QStringLiteral("loaded")}) << "only the load goes past the pane";
    s.scene.saveScreenshots(QStringLiteral("varnel_preview_pane"));
}

TEST(VarnelPreviewPane, ALoadFailureOfItsOwnPageShowsTheBareSurfaceUntilItRecoversOrTheAddressChanges)
{
    PaneScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.set("url", QStringLiteral("http://127.0.0.1:9/"));
    QQuickItem* surface = s.item("surface");
    ASSERT_NE(surface, nullptr);
    QQuickItem* recovery = s.item("varnel.preview.recovery.surface");
    ASSERT_NE(recovery, nullptr);
    // noticeShown is false already; the call is there for the rendering and event flush in set(),
    // so that a move of the surface is complete before the checks.
    const auto notify = [&](const char* url, bool failed) {
        dispatchPreviewNotification(surface, VarnelPreviewRecovery{QString::fromLatin1(url), failed});
        s.set("noticeShown", false);
    };

    notify("http://127.0.0.1:8/", true);
    EXPECT_FALSE(recovery->isVisible()) << "another page's failure";
    // A failure of the current address moves the same surface into the recovery item, which it
    // fills, outside the viewport and its device.
    notify("http://127.0.0.1:9/", true);
    EXPECT_TRUE(recovery->isVisible());
    EXPECT_FALSE(s.item("varnel.preview.framed_surface")->isVisible());
    EXPECT_TRUE(recovery->isAncestorOf(surface));
    EXPECT_FALSE(VarnelPreviewViewport::maybeOf(surface).has_value()) << "no device: the page shows unzoomed";
    EXPECT_EQ(surface->size(), recovery->size());

    notify("http://127.0.0.1:9/", false);
    EXPECT_FALSE(recovery->isVisible());
    EXPECT_TRUE(s.item("varnel.preview.viewport_transition")->isAncestorOf(surface));
    EXPECT_EQ(VarnelPreviewViewport::maybeOf(surface), VarnelPreviewDevice::desktop());

    // Fails once more first, so that the address change is what ends the recovery.
    notify("http://127.0.0.1:9/", true);
    s.set("url", QStringLiteral("http://127.0.0.1:10/"));
    EXPECT_FALSE(recovery->isVisible()) << "a new address starts framed";
    EXPECT_EQ(s.item("surface"), surface);
    EXPECT_EQ(s.host->property("built").toInt(), 1) << "one surface throughout";
    EXPECT_FALSE(s.host->property("heard").toStringList().contains(QStringLiteral("recovery"))) << "no failure goes past the pane";
}

TEST(VarnelPreviewPane, FramesEveryKindRoundTheSurfaceAndSavesScreenshots)
{
    struct Case {
        VarnelPreviewDevice device;
        const char* key;
        const char* shot;
    };
    // These two are not presets and the pane receives just their key(), so the key has to be
    // enough to give back the frame kind.
    VarnelPreviewDevice foldable{QStringLiteral("fold"), QStringLiteral("Fold"), 720, 600, VarnelPreviewFrameKind::foldable};
    VarnelPreviewDevice plain{QStringLiteral("custom"), QStringLiteral("Custom"), 500, 400, VarnelPreviewFrameKind::plain};
    // A null key stands for the kind that is shown without a frame.
    const Case cases[] = {
        {VarnelPreviewDevice::phone(), "varnel.preview.frame.device", "phone"},
        {VarnelPreviewDevice::tablet(), "varnel.preview.frame.device", "tablet"},
        {VarnelPreviewDevice::desktop(), "varnel.preview.frame.desktop", "desktop"},
        {foldable, "varnel.preview.frame.foldable", "foldable"},
        {plain, nullptr, "plain"},
    };
    PaneScene s({1280, 800});
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // Leaves the whole content height to the frame.
    s.set("footerHeight", 0);
    s.set("url", QStringLiteral("http://127.0.0.1:9/"));
    QQuickItem* surface = s.item("surface");
    ASSERT_NE(surface, nullptr);
    for (const Case& c : cases) {
        s.set("device", c.device.key());
        // 30 steps of 16 ms make 480 ms, time for the change of device to settle before sizes and
        // positions are compared.
        for (int i = 0; i < 30; ++i)
            s.scene.step(std::chrono::milliseconds(16));
        s.scene.grab();
        QQuickItem* transition = s.item("varnel.preview.viewport_transition");
        ASSERT_NE(transition, nullptr) << c.shot;
        EXPECT_TRUE(transition->isAncestorOf(surface)) << c.shot;
        EXPECT_EQ(s.item("surface"), surface) << c.shot;
        if (c.key) {
            QQuickItem* frame = s.item(c.key);
            ASSERT_NE(frame, nullptr) << c.shot;
            if (c.device.kind == VarnelPreviewFrameKind::desktop) {
                // Drawn above the browser, exactly where its empty slot lies in the page area.
                QQuickItem* slot = s.item("varnel.preview.frame.slot");
                ASSERT_NE(slot, nullptr);
                EXPECT_FALSE(frame->isAncestorOf(surface));
                // Compared in scene coordinates, since the surface does not lie inside the frame
                // that holds the slot.
                EXPECT_EQ(surface->mapToScene({0, 0}), slot->mapToScene({0, 0}));
                EXPECT_EQ(surface->height(), slot->height()) << "the slot is as tall as the surface";
            } else {
                EXPECT_TRUE(frame->isAncestorOf(surface)) << c.shot;
            }
        } else {
            for (const char* key : {"varnel.preview.frame.device", "varnel.preview.frame.desktop", "varnel.preview.frame.foldable"})
                EXPECT_EQ(s.item(key), nullptr) << key;
            EXPECT_EQ(surface->size(), QSizeF(transition->size())) << "the plain box is exactly the surface";
        }
        EXPECT_GT(surface->width(), 0) << c.shot;
        // The limits come from the window: 1280 - 28 = 1252 across, and 800 less the header's 44
        // and twice the padding of 12 gives 732 down. The 1e-6 allows for rounding in the height.
        EXPECT_LE(transition->width(), 1280 - 28) << c.shot;
        EXPECT_LE(transition->height(), 800 - 44 - 24 + 1e-6) << c.shot;
        s.scene.saveScreenshots(QStringLiteral("varnel_preview_pane_%1").arg(QLatin1String(c.shot)));
    }
    EXPECT_EQ(s.host->property("built").toInt(), 1);
}

} // namespace
} // namespace varnel::ui
