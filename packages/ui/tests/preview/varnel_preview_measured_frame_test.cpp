/*
 * Tests the measured device frame: how it fits, turns and folds a catalogue device, and how
 * presses find their way back to the page inside it. Most tests use the state alone through
 * StateScene, calling setDevice and then stepping the clock while they read its geometry. The last
 * two use FrameScene, which loads the whole frame round a recording surface and changes the device
 * through a QML property. A change within one profile may animate, while a change of profile
 * starts at the new device's own values, so the order of setDevice calls matters.
 */
#include "ui/preview/varnel_preview_measured_frame_state.h"

#include "preview_device_fixtures.h"
#include "ui/preview/varnel_fold_hit_target.h"
#include "ui/preview/varnel_preview_fold_scope.h"
#include "ui/preview/varnel_preview_measurement_layer.h"
#include "vexa_kit/mockup/mockup_device_look.h"
#include "vexa_kit/mockup/mockup_fold_stage.h"
#include "vexa_kit/testing/kit_scene.h"

#include "base/testing/run_task.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <cmath>

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using namespace std::chrono_literals;
using testing::catalogDevice;
using vexa_core::MockupDisplay;
using vexa_core::MockupRotation;

// The frame state alone on the scene's clock and frames, in a space of `size`.
struct StateScene {
    // Chained arg calls fill the lowest numbered placeholder first, so their order has to stay
    // reduced, width, height. The state pointer is left null when the scene fails to load, which
    // is why each test asserts ok first.
    explicit StateScene(QSize size = {600, 800}, bool reduced = false)
        : scene(QStringLiteral(R"(
            Item {
                anchors.fill: parent
                ReducedMotionScope {
                    anchors.fill: parent
                    reduced: %1
                    VarnelPreviewMeasuredFrameState { objectName: "state"; space: Qt.size(%2, %3) }
                }
            })")
                        .arg(reduced ? QStringLiteral("true") : QStringLiteral("false"))
                        .arg(size.width())
                        .arg(size.height()),
                {QStringLiteral("varnel.ui")}, size)
    {
        if (scene.ok())
            state = scene.find<VarnelPreviewMeasuredFrameState>(QStringLiteral("state"));
    }
    vexa_kit::KitScene scene;
    VarnelPreviewMeasuredFrameState* state = nullptr;

    // The turned stack's bounds against the room inside the frame's margins.
    bool fits() const
    {
        const double t = state->rotationDegrees() * M_PI / 180;
        const QSizeF s = state->stack();
        const double w = s.width() * std::abs(std::cos(t)) + s.height() * std::abs(std::sin(t));
        const double h = s.width() * std::abs(std::sin(t)) + s.height() * std::abs(std::cos(t));
        // The margins take 20 off each dimension, so a 600 by 800 space leaves 580 by 780. The
        // small allowance absorbs rounding in the sines and cosines.
        return w <= state->space().width() - 20 + 1e-6 && h <= state->space().height() - 20 + 1e-6;
    }
};

// Gives the same profile in a chosen rotation, which lets a test pick left or right. The device
// needs a profile selection, since it is read without a check. The changed id keeps the result
// distinct from the device it came from.
VarnelPreviewDevice withRotation(const VarnelPreviewDevice& device, MockupRotation rotation)
{
    const auto selection = device.profileSelection();
    return device._configured(selection->profile, selection->condition.copyWith({.rotation = rotation}), device.id + QStringLiteral("-turned"));
}

// The state swaps the layout at once and animates only the angle, which starts at the old pose and
// runs to zero. A left turn starts at -90° and a right turn at 90°, so the sign tells the two
// directions apart.
TEST(VarnelPreviewMeasuredFrame, TurnsIntoTheNewRotationFromTheOldOneFittingAtEveryStep)
{
    struct Case {
        MockupRotation to;
        double startDegrees;
    };
    for (const Case c : {Case{MockupRotation::landscapeLeft, -90}, Case{MockupRotation::landscapeRight, 90}}) {
        StateScene s;
        ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
        const VarnelPreviewDevice phone = catalogDevice(QStringLiteral("iphone-15-pro"));
        s.state->setDevice(phone);
        EXPECT_DOUBLE_EQ(s.state->rotationDegrees(), 0);
        const QSizeF portraitWindow = s.state->windowSize();
        s.state->setDevice(withRotation(phone, c.to));
        // Laid out in landscape at once, turned back to where the device stood.
        EXPECT_EQ(s.state->windowSize(), portraitWindow.transposed());
        EXPECT_NEAR(s.state->rotationDegrees(), c.startDegrees, 1e-9);
        EXPECT_TRUE(s.fits());
        double last = std::abs(c.startDegrees);
        for (int i = 0; i < 6; ++i) {
            s.scene.step(70ms);
            const double now = std::abs(s.state->rotationDegrees());
            // Equal values are allowed, so the angle may rest between two steps but may never
            // swing back.
            EXPECT_LE(now, last) << i;
            EXPECT_TRUE(s.fits()) << i;
            last = now;
        }
        // Six steps of 70 ms and this one make 436 ms, by which time the turn must have finished.
        s.scene.step(16ms);
        EXPECT_DOUBLE_EQ(s.state->rotationDegrees(), 0);
        EXPECT_FALSE(s.state->animating());
    }
}

TEST(VarnelPreviewMeasuredFrame, UnderReducedMotionOrForAnotherProfileNothingAnimates)
{
    StateScene reduced({600, 800}, true);
    ASSERT_TRUE(reduced.scene.ok()) << reduced.scene.errors();
    const VarnelPreviewDevice phone = catalogDevice(QStringLiteral("iphone-15-pro"));
    reduced.state->setDevice(phone);
    // The same profile in another rotation, a change that would start a turn if motion were not
    // reduced.
    reduced.state->setDevice(phone.rotated());
    EXPECT_DOUBLE_EQ(reduced.state->rotationDegrees(), 0);
    EXPECT_FALSE(reduced.state->animating());

    StateScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.state->setDevice(phone);
    // Both the profile and the rotation change here; the new profile wins, so no turn is played
    // from the old phone's pose.
    s.state->setDevice(catalogDevice(QStringLiteral("pixel-8")).rotated());
    EXPECT_DOUBLE_EQ(s.state->rotationDegrees(), 0) << "a new profile starts at its own values";
    EXPECT_FALSE(s.state->animating());
}

// The cases sit on both sides of the margin. A space 20 wide leaves 20 - 20 = 0 and counts as
// empty, while 30 leaves 10 and still shows a device, however small.
TEST(VarnelPreviewMeasuredFrame, NeverDrawsAboveTheCapAndIsEmptyInASpaceUnderTwenty)
{
    struct Case {
        QSize space;
        std::optional<double> cap;
        bool empty;
    };
    const Case cases[] = {
        {{4000, 4000}, 0.5, false}, {{4000, 4000}, std::nullopt, false}, {{19, 900}, std::nullopt, true},
        {{900, 19}, std::nullopt, true}, {{20, 900}, std::nullopt, true}, {{30, 900}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        StateScene s(c.space);
        ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
        if (c.cap)
            s.state->setMaxScaleValue(*c.cap);
        s.state->setDevice(catalogDevice(QStringLiteral("iphone-15-pro")));
        EXPECT_EQ(s.state->empty(), c.empty) << c.space.width() << "×" << c.space.height();
        if (c.empty) {
            EXPECT_EQ(s.state->stack(), QSizeF());
            // An empty frame has no size to compare, so the scale checks below do not apply.
            continue;
        }
        EXPECT_TRUE(std::isfinite(s.state->fitScale()));
        // The effective scale: the drawn width of the window over its logical width, so a 400 wide
        // window drawn 200 wide gives 0.5.
        const double drawn = s.state->windowRect().width() / s.state->windowSize().width();
        if (c.cap)
            EXPECT_NEAR(drawn, *c.cap, 1e-9) << "the window at half its logical size";
        else
            EXPECT_GT(drawn, c.space.width() > 1000 ? 0.5 : 0);
    }
}

TEST(VarnelPreviewMeasuredFrame, TheCapHoldsWhileTheDeviceTurnsAndFolds)
{
    StateScene s({4000, 4000});
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.state->setMaxScaleValue(0.5);
    const auto drawn = [&] { return s.state->windowRect().width() / s.state->windowSize().width(); };
    const VarnelPreviewDevice phone = catalogDevice(QStringLiteral("iphone-15-pro"));
    const VarnelPreviewDevice fold = catalogDevice(QStringLiteral("galaxy-z-fold7"));
    // The foldable goes from open straight to shut, as two toggles are applied before the state
    // sees the result, so a single animation covers the whole range of angles.
    for (const auto& [from, to] : {std::pair{phone, phone.rotated()}, std::pair{fold, fold.toggledFold().toggledFold()}}) {
        s.state->setDevice(from);
        s.state->setDevice(to);
        ASSERT_TRUE(s.state->animating());
        // Checks before each step, so the pose at the very start of the animation is covered too.
        // The loop ends only when the state reports that it has stopped.
        while (s.state->animating()) {
            EXPECT_LE(drawn(), 0.5 + 1e-9) << s.state->rotationDegrees() << "° at " << s.state->angle();
            s.scene.step(35ms);
        }
        // At rest the scale must equal the cap; staying under it would also be true of a device
        // drawn too small.
        EXPECT_NEAR(drawn(), 0.5, 1e-9);
    }
}

TEST(VarnelPreviewMeasuredFrame, FoldingProjectsTheFacesAllTheWayAndEndsOnTheCover)
{
    StateScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    const VarnelPreviewDevice open = catalogDevice(QStringLiteral("galaxy-z-fold7"));
    s.state->setDevice(open);
    EXPECT_FALSE(s.state->projected());
    EXPECT_TRUE(s.state->faces().isEmpty());

    // Toggling an open device first gives the half-folded pose at 144° and toggling again shuts it
    // at 0°. The asserts pin these angles because the steps below rely on them.
    const VarnelPreviewDevice partial = open.toggledFold();
    ASSERT_EQ(partial.foldAngle(), 144);
    const VarnelPreviewDevice shut = partial.toggledFold();
    ASSERT_EQ(shut.foldAngle(), 0);
    for (const VarnelPreviewDevice& next : {partial, shut}) {
        s.state->setDevice(next);
        while (s.state->animating()) {
            s.scene.step(60ms);
            // Tested again after the step, because the step may finish the fold, and a shut device
            // is no longer projected.
            if (!s.state->animating())
                break;
            EXPECT_TRUE(s.state->projected()) << s.state->angle();
            EXPECT_FALSE(s.state->faces().isEmpty()) << s.state->angle();
        }
    }
    EXPECT_EQ(s.state->angle(), 0);
    EXPECT_FALSE(s.state->projected());
    EXPECT_TRUE(s.state->geometry().cover);
    ASSERT_TRUE(s.state->geometry().viewport);
    EXPECT_EQ(s.state->geometry().viewport->display(), MockupDisplay::cover);
    // Once shut, the page must be laid out for the cover display, so the expected size is read
    // from the cover's own viewport and not from the open screen.
    const auto coverWindow = s.state->geometry().viewport->window();
    EXPECT_EQ(s.state->windowSize(), QSizeF(coverWindow.width, coverWindow.height));
    EXPECT_TRUE(s.state->geometry().content.contains(s.state->geometry().window)) << "the window lies on the cover body";
}

TEST(VarnelPreviewMeasuredFrame, TheInMotionFlagProjectsAnOpenFoldableUntilAnotherProfile)
{
    StateScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.state->setDevice(catalogDevice(QStringLiteral("galaxy-z-fold7")));
    // An open foldable at rest is drawn flat, so the projection seen here comes from the flag
    // alone. Showing a different profile has to clear it, or the next device would inherit the
    // motion.
    s.state->setInMotion(true);
    EXPECT_TRUE(s.state->projected());
    EXPECT_FALSE(s.state->faces().isEmpty());
    s.state->setDevice(catalogDevice(QStringLiteral("iphone-duo")));
    EXPECT_FALSE(s.state->inMotion());
}

// The whole frame round a stand-in surface that records where it was pressed.
struct FrameScene {
    // The device starts as an empty key and is set later through the host. The surface keeps both
    // a press count and the last point in its own coordinates, so a test can tell a missing press
    // from a misplaced one.
    vexa_kit::KitScene scene{R"(
        Item {
            id: host
            objectName: "host"
            anchors.fill: parent
            property string device: ""
            VarnelPreviewMeasuredFrame {
                objectName: "frame"
                anchors.fill: parent
                deviceKey: host.device
                surface: MouseArea {
                    objectName: "surface"
                    anchors.fill: parent
                    property int presses: 0
                    property point at
                    onPressed: (mouse) => { presses += 1; at = Qt.point(mouse.x, mouse.y) }
                    Rectangle { anchors.fill: parent; color: "#3a6ea5" }
                }
            }
        })", {QStringLiteral("varnel.ui")}, {700, 800}};
    QQuickItem* host = nullptr;
    VarnelPreviewMeasuredFrameState* state = nullptr;

    // Leaves both pointers null when loading fails, so a test must check the scene before it calls
    // show.
    FrameScene()
    {
        if (!scene.ok())
            return;
        host = scene.item(QStringLiteral("host"));
        state = scene.item(QStringLiteral("frame"))->findChild<VarnelPreviewMeasuredFrameState*>();
    }
    void show(const VarnelPreviewDevice& device)
    {
        host->setProperty("device", device.key());
        // Runs at least two steps, even if nothing is animating yet, and at most 20, or 1.2 s, so
        // an animation that never ends cannot hang the test.
        for (int i = 0; i < 20 && (state->animating() || i < 2); ++i)
            scene.step(60ms);
        scene.grab();
        if (state->projected())
            awaitFoldPicture();
    }
    // The bent screen is drawn from a picture of the flat one, which a render hands back through
    // the event loop: until it arrives the faces are empty.
    void awaitFoldPicture()
    {
        auto* stage = scene.find<vexa_kit::MockupFoldStage>(QStringLiteral("varnel.vexa_kit.mockupFoldable.stage"));
        ASSERT_NE(stage, nullptr);
        ASSERT_TRUE(varnel::testing::pumpUntil([&] {
            // The grab belongs inside the condition: each try renders again, and it is a render
            // that produces the picture being waited for.
            scene.grab();
            return stage->snapshots() > 0;
        }));
        // Draws once more now that the picture is there, so the faces are filled before the test
        // reads them.
        scene.grab();
    }
};

TEST(VarnelPreviewMeasuredFrame, DrawsAPhoneWithItsWindowAtTheMeasuredPlaceAndSavesScreenshots)
{
    FrameScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    ASSERT_NE(s.state, nullptr);
    s.show(catalogDevice(QStringLiteral("iphone-15-pro")).withSafeArea(true));
    QQuickItem* screen = s.scene.item(QStringLiteral("varnel.preview.frame.screen"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    // The position is relative to the item's parent, and it must match the state's rectangle
    // exactly, since both describe the same placed window.
    EXPECT_EQ(QRectF(screen->position(), screen->size()), s.state->windowRect());
    EXPECT_NE(s.scene.item(QStringLiteral("varnel.preview.frame.device")), nullptr);
    EXPECT_NE(s.scene.item(QStringLiteral("varnel.preview.frame.body")), nullptr);
    auto* layer = s.scene.find<VarnelPreviewMeasurementLayer>(QStringLiteral("varnel.preview.frame.measurements"));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->painting());
    QQuickItem* surface = s.scene.item(QStringLiteral("surface"));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(VarnelPreviewGuideScope::maybeOf(surface), layer);
    // The screen item has the drawn size while the page keeps the logical one, so scaling the
    // device to fit must not make the page lay out again.
    EXPECT_EQ(surface->size(), s.state->windowSize()) << "the page lays out at the window's logical size";
    s.scene.saveScreenshots(QStringLiteral("varnel_preview_measured_frame_phone"));
}

TEST(VarnelPreviewMeasuredFrame, APressOnAProjectedFaceReachesTheSurfaceAtTheMappedPoint)
{
    FrameScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    const VarnelPreviewDevice open = catalogDevice(QStringLiteral("galaxy-z-fold7"));
    s.show(open);
    // Shown open first, so the second call folds the same profile and ends half folded, where the
    // frame stays projected at rest.
    s.show(open.toggledFold());
    ASSERT_TRUE(s.state->projected());
    auto* target = s.scene.find<VarnelFoldHitTarget>(QStringLiteral("varnel.preview.frame.hit_target"));
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->isVisible());
    ASSERT_FALSE(target->faces().isEmpty());
    QQuickItem* surface = s.scene.item(QStringLiteral("surface"));
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(VarnelPreviewFoldScope::projectedOf(surface));

    // A point a quarter of the way into the window, on the left face, as the face draws it.
    const VarnelFoldFace& left = target->faces().first();
    // The middle of the left face, in window coordinates: if that face spans 0 to 400 of an 800
    // wide window, this is x = 200.
    const QPointF windowPoint(left.bounds.left() + left.bounds.width() / 2, left.bounds.top() + left.bounds.height() / 2);
    const QPointF onTarget = left.matrix.map(windowPoint);
    // Two mappings lead from the page to the event: the face's matrix takes the window point to
    // the hit target, and mapToScene takes it on to the window that receives the mouse.
    const QPointF at = target->mapToScene(onTarget);
    // Checks the reverse mapping first, so a failure here points at the geometry and one further
    // down at the delivery of the event.
    ASSERT_TRUE(target->contentPointAt(onTarget).has_value())
        << "content " << target->contentItem()->width() << "×" << target->contentItem()->height() << " at " << onTarget.x() << "," << onTarget.y();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The last button argument is the set still held after the event, hence the left button
        // for a press and none for a release.
        QMouseEvent event(type, at, at, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers before it returns and does not take ownership, so the event can live
        // on the stack and the surface can be read straight after the loop.
        QCoreApplication::sendEvent(&s.scene.window(), &event);
    }
    EXPECT_EQ(surface->property("presses").toInt(), 1);
    const QPointF pressed = surface->property("at").toPointF();
    // Half a logical pixel is allowed for the trip through the projection and back.
    EXPECT_NEAR(pressed.x(), windowPoint.x(), 0.5);
    EXPECT_NEAR(pressed.y(), windowPoint.y(), 0.5);
    s.scene.saveScreenshots(QStringLiteral("varnel_preview_measured_frame_folded"));
}

} // namespace
} // namespace varnel::ui
