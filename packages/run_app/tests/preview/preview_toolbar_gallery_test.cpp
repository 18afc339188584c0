/*
 * Drives the preview toolbar, its popovers and the empty state in a real Qt Quick scene. The
 * fixture loads the gallery, finds items by key and C++ objects by type, and sends mouse events to
 * the window, so hit testing and visibility take part in the result. A test changes state through
 * a click, a resize or a setter, lets the scene settle, then reads visibility, text or the
 * gallery's counters. Setters called directly need a settle() after them; click() and resize()
 * include it. The last test builds a small scene of its own to check the reload button.
 */
#include "run_app/preview/preview_empty_state.h"
#include "run_app/preview/preview_theme_controls.h"
#include "run_app/preview/preview_toolbar_layout.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::run_app {
namespace {

using namespace varnel::runner;

// The gallery scene the preview tab's views are reached in, driven by clicks.
class PreviewToolbarGallery : public ::testing::Test {
protected:
    // Installed before the scene: the segmented switch slides its selection with Qt's animations.
    vexa_kit::ManualAnimationDriver animations;
    // The window is as wide as the gallery, 720, so the tests start above the 600 limit with the
    // actions in the header.
    vexa_kit::KitScene scene{QStringLiteral("PreviewToolbarGallery { width: 720; height: 560 }"), {QStringLiteral("varnel.run_app")}, {720, 560}};

    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // Themed and settled here, so a test begins with a finished layout.
        controls()->setTheme(vexa_core::CoreThemePresets::dark());
        settle();
    }
    QQuickItem* gallery() const { return scene.item(QStringLiteral("varnel.preview.gallery")); }
    // These helpers search the gallery's object tree by type, so they return the objects the scene
    // itself uses. A setter called on them changes what is drawn.
    PreviewToolbarLayout* layout() const { return gallery()->findChild<PreviewToolbarLayout*>(); }
    PreviewThemeControls* controls() const { return gallery()->findChild<PreviewThemeControls*>(); }
    PreviewEmptyStateLook* empty() const { return gallery()->findChild<PreviewEmptyStateLook*>(); }
    QQuickItem* item(const char* key) const { return scene.item(QLatin1String(key)); }
    void settle()
    {
        // Steps the animation driver and the scene clock by the same amount, then renders and
        // delivers posted events. The 150 ms round moves running animations on, and the zero
        // rounds give changes queued by one round a chance to take effect in the next without
        // advancing time.
        for (int ms : {0, 150, 0, 0}) {
            animations.advance(ms);
            scene.step(std::chrono::milliseconds(ms));
            scene.grab();
            QCoreApplication::sendPostedEvents();
        }
    }
    void click(const char* key)
    {
        QQuickItem* target = item(key);
        // A failed ASSERT returns from click() alone, so the calling test goes on after the
        // failure is recorded.
        ASSERT_NE(target, nullptr) << key;
        // Aims at the item's centre in scene coordinates. The event goes to the window, so
        // whatever lies on top at that point receives it, an open popover included.
        const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The button list holds the state after the event: left is down after the press and
            // nothing is down after the release.
            QMouseEvent event(type, at, at, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&scene.window(), &event);
        }
        settle();
    }
    void resize(double width)
    {
        // Changes the gallery alone; the window keeps its size.
        gallery()->setWidth(width);
        settle();
    }
    QString address() const { return item("varnel.preview.address")->property("text").toString(); }
    bool shown(const char* key) const
    {
        QQuickItem* target = item(key);
        // An absent item counts as not shown, and so does one with a hidden parent, because
        // isVisible() gives the effective visibility.
        return target && target->isVisible();
    }
};

TEST_F(PreviewToolbarGallery, WideAndCompactPlaceTheControlsAndShowTheAddress)
{
    layout()->setRunState(PreviewShowing{.url = QUrl(QStringLiteral("http://127.0.0.1:8123/")),
                                         .lastReload = FlutterReloadEvent(FlutterReloadSucceeded{.elapsed = std::chrono::milliseconds(840)})});
    // The test passes the badge its status by hand, worked out from the run state set just above.
    gallery()->findChild<PreviewReflectBadgeLook*>()->setBadge(previewReflectStatus(layout()->runState()));
    settle();
    EXPECT_EQ(address(), QStringLiteral("127.0.0.1:8123"));
    EXPECT_TRUE(shown("varnel.preview.header.actions"));
    EXPECT_TRUE(shown("varnel.preview.theme.picker"));
    EXPECT_TRUE(shown("varnel.preview.reload_status"));
    scene.saveScreenshots(QStringLiteral("preview-toolbar-wide"), animations);

    // 599 and 600 sit on both sides of the limit. The options panel opened at 599 stays open at
    // 600, yet the actions leave it for the header.
    resize(599);
    EXPECT_FALSE(shown("varnel.preview.header.actions"));
    click("varnel.preview.options");
    EXPECT_TRUE(shown("varnel.preview.panel.actions")) << "below 600 the actions sit in the options panel";
    resize(600);
    EXPECT_TRUE(shown("varnel.preview.header.actions"));
    EXPECT_FALSE(shown("varnel.preview.panel.actions"));

    click("varnel.preview.device.rotate");
    click("varnel.preview.reload");
    // The gallery records what the toolbar asked for, so the clicks are checked by their effect
    // and not just by the button's look.
    EXPECT_EQ(gallery()->property("deviceId").toString(), QStringLiteral("phone-rotated"));
    EXPECT_EQ(gallery()->property("reloads").toInt(), 1);
    EXPECT_TRUE(layout()->optionsOpen()) << "a device change and a reload leave the panel open";

    // Going idle takes the page away and 360 is below the compact limit, so the address is empty
    // while the status label still says there is no address.
    layout()->setRunState(PreviewIdle{});
    resize(360);
    EXPECT_TRUE(layout()->compact());
    EXPECT_EQ(address(), QString()) << "compact and without a page: no address";
    EXPECT_EQ(item("varnel.preview.status")->property("label").toString(), QStringLiteral("주소 없음"));
    EXPECT_TRUE(shown("varnel.preview.theme.picker")) << "the picker moved into the open panel";
    EXPECT_TRUE(shown("varnel.preview.device.switch"));
    scene.saveScreenshots(QStringLiteral("preview-toolbar-compact"), animations);
}

TEST_F(PreviewToolbarGallery, ThePopoversCloseWhenTheOtherOpensTheOptionsArePressedOrTheBarTurnsCompact)
{
    click("varnel.preview.theme.picker");
    ASSERT_TRUE(controls()->pickerPopover()->isOpen());
    EXPECT_NE(item("varnel.preview.theme.panel"), nullptr);
    scene.saveScreenshots(QStringLiteral("preview-toolbar-theme-picker"), animations);
    click("varnel.preview.theme.violet");
    // Choosing a palette leaves the picker open, which is why the first press on the options below
    // goes to closing it and a second one is needed to open the panel.
    EXPECT_EQ(controls()->paletteIndex(), int(ui::VarnelPreviewPalette::violet));

    // A press outside an open popover is taken by the popover to close itself.
    click("varnel.preview.options");
    EXPECT_FALSE(controls()->pickerPopover()->isOpen());
    click("varnel.preview.options");
    ASSERT_TRUE(layout()->optionsOpen());
    ASSERT_TRUE(shown("varnel.preview.theme.customize"));
    click("varnel.preview.theme.customize");
    ASSERT_TRUE(controls()->customizePopover()->isOpen());
    EXPECT_NE(item("varnel.preview.theme.search"), nullptr);
    EXPECT_NE(item("varnel.preview.theme.color.border"), nullptr);
    scene.saveScreenshots(QStringLiteral("preview-theme-panel"), animations);
    // What the picker button runs when it is pressed (by keys as well as by a tap).
    controls()->pressPicker();
    // pressPicker() was called directly, so the scene has to be settled here. A click on the
    // button would have been a press outside the open popover.
    settle();
    EXPECT_FALSE(controls()->customizePopover()->isOpen()) << "opening one closes the other";
    EXPECT_TRUE(controls()->pickerPopover()->isOpen());
    controls()->closePopovers();
    settle();

    // The panel is still open from before, so this press closes it. That matters for the resize
    // below: turning compact with the panel open would leave the popover alone.
    click("varnel.preview.options");
    click("varnel.preview.theme.picker");
    ASSERT_TRUE(controls()->pickerPopover()->isOpen());
    resize(380);
    EXPECT_FALSE(controls()->pickerPopover()->isOpen()) << "turning compact with the panel closed closes them";
}

TEST_F(PreviewToolbarGallery, EachRunStateFillsTheFrameWithItsAccount)
{
    struct Case {
        const char* name;
        std::optional<PreviewEmptyStateContent> content;
    };
    // With the callbacks present, the buttons a state offers can be used. The idle case further
    // down passes none.
    const PreviewEmptyCallbacks all{.run = true, .output = true, .stop = true};
    const Case cases[] = {
        {"no-app", previewEmptyState(true, std::nullopt, PreviewIdle{}, all)},
        {"idle", previewEmptyState(false, RunTargetKind::flutterApp, PreviewIdle{}, all)},
        {"waiting", previewEmptyState(false, RunTargetKind::jasprWeb, PreviewWaiting{}, all)},
        {"failed", previewEmptyState(false, RunTargetKind::flutterApp, PreviewFailed{.reason = QStringLiteral("기기를 찾지 못함")}, all)},
        {"ended", previewEmptyState(false, RunTargetKind::flutterApp, PreviewEnded{.exit = 1}, all)},
        {"reload-failure", previewReloadFailureState(FlutterReloadFailed{.message = QStringLiteral("lib/main.dart:12")}, true, true)},
    };
    // Each name also ends a screenshot name, so names must differ from case to case.
    for (const Case& c : cases) {
        empty()->setContent(c.content);
        settle();
        EXPECT_EQ(item("varnel.vexa_kit.emptyState.title")->property("text").toString(), c.content->title) << c.name;
        // The row of actions must be visible exactly when the content has actions, which covers
        // states with and without buttons in one check.
        EXPECT_EQ(shown("varnel.preview.empty.actions"), !c.content->actions.isEmpty()) << c.name;
        scene.saveScreenshots(QStringLiteral("preview-empty-") + QLatin1String(c.name), animations);
    }
    // Waiting offers both stop and show output, so one state covers the two counters.
    empty()->setContent(previewEmptyState(false, RunTargetKind::flutterApp, PreviewWaiting{}, all));
    settle();
    EXPECT_TRUE(shown("varnel.preview.loading"));
    click("varnel.preview.stop");
    click("varnel.preview.show_output");
    EXPECT_EQ(gallery()->property("stops").toInt(), 1);
    EXPECT_EQ(gallery()->property("outputs").toInt(), 1);

    // Empty braces leave the callbacks unset. The run button is still there to be clicked, but the
    // counter must stay at zero.
    empty()->setContent(previewEmptyState(false, RunTargetKind::flutterApp, PreviewIdle{}, {}));
    settle();
    click("varnel.preview.run");
    EXPECT_EQ(gallery()->property("runs").toInt(), 0) << "without its callback the run button is disabled";
    empty()->setContent(std::nullopt);
    settle();
    EXPECT_FALSE(shown("varnel.preview.empty")) << "a showing page leaves an empty box";
}

TEST(PreviewToolbarReload, WithoutAReloadTheButtonIsShownButDisabled)
{
    // The layout has had no run state or reload set by the test, so this is the toolbar's starting
    // condition. One grab is enough, since nothing is clicked or animated.
    vexa_kit::KitScene scene(R"(
        Item {
            width: 640
            height: 120
            PreviewToolbarLayout { id: layout }
            PreviewToolbar { width: 640; layout: layout }
        })", {QStringLiteral("varnel.run_app")});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* reload = scene.item(QStringLiteral("varnel.preview.reload"));
    ASSERT_NE(reload, nullptr);
    EXPECT_TRUE(reload->isVisible());
    EXPECT_FALSE(reload->property("isEnabled").toBool());
}

} // namespace
} // namespace varnel::run_app
