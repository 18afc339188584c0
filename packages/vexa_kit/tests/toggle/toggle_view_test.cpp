// The toggle and the switch field on screen: an owner applying a tap runs the lens while the thumb
// slides, a value changed without a tap slides with no lens, reduced motion jumps, a read-only or
// disabled toggle ignores taps, the switch field's whole row flips the value and its disabled looks;
// and the gallery of both in light and dark.

#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/testing/preset_themes.h"
#include "vexa_kit/toggle/switch_field_style.h"
#include "vexa_kit/toggle/toggle_controller.h"
#include "vexa_kit/toggle/toggle_style.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;
using T = vexa_core::CoreColorTokens;

// Expected colours come from the light preset, so a comparison with a style's colour holds only
// while the scene under test shows that same theme.
QColor viewToken(const vexa_core::CoreColorToken& token)
{
    return surfaceTokenColour(presetLightTheme(), token, 1);
}

// Walks all descendants of the view, not only its direct children, and returns the first whose
// object name matches. The view itself is not considered, and a name that no descendant carries
// gives null, so the tests that dereference the result straight away depend on these object names
// staying as they are in the components.
QQuickItem* toggleChild(QQuickItem* view, const QString& key)
{
    for (QQuickItem* child : view->findChildren<QQuickItem*>())
        if (child->objectName() == key)
            return child;
    return nullptr;
}

// Delivers a whole click synchronously: both handlers have run when this returns, but no frame has
// been stepped and no animation advanced. The events go to the window at the item's centre, so
// whatever accepts the mouse at that point takes the click, which need not be the item itself. The
// switch field tests rely on that.
void clickOn(KitScene& scene, QQuickItem* item)
{
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &down);
    // A release reports the buttons still held afterwards, hence no button here although the left
    // one caused the event.
    QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &up);
}

// Reads the background from the track's style object rather than from rendered pixels, so a state
// change can be checked without grabbing a frame.
QColor trackFill(QQuickItem* toggle)
{
    auto* track = toggleChild(toggle, QStringLiteral("varnel.vexa_kit.toggle.track"));
    auto* look = track->findChild<OutlinedContainerStyle*>();
    return look->value().backgroundColor;
}

QColor thumbFill(QQuickItem* toggle)
{
    return ToggleStyle::of(toggle)->thumbColor();
}

// The search by type stops at direct children, so for a switch field the inner toggle has to be
// passed, not the field.
ToggleController* controllerOf(QQuickItem* toggle)
{
    return toggle->findChild<ToggleController*>(QString(), Qt::FindDirectChildrenOnly);
}

// The first two toggles differ only in their owner: one writes the asked value back, the other
// just counts the request. Both add to the same counter, so it is a total for the column. The last
// three have no callback, and only "readOnly" sets interactive to make up for it. The order
// matters too: the keyboard test steps back from "ignored" to "applied".
constexpr auto kOwnedToggles = R"(
Column {
    property bool applied: false
    property bool ignored: false
    property int asks: 0
    spacing: 16
    Toggle { objectName: "applied"; value: parent.applied; onChanged: (v) => { parent.asks++; parent.applied = v } }
    Toggle { objectName: "ignored"; value: parent.ignored; onChanged: (v) => parent.asks++ }
    Toggle { objectName: "readOnly"; interactive: true; value: false }
    Toggle { objectName: "disabled"; value: true }
    Toggle { objectName: "disabledOff"; value: false }
})";

// Members are built in declaration order and destroyed in reverse, so the animation driver exists
// before the scene creates its toggles and outlives them. Keep it declared first.
class ToggleScene : public ::testing::Test {
protected:
    // A failed assertion here makes gtest skip the test body, so the tests can look up items
    // without checking again that the QML loaded.
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
    }
    QQuickItem* view(const char* key) { return scene.item(QString::fromLatin1(key)); }
    // The column holds the owner's state, so tests set "applied" and "ignored" on it to act as the
    // owner, and read "asks" from it.
    QQuickItem* column() { return view("applied")->parentItem(); }
    // The position is relative to the thumb's parent: 0 when off and 16 when on, once the slide
    // has ended.
    double thumbX(const char* key) { return toggleChild(view(key), QStringLiteral("varnel.vexa_kit.toggle.thumb"))->x(); }

    ManualAnimationDriver animations;
    KitScene scene{QString::fromLatin1(kOwnedToggles)};
};

// Two clocks are at work. The slide moves only with the animation driver and the lens only with
// scene steps, so each can be checked at an exact moment without moving the other.
TEST_F(ToggleScene, AnAppliedTapSlidesTheThumbAndRunsTheLensOverAHundredMilliseconds)
{
    QQuickItem* toggle = view("applied");
    ToggleController* controller = controllerOf(toggle);
    clickOn(scene, toggle);
    EXPECT_EQ(column()->property("asks").toInt(), 1);
    EXPECT_TRUE(toggle->property("value").toBool());
    EXPECT_TRUE(controller->lensRunning());
    EXPECT_TRUE(toggle->property("lensShown").toBool());

    // The thumb slides over 100 ms from 0 to its travel of 16.
    animations.advance(50);
    // Halfway through, only the bounds are checked, so the test does not depend on the easing
    // curve.
    EXPECT_GT(thumbX("applied"), 0);
    EXPECT_LT(thumbX("applied"), 16);
    // 50 and 60 add up to 110 ms, just past the end of the slide, so the thumb must rest exactly
    // on its travel.
    animations.advance(60);
    EXPECT_EQ(thumbX("applied"), 16);

    // The lens fades in over the first quarter, holds, and fades out over the last quarter.
    auto* style = ToggleStyle::of(toggle);
    // The 110 ms given to the slide did not count for the lens, which starts from 0 here. After 12
    // of its 100 ms the progress is 0.12, and inside the first quarter the opacity is 0.12 / 0.25
    // = 0.48.
    scene.step(12ms);
    EXPECT_NEAR(controller->lensProgress(), 0.12, 0.001);
    EXPECT_NEAR(style->lensOpacity(controller->lensProgress()), 0.48, 0.001);
    // 12 + 38 = 50 ms puts the lens at half its run, inside the stretch where it holds full
    // opacity.
    scene.step(38ms);
    EXPECT_DOUBLE_EQ(style->lensOpacity(controller->lensProgress()), 1);
    auto* lens = toggleChild(toggle, QStringLiteral("varnel.vexa_kit.toggle.lensSurface"));
    ASSERT_TRUE(lens);
    EXPECT_DOUBLE_EQ(lens->opacity(), 1);
    // The lens sits over the thumb, 6 wider and 4 taller on each side.
    auto* thumb = toggleChild(toggle, QStringLiteral("varnel.vexa_kit.toggle.thumb"));
    const QPointF lensAt = lens->mapToItem(thumb, QPointF(0, 0));
    EXPECT_EQ(lensAt, QPointF(-6, -4));
    // 28 is the thumb's 16 plus 6 on either side.
    EXPECT_EQ(lens->width(), 28);
    // This brings the lens to its full 100 ms, where the controller stops it.
    scene.step(50ms);
    EXPECT_FALSE(controller->lensRunning());
    scene.grab();
    EXPECT_FALSE(toggle->property("lensShown").toBool());
    // The holder no longer has an item, so the surface is gone after the run and not merely
    // transparent.
    EXPECT_FALSE(toggleChild(toggle, QStringLiteral("varnel.vexa_kit.toggle.lens"))->property("item").value<QObject*>());
}

// A tap arms the controller, and the lens runs only if the value changes while it is armed. Here
// the owner refuses the change, so the arm has to expire by itself.
TEST_F(ToggleScene, AnOwnerThatIgnoresTheTapKeepsTheThumbAndTheArmLapsesWithTheFrame)
{
    QQuickItem* toggle = view("ignored");
    ToggleController* controller = controllerOf(toggle);
    clickOn(scene, toggle);
    EXPECT_EQ(column()->property("asks").toInt(), 1);
    EXPECT_FALSE(toggle->property("value").toBool());
    EXPECT_TRUE(controller->armed());
    // The step must come before the owner's change below. Without it the controller would still be
    // armed, and that change would pass for the answer to the tap.
    scene.step(16ms);
    EXPECT_FALSE(controller->armed());

    // A later change from the owner is not this tap's: the thumb slides, no lens.
    column()->setProperty("ignored", true);
    // The toggle still follows its owner after the refused tap, so asking for a change has not
    // replaced the binding on its value.
    EXPECT_FALSE(controller->lensRunning());
    EXPECT_FALSE(toggle->property("lensShown").toBool());
    animations.advance(120);
    EXPECT_EQ(thumbX("ignored"), 16);
}

// After 16 ms the lens has most of its 100 ms left, so it can only have stopped because the owner
// changed the value without a tap.
TEST_F(ToggleScene, AnUnarmedChangeCutsARunningLensShort)
{
    QQuickItem* toggle = view("applied");
    clickOn(scene, toggle);
    ASSERT_TRUE(controllerOf(toggle)->lensRunning());
    scene.step(16ms);
    column()->setProperty("applied", false);
    EXPECT_FALSE(controllerOf(toggle)->lensRunning());
}

TEST_F(ToggleScene, KeyboardFocusShowsThePillRingAndSpaceFlipsLikeATap)
{
    QQuickItem* toggle = view("applied");
    // Keys go to the window, not to a toggle, so they reach whichever item has the focus, as real
    // typing would.
    const auto key = [&](int code) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &release);
    };
    // A click focuses without a ring; the key that moves focus on shows it.
    clickOn(scene, view("ignored"));
    EXPECT_FALSE(view("ignored")->property("focused").toBool());
    scene.step(16ms);
    key(Qt::Key_Backtab);
    // Fatal on purpose: the Space below goes to the focused item, so the checks after it mean
    // nothing unless focus really moved to this toggle.
    ASSERT_TRUE(toggle->property("focused").toBool());
    EXPECT_TRUE(toggleChild(toggle, QStringLiteral("varnel.vexa_kit.toggle.focusOutline"))->property("shown").toBool());
    key(Qt::Key_Space);
    EXPECT_TRUE(toggle->property("value").toBool());
    EXPECT_TRUE(controllerOf(toggle)->lensRunning());
}

TEST_F(ToggleScene, ReadOnlyAndDisabledTogglesIgnoreTaps)
{
    // Enabled without a callback: it looks enabled, a tap asks nothing and arms nothing.
    QQuickItem* readOnly = view("readOnly");
    clickOn(scene, readOnly);
    EXPECT_FALSE(controllerOf(readOnly)->armed());
    // This is the enabled off colour. The disabled toggle with the same value, checked further
    // down, shows the disabled container colour instead.
    EXPECT_EQ(trackFill(readOnly), viewToken(T::surfaceContainerHighest));
    EXPECT_TRUE(toggleChild(readOnly, QStringLiteral("varnel.vexa_kit.toggle.clickable"))->isEnabled());

    // Neither: disabled colours, no press feedback, no ring.
    QQuickItem* disabled = view("disabled");
    clickOn(scene, disabled);
    EXPECT_FALSE(controllerOf(disabled)->armed());
    EXPECT_FALSE(toggleChild(disabled, QStringLiteral("varnel.vexa_kit.toggle.clickable"))->isEnabled());
    EXPECT_FALSE(toggleChild(disabled, QStringLiteral("varnel.vexa_kit.toggle.focusOutline"))->property("shown").toBool());
    // The disabled colours depend on the value as well: when on, the track takes the disabled
    // content colour and the thumb the surface colour; when off, the track takes the disabled
    // container colour and the thumb is plain white.
    EXPECT_EQ(trackFill(disabled), viewToken(T::disabledContent));
    EXPECT_EQ(thumbFill(disabled), viewToken(T::surface));
    EXPECT_EQ(trackFill(view("disabledOff")), viewToken(T::disabledContainer));
    EXPECT_EQ(thumbFill(view("disabledOff")), QColor(Qt::white));
    // Neither clicked toggle has a callback, so this count could only rise if a click had landed
    // on one of the first two toggles.
    EXPECT_EQ(column()->property("asks").toInt(), 0);
}

// The states are set directly on the style, with no pointer events. Hover stays on while pressed
// is added, so the test shows which of the two wins.
TEST_F(ToggleScene, PressedAndHoveredShowsThePressedTrack)
{
    auto* style = ToggleStyle::of(view("applied"));
    style->setHovered(true);
    const QColor hovered = trackFill(view("applied"));
    style->setPressed(true);
    EXPECT_EQ(trackFill(view("applied")), QColor(style->value().resolved.trackOffPressed.backgroundColor->value()));
    // Guards the check above: if the hovered and pressed colours were equal, it would pass
    // whichever state had won.
    EXPECT_NE(trackFill(view("applied")), hovered);
}

TEST(ToggleMotion, UnderReducedMotionTheThumbJumpsAndNoLensShows)
{
    ManualAnimationDriver animations;
    KitScene scene(R"(
ReducedMotionScope {
    reduced: true
    width: 200; height: 100
    property bool on: false
    Toggle { objectName: "toggle"; value: parent.on; onChanged: (v) => parent.on = v }
})");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* toggle = scene.item(QStringLiteral("toggle"));
    clickOn(scene, toggle);
    EXPECT_TRUE(toggle->property("value").toBool());
    // The driver is never advanced in this test, so the thumb can be at 16 only by having jumped
    // there.
    EXPECT_EQ(toggleChild(toggle, QStringLiteral("varnel.vexa_kit.toggle.thumb"))->x(), 16);
    EXPECT_FALSE(controllerOf(toggle)->lensRunning());
    EXPECT_FALSE(toggle->property("lensShown").toBool());
}

// No form surrounds the toggle; the test reads the entry that the controller keeps. It must follow
// a new value at once, since no frame is stepped between the change and the second check.
TEST(ToggleForm, ReportsEachValueToTheForm)
{
    KitScene scene(R"(Toggle { objectName: "toggle"; value: true })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* toggle = scene.item(QStringLiteral("toggle"));
    ToggleController* controller = controllerOf(toggle);
    ASSERT_TRUE(controller->cachedEntry());
    EXPECT_EQ(controller->cachedEntry()->value, QVariant(true));
    toggle->setProperty("value", false);
    EXPECT_EQ(controller->cachedEntry()->value, QVariant(false));
}

// The second field has a callback and is still disabled, through fieldEnabled, so a click that got
// through would show up in the shared counter.
constexpr auto kFields = R"(
Column {
    width: 400
    property bool on: false
    property int asks: 0
    SwitchField {
        objectName: "field"; width: 400; title: "Wrap long lines"; description: "Breaks lines at the edge"
        value: parent.on; onChanged: (v) => { parent.asks++; parent.on = v }
    }
    SwitchField {
        objectName: "off"; width: 400; title: "Disabled"; description: "Cannot change"; fieldEnabled: false
        value: true; onChanged: (v) => parent.asks++
    }
})";

TEST(SwitchFieldView, AClickOnTheDescriptionFlipsTheValueLikeOneOnTheToggle)
{
    ManualAnimationDriver animations;
    KitScene scene(kFields);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* field = scene.item(QStringLiteral("field"));
    QQuickItem* column = field->parentItem();
    clickOn(scene, toggleChild(field, QStringLiteral("varnel.vexa_kit.switchField.description")));
    EXPECT_TRUE(column->property("on").toBool());
    auto* toggle = toggleChild(field, QStringLiteral("varnel.vexa_kit.switchField.toggle"));
    EXPECT_TRUE(toggle->property("value").toBool());
    // Even at the toggle's centre the row handles the click. The value goes on and then off again,
    // and a count of 2 shows that each click asked once; a toggle that also answered would have
    // added a third.
    clickOn(scene, toggle);
    EXPECT_FALSE(column->property("on").toBool());
    EXPECT_EQ(column->property("asks").toInt(), 2);
    // The toggle took no tap of its own, so no lens ran.
    EXPECT_FALSE(controllerOf(toggle)->lensRunning());
    // The value is off again, and the track has the enabled off colour: handing its taps to the
    // row does not make the toggle look disabled.
    EXPECT_EQ(trackFill(toggle), viewToken(T::surfaceContainerHighest));
    EXPECT_EQ(toggleChild(toggle, QStringLiteral("varnel.vexa_kit.toggle.track"))->width(), 40);
}

TEST(SwitchFieldView, DisabledIgnoresClicksAndShowsDisabledLooks)
{
    KitScene scene(kFields);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* field = scene.item(QStringLiteral("off"));
    clickOn(scene, toggleChild(field, QStringLiteral("varnel.vexa_kit.switchField.title")));
    EXPECT_EQ(field->parentItem()->property("asks").toInt(), 0);
    EXPECT_FALSE(toggleChild(field, QStringLiteral("varnel.vexa_kit.switchField.clickable"))->isEnabled());
    // Limited to direct children so that the field's own style is found, not one belonging to
    // something nested inside it.
    auto* style = field->findChild<SwitchFieldStyle*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(style->value().resolved.titleStyle.color, viewToken(T::onSurfaceVariant));
    auto* toggle = toggleChild(field, QStringLiteral("varnel.vexa_kit.switchField.toggle"));
    // The field's value is true, so these are the same colours as for a lone toggle that is
    // disabled while on.
    EXPECT_EQ(trackFill(toggle), viewToken(T::disabledContent));
    EXPECT_EQ(thumbFill(toggle), viewToken(T::surface));
}

// The five size rows on and off, then md hovered, pressed and disabled (states forced on the
// styles), and switch fields enabled and disabled.
constexpr auto kToggleGallery = R"(
Column {
    x: 16; y: 16
    spacing: 12
    Repeater {
        model: [ToggleStyle.Sm, ToggleStyle.Md, ToggleStyle.Lg, ToggleStyle.Xl, ToggleStyle.Xl2]
        Row {
            required property int modelData
            spacing: 12
            Toggle { size: parent.modelData; value: true; onChanged: (v) => {} }
            Toggle { size: parent.modelData; value: false; onChanged: (v) => {} }
        }
    }
    Row {
        spacing: 12
        Toggle { value: true; onChanged: (v) => {}; Component.onCompleted: toggleStyle.hovered = true }
        Toggle { value: false; onChanged: (v) => {}; Component.onCompleted: toggleStyle.hovered = true }
        Toggle { value: true; onChanged: (v) => {}; Component.onCompleted: toggleStyle.pressed = true }
        Toggle { value: false; onChanged: (v) => {}; Component.onCompleted: toggleStyle.pressed = true }
        Toggle { value: true }
        Toggle { value: false }
    }
    SwitchField { width: 360; title: "Wrap long lines"; description: "Breaks lines at the window's edge"; value: true; onChanged: (v) => {} }
    SwitchField { width: 360; title: "Show hidden files"; description: "Lists files whose names start with a dot"; value: false; onChanged: (v) => {} }
    SwitchField { width: 360; title: "Sync settings"; description: "Needs an account"; value: true; fieldEnabled: false }
}
)";

// The pictures are for people to look at: nothing compares them with a reference. What can fail
// here is the QML not loading or the first render raising warnings.
TEST(ToggleGallery, SavesTheRowsStatesAndSwitchFieldsInLightAndDark)
{
    ManualAnimationDriver animations;
    KitScene scene(kToggleGallery, {}, {480, 480});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    EXPECT_TRUE(scene.takeWarnings().isEmpty());
    // The tracks move to a theme's colours on the kit's frames, the thumbs on Qt's: both are let settle.
    QDir().mkpath(QStringLiteral("screenshots"));
    for (const bool dark : {false, true}) {
        scene.setDark(dark);
        scene.grab();
        // Both clocks have to move before the picture is taken, 200 ms on the driver and three
        // steps of 100 ms on the scene; otherwise it could catch colours halfway between the
        // themes.
        animations.advance(200);
        for (int frame = 0; frame < 3; ++frame)
            scene.step(100ms);
        scene.grab().save(QStringLiteral("screenshots/toggle_gallery-%1.png").arg(dark ? "dark" : "light"));
    }
    scene.setDark(false);
}

} // namespace
} // namespace varnel::vexa_kit
