// The overlay engine in a kit scene: placement and its report after the frame, the futures and the
// exit animation on the test clock and hand-stepped frames, the modal barrier's two kinds, Escape,
// triggers of click popovers under a barrier, the non-modal tap region, following the anchor, the
// fold room, and the anchor's theme and text style inside the panel.

#include "vexa_kit/locale/vexa_localizations.h"
#include "vexa_kit/media/media_data_scope.h"
#include "vexa_kit/popover/overlay_handler_state.h"
#include "vexa_kit/popover/placement_ext.h"
#include "vexa_kit/popover/popover_layout_render.h"
#include "vexa_kit/popover/popover_overlay.h"
#include "vexa_kit/popover/popover_overlay_entry.h"
#include "vexa_kit/popover/popover_panel_scope.h"
#include "vexa_kit/surface/liquid_morph_clip.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"
#include "vexa_kit/theme/theme_scope.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlProperty>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;
using vexa_core::CorePopoverPlacement;

// The items are stacked in the order they are written, so the `beneath` area lies under the
// anchors, the list and the triggers, and its counters show which presses got through. toggle()
// forgets a handle only when its future completes, and compares it first, so a late completion of
// an old panel cannot clear a newer one under the same key. `handles` is changed in place, which
// notifies no binding; openCount() therefore counts afresh on each call.
const char* const popoverScene = R"(
    id: page
    anchors.fill: parent
    property int beneathClicks: 0
    property int beneathPresses: 0
    property bool modal: true
    property bool consume: true
    property var handles: ({})
    property Component panelContent: Component {
        Rectangle {
            objectName: "panel"
            implicitWidth: 200
            implicitHeight: 100
            readonly property bool dark: Theme.data ? Theme.data.dark : false
            readonly property int textSize: label.font.pixelSize
            Text { id: label; objectName: "panel.label"; text: "x"; textFormat: Text.PlainText; font: DefaultTextStyle.font }
        }
    }
    // Opens the panel of `key` on `trigger`, or closes it when open; a handle is forgotten once its
    // closing was asked for, as the popover view does.
    function toggle(key, trigger) {
        const open = page.handles[key]
        if (open) {
            open.close()
            return
        }
        const handle = popovers.show(Qt.point(0, -1), page.panelContent, trigger,
                                     { regionGroupId: key, modal: page.modal, consumeOutsideTaps: page.consume })
        page.handles[key] = handle
        handle.future.completed.connect(function() { if (page.handles[key] === handle) page.handles[key] = null })
    }
    function openCount() { let n = 0; for (const k in page.handles) if (page.handles[k]) ++n; return n }

    PopoverOverlayHandler { id: popovers }
    MouseArea {
        objectName: "beneath"
        anchors.fill: parent
        onPressed: page.beneathPresses++
        onClicked: page.beneathClicks++
    }
    Item { objectName: "anchor"; x: 100; y: 560; width: 80; height: 30 }
    Flickable {
        objectName: "list"
        x: 620; y: 420; width: 150; height: 150
        contentHeight: 1000
        Item { objectName: "listAnchor"; y: 100; width: 80; height: 30 }
    }
    TriggerTapDetector {
        id: triggerA
        objectName: "triggerA"
        x: 300; y: 100; width: 60; height: 30
        onTap: page.toggle("a", triggerA)
    }
    TapRegion { objectName: "regionA"; groupId: "a"; x: 300; y: 200; width: 60; height: 30 }
    TriggerTapDetector {
        id: triggerB
        objectName: "triggerB"
        x: 500; y: 100; width: 60; height: 30
        onTap: page.toggle("b", triggerB)
    }
    ThemeScope {
        objectName: "darkScope"
        x: 600; y: 300; width: 100; height: 100
        theme: ThemePresets.dark
        DefaultTextStyle {
            objectName: "textStyle"
            anchors.fill: parent
            font.pixelSize: 21
            Item { objectName: "themedAnchor"; width: 40; height: 20 }
        }
    }
)";

// Drives one scene through a test clock and frames stepped by hand: a test opens a panel with
// show(), moves time with settle() and sends its input straight to the window. No event loop runs,
// so posted events and deferred deletions have to be delivered by the tests that depend on them.
class PopoverOverlayScene : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test looks for items in a
    // scene that did not load.
    void SetUp() override { ASSERT_TRUE(scene.ok()) << scene.errors(); }

    // The page has an id but no objectName, so it is reached through the parent of one of its
    // named children.
    QQuickItem* page() const { return scene.item(QStringLiteral("anchor"))->parentItem(); }
    QQmlComponent* panelContent() const { return page()->property("panelContent").value<QQmlComponent*>(); }

    // Opens a panel with a gap of 4. The anchor alignment and the offset are derived from
    // `placement` and overwrite whatever the caller put into `options`; the other options are
    // passed on as given.
    PopoverEntryHandle* show(CorePopoverPlacement placement, PopoverShowOptions options = {},
                             const QString& anchor = QStringLiteral("anchor"))
    {
        options.anchorAlignment = toAnchorAlignment(placement);
        options.offset = toPopoverOffset(placement, 4);
        QPointer<QQmlComponent> content = panelContent();
        PopoverPanelBuilder build = [content](QQuickItem* parent) {
            // The parent is set between beginCreate() and completeCreate(), so the item already
            // has its place when its bindings are first evaluated. Theme and DefaultTextStyle are
            // looked up from that place. The component's own creation context keeps the ids of the
            // scene visible to the content.
            auto* made = qobject_cast<QQuickItem*>(content->beginCreate(content->creationContext()));
            made->setParentItem(parent);
            content->completeCreate();
            return made;
        };
        return PopoverOverlayHandler::show(toPopoverAlignment(placement), build, scene.item(anchor), options);
    }

    // Steps the clock and one frame, then lays the window out and renders it.
    void settle(std::chrono::milliseconds by = 0ms)
    {
        // The frame comes first and the layout follows in the grab. Whatever a layout puts off
        // until after the frame therefore shows only at the next settle(), which is why several
        // tests call it twice.
        scene.step(by);
        scene.grab();
    }
    QQuickItem* panel() const { return scene.item(QStringLiteral("panel")); }
    // The mapping includes the panel's scale, so the corner equals the placed offset only once the
    // entrance has finished.
    QPointF panelAt() const { return panel()->mapToScene(QPointF(0, 0)); }

    void mouse(QEvent::Type type, QPointF at)
    {
        // buttons() holds what is still pressed after the event, so a release of the single button
        // carries none.
        const auto buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, at, Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &event);
    }
    void tap(QPointF at)
    {
        mouse(QEvent::MouseButtonPress, at);
        mouse(QEvent::MouseButtonRelease, at);
    }
    // Ten pixels in from the corner lies inside each of the 60 × 30 items that the tests tap.
    void tapOn(const char* key) { tap(scene.item(QString::fromLatin1(key))->mapToScene(QPointF(10, 10))); }
    // Sends the key press alone, since closing must not wait for the release. The window passes it
    // to the item with active focus, so the result also depends on where the focus is.
    void escape(bool autoRepeat = false)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&scene.window(), &press);
    }
    int pageInt(const char* name) const { return page()->property(name).toInt(); }
    int openCount() const
    {
        // An untyped QML function returns a QVariant, and invokeMethod finds it only when asked
        // for that type.
        QVariant count;
        QMetaObject::invokeMethod(page(), "openCount", Q_RETURN_ARG(QVariant, count));
        return count.toInt();
    }

    // The size matches the numbers in the tests: the anchor ends at 590, which leaves no room for
    // a panel of 100 below it.
    KitScene scene{QString::fromLatin1(popoverScene), {}, {800, 600}};
};

TEST_F(PopoverOverlayScene, OpensFlippedAboveTheAnchorAndReportsTheFlipOnceAfterTheFrame)
{
    QList<std::pair<bool, bool>> flips;
    PopoverShowOptions options;
    // The callback writes into a local list, which has to live as long as the panel can still
    // report.
    options.onFlipResolved = [&flips](bool h, bool v) { flips.append({h, v}); };
    QPointer<PopoverEntryHandle> handle = show(CorePopoverPlacement::bottom, options);
    // The positions expected below rest on this one, so a change to the scene fails here first.
    ASSERT_EQ(scene.item(QStringLiteral("anchor"))->mapToScene(QPointF()), QPointF(100, 560));
    EXPECT_EQ(panel(), nullptr) << "built on the first frame";

    settle();
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(flips.isEmpty()) << "not during the layout";
    // The entrance ends within these 150 ms. After that the scale is 1 and the corner can be
    // compared with the placement: 140 - 100 = 40 across and 560 - 4 - 100 = 456 down.
    settle(150ms);
    settle();
    EXPECT_EQ(panelAt(), QPointF(40, 456));
    ASSERT_EQ(flips.size(), 1);
    EXPECT_EQ(flips[0], std::pair(false, true));
    settle(16ms);
    settle(16ms);
    EXPECT_EQ(flips.size(), 1) << "an unchanged layout reports nothing";
    EXPECT_TRUE(handle);
}

// Closing has two ends: future() completes inside close(), and animationFuture() only when the
// exit has run and the panel is taken out. The steps below look at the state at each point between
// them.
TEST_F(PopoverOverlayScene, CloseCompletesTheFutureAtOnceAndRemovesThePanelAfterTheExit)
{
    PopoverEntryHandle* handle = show(CorePopoverPlacement::bottom);
    PopoverOverlayEntry* entry = handle->entry();
    settle();
    settle(150ms);
    EXPECT_EQ(entry->value(), 1);
    EXPECT_EQ(entry->layout()->config().scale, 1);
    // The guarded pointer turns null when the item is deleted, which tells a deleted panel from
    // one that was merely taken out of the scene.
    QPointer<QQuickItem> content = panel();

    int closedListeners = 0;
    int goneListeners = 0;
    QObject receiver;
    handle->future()->then(&receiver, [&] { ++closedListeners; });
    handle->animationFuture()->then(&receiver, [&] { ++goneListeners; });
    handle->close();
    EXPECT_TRUE(handle->future()->isDone());
    EXPECT_EQ(closedListeners, 0) << "listeners run later, never inside close()";
    // The listeners are queued as posted events, so they run here and not at the isDone() check
    // above.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(closedListeners, 1);

    // A frame of no length comes first, so that the exit has begun before the clock moves on.
    settle();
    // 67 and then 33 ms make up the 100 ms of the exit. At 67 the fade and the scale have reached
    // their ends, yet the panel is still in the scene and its second future still open.
    settle(67ms);
    EXPECT_EQ(entry->value(), 0) << "faded out at two thirds of the exit";
    EXPECT_DOUBLE_EQ(entry->layout()->config().scale, 0.9);
    EXPECT_FALSE(handle->animationFuture()->isDone());
    EXPECT_NE(panel(), nullptr);

    settle(33ms);
    EXPECT_TRUE(handle->animationFuture()->isDone());
    QCoreApplication::sendPostedEvents();
    // Without a running event loop a plain sendPostedEvents() leaves deferred deletions in the
    // queue; they have to be asked for by type. Without this line the content would still exist at
    // the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(goneListeners, 1);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(content) << "the content goes with its panel";

    // The handle outlives its panel, and callers may still hold it, so both calls must be harmless
    // now. The listener count stays at 1.
    handle->close();
    handle->markNeedsBuild();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(closedListeners, 1) << "a second close does nothing";
}

// With nothing built there is nothing to animate: the first frame must not build the content any
// more, and by the second one the entry is removed and both futures are complete.
TEST_F(PopoverOverlayScene, ClosedBeforeItsFirstBuildThePanelGoesAfterOneFrame)
{
    PopoverEntryHandle* handle = show(CorePopoverPlacement::bottom);
    handle->close();
    EXPECT_TRUE(handle->future()->isDone());
    settle();
    EXPECT_EQ(panel(), nullptr) << "never built";
    settle();
    EXPECT_TRUE(handle->animationFuture()->isDone());
    EXPECT_TRUE(handle->entry()->removed());
}

// Removal without an exit is not a close. Neither future completes, so code that waits for one of
// them is not called back after dismissImmediately().
TEST_F(PopoverOverlayScene, DismissImmediatelyLeavesBothFuturesPending)
{
    PopoverEntryHandle* handle = show(CorePopoverPlacement::bottom);
    settle();
    handle->dismissImmediately();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panel(), nullptr);
    // Longer than a whole exit, so a completion that was merely delayed would show up here.
    settle(200ms);
    EXPECT_FALSE(handle->future()->isDone());
    EXPECT_FALSE(handle->animationFuture()->isDone());
    // The entry is already removed, so even an explicit close() cannot complete the future
    // afterwards.
    handle->close();
    EXPECT_FALSE(handle->future()->isDone()) << "calls after removal do nothing";
}

TEST_F(PopoverOverlayScene, AModalPanelTakesTheOutsideTapAndEscape)
{
    PopoverEntryHandle* handle = show(CorePopoverPlacement::bottom);
    settle();
    settle(150ms);
    // Escape arrives through the focus, so the scope must hold it before the key is tried further
    // down.
    EXPECT_TRUE(handle->entry()->scope()->hasActiveFocus()) << "focused after the first frame";
    EXPECT_EQ(scene.item(QStringLiteral("vexa-modal-overlay")), handle->entry()->scope());

    // The panel covers (40, 456) to (240, 556), so this point is outside it, over the `beneath`
    // area alone. Both counters at 0 show that the barrier kept the press as well as the click.
    tap({600, 100});
    EXPECT_TRUE(handle->future()->isDone());
    EXPECT_EQ(pageInt("beneathClicks"), 0) << "the button beneath does not fire";
    EXPECT_EQ(pageInt("beneathPresses"), 0);

    PopoverEntryHandle* second = show(CorePopoverPlacement::bottom);
    settle();
    // These 150 ms finish the second entrance and also outlast the first panel's exit, so
    // panelAt() finds the second panel and measures it at full size.
    settle(150ms);
    tap(panelAt() + QPointF(10, 10));
    EXPECT_FALSE(second->future()->isDone()) << "a tap on the panel is not outside";
    escape(true);
    EXPECT_TRUE(second->future()->isDone()) << "Escape, repeats included";

    // A screen reader sees a container named by the dismiss label whose press dismisses it.
    PopoverEntryHandle* third = show(CorePopoverPlacement::bottom);
    settle();
    // Accessible is an attached type, so its name is resolved through the imports of a QML
    // context, here the page's. name.object() is then the attached object itself, which carries
    // the pressAction signal emitted below.
    QQmlProperty name(third->entry()->scope(), QStringLiteral("Accessible.name"), qmlContext(page()));
    EXPECT_EQ(name.read().toString(), VexaLocalizations::of(page()).dismissLabel());
    EXPECT_FALSE(name.read().toString().isEmpty());
    QMetaObject::invokeMethod(name.object(), "pressAction");
    EXPECT_TRUE(third->future()->isDone());
}

// With consumeOutsideTaps off the panel is still modal, but its barrier only watches: it closes on
// the press and lets the same press go on to the view beneath.
TEST_F(PopoverOverlayScene, WithoutConsumingThePressClosesItAndReachesTheViewBeneath)
{
    PopoverShowOptions options;
    options.consumeOutsideTaps = false;
    PopoverEntryHandle* handle = show(CorePopoverPlacement::bottom, options);
    settle();
    // Press and release are sent apart so that the future can be checked between them; a close on
    // the finished tap would fail there.
    mouse(QEvent::MouseButtonPress, {600, 100});
    EXPECT_TRUE(handle->future()->isDone()) << "on the pointer down";
    mouse(QEvent::MouseButtonRelease, {600, 100});
    EXPECT_EQ(pageInt("beneathPresses"), 1);
    // The view gets the complete click although the panel began to close in the middle of it.
    EXPECT_EQ(pageInt("beneathClicks"), 1);

    PopoverEntryHandle* second = show(CorePopoverPlacement::bottom, options);
    settle();
    // The panel is open and a frame has run, so it is the option that keeps Escape from closing it
    // and not a missing panel.
    escape();
    EXPECT_FALSE(second->future()->isDone()) << "no Escape without consuming outside taps";
}

// Each trigger calls toggle(), which decides between opening and closing by whether a handle is
// stored for its key. The order in which the barrier closes a panel, its completion clears the
// handle and the trigger sees the tap therefore decides the outcome.
TEST_F(PopoverOverlayScene, TriggersOfClickPopoversUnderABarrier)
{
    tapOn("triggerA");
    settle();
    EXPECT_EQ(openCount(), 1);
    // The press that opened A reached the view beneath before A's barrier was there.
    EXPECT_EQ(pageInt("beneathClicks"), 1);

    // Under A's barrier, B's trigger still sees the tap: A closes and B opens.
    tapOn("triggerB");
    // Delivers A's completion, which clears its entry in `handles`. Without it openCount() could
    // still count A beside B.
    QCoreApplication::sendPostedEvents();
    settle();
    const QVariantMap handles = page()->property("handles").toMap();
    EXPECT_EQ(openCount(), 1);
    EXPECT_TRUE(handles.value(QStringLiteral("b")).value<QObject*>());
    EXPECT_FALSE(handles.value(QStringLiteral("a")).value<QObject*>());

    // A tap on B's own trigger closes B and does not open it again.
    tapOn("triggerB");
    QCoreApplication::sendPostedEvents();
    settle();
    EXPECT_EQ(openCount(), 0);
    EXPECT_EQ(pageInt("beneathClicks"), 1) << "the barriers took both later taps";
}

// Without a barrier, "outside" is decided by region groups: the panel and every TapRegion with the
// same groupId count as one area, and a press anywhere else closes the panel.
TEST_F(PopoverOverlayScene, ANonModalPanelClosesOnAPressOutsideItsGroupAndIgnoresEscape)
{
    PopoverShowOptions options;
    options.modal = false;
    // The same group as `regionA` in the scene, which lies well away from the panel.
    options.regionGroupId = QStringLiteral("a");
    PopoverEntryHandle* handle = show(CorePopoverPlacement::bottom, options);
    settle();
    settle(150ms);
    EXPECT_EQ(handle->entry()->barrier(), nullptr);
    escape();
    EXPECT_FALSE(handle->future()->isDone());

    tapOn("regionA");
    EXPECT_FALSE(handle->future()->isDone()) << "a region of the same group is not outside";
    // The panel takes this tap itself. The final count of 2 proves it, being the region's tap and
    // the outside tap only.
    tap(panelAt() + QPointF(10, 10));
    EXPECT_FALSE(handle->future()->isDone());

    mouse(QEvent::MouseButtonPress, {700, 50});
    EXPECT_TRUE(handle->future()->isDone());
    mouse(QEvent::MouseButtonRelease, {700, 50});
    // The click is complete although the panel closed on its press, so a non-modal panel costs the
    // view beneath nothing.
    EXPECT_EQ(pageInt("beneathClicks"), 2) << "the press reaches the view beneath (as the region's did)";
}

// Two panels share one anchor, and only one of them has `follow` turned off. The first uses the
// default options, so following is what a caller gets without asking.
TEST_F(PopoverOverlayScene, FollowsItsAnchorInAScrollingListOnlyWhenAskedTo)
{
    const QString anchor = QStringLiteral("listAnchor");
    PopoverEntryHandle* following = show(CorePopoverPlacement::bottom, {}, anchor);
    PopoverShowOptions still;
    still.follow = false;
    PopoverEntryHandle* staying = show(CorePopoverPlacement::bottom, still, anchor);
    settle();
    settle(150ms);
    // The anchor sits at (620, 520) in the scene. Below it there is no room, so both panels start
    // above it, at 520 - 4 - 100 = 416.
    const QPointF start = following->entry()->layout()->placement().offset;
    EXPECT_EQ(staying->entry()->layout()->placement().offset, start);

    QQuickItem* list = scene.item(QStringLiteral("list"));
    // Both distances keep the panel on the same side. Scrolled by 40, the anchor ends at 510 and a
    // panel below it would still run past 592, so the offset changes by exactly the scrolled
    // distance; a flip would break the comparison.
    for (const double scrolled : {10.0, 40.0}) {
        list->setProperty("contentY", scrolled);
        // Two frames for each step, so that the move has been noticed and laid out again before
        // the offset is read.
        settle(16ms);
        settle(16ms);
        EXPECT_EQ(following->entry()->layout()->placement().offset, start - QPointF(0, scrolled)) << "frame by frame";
        EXPECT_EQ(staying->entry()->layout()->placement().offset, start);
    }
}

// The panel lives in the overlay, not below its anchor, so looking up its parents would give the
// application's theme and font. The values must be carried over from the anchor, both on opening
// and when they change later.
TEST_F(PopoverOverlayScene, ShowsAndFollowsTheThemeAndTextStyleOfItsAnchor)
{
    show(CorePopoverPlacement::bottom, {}, QStringLiteral("themedAnchor"));
    settle();
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(panel()->property("dark").toBool()) << "the anchor's theme, not the application's light one";
    EXPECT_EQ(panel()->property("textSize").toInt(), 21);

    QQuickItem* style = scene.item(QStringLiteral("textStyle"));
    // Changes only the pixel size of a copy of the current font, so the text size read below can
    // have no other cause.
    QFont font = style->property("font").value<QFont>();
    font.setPixelSize(13);
    style->setProperty("font", font);
    QQuickItem* darkScope = scene.item(QStringLiteral("darkScope"));
    // The preset is reached through its QML name, so it is evaluated as an expression in the
    // scope's own context, where the import is known.
    QQmlExpression lightTheme(qmlContext(darkScope), darkScope, QStringLiteral("ThemePresets.light"));
    darkScope->setProperty("theme", lightTheme.evaluate());
    // No frame is stepped in between: the changes must reach the open panel at once.
    EXPECT_EQ(panel()->property("textSize").toInt(), 13);
    EXPECT_FALSE(panel()->property("dark").toBool());
}

// The option alone is not enough. The first panel asks for a morph under a theme without a spring
// and falls back to the scale; the second asks for the same after the theme has got one.
TEST_F(PopoverOverlayScene, TheMorphRunsOnlyWithAMorphSpringInTheAnchorsTheme)
{
    PopoverShowOptions options;
    options.morph = true;
    PopoverEntryHandle* plain = show(CorePopoverPlacement::bottom, options, QStringLiteral("themedAnchor"));
    settle();
    EXPECT_FALSE(plain->entry()->morphActive());
    EXPECT_EQ(plain->entry()->morphClip(), nullptr);
    EXPECT_LT(plain->entry()->layout()->config().scale, 1) << "scaled in without a morph";
    // Removes the first panel without an exit, so that it is out of the way before the theme
    // changes.
    plain->dismissImmediately();

    auto* scope = scene.find<ThemeScope>(QStringLiteral("darkScope"));
    // Publishes the dark preset with a spring added, and does so before the second show(), whose
    // entry is expected to find it.
    scope->publish(presetDarkTheme().copyWith({.overlayMorph = vexa_core::CoreMorphSpring()}));
    PopoverEntryHandle* morphing = show(CorePopoverPlacement::bottom, options, QStringLiteral("themedAnchor"));
    PopoverOverlayEntry* entry = morphing->entry();
    settle();
    ASSERT_TRUE(entry->morphActive());
    EXPECT_EQ(entry->layout()->config().scale, 1) << "the morph replaces the scale";
    ASSERT_NE(entry->morphClip(), nullptr);
    // The morph needs the placed panel's geometry, which is only known after the first layout. It
    // is therefore empty after one frame and set after the next, and that first report starts the
    // clip's ticking.
    EXPECT_FALSE(entry->panelGeometry()) << "reported after the frame";
    settle(16ms);
    ASSERT_TRUE(entry->panelGeometry());
    EXPECT_EQ(entry->panelGeometry()->offset, entry->layout()->placement().offset);
    EXPECT_EQ(entry->panelGeometry()->size, QSizeF(200, 100));
    EXPECT_TRUE(entry->morphClip()->ticking()) << "started by the first report";
    // The content is a child of the clip, so the morph shapes the panel itself and not only what
    // lies behind it.
    EXPECT_EQ(entry->content()->parentItem(), entry->morphClip());
}

TEST(PopoverOverlayFolds, APanelAnchoredInTheRightSegmentStaysInIt)
{
    KitScene scene(QStringLiteral(R"(
        anchors.fill: parent
        MediaDataScope {
            objectName: "media"
            anchors.fill: parent
            Item { objectName: "anchor"; x: 420; y: 100; width: 30; height: 30 }
        }
    )"),
                   {}, {800, 600});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* media = scene.find<MediaDataScope>(QStringLiteral("media"));
    MediaData data;
    data.size = QSizeF(800, 600);
    // The hinge covers x from 390 to 410 over the full height, which leaves a right segment from
    // 410 to 800. The anchor, from 420 to 450, lies in it.
    data.displayFeatures = {{QRectF(390, 0, 20, 600), DisplayFeature::Type::hinge, DisplayFeature::State::postureFlat}};
    // Only the top and right insets are set, to 20 and 10. The checks at the end expect the first
    // to survive and the second to be removed.
    data.padding = MediaPadding{0, 20, 10, 0};
    media->setData(data);

    // A wide panel centred on the anchor would reach well into the left segment.
    auto* content = new QQuickItem;
    content->setImplicitWidth(300);
    content->setImplicitHeight(50);
    PopoverShowOptions options;
    options.anchorAlignment = QPointF(0, 1);
    PopoverEntryHandle* handle = PopoverOverlayHandler::show(
            QPointF(0, -1), [content](QQuickItem*) { return content; }, scene.item(QStringLiteral("anchor")), options);
    scene.step(0ms);
    scene.grab();
    // Centred on the anchor at 435, the 300 wide panel would start at 285, across the hinge. It
    // has to start at the segment's edge plus the default margin instead: 410 + 8 = 418.
    EXPECT_GE(handle->entry()->layout()->placement().offset.x(), 410 + 8);

    // The content reads the segment's metrics, without the left and right safe-area insets.
    const std::optional<MediaData> seen = MediaDataScope::maybeOf(content);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->padding.top, 20);
    EXPECT_EQ(seen->padding.right, 0);
}

// Rebuilding replaces the content item, which must not happen while a frame is still running its
// tickers. The request is made from inside a ticker and must take effect by the time the step
// returns.
TEST_F(PopoverOverlayScene, ARebuildAskedForDuringAFrameWaitsForItsEnd)
{
    PopoverEntryHandle* handle = show(CorePopoverPlacement::bottom);
    settle();
    // Guarded, because the rebuild may delete this item; the comparisons below then see null and
    // not a dangling pointer.
    QPointer<QQuickItem> first = panel();
    ASSERT_TRUE(first);

    // Starts as true so that the test also fails if the ticker never runs and leaves it untouched.
    bool rebuiltInFrame = true;
    FrameTicker asker([&] {
        handle->markNeedsBuild();
        rebuiltInFrame = handle->entry()->content() != first;
    });
    asker.setScheduler(&scene.scheduler());
    asker.start();
    scene.step(16ms);
    // Stopped at once, or each later frame would ask for another rebuild through the captured
    // locals.
    asker.stop();
    EXPECT_FALSE(rebuiltInFrame) << "not while the frame runs";
    EXPECT_NE(handle->entry()->content(), first.data()) << "after it";

    handle->markNeedsBuild();
    EXPECT_NE(handle->entry()->content(), first.data());
}

// Opens a panel the way an application does, from QML with a plain object of options. The enum
// arrives as the string "flexible" and the duration as a number, so the conversion of the options
// is covered too.
TEST(PopoverOverlayGallery, APanelOpenedFromAButtonIsFoundInTheOverlay)
{
    KitScene scene(QStringLiteral(R"(
        anchors.fill: parent
        PopoverOverlayHandler { id: popovers }
        property var handle: null
        Button {
            id: opener
            objectName: "opener"
            x: 24; y: 24
            text: "Open"
            onPressed: handle = popovers.show(Qt.point(-1, -1), menu, opener,
                                              { anchorAlignment: Qt.point(-1, 1), offset: Qt.point(0, 4),
                                                widthConstraint: "flexible", dismissDuration: 100 })
        }
        Component {
            id: menu
            Popup {
                objectName: "varnel.test.popoverPanel"
                WrappedText { text: "Rename"; textFormat: Text.PlainText }
                WrappedText { text: "이름 바꾸기"; textFormat: Text.PlainText }
            }
        }
    )"),
                   {}, {360, 240});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Emits the button's signal directly, so neither the pointer nor the button's own press
    // handling plays a part in this test.
    QMetaObject::invokeMethod(scene.item(QStringLiteral("opener")), "pressed");
    scene.step(0ms);
    scene.grab();
    // Lets the entrance finish, since the comparison below needs the panel at scale 1.
    scene.step(150ms);
    QQuickItem* panel = scene.item(QStringLiteral("varnel.test.popoverPanel"));
    ASSERT_NE(panel, nullptr);
    QQuickItem* opener = scene.item(QStringLiteral("opener"));
    // The panel's top-left corner meets the button's bottom-left corner, and the offset of (0, 4)
    // moves it down by the gap.
    EXPECT_EQ(panel->mapToScene(QPointF(0, 0)), opener->mapToScene(QPointF(0, opener->height() + 4)));
    scene.saveScreenshots(QStringLiteral("popover_panel"));
    // Checked last, so that warnings raised while opening, laying out or drawing the panel fail
    // the test as well.
    EXPECT_TRUE(scene.takeWarnings().isEmpty());
}

// The entry is found by looking upwards from an item. The panel's root and the label nested inside
// it both reach it, while the anchor stands outside the overlay and gets null, even though the
// panel was opened from it.
TEST_F(PopoverOverlayScene, PublishesItsStateToItsContentOnly)
{
    PopoverEntryHandle* handle = show(CorePopoverPlacement::bottom);
    settle();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(OverlayHandlerState::maybeOf(panel()), handle->entry());
    EXPECT_EQ(OverlayHandlerState::maybeOf(scene.item(QStringLiteral("panel.label"))), handle->entry());
    EXPECT_EQ(OverlayHandlerState::maybeOf(scene.item(QStringLiteral("anchor"))), nullptr);
}

} // namespace
} // namespace varnel::vexa_kit
