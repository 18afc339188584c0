// Debounced hover reports on the test clock, the resolved hover values, and the view's effect.

#include "vexa_kit/interaction/hover_area.h"
#include "vexa_kit/interaction/hover_controller.h"
#include "vexa_kit/interaction/hover_style.h"
#include "vexa_kit/testing/kit_scene.h"

#include "base/testing/fake_time.h"
#include "vexa_core/theme/core_theme_presets.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// Steps a HoverController by hand on a fake clock, so no test waits in real time. The fixture
// gives it the delays that resolveHover finds for the light theme and collects what it reports in
// a list; a test then enters, advances, exits and compares the list. The clock is declared before
// the controller that is handed its address, so it is destroyed after it. The last test builds a
// QML view instead and drives the controller inside its HoverArea.
class HoverReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller.setTimerSource(&time);
        controller.setOnHover([this](bool on) { reports << on; });
        const ResolvedHover resolved = resolveHover(theme, false, std::nullopt, std::nullopt);
        controller.setDelays(resolved.enterDelay, resolved.exitDelay);
    }

    const ThemeData theme = ThemeData::fromCore(vexa_core::CoreThemePresets::light());
    varnel::testing::FakeTime time;
    HoverController controller;
    QList<bool> reports;
};

TEST_F(HoverReports, PassingThroughWithinTheEnterDelayReportsNothing)
{
    controller.enter();
    // 400 ms falls short of the enter delay, and the further second after the exit shows that the
    // pending report was dropped, not just late.
    time.advance(400ms);
    controller.exit();
    time.advance(1s);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_FALSE(controller.inside());
}

TEST_F(HoverReports, ComingBackWithinTheExitDelayReportsNoFalse)
{
    controller.enter();
    time.advance(500ms);
    EXPECT_EQ(reports, QList<bool>{true});
    controller.exit();
    // 150 ms is short of the exit delay, so entering again drops the pending false. The enter
    // delay then runs afresh and ends in a second true, with no false between the two.
    time.advance(150ms);
    controller.enter();
    time.advance(500ms);
    EXPECT_EQ(reports, (QList<bool>{true, true})) << "no false, and a second true";
    controller.exit();
    time.advance(200ms);
    EXPECT_EQ(reports, (QList<bool>{true, true, false}));
}

TEST_F(HoverReports, UnderReducedMotionTheReportComesAtOnce)
{
    const ResolvedHover reduced = resolveHover(theme, true, std::nullopt, std::nullopt);
    EXPECT_EQ(reduced.enterDelay, 0ms);
    EXPECT_EQ(reduced.effectDuration, 0ms);
    // With an enter delay of 0 the report is made inside enter() itself, which is why the clock is
    // not advanced before the check.
    controller.setDelays(reduced.enterDelay, reduced.exitDelay);
    controller.enter();
    EXPECT_EQ(reports, QList<bool>{true});

    const ResolvedHover given = resolveHover(theme, false, 150ms, 150ms);
    EXPECT_EQ(given.enterDelay, 150ms);
    EXPECT_EQ(given.exitDelay, 150ms);
    ASSERT_EQ(given.shadows.size(), 1);
    EXPECT_EQ(given.shadows[0].offset, QPointF(0, 16));
}

TEST(HoverView, ScalesItsContentWhileInsideAndReportsThroughItsSignal)
{
    KitScene scene(R"(
        Hover {
            objectName: "hover"
            effect: HoverArea.ScaleUp
            property var reports: []
            onHover: (on) => reports = reports.concat([on])
            Rectangle { width: 40; height: 40; color: Theme.data.primary }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* hover = scene.item(QStringLiteral("hover"));
    auto* area = hover->findChild<HoverArea*>();
    ASSERT_TRUE(area);
    area->controller().enter();
    // The look follows enter() and exit() at once, while the signal waits for the delays on the
    // scene's clock.
    EXPECT_EQ(area->look().scale, 1.05);
    scene.time().advance(500ms);
    EXPECT_EQ(hover->property("reports").toList(), QVariantList{true});
    area->controller().exit();
    EXPECT_EQ(area->look().scale, 1.0);
    scene.time().advance(200ms);
    EXPECT_EQ(hover->property("reports").toList(), (QVariantList{true, false}));
}

} // namespace
} // namespace varnel::vexa_kit
