// The check box in a window: taps and keys ask the owner for the negated value (mixed counts as off),
// a read-only box keeps its enabled look but does nothing, a disabled one draws its own look and
// takes no press, the press wash over the hover one, reduced motion, the enlarged hit area of the
// smallest box, the row's alignment, what a screen reader and a form are told, and the gallery.

#include "vexa_kit/checkbox/checkbox_style.h"
#include "vexa_kit/interaction/clickable_area.h"
#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/tests/tabs/navigation_test_support.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/theme/theme.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QAccessible>
#include <QDir>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using T = vexa_core::CoreColorTokens;

// Each box isolates one state. "owned" starts mixed and records what it is asked, "bare" has
// neither handler nor interactive, "shown" is interactive without a handler, and "calm" sits under
// reduced motion. A handler has to write the value back itself, or the next tap would ask for the
// same value again. The list is replaced through concat because changing a var property's array in
// place emits no change signal. The spacing of 12 leaves room for the 6 px by which the smallest
// box's hit square overhangs it.
constexpr auto kCheckboxScene = R"(
Column {
    x: 20; y: 20
    spacing: 12
    property var asked: []
    Checkbox {
        objectName: "owned"; value: null; label: "Remember this choice"
        onChanged: (next) => { parent.asked = parent.asked.concat([next]); value = next }
    }
    Checkbox { objectName: "bare"; value: true; label: "Read only" }
    Checkbox { objectName: "shown"; value: false; interactive: true; label: "Shown" }
    Checkbox {
        objectName: "described"; value: false; label: "Share usage"; description: "Only counts, never content"
        onChanged: (next) => value = next
    }
    Checkbox { objectName: "tiny"; size: CheckboxStyle.Xs; value: false; onChanged: (next) => value = next }
    ReducedMotionScope {
        reduced: true
        width: calm.width; height: calm.height
        Checkbox { id: calm; objectName: "calm"; value: false; onChanged: (next) => value = next }
    }
}
)";

// GoogleTest builds a new fixture for each test, so a value changed by one test's taps does not
// reach the next.
class CheckboxScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, which would otherwise use
        // items of a scene that did not load.
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // The scene is drawn and pending events are handled once before a test reads positions or
        // sends input.
        scene.grab();
        QCoreApplication::processEvents();
    }
    QQuickItem* box(const char* key) { return scene.item(QString::fromLatin1(key)); }
    // The name is the last piece of the part's key, so "box" looks for
    // varnel.vexa_kit.checkbox.box below the named check box. Callers use the result without a
    // null check, so the name must be one the check box defines.
    QQuickItem* part(const char* key, const char* name)
    {
        return keyedDescendant(box(key), QStringLiteral("varnel.vexa_kit.checkbox.") + QString::fromLatin1(name));
    }
    // findChild searches the whole subtree and gives null when there is no match; the tests
    // dereference the result directly.
    CheckboxStyle* style(const char* key) { return box(key)->findChild<CheckboxStyle*>(); }
    // The theme is read at "owned" and used for the other boxes too. That holds as long as the
    // scene puts none of them under a theme of its own.
    QColor token(const vexa_core::CoreColorToken& name, double opacity = 1)
    {
        return surfaceTokenColour(Theme::of(box("owned")), name, opacity);
    }
    QColor colourOf(QQuickItem* item) { return item->property("color").value<QColor>(); }
    // Pointer events are sent to the window, so the item's centre is mapped to scene coordinates
    // first.
    QPointF centreOf(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) { sendPointer(scene.window(), type, at, buttons); }
    // The move comes first so that the pointer is over the target before the press. In Qt the
    // buttons of a mouse event are those held after it, so the press carries the left button and
    // the release carries none.
    void tap(QPointF at)
    {
        mouse(QEvent::MouseMove, at, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // The list lives on the Column, which is the visual parent of "owned".
    QVariantList asked() { return box("owned")->parentItem()->property("asked").toList(); }
    // What the box's outlined container is drawing towards.
    const ResolvedOutlinedContainer& boxLook(const char* key)
    {
        // This is the target look and not an in-between one, so box colours can be compared
        // without stepping a clock.
        return part(key, "box")->findChild<OutlinedContainerStyle*>()->value();
    }

    // Declared before the scene, so the driver exists before the scene's animations start and
    // outlives them on teardown.
    ManualAnimationDriver animations;
    KitScene scene{kCheckboxScene, {}, {480, 360}};
};

// The value runs from null to true, false, true and false: two taps, then Space and Return. Each
// step depends on the handler having stored the one before.
TEST_F(CheckboxScene, ATapAsksForTheNegatedValueWithMixedCountingAsOff)
{
    EXPECT_TRUE(style("owned")->mixed());
    // Both marks exist at the same time and opacity picks the one that shows, so both are checked.
    EXPECT_EQ(part("owned", "mixed")->opacity(), 1);
    EXPECT_EQ(part("owned", "check")->opacity(), 0);
    EXPECT_EQ(colourOf(part("owned", "mixed")), token(T::onPrimary));
    EXPECT_EQ(boxLook("owned").backgroundColor, token(T::primary)) << "mixed sits on the checked box";
    tap(centreOf(part("owned", "box")));
    EXPECT_EQ(asked(), (QVariantList{true}));
    tap(centreOf(part("owned", "label")));
    EXPECT_EQ(asked(), (QVariantList{true, false})) << "the label is part of the clickable row";

    QQuickItem* area = keyedDescendant(box("owned"), QStringLiteral("varnel.vexa_kit.clickable.area"));
    // The window passes key events to the item with active focus, so the clickable area needs it
    // before the keys are sent.
    area->forceActiveFocus(Qt::TabFocusReason);
    for (int code : {Qt::Key_Space, Qt::Key_Return}) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &release);
    }
    EXPECT_EQ(asked(), (QVariantList{true, false, true, false}));
}

// "bare" has no handler and does not set interactive, and that alone disables it. "shown" in the
// next test has no handler either but stays enabled through interactive.
TEST_F(CheckboxScene, WithoutAHandlerItIsDisabledAndStillShowsItsMark)
{
    CheckboxStyle* bare = style("bare");
    EXPECT_FALSE(bare->checkboxEnabled());
    EXPECT_EQ(part("bare", "check")->opacity(), 1) << "a disabled checked box keeps its mark";
    EXPECT_EQ(colourOf(part("bare", "check")), token(T::disabledContent));
    EXPECT_EQ(colourOf(part("bare", "label")), token(T::disabledContent));
    EXPECT_EQ(boxLook("bare").backgroundColor, token(T::disabledContainer));
    EXPECT_EQ(boxLook("bare").borderColor, token(T::disabledOutline));
    auto* area = box("bare")->findChild<ClickableArea*>();
    EXPECT_EQ(area->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(bare->value().pressStyle.disabledOpacity, 1) << "the clickable does not dim it";

    const QPointF at = centreOf(part("bare", "box"));
    mouse(QEvent::MouseMove, at, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    // Checked while the button is still down; after the release pressed would be false for an
    // enabled box as well.
    EXPECT_FALSE(bare->pressed()) << "no press feedback";
    EXPECT_EQ(colourOf(part("bare", "stateLayer")).alpha(), 0);
    mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
}

TEST_F(CheckboxScene, InteractiveWithoutAHandlerWashesButATapDoesNothing)
{
    CheckboxStyle* shown = style("shown");
    EXPECT_TRUE(shown->checkboxEnabled());
    EXPECT_EQ(colourOf(part("shown", "label")), token(T::onSurface));
    const QPointF at = centreOf(part("shown", "box"));
    mouse(QEvent::MouseMove, at, Qt::NoButton);
    // 400 ms is longer than the resolver's 300 ms, so the wash has arrived at its final colour.
    animations.advance(400);
    EXPECT_EQ(colourOf(part("shown", "stateLayer")), token(T::onSurface, 0.08));
    // The pointer has not moved away, so hover and press hold together and 0.16 shows which of
    // them wins.
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    animations.advance(400);
    EXPECT_EQ(colourOf(part("shown", "stateLayer")), token(T::onSurface, 0.16)) << "press wins over hover";
    mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_EQ(box("shown")->property("value"), QVariant(false));
    // The list is filled by "owned" alone, so an empty one shows that the tap did not land there.
    EXPECT_TRUE(asked().isEmpty());
}

TEST_F(CheckboxScene, UnderReducedMotionTheMarkChangesAtOnce)
{
    tap(centreOf(part("calm", "box")));
    EXPECT_EQ(box("calm")->property("value"), QVariant(true));
    // One millisecond is enough for a duration of zero, while the ordinary box below is still part
    // way after 16 ms and finished after 416.
    animations.advance(1);
    EXPECT_EQ(part("calm", "check")->opacity(), 1);
    EXPECT_EQ(part("calm", "check")->scale(), 1);

    tap(centreOf(part("described", "box")));
    EXPECT_EQ(box("described")->property("value"), QVariant(true));
    animations.advance(16);
    EXPECT_LT(part("described", "check")->opacity(), 1) << "elsewhere the mark fades in";
    animations.advance(400);
    EXPECT_EQ(part("described", "check")->opacity(), 1);
}

// A 24 px square centred on a 12 px box reaches 6 px past each edge, from -6 to 18 in the box's
// own coordinates. So x = -5 hits and x = -8 misses; y = 6 is the vertical middle.
TEST_F(CheckboxScene, TheSmallestBoxTakesHitsInA24PixelSquare)
{
    QQuickItem* tiny = part("tiny", "box");
    EXPECT_EQ(tiny->width(), 12);
    // The larger hit area adds nothing to the layout: the row is as high as the box.
    EXPECT_EQ(box("tiny")->height(), 12);
    // 5 px outside the box's left edge: inside the 24 px square centred on it.
    tap(tiny->mapToScene(QPointF(-5, 6)));
    EXPECT_EQ(box("tiny")->property("value"), QVariant(true));
    // A hit would negate the value back to false, so a value that is still true proves the miss.
    tap(tiny->mapToScene(QPointF(-8, 6)));
    EXPECT_EQ(box("tiny")->property("value"), QVariant(true)) << "beyond the square nothing is hit";
}

TEST_F(CheckboxScene, TheMdBoxCentresAgainstALabelAndTopAlignsWithADescription)
{
    QQuickItem* ownedBox = part("owned", "box");
    EXPECT_EQ(ownedBox->width(), 16);
    EXPECT_EQ(ownedBox->height(), 16);
    QQuickItem* layer = part("owned", "stateLayer");
    // The box's 16 plus the outset of 4 on both sides.
    EXPECT_EQ(layer->width(), 24);
    EXPECT_EQ(layer->property("radius").toDouble(), 8);
    QQuickItem* mixed = part("owned", "mixed");
    EXPECT_EQ(mixed->width(), 8);
    EXPECT_EQ(mixed->height(), 1.25);
    QQuickItem* label = part("owned", "label");
    EXPECT_EQ(label->property("font").value<QFont>().pixelSize(), 14);
    // The label starts after the box of 16 and the md gap of 8.
    EXPECT_EQ(label->mapToItem(box("owned"), QPointF()).x(), 16 + 8);
    // Both middles are mapped into the check box's coordinates, because the parts may sit under
    // different parents. The 8 is half the box's height.
    const double boxMiddle = ownedBox->mapToItem(box("owned"), QPointF(0, 8)).y();
    const double labelMiddle = label->mapToItem(box("owned"), QPointF(0, label->height() / 2)).y();
    // The label's height comes from font metrics and may be fractional, so the comparison allows
    // for floating-point rounding.
    EXPECT_DOUBLE_EQ(boxMiddle, labelMiddle);

    // With a description the box no longer centres on the text; box and label both start at the
    // top edge.
    EXPECT_EQ(part("described", "box")->mapToItem(box("described"), QPointF()).y(), 0);
    EXPECT_EQ(part("described", "label")->mapToItem(box("described"), QPointF()).y(), 0);
    EXPECT_EQ(part("described", "description")->property("font").value<QFont>().pixelSize(), 13);
    EXPECT_EQ(colourOf(part("described", "description")), token(T::onSurfaceVariant));
}

TEST_F(CheckboxScene, AScreenReaderAndTheFormHearTheTriState)
{
    // Qt gives null for an object without an accessible interface, hence the fatal check. Qt also
    // owns the interface, so the test does not delete it.
    QAccessibleInterface* owned = QAccessible::queryAccessibleInterface(box("owned"));
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->role(), QAccessible::CheckBox);
    EXPECT_TRUE(owned->state().checkStateMixed);
    EXPECT_EQ(owned->text(QAccessible::Name), QStringLiteral("Remember this choice"));
    QAccessibleInterface* bare = QAccessible::queryAccessibleInterface(box("bare"));
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->state().checked);
    // Checked and mixed are separate flags in Qt's state, so a plainly checked box must leave the
    // mixed one off.
    EXPECT_FALSE(bare->state().checkStateMixed);

    // Held by reference, so the entry read after the tap is the updated one.
    const FormValueSupplier& form = style("owned")->formValue();
    ASSERT_TRUE(form.cachedEntry()) << "the value is reported on start";
    // Mixed is an entry with an invalid QVariant, which is different from having no entry at all.
    EXPECT_FALSE(form.cachedEntry()->value.isValid()) << "mixed is none";
    tap(centreOf(part("owned", "box")));
    EXPECT_EQ(form.cachedEntry()->value, QVariant(true));
    // A disabled box still reports its value to the form.
    EXPECT_EQ(style("bare")->formValue().cachedEntry()->value, QVariant(true));
}

// The pictures are saved for viewing and not compared with a reference. What can fail here is
// loading the scene, Tab reaching the first box, or a warning along the way.
TEST(CheckboxGallery, EverySizeAndStateInLightAndDark)
{
    ManualAnimationDriver animations;
    KitScene scene(R"(
        Column {
            x: 16; y: 16
            spacing: 14
            Checkbox { objectName: "focused"; value: true; label: "Focused by Tab"; onChanged: (next) => value = next }
            Repeater {
                model: [CheckboxStyle.Xs, CheckboxStyle.Sm, CheckboxStyle.Md, CheckboxStyle.Lg, CheckboxStyle.Xl,
                        CheckboxStyle.Xl2]
                Row {
                    required property int modelData
                    spacing: 18
                    Checkbox { size: modelData; value: true; onChanged: (next) => value = next }
                    Checkbox { size: modelData; value: false; onChanged: (next) => value = next }
                    Checkbox { size: modelData; value: null; onChanged: (next) => value = next }
                    Checkbox { size: modelData; value: true; label: "Disabled" }
                    Checkbox { size: modelData; value: null; label: "Disabled mixed" }
                    Checkbox { size: modelData; value: false; label: "Label"; onChanged: (next) => value = next }
                    Checkbox {
                        size: modelData; value: true; label: "Label"; description: "With a description"
                        onChanged: (next) => value = next
                    }
                }
            }
            Row {
                spacing: 18
                Checkbox { objectName: "hovered"; value: false; label: "Hovered"; onChanged: (next) => value = next }
                Checkbox { objectName: "pressed"; value: true; label: "Pressed"; onChanged: (next) => value = next }
            }
        })", {}, {900, 560});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QCoreApplication::processEvents();
    // The key goes through the window, so the tab order is covered too, and the focused box keeps
    // its ring for both pictures.
    QKeyEvent tabPress(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &tabPress);
    QKeyEvent tabRelease(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &tabRelease);
    EXPECT_TRUE(scene.item("focused")->findChild<CheckboxStyle*>()->focused()) << "Tab reaches the first box";
    // Hover and press are set on the styles directly, since a single pointer could not hold two
    // boxes in different states at once. The pressed box is hovered as well, as it would be under
    // a real pointer.
    scene.item("hovered")->findChild<CheckboxStyle*>()->setHovered(true);
    CheckboxStyle* pressed = scene.item("pressed")->findChild<CheckboxStyle*>();
    pressed->setHovered(true);
    pressed->setPressed(true);
    // The boxes move to each theme's colours on the frame clock, the marks and washes on Qt's.
    QDir().mkpath(QStringLiteral("screenshots"));
    for (const bool dark : {false, true}) {
        scene.setDark(dark);
        // Five steps of 100 ms on both clocks make 500 ms, more than the 300 ms a change takes, so
        // the picture shows the settled theme.
        for (int frame = 0; frame < 5; ++frame) {
            scene.step(std::chrono::milliseconds(100));
            animations.advance(100);
        }
        // The path is relative, so the pictures land under the directory the test runs in, one
        // file for each theme.
        scene.grab().save(QStringLiteral("screenshots/checkbox_gallery-%1.png")
                                  .arg(dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }
    // Read last, so warnings raised while switching themes count as well.
    EXPECT_TRUE(scene.takeWarnings().isEmpty());
}

} // namespace
} // namespace varnel::vexa_kit
