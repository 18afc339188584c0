// The loading indicators and the progress bar in a scene, on the scene's clock and frames: the
// spinner's circle and turn, the dots' wave, what assistive technology reads (the loading label, its
// live-region flag, a bar's percent), the fill's animation and its jump under reduced motion while the
// indeterminate segment keeps moving. The gallery is saved as screenshots/progress-light.png and -dark.png.

#include "vexa_kit/locale/localizations_scope.h"
#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/progress/loading_animation.h"
#include "vexa_kit/progress/progress_style.h"
#include "vexa_kit/progress/spinner_painter.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QAccessible>
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// Searches depth first through the visual children, starting with the item itself, and returns the
// first match or null. Parts are found by the object names the controls give them, so renaming a
// part breaks these lookups.
QQuickItem* progressPart(QQuickItem* within, const QString& key)
{
    if (within->objectName() == key)
        return within;
    for (QQuickItem* child : within->childItems())
        if (QQuickItem* found = progressPart(child, key))
            return found;
    return nullptr;
}

// The "(none)" answer keeps an item without an accessible interface apart from one whose text is
// empty.
QString progressAccessibleText(QQuickItem* item, QAccessible::Text text)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    return accessible ? accessible->text(text) : QStringLiteral("(none)");
}

// Korean has to be among the supported locales as well as being the system's, since a system
// locale outside the list gives way to a supported one. No frame is stepped here, so texts read
// right after the call must already have followed the change. A failed ASSERT leaves just this
// helper, not the calling test.
void progressSpeakKorean(KitScene& scene)
{
    auto* localizations = scene.find<LocalizationsScope>(QStringLiteral("varnel.vexa_kit.app.localizations"));
    ASSERT_TRUE(localizations);
    localizations->setSupportedLocales({QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("ko_KR"))});
    localizations->setSystemLocale(QLocale(QStringLiteral("ko_KR")));
}

TEST(LoadingView, ASpinnerTurnsOncePerSecondAndIsAnnouncedAsLoading)
{
    KitScene scene(R"(
        Row {
            spacing: 8
            Loading { objectName: "spinner" }
            Loading { objectName: "dots"; variant: LoadingStyle.Dots }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* spinner = scene.item("spinner");
    EXPECT_EQ(spinner->width(), 16);
    EXPECT_EQ(spinner->height(), 16);
    auto* painter = qobject_cast<SpinnerPainter*>(progressPart(spinner, "varnel.vexa_kit.loading.spinner"));
    ASSERT_TRUE(painter);
    EXPECT_EQ(painter->strokeWidth(), 2);
    // The radius runs to the middle of the stroke: (16 - 2) / 2 = 7 keeps the outer edge of the
    // ring inside the 16 px box.
    EXPECT_EQ(painter->radius(), 7);
    // The arc begins at twelve o'clock. A quarter of a second adds a quarter turn, -pi/2 + pi/2 =
    // 0, which is three o'clock.
    EXPECT_DOUBLE_EQ(painter->startAngle(), -std::numbers::pi / 2);
    scene.step(250ms);
    EXPECT_NEAR(painter->startAngle(), 0, 1e-9);
    // The angle wraps instead of growing: after another full second it is near 0 again, not near 2
    // pi.
    scene.step(1000ms);
    EXPECT_NEAR(painter->startAngle(), 0, 1e-9) << "one whole turn later";

    QQuickItem* dots = scene.item("dots");
    // The steps add up, so the dots are read 2000 ms into the scene's clock (250 + 1000 + 750).
    // Changing an earlier step moves this moment and with it the three opacities expected below.
    scene.step(750ms);
    const auto dot = [&](int i) {
        return progressPart(dots, QStringLiteral("varnel.vexa_kit.loading.dot.%1").arg(i))->opacity();
    };
    EXPECT_NEAR(dot(0), 1.0, 1e-6);
    EXPECT_NEAR(dot(1), 0.6, 1e-6);
    EXPECT_NEAR(dot(2), 0.3, 1e-6);

    // The label sits on an item of its own inside the control, not on the painter. That same item
    // is read again after the locale changes, so the text must update in place.
    QQuickItem* semantics = progressPart(spinner, "varnel.vexa_kit.loading.semantics");
    EXPECT_EQ(progressAccessibleText(semantics, QAccessible::Name), QStringLiteral("Loading"));
    EXPECT_TRUE(semantics->property("liveRegion").toBool());
    progressSpeakKorean(scene);
    EXPECT_EQ(progressAccessibleText(semantics, QAccessible::Name), QStringLiteral("로딩 중"));
}

// One bar has a value and the other has none, which makes the second indeterminate. Both are read
// through the properties of their inner bar item, which hold the drawn geometry and the spoken
// text.
TEST(ProgressView, TheFillFollowsTheValueAndReadsOutItsPercent)
{
    KitScene scene(R"(
        Column {
            spacing: 8
            Progress { objectName: "bar"; width: 200; value: 0.42 }
            Progress { objectName: "busy"; width: 200 }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* bar = scene.item("bar");
    EXPECT_EQ(bar->height(), 6);
    QQuickItem* painter = progressPart(bar, "varnel.vexa_kit.progress.bar");
    // 0.42 of 200 is 84, reached without stepping the clock: the fill animates on a change of
    // value, not on its first appearance.
    EXPECT_DOUBLE_EQ(painter->property("fillWidth").toDouble(), 84) << "the first value is drawn at once";
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(painter);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->role(), QAccessible::ProgressBar);
    // Qt 6.4 gives a Qt Quick progress bar no value interface: its readers find the percent in the
    // description.
    EXPECT_EQ(progressAccessibleText(painter, QAccessible::Description), QStringLiteral("42%"));

    // 1.5 is clamped to a full bar, so the target is 200. The fill takes 300 ms, which puts 150 ms
    // strictly between the two widths, while 350 ms in total is past the end and allows an exact
    // comparison.
    bar->setProperty("value", 1.5);
    scene.step(150ms);
    const double halfway = painter->property("fillWidth").toDouble();
    EXPECT_GT(halfway, 84);
    EXPECT_LT(halfway, 200);
    scene.step(200ms);
    EXPECT_DOUBLE_EQ(painter->property("fillWidth").toDouble(), 200);
    EXPECT_EQ(painter->property("value").toString(), QStringLiteral("100%"));
    // The three properties are set one by one, and the text is read after the last. In between,
    // the old 1.5 in the range 0..0 would count as full, so reading earlier would give a different
    // percent.
    bar->setProperty("min", 0);
    bar->setProperty("max", 0);
    bar->setProperty("value", 0);
    EXPECT_EQ(painter->property("value").toString(), QStringLiteral("0%")) << "0 of 0 has no share";

    // Without a value the text falls back to the loading label, and the fill is the segment, 0.35
    // * 200 = 70 wide.
    QQuickItem* busy = progressPart(scene.item("busy"), "varnel.vexa_kit.progress.bar");
    EXPECT_EQ(busy->property("value").toString(), QStringLiteral("Loading"));
    EXPECT_DOUBLE_EQ(busy->property("fillWidth").toDouble(), 70);
    auto* loop = scene.item("busy")->property("animation").value<LoadingAnimation*>();
    ASSERT_TRUE(loop);
    // The loop's position at this point depends on the frames already run, so it is measured
    // instead of assumed. 750 ms is half of the 1500 ms period, and fmod handles the wrap: from
    // 0.7 the loop comes to 0.2.
    const double before = loop->progress();
    scene.step(750ms);
    EXPECT_NEAR(loop->progress(), std::fmod(before + 0.5, 1.0), 1e-9);
    // The drawn position must come from the same function the style tests check, fed with the
    // loop's current progress.
    EXPECT_NEAR(busy->property("fillLeft").toDouble(), indeterminateSegmentLeft(200, 0.35, loop->progress()), 1e-6);
    progressSpeakKorean(scene);
    EXPECT_EQ(progressAccessibleText(busy, QAccessible::Description), QStringLiteral("로딩 중"));
}

TEST(ProgressView, ReducedMotionJumpsTheFillAndKeepsTheSegmentMoving)
{
    KitScene scene(R"(
        Column {
            Progress { objectName: "bar"; width: 100; value: 0.2 }
            Progress { objectName: "busy"; width: 100 }
            Progress { objectName: "still"; width: 100; value: 0.2; disableAnimation: true }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* motion = scene.find<ReducedMotionScope>(QStringLiteral("varnel.vexa_kit.layer.reducedMotion"));
    ASSERT_TRUE(motion);
    // Set before the value changes, so the change to 0.8 already meets the reduced setting.
    motion->setReduced(true);
    scene.grab();
    QQuickItem* bar = scene.item("bar");
    bar->setProperty("value", 0.8);
    // One 16 ms frame is far shorter than the 300 ms animation, so a width of exactly 80 means the
    // fill jumped.
    scene.step(16ms);
    EXPECT_DOUBLE_EQ(progressPart(bar, "varnel.vexa_kit.progress.bar")->property("fillWidth").toDouble(), 80);
    QQuickItem* busy = progressPart(scene.item("busy"), "varnel.vexa_kit.progress.bar");
    const double left = busy->property("fillLeft").toDouble();
    // 300 ms is a fifth of the 1500 ms loop, so a moving segment cannot be back where it was.
    scene.step(300ms);
    EXPECT_NE(busy->property("fillLeft").toDouble(), left);

    // Motion is allowed again first, so the jump to 60 can come only from the bar's own
    // disableAnimation.
    motion->setReduced(false);
    QQuickItem* still = scene.item("still");
    still->setProperty("value", 0.6);
    scene.step(16ms);
    EXPECT_DOUBLE_EQ(progressPart(still, "varnel.vexa_kit.progress.bar")->property("fillWidth").toDouble(), 60);
}

// The bars span the whole range, including a sliver: 0.01 of 300 is a fill 3 px wide. The full bar
// uses its own max, 3 of 3, and the one without a value shows the moving segment.
TEST(ProgressGallery, SavesTheIndicatorsAndBarsInLightAndDark)
{
    KitScene scene(R"(
        Column {
            x: 16; y: 16
            spacing: 14
            Row {
                spacing: 24
                Loading { objectName: "spinner" }
                Loading { objectName: "dots"; variant: LoadingStyle.Dots }
                Loading { objectName: "bar"; variant: LoadingStyle.Bar }
                Loading { objectName: "pulse"; variant: LoadingStyle.Pulse }
                Loading { objectName: "neutral"; tone: LoadingStyle.Neutral }
                Rectangle {
                    width: 40; height: 24; radius: 6
                    color: Theme.data.primary
                    Loading { anchors.centerIn: parent; tone: LoadingStyle.Inverse }
                }
            }
            Progress { objectName: "empty"; width: 300; value: 0 }
            Progress { objectName: "sliver"; width: 300; value: 0.01 }
            Progress { objectName: "part"; width: 300; value: 0.42; size: ProgressStyle.Md }
            Progress { objectName: "warning"; width: 300; value: 0.75; size: ProgressStyle.Lg; tone: ProgressStyle.Warning }
            Progress { objectName: "full"; width: 300; value: 3; max: 3; size: ProgressStyle.Xl; tone: ProgressStyle.Success }
            Progress { objectName: "busy"; width: 300; size: ProgressStyle.Md; tone: ProgressStyle.Destructive }
        })", {}, {420, 200});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // A fixed moment of every loop: a quarter of the spinner's turn, the bar's segment on its way.
    scene.step(300ms);
    // A missing indicator stops the test here, before any picture is saved.
    for (const char* key : {"spinner", "dots", "bar", "pulse", "empty", "full", "busy"})
        ASSERT_TRUE(scene.item(QString::fromLatin1(key))) << key;
    scene.saveScreenshots(QStringLiteral("progress"));
    // Checked after saving, so warnings raised while the pictures are made count too.
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
