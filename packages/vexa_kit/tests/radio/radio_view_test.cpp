// Radio groups and radios in a scene: the arrows move focus and selection and wrap at both ends, Tab
// reaches only the selected radio of a group with a value and every radio of one without, presses
// select through the owner, the ring shows only on a focused selected radio, a group without a
// handler disables its radios, a radio outside any group stands alone, and a card's content stays
// put when its border thickens. The gallery is saved as screenshots/radio-light.png and -dark.png.

#include "vexa_kit/interaction/focus_node.h"
#include "vexa_kit/radio/radio_group_scope.h"
#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using T = vexa_core::CoreColorTokens;

// Searches the visual tree depth first, testing the item itself before its children, and returns
// the first match or nullptr. Part names repeat in each radio, so the search has to start at one
// radio to find that radio's own part.
QQuickItem* radioPart(QQuickItem* within, const QString& key)
{
    if (within->objectName() == key)
        return within;
    for (QQuickItem* child : within->childItems())
        if (QQuickItem* found = radioPart(child, key))
            return found;
    return nullptr;
}

// Loads a QML snippet into a window and drives it by objectName. Events are sent synchronously, so
// a test can check focus, value and ring on the line after the input.
struct RadioScene {
    KitScene scene;
    explicit RadioScene(const char* snippet, QSize size = {640, 360}) : scene(QString::fromUtf8(snippet), {}, size) {}

    QQuickItem* item(const char* key) const { return scene.item(QString::fromLatin1(key)); }
    // Stays a QVariant because the groups hold different kinds of value: text in most of them,
    // integers in the group named empty.
    QVariant value(const char* group) const { return item(group)->property("value"); }
    // Asks the kit's own FocusNode rather than Qt's active focus, since that node is what focus()
    // requests on.
    bool focused(const char* radio) const
    {
        return item(radio)->property("focusNode").value<FocusNode*>()->hasFocus();
    }
    // Moves focus without any key or pointer event, which gives the keyboard tests a known
    // starting point.
    void focus(const char* radio) { item(radio)->property("focusNode").value<FocusNode*>()->requestFocus(); }
    // A card radio draws its ring around the whole card and a default one around the indicator, so
    // the part to ask depends on the radio's card property.
    bool ring(const char* radio) const
    {
        QQuickItem* r = item(radio);
        const char* part = r->property("card").toBool() ? "varnel.vexa_kit.radio.cardOutline"
                                                         : "varnel.vexa_kit.radio.indicatorOutline";
        return radioPart(r, QString::fromLatin1(part))->property("shown").toBool();
    }
    // Sends the press and its release as a pair, so no key is left held for the next step.
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        QCoreApplication::sendEvent(&scene.window(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, modifiers);
        QCoreApplication::sendEvent(&scene.window(), &release);
    }
    // Builds one event at the centre of the item. Qt expects a move to name no causing button, and
    // the held buttons to describe the state after the event: left is held after a press and no
    // longer after a release.
    void mouse(QEvent::Type type, QQuickItem* over)
    {
        const QPoint at = over->mapToScene(QPointF(over->width() / 2, over->height() / 2)).toPoint();
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        // Puts the platform cursor at the same point, so anything that reads the cursor position
        // agrees with the event.
        QCursor::setPos(scene.window().mapToGlobal(at));
        QMouseEvent event(type, at, scene.window().mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &event);
    }
    // The move comes first so the pointer is already over the radio when it is pressed, as with a
    // real mouse.
    void tap(const char* radio)
    {
        QQuickItem* over = item(radio);
        mouse(QEvent::MouseMove, over);
        mouse(QEvent::MouseButtonPress, over);
        mouse(QEvent::MouseButtonRelease, over);
    }
};

// Five owners with different manners: lone has no group, three takes what it is told and records
// it, empty starts without a value, stubborn records a request but never changes its value, and
// mute has no handler. The reported lists grow by concat, which assigns a new array instead of
// changing the old one in place.
const char* const radioGroupsScene = R"(
    Column {
        spacing: 8
        Radio { objectName: "lone"; value: "z"; label: "Alone" }
        RadioGroup {
            objectName: "three"
            property var reported: []
            value: "b"
            onChanged: chosen => { reported = reported.concat([chosen]); value = chosen }
            Column {
                Radio { objectName: "r0"; value: "a"; label: "Alpha" }
                Radio { objectName: "r1"; value: "b"; label: "Beta" }
                Radio { objectName: "r2"; value: "c"; label: "Gamma" }
            }
        }
        RadioGroup {
            objectName: "empty"
            onChanged: chosen => value = chosen
            Row {
                Radio { objectName: "e0"; value: 1; label: "One" }
                Radio { objectName: "e1"; value: 2; label: "Two" }
                Radio { objectName: "e2"; value: 3; label: "Three" }
            }
        }
        RadioGroup {
            objectName: "stubborn"
            property var reported: []
            value: "x"
            onChanged: chosen => reported = reported.concat([chosen])
            Row {
                Radio { objectName: "s0"; value: "x"; label: "Kept" }
                Radio { objectName: "s1"; value: "y"; label: "Asked" }
            }
        }
        RadioGroup {
            objectName: "mute"
            value: "x"
            Row {
                Radio { objectName: "m0"; value: "x"; label: "Still" }
                Radio { objectName: "m1"; value: "y"; label: "Quiet" }
            }
        }
    })";

TEST(RadioView, ArrowsMoveFocusAndSelectionAndWrapAtBothEnds)
{
    RadioScene s(radioGroupsScene);
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // Rendering once before any input lets the items be laid out before focus and positions
    // matter.
    s.scene.grab();
    s.focus("r1");
    ASSERT_TRUE(s.focused("r1"));

    struct Step {
        int key;
        const char* focused;
        const char* value;
    };
    // Starting on r1 with "b", Down goes to "c", Down again wraps to "a", and Up wraps back to
    // "c". Right then wraps like Down and Left like Up, which shows that both axes work although
    // the radios stand in a column. The last Up returns to the starting radio.
    const Step steps[] = {
            {Qt::Key_Down, "r2", "c"}, {Qt::Key_Down, "r0", "a"}, {Qt::Key_Up, "r2", "c"},
            {Qt::Key_Right, "r0", "a"}, {Qt::Key_Left, "r2", "c"}, {Qt::Key_Up, "r1", "b"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.focused);
        s.key(step.key);
        EXPECT_TRUE(s.focused(step.focused));
        // Focus and value move in the same key press; neither waits for a second key.
        EXPECT_EQ(s.value("three").toString(), QString::fromLatin1(step.value));
        EXPECT_TRUE(s.ring(step.focused)) << "a focused selected radio shows the ring";
    }
    // Six keys give six reports, so a move reports once. The initial "b" is not in the list
    // because it was set by the owner, not chosen.
    EXPECT_EQ(s.item("three")->property("reported").toStringList(), (QStringList{"c", "a", "c", "a", "c", "b"}));

    // The entry is a pointer that is null when nothing has been reported, hence the assertion
    // before it is read.
    const FormEntryCachedValue* reported = s.item("three")->findChild<RadioGroupScope*>()->form().cachedEntry();
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->value.toString(), QStringLiteral("b")) << "the group reports its value to the form";

    // An arrow with a modifier is not the radio's.
    s.key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(s.focused("r1"));
    EXPECT_EQ(s.value("three").toString(), QStringLiteral("b"));
}

TEST(RadioView, TabReachesOnlyTheSelectedRadioOfAGroupWithAValue)
{
    RadioScene s(radioGroupsScene);
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.scene.grab();
    // With no selected radio to stand for the group, each of its radios has to be a tab stop, or
    // the keyboard could not enter it freely.
    for (const char* radio : {"e0", "e1", "e2"})
        EXPECT_TRUE(s.item(radio)->findChild<RadioGroupLink*>()->tabStop()) << radio;

    s.focus("lone");
    ASSERT_TRUE(s.focused("lone"));
    // lone comes first in the scene, so the next stop in plain order would be r0; that one is
    // skipped because its group's value is "b".
    s.key(Qt::Key_Tab);
    EXPECT_TRUE(s.focused("r1")) << "the selected radio, past the unselected first one";
    // r2 follows r1 but is no tab stop, so a single Tab leaves the group.
    s.key(Qt::Key_Tab);
    EXPECT_TRUE(s.focused("e0")) << "out of the group, into one without a value";
    EXPECT_EQ(s.value("empty").toInt(), 1) << "keyboard focus selects";
    // Landing on e0 gave the group a value, so from now on it behaves like the others and its
    // unselected radios drop out of the tab order.
    EXPECT_FALSE(s.item("e1")->findChild<RadioGroupLink*>()->tabStop());
    s.key(Qt::Key_Tab);
    EXPECT_TRUE(s.focused("s0")) << "the next group's selected radio";
    // Going backwards, e2 is nearest but no longer a stop, so focus returns to the selected e0.
    // The next step passes over r2 in the same way.
    s.key(Qt::Key_Backtab);
    EXPECT_TRUE(s.focused("e0"));
    s.key(Qt::Key_Backtab);
    EXPECT_TRUE(s.focused("r1"));
}

TEST(RadioView, APressSelectsOnceAndAnIgnoringOwnerLeavesFocusWithoutARing)
{
    RadioScene s(radioGroupsScene);
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.scene.grab();
    // The press brings both focus and selection, yet the owner must hear of it once only.
    s.tap("r0");
    EXPECT_EQ(s.item("three")->property("reported").toStringList(), QStringList{"a"});
    // r0 is selected by now, so the missing ring is due to how focus arrived and not to an
    // unselected radio.
    EXPECT_FALSE(s.ring("r0")) << "pointer focus shows no ring";
    s.tap("r0");
    EXPECT_EQ(s.item("three")->property("reported").toStringList(), QStringList{"a"}) << "already selected";

    // This owner records "y" but keeps "x", which sets up the keyboard case below.
    s.tap("s1");
    EXPECT_EQ(s.item("stubborn")->property("reported").toStringList(), QStringList{"y"});

    s.focus("s0");
    s.key(Qt::Key_Right);
    // The value is still "x", so asking for "y" again counts as a change and is reported a second
    // time.
    EXPECT_EQ(s.item("stubborn")->property("reported").toStringList(), (QStringList{"y", "y"}));
    EXPECT_EQ(s.value("stubborn").toString(), QStringLiteral("x"));
    // Focus follows the arrow even though the owner refused the value, so focus and selection now
    // sit on different radios.
    EXPECT_TRUE(s.focused("s1"));
    EXPECT_FALSE(s.item("s1")->property("selected").toBool());
    // The ring needs focus and selection on the same radio: s1 has the focus, s0 has the
    // selection, and so neither shows it.
    EXPECT_FALSE(s.ring("s1"));
    EXPECT_FALSE(s.ring("s0"));
}

TEST(RadioView, AGroupWithoutAHandlerAndARadioOutsideAnyGroupTakeNoPart)
{
    RadioScene s(radioGroupsScene);
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.scene.grab();
    // Both radios are checked because the missing handler disables the selected one as well as the
    // other.
    for (const char* radio : {"m0", "m1"}) {
        EXPECT_FALSE(s.item(radio)->property("isEnabled").toBool()) << radio;
        EXPECT_EQ(radioPart(s.item(radio), "varnel.vexa_kit.clickable.feedback")->opacity(), 0.5) << radio;
    }
    // Being disabled does not hide the choice: the group's value still marks m0 as selected.
    EXPECT_TRUE(s.item("m0")->property("selected").toBool());
    // A press on a disabled radio changes neither the value nor the focus.
    s.tap("m1");
    EXPECT_EQ(s.value("mute").toString(), QStringLiteral("x"));
    EXPECT_FALSE(s.focused("m1"));

    QQuickItem* lone = s.item("lone");
    // The link object exists outside a group too and merely says that it is in none. Such a radio
    // stays enabled and reachable by Tab.
    EXPECT_FALSE(lone->findChild<RadioGroupLink*>()->inGroup());
    EXPECT_TRUE(lone->findChild<RadioGroupLink*>()->tabStop());
    EXPECT_TRUE(lone->property("isEnabled").toBool());
    EXPECT_FALSE(lone->property("selected").toBool());
    // Selection comes from a group's value, so without a group a press has nothing to change.
    s.tap("lone");
    EXPECT_FALSE(lone->property("selected").toBool());
    s.focus("lone");
    s.key(Qt::Key_Down);
    EXPECT_TRUE(s.focused("lone")) << "the arrows are not a lone radio's";

    // The accessible element is the clickable part inside the radio, not the radio item itself.
    // Its checked state has to follow the group's value, which is "b" from the start.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(radioPart(s.item("r1"), "varnel.vexa_kit.radio.clickable"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->role(), QAccessible::RadioButton);
    EXPECT_TRUE(a->state().checked);
}

TEST(RadioView, ARadioOfAnotherKindDoesNotSeeTheGroupAndADisabledOneHoldsFocusBack)
{
    // The group's value is text, so the radio holding the integer 2 is of another kind and stays
    // out. The one named off is of the right kind but disabled, which is a different case: it
    // still belongs.
    RadioScene s(R"(
        RadioGroup {
            objectName: "texts"
            value: "a"
            onChanged: chosen => value = chosen
            Column {
                Radio { objectName: "first"; value: "a" }
                Radio { objectName: "off"; value: "b"; enabled: false }
                Radio { objectName: "number"; value: 2 }
                Radio { objectName: "last"; value: "c" }
            }
        })");
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.scene.grab();
    EXPECT_TRUE(s.item("off")->findChild<RadioGroupLink*>()->inGroup());
    EXPECT_FALSE(s.item("number")->findChild<RadioGroupLink*>()->inGroup());

    s.focus("first");
    // Down goes to the next member, off, which cannot take focus. The move ends there rather than
    // skipping on to last, and nothing is selected.
    s.key(Qt::Key_Down);
    EXPECT_TRUE(s.focused("first")) << "the move lands on the disabled radio and focus stays";
    EXPECT_EQ(s.value("texts").toString(), QStringLiteral("a"));
    // Up from first wraps to the other end, so the move that failed did not shift the point the
    // next one starts from.
    s.key(Qt::Key_Up);
    EXPECT_TRUE(s.focused("last")) << "the number radio is not among the group's";
    EXPECT_EQ(s.value("texts").toString(), QStringLiteral("c"));
}

// Reads the style object behind a drawn part; its value() gives the border and fill colours and
// widths as they stand at that moment, so animations must be run to their end before final values
// are compared.
OutlinedContainerStyle* radioBox(QQuickItem* radio, const char* part)
{
    return radioPart(radio, QString::fromLatin1(part))->property("look").value<OutlinedContainerStyle*>();
}

TEST(RadioView, CardAndDefaultLooksDrawTheirStateAndTheCardContentStaysPut)
{
    // Declared before the scene so that it is in place when the scene starts its animations, and,
    // as locals are destroyed in reverse order, it also outlives the scene.
    ManualAnimationDriver animations;
    RadioScene s(R"(
        Column {
            spacing: 8
            RadioGroup {
                objectName: "cards"
                variant: RadioGroupStyle.Card
                onChanged: chosen => value = chosen
                Column {
                    spacing: 8
                    Radio { objectName: "c0"; value: "card"; label: "Card" }
                    Radio { objectName: "c1"; value: "bank"; label: "Bank transfer" }
                }
            }
            RadioGroup {
                objectName: "plain"
                value: "b"
                onChanged: chosen => value = chosen
                Row {
                    Radio { objectName: "p0"; value: "a"; label: "A" }
                    Radio { objectName: "p1"; value: "b"; label: "B" }
                }
            }
        })");
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.scene.grab();
    const ThemeData& theme = presetLightTheme();
    // Drawn boxes hold resolved colours, so the expected tokens are resolved against the same
    // light theme.
    const auto colour = [&](const vexa_core::CoreColorToken& t) { return surfaceTokenColour(theme, t); };

    // The position is taken in scene coordinates, so a shift in the card, its border or its
    // padding would show up. No value is set yet, so this is the unselected state.
    QQuickItem* label = radioPart(s.item("c0"), "varnel.vexa_kit.radio.label");
    const QPointF before = label->mapToScene(QPointF(0, 0));
    const ResolvedOutlinedContainer rest = radioBox(s.item("c0"), "varnel.vexa_kit.radio.card")->value();
    EXPECT_EQ(rest.borderWidth, 1);
    EXPECT_EQ(rest.borderColor, colour(T::outlineVariant));

    s.tap("c0");
    // 300 ms outlasts the 100 ms and 150 ms durations the resolver gives, so the values read next
    // are final ones and not a frame in between.
    animations.advance(300);
    s.scene.step(std::chrono::milliseconds(300));
    const ResolvedOutlinedContainer chosen = radioBox(s.item("c0"), "varnel.vexa_kit.radio.card")->value();
    EXPECT_EQ(chosen.borderWidth, 2);
    EXPECT_EQ(chosen.borderColor, colour(T::primary));
    EXPECT_EQ(chosen.backgroundColor, colour(T::primaryContainer));
    // The border grows from 1 to 2 while the left padding drops from 12 to 11: 1 + 12 and 2 + 11
    // are both 13, so the label must not move at all.
    const QPointF after = label->mapToScene(QPointF(0, 0));
    EXPECT_EQ(after, before) << "the padding shrinks by what the border grows";

    const ResolvedOutlinedContainer indicator = radioBox(s.item("c0"), "varnel.vexa_kit.radio.indicator")->value();
    // The card look uses an 18 px indicator with a selected ring of 5, whereas the default look
    // below has 16 and 4.
    EXPECT_EQ(indicator.borderWidth, 5);
    EXPECT_EQ(radioPart(s.item("c0"), "varnel.vexa_kit.radio.indicator")->width(), 18);

    const ResolvedOutlinedContainer plainSelected = radioBox(s.item("p1"), "varnel.vexa_kit.radio.indicator")->value();
    const ResolvedOutlinedContainer plainRest = radioBox(s.item("p0"), "varnel.vexa_kit.radio.indicator")->value();
    EXPECT_EQ(plainSelected.borderWidth, 4);
    EXPECT_EQ(plainSelected.borderColor, colour(T::primary));
    EXPECT_EQ(plainRest.borderWidth, 1);
    EXPECT_EQ(plainRest.borderColor, colour(T::outline));
    // No size is set on this group, so 16 shows that the md row is the default.
    EXPECT_EQ(radioPart(s.item("p0"), "varnel.vexa_kit.radio.indicator")->width(), 16);

    QQuickItem* halo = radioPart(s.item("p0"), "varnel.vexa_kit.radio.halo");
    // The 16 px indicator plus 4 px on either side. The halo is there at rest too, but fully
    // transparent.
    EXPECT_EQ(halo->width(), 24);
    EXPECT_EQ(halo->property("color").value<QColor>().alpha(), 0);
    // A move without a press is enough for hover; the animation is then run out before the colour
    // is read.
    s.mouse(QEvent::MouseMove, s.item("p0"));
    animations.advance(300);
    s.scene.step(std::chrono::milliseconds(300));
    const QColor hover = halo->property("color").value<QColor>();
    EXPECT_EQ(hover.rgb(), colour(T::onSurface).rgb());
    EXPECT_NEAR(hover.alphaF(), colour(T::onSurface).alphaF() * 0.08, 0.01);
    // A warning raised while the snippet ran fails the test even if every look came out right.
    EXPECT_TRUE(s.scene.takeWarnings().isEmpty()) << s.scene.takeWarnings().join('\n').toStdString();
}

TEST(RadioView, GalleryOfBothLooksInThreeSizes)
{
    ManualAnimationDriver animations;
    // One column for each size, with the index added to the names: 0 is Sm, 1 is Md and 2 is Lg.
    // Two radios in the upper group share the value "b", so the enabled and the disabled selected
    // look appear together.
    RadioScene s(R"(
        Row {
            x: 16; y: 16
            spacing: 24
            Repeater {
                model: [RadioGroupStyle.Sm, RadioGroupStyle.Md, RadioGroupStyle.Lg]
                Column {
                    required property int modelData
                    required property int index
                    spacing: 12
                    RadioGroup {
                        size: modelData
                        value: "b"
                        onChanged: chosen => value = chosen
                        Column {
                            spacing: 8
                            Radio { objectName: "plainA" + index; value: "a"; label: "Hovered" }
                            Radio { objectName: "plainB" + index; value: "b"; label: "Selected" }
                            Radio { value: "c"; label: "Disabled"; enabled: false }
                            Radio { value: "b"; label: "Disabled selected"; enabled: false }
                        }
                    }
                    RadioGroup {
                        size: modelData
                        variant: RadioGroupStyle.Card
                        value: "card"
                        onChanged: chosen => value = chosen
                        Column {
                            spacing: 8
                            Radio { objectName: "cardA" + index; value: "card"; label: "Card" }
                            Radio { objectName: "cardB" + index; value: "bank"; label: "Bank transfer" }
                            Radio { value: "cash"; label: "Disabled"; enabled: false }
                        }
                    }
                }
            }
        })", {720, 520});
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.scene.grab();
    s.focus("plainB1");
    // Takes the focus over from plainB1. Its value "card" is the group's own, so the radio is both
    // focused and selected and shows the ring in the pictures.
    s.focus("cardA2");
    EXPECT_TRUE(s.ring("cardA2"));
    s.mouse(QEvent::MouseMove, s.item("plainA0"));
    // Moves both clocks on in three steps of 100 ms, so the hover and focus changes are finished
    // before the pictures are taken.
    for (int i = 0; i < 3; ++i) {
        animations.advance(100);
        s.scene.step(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(s.item("plainA0")->property("hovered").toBool());
    // A path relative to the working directory; mkpath also succeeds when the folder is already
    // there.
    QDir().mkpath(QStringLiteral("screenshots"));
    for (const bool dark : {false, true}) {
        s.scene.setDark(dark);
        // The first grab renders under the new theme and so lets its colour transitions start.
        // After 200 ms they are over, and the second grab is the one that is saved.
        s.scene.grab();
        animations.advance(200);
        s.scene.grab().save(QStringLiteral("screenshots/radio-%1.png").arg(dark ? "dark" : "light"));
    }
    s.scene.setDark(false);
    EXPECT_TRUE(s.scene.takeWarnings().isEmpty()) << s.scene.takeWarnings().join('\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
