// The Button view in a window: enabled only with a press handler or when told so, the disabled look
// with the forbidden cursor, shapes' sizes, keyboard focus filling a menu button but only ringing a
// primary one, hover reports, the expanded row keeping its label at the start, a view as the label,
// the focus node, colours drawn at once when new, the row mirrored right to left, and the gallery of
// every variant, size and state in light and dark.

#include "vexa_kit/button/button_style.h"
#include "vexa_kit/interaction/clickable_area.h"
#include "vexa_kit/interaction/focus_node.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/theme/icon_theme_scope.h"
#include "vexa_kit/theme/theme.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/button/core_button_style.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <memory>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using T = vexa_core::CoreColorTokens;

// Each handler adds its own power of ten to presses (ghost 1, menu 10, primary 100, focusable
// 1000), so the total tells which button fired and how often: 1000 can only be one press of
// focusable. "bare" and "disabledChild" have neither a handler nor interactive, which is what
// makes them the disabled cases. The counters and the node sit on the Column, so tests reach them
// through a button's parentItem().
constexpr auto kButtonScene = R"(
Column {
    x: 24; y: 24
    spacing: 12
    width: 360
    property int presses: 0
    property var hovers: []
    Button { objectName: "bare"; text: "Bare" }
    Button { objectName: "enabledOnly"; text: "Enabled"; interactive: true }
    Button {
        objectName: "ghost"; text: "Ghost"; variant: ButtonStyle.Ghost
        onPressed: parent.presses += 1
        onHover: (on) => parent.hovers = parent.hovers.concat([on])
    }
    Button { objectName: "menu"; text: "Menu"; variant: ButtonStyle.Menu; onPressed: parent.presses += 10 }
    Button { objectName: "primary"; text: "Primary"; onPressed: parent.presses += 100 }
    Button {
        objectName: "square"; shape: ButtonStyle.Square; onPressed: {}
        leading: Component { Rectangle { width: IconThemeScope.size; height: IconThemeScope.size; color: IconThemeScope.color } }
    }
    Button {
        objectName: "expanded"; text: "Expanded"; expanded: true; onPressed: {}
        leading: Component { Rectangle { width: IconThemeScope.size; height: IconThemeScope.size; color: IconThemeScope.color } }
    }
    property FocusNode node: FocusNode {}
    Button { objectName: "focusable"; text: "Focus"; focusNode: parent.node; onPressed: parent.presses += 1000 }
    Button {
        objectName: "withChild"; onPressed: {}
        child: Component { Rectangle { implicitWidth: 30; implicitHeight: 12; color: DefaultTextStyle.color } }
    }
    Button {
        objectName: "disabledChild"
        child: Component { Rectangle { implicitWidth: 30; implicitHeight: 12; color: DefaultTextStyle.color } }
    }
    Button {
        objectName: "childBeside"; expanded: true; onPressed: {}
        leading: Component { Rectangle { width: IconThemeScope.size; height: IconThemeScope.size; color: IconThemeScope.color } }
        child: Component { Rectangle { implicitWidth: 30; implicitHeight: 12; color: DefaultTextStyle.color } }
    }
}
)";

// GoogleTest builds a new fixture for each test, so presses, hovers, focus and restyled buttons
// start afresh and no test depends on another.
class ButtonScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the bodies may look up
        // buttons without checking that the scene loaded.
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // A frame is rendered first because a Column places its children when the items are
        // polished; positions read before that could still be zero.
        scene.grab();
    }
    QQuickItem* button(const char* key) { return scene.item(QString::fromLatin1(key)); }
    // Returns a copy of the look at this moment, so a test calls it again after each change of
    // state. A missing property would give a default ButtonLook, not an error.
    ButtonLook look(const char* key) { return button(key)->property("look").value<ButtonLook>(); }
    // Expected colours go through the theme found at "bare", so the tests compare with the theme
    // in force and hold no literal colours.
    QColor token(const vexa_core::CoreColorToken& name, double opacity = 1)
    {
        return surfaceTokenColour(Theme::of(button("bare")), name, opacity);
    }
    // Finds a part of one button by the last piece of its object name. The search goes through all
    // QObject descendants, however deep, and gives null when there is no match; tests that expect
    // a part to be present assert on it or use it directly.
    QQuickItem* part(const char* key, const char* name)
    {
        const QString wanted = QStringLiteral("varnel.vexa_kit.button.") + QString::fromLatin1(name);
        for (QQuickItem* child : button(key)->findChildren<QQuickItem*>())
            if (child->objectName() == wanted)
                return child;
        return nullptr;
    }
    void click(const char* key)
    {
        // The point is 10 px in from the button's top left corner and is mapped to scene
        // coordinates, because the events go to the window and not to the item.
        const QPointF at = button(key)->mapToScene(QPointF(10, 10));
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        // The buttons argument is the state after the event: still LeftButton for the press,
        // NoButton for the release. sendEvent delivers at once, so the handlers have run when
        // click() returns.
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
    }
    // Takes a scene point instead of a button's name so that a test can also move the pointer off
    // the buttons.
    void moveTo(QPointF at)
    {
        QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &move);
    }
    int presses() { return button("bare")->parentItem()->property("presses").toInt(); }

    // The Column spans x from 24 to 384, which leaves a strip at the right of the 420 px window
    // where the pointer is over no button.
    KitScene scene{kButtonScene, {}, {420, 420}};
};

TEST_F(ButtonScene, WithoutAPressHandlerOrInteractiveItIsDisabledWithTheForbiddenCursor)
{
    EXPECT_FALSE(button("bare")->property("isEnabled").toBool());
    EXPECT_EQ(look("bare").background, token(T::disabledContainer));
    EXPECT_EQ(look("bare").labelColor, token(T::disabledContent));
    EXPECT_EQ(button("bare")->findChild<ClickableArea*>()->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(part("bare", "box")->property("opacity").toDouble(), 1) << "the button dims nothing itself";

    // Interactive without a handler looks enabled and a press does nothing.
    EXPECT_TRUE(button("enabledOnly")->property("isEnabled").toBool());
    EXPECT_EQ(look("enabledOnly").background, token(T::primary));
    EXPECT_EQ(look("enabledOnly").labelColor, token(T::onPrimary));
    click("enabledOnly");
    click("bare");
    EXPECT_EQ(presses(), 0);

    // The same synthetic click does reach a button with a handler, which shows that the zero above
    // does not come from events getting lost.
    click("primary");
    EXPECT_EQ(presses(), 100);
}

TEST_F(ButtonScene, ARestyledButtonKeepsItsSettingsAndTakesTheNewStyle)
{
    ButtonStyle* style = ButtonStyle::of(button("primary"));
    ASSERT_TRUE(style);
    // The Column is no button: the lookup gives null there and does not pick up the style of one
    // of its children.
    EXPECT_EQ(ButtonStyle::of(button("primary")->parentItem()), nullptr);
    // Only the background is set. The label must therefore still get onPrimary from the button's
    // variant, which shows that the new style is merged over the defaults and does not replace
    // them. The look is read without a frame in between, so it has to update as soon as the style
    // is set.
    style->setStyle(vexa_core::CoreButtonStyle{.backgroundColor = vexa_core::CoreColor::fromToken(T::tertiary)});
    EXPECT_EQ(look("primary").background, token(T::tertiary));
    EXPECT_EQ(look("primary").labelColor, token(T::onPrimary));
    EXPECT_EQ(button("primary")->property("text").toString(), QStringLiteral("Primary"));
    click("primary");
    EXPECT_EQ(presses(), 100);
}

TEST_F(ButtonScene, ASquareMdButtonIs40By40WithAn18PxIcon)
{
    QQuickItem* square = button("square");
    EXPECT_EQ(square->width(), 40);
    EXPECT_EQ(square->height(), 40);
    // With no padding the 40 px side cannot be the sum of icon and padding; an 18 px icon would
    // otherwise need 11 px on each side.
    EXPECT_EQ(look("square").paddingLeft, 0);
    EXPECT_EQ(look("square").paddingTop, 0);
    QQuickItem* icon = part("square", "leading");
    ASSERT_TRUE(icon);
    // The scene's Rectangle takes its size from IconThemeScope.size, so 18 here also shows that
    // the button's icon theme reaches the component it loads.
    EXPECT_EQ(icon->width(), 18);
    EXPECT_EQ(icon->height(), 18);
}

TEST_F(ButtonScene, KeyboardFocusFillsAMenuButtonButOnlyRingsAPrimaryOne)
{
    // The focus reason is the one a real Tab press gives, which makes this keyboard focus.
    button("menu")->findChild<ClickableArea*>()->forceActiveFocus(Qt::TabFocusReason);
    scene.grab();
    ASSERT_TRUE(button("menu")->property("focused").toBool());
    EXPECT_EQ(look("menu").background, token(T::surfaceContainerHighest));

    // A window has one active focus item, so this also takes the focus from the menu button; the
    // last check of the test relies on that.
    button("primary")->findChild<ClickableArea*>()->forceActiveFocus(Qt::TabFocusReason);
    scene.grab();
    ASSERT_TRUE(button("primary")->property("focused").toBool());
    // The fill stays the resting one, so the outline part is what shows the focus on this variant.
    EXPECT_EQ(look("primary").background, token(T::primary));
    EXPECT_TRUE(part("primary", "focusOutline")->property("shown").toBool());
    EXPECT_EQ(look("menu").background.alpha(), 0) << "the menu button lost focus";
}

TEST_F(ButtonScene, HoverBlendsTheGhostsStateLayerAndIsReported)
{
    moveTo(button("ghost")->mapToScene(QPointF(10, 10)));
    scene.grab();
    ASSERT_TRUE(button("ghost")->property("hovered").toBool());
    const QColor fill = look("ghost").background;
    // QColor::rgb() leaves out the alpha, so this compares the hue of the state layer alone; its
    // strength is checked on the next line.
    EXPECT_EQ(fill.rgb(), token(T::onSurface).rgb());
    // The tolerance allows for rounding to 8 bits: 0.03 * 255 = 7.65 becomes 8, and 8 / 255 =
    // 0.0314 passes, while 7 / 255 = 0.0275 is already too far off.
    EXPECT_NEAR(fill.alphaF(), 0.03, 0.002);
    // x = 400 lies beyond the Column's right edge at 384, so the pointer leaves the ghost without
    // entering another button.
    moveTo(QPointF(400, 400));
    scene.grab();
    EXPECT_EQ(look("ghost").background.alpha(), 0);
    // The exact list matters: one report on entering and one on leaving, in that order, with none
    // at the start and none repeated by the extra frames.
    EXPECT_EQ(button("bare")->parentItem()->property("hovers").toList(), (QVariantList{true, false}));
}

TEST_F(ButtonScene, AnExpandedButtonFillsItsRowAndKeepsTheLabelAtTheStart)
{
    QQuickItem* expanded = button("expanded");
    EXPECT_EQ(expanded->width(), 360);
    QQuickItem* label = part("expanded", "label");
    QQuickItem* leading = part("expanded", "leading");
    ASSERT_TRUE(label && leading);
    EXPECT_EQ(leading->x(), 0);
    // Leading and label are placed in the same row, so the label starts right after the icon and
    // one gap.
    EXPECT_EQ(label->x(), leading->width() + look("expanded").gap);
    EXPECT_EQ(label->property("horizontalAlignment").toInt(), int(Qt::AlignLeft));
    // The label is wider than its text needs, so it has taken up the rest of the row. Only then
    // does the alignment checked above decide where the text appears.
    EXPECT_GT(label->width(), label->property("implicitWidth").toDouble());
}

TEST_F(ButtonScene, AViewAsTheLabelTakesTheStatesTextStyleAndTheLabelsPlace)
{
    QQuickItem* child = part("withChild", "child");
    ASSERT_TRUE(child);
    // QList::value gives null for an empty list, so a view that was not created fails the
    // assertion below and does not index out of range.
    QQuickItem* view = child->childItems().value(0);
    ASSERT_TRUE(view);
    // The Rectangle binds its colour to DefaultTextStyle.color, so it shows what text style the
    // button hands to a view used as its label.
    EXPECT_EQ(view->property("color").value<QColor>(), token(T::onPrimary));
    // The view's implicit width of 30 plus 16 of padding on each side makes 62; this button is not
    // expanded, so its content sets its width.
    EXPECT_EQ(button("withChild")->width(), 30 + 2 * 16) << "sized by the view and the padding";
    EXPECT_FALSE(part("withChild", "label")->isVisible());

    // This button has no handler and is therefore disabled; its view must get the disabled text
    // colour by the same route.
    QQuickItem* disabledView = part("disabledChild", "child")->childItems().value(0);
    EXPECT_EQ(disabledView->property("color").value<QColor>(), token(T::disabledContent));

    // Beside a leading view the label view sits at the start of the rest of the row.
    QQuickItem* beside = part("childBeside", "child");
    EXPECT_EQ(beside->x(), part("childBeside", "leading")->width() + look("childBeside").gap);
    // The view keeps its implicit width even in an expanded row, whereas a text label is stretched
    // over the space that is left.
    EXPECT_EQ(beside->width(), 30);
}

TEST_F(ButtonScene, AFocusNodeAsksForTheButtonsFocusAndFollowsIt)
{
    auto* node = qvariant_cast<FocusNode*>(button("bare")->parentItem()->property("node"));
    ASSERT_TRUE(node);
    EXPECT_FALSE(node->hasFocus());
    int changes = 0;
    // Counts each change of hasFocus in either direction; the total at the end shows that nothing
    // was signalled twice.
    QObject::connect(node, &FocusNode::hasFocusChanged, [&] { ++changes; });

    // The checks follow without a new frame, so the request has to move the focus at once.
    node->requestFocus();
    EXPECT_TRUE(node->hasFocus());
    EXPECT_TRUE(button("focusable")->findChild<ClickableArea*>()->hasActiveFocus());
    // The key goes to the window, which passes it to the item with active focus. Only the key
    // press is sent, no release, and that is enough to fire the handler.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &space);
    EXPECT_EQ(presses(), 1000);

    button("primary")->findChild<ClickableArea*>()->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_FALSE(node->hasFocus()) << "focus moved to another button";
    node->requestFocus();
    node->unfocus();
    EXPECT_FALSE(node->hasFocus());
    // The four changes are: gained by the first request, lost to the primary button, gained by the
    // second request, lost by unfocus().
    EXPECT_EQ(changes, 4);

    // A node handed over in its place takes the button; the old one lets go.
    FocusNode other;
    // Handing over must clear the old node's target, or both nodes would steer the same button.
    // The new node is a local and goes away before the fixture's scene does, so the button
    // outlives it.
    button("focusable")->setProperty("focusNode", QVariant::fromValue(&other));
    EXPECT_EQ(node->target(), nullptr);
    other.requestFocus();
    EXPECT_TRUE(other.hasFocus());
    // The old node has no target any more, so its request must leave the focus where it is.
    node->requestFocus();
    EXPECT_TRUE(other.hasFocus());
}

TEST(ButtonFocusNode, KeepsARequestMadeBeforeItsButtonExists)
{
    // The scene starts with just a holder, which lends its engine and QML context to the button
    // made later.
    KitScene scene(R"(Item { objectName: "holder"; width: 200; height: 60 })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    FocusNode node;
    // No button is attached yet, so the node has to remember the request until it is given one.
    node.requestFocus();
    QQmlComponent component(&scene.engine());
    component.setData("import varnel.vexa_kit\nButton { text: \"Later\"; onPressed: {} }", QUrl());
    // create() passes ownership to the caller, and setting a parent item later does not change
    // that, so a unique_ptr holds the button. Being declared last, it is destroyed before the
    // node, the component and the engine it depends on.
    std::unique_ptr<QQuickItem> later(qobject_cast<QQuickItem*>(component.create(qmlContext(scene.item("holder")))));
    ASSERT_TRUE(later) << component.errorString().toStdString();
    // An item can take active focus only inside a window, so the button is put into the scene
    // before it receives the node with the waiting request.
    later->setParentItem(scene.item("holder"));
    later->setProperty("focusNode", QVariant::fromValue(&node));
    EXPECT_TRUE(node.hasFocus());
    EXPECT_TRUE(later->findChild<ClickableArea*>()->hasActiveFocus());
}

TEST(ButtonAppearance, ANewButtonIsDrawnInItsColoursAtOnce)
{
    // This test never advances the driver, so a box that faded into its colour would still be at
    // the start of the fade when it is compared below.
    ManualAnimationDriver animations;
    KitScene scene(R"(Button { objectName: "fresh"; text: "Fresh"; onPressed: {} })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* fresh = scene.item(QStringLiteral("fresh"));
    QQuickItem* box = nullptr;
    for (QQuickItem* child : fresh->findChildren<QQuickItem*>())
        if (child->objectName() == QStringLiteral("varnel.vexa_kit.button.box"))
            box = child;
    ASSERT_TRUE(box);
    // The page that holds it gets its theme only once the navigator takes it in, after the button
    // was made: that first themed colour is drawn, not faded into from the default one.
    EXPECT_EQ(box->property("color").value<QColor>(), fresh->property("look").value<ButtonLook>().background);
}

// The application's direction is read when a button resolves, so the scene is made after it is set.
class RightToLeftButtons : public ::testing::Test {
protected:
    // Set in the fixture's constructor, which runs before the test body where the scene is built.
    RightToLeftButtons() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }
    // The direction belongs to the whole application and would carry over to later tests. The
    // destructor restores it even when an assertion ends the body early, and by then the body's
    // own scene is gone.
    ~RightToLeftButtons() override { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
};

TEST_F(RightToLeftButtons, RunTheRowFromTheRightEdge)
{
    KitScene scene(R"(
Column {
    width: 360
    Button {
        objectName: "row"; text: "Row"; expanded: true; onPressed: {}
        leading: Component { Rectangle { width: IconThemeScope.size; height: IconThemeScope.size } }
        trailing: Component { Rectangle { width: IconThemeScope.size; height: IconThemeScope.size } }
    }
    Button { objectName: "start"; text: "Start"; width: 200; alignment: Qt.AlignLeft; onPressed: {} }
}
)");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    const auto partOf = [&](const char* key, const char* name) -> QQuickItem* {
        const QString wanted = QStringLiteral("varnel.vexa_kit.button.") + QString::fromLatin1(name);
        for (QQuickItem* child : scene.item(QString::fromLatin1(key))->findChildren<QQuickItem*>())
            if (child->objectName() == wanted)
                return child;
        return nullptr;
    };
    QQuickItem* body = partOf("row", "body");
    QQuickItem* leading = partOf("row", "leading");
    QQuickItem* label = partOf("row", "label");
    QQuickItem* trailing = partOf("row", "trailing");
    const double gap = scene.item(QStringLiteral("row"))->property("look").value<ButtonLook>().gap;
    ASSERT_TRUE(body && leading && label && trailing);
    // From the right the row reads leading, gap, label, gap, trailing. This check and the next two
    // positions pin every edge, so the label must fill just what the icons and gaps leave.
    EXPECT_EQ(leading->x() + leading->width(), body->width());
    EXPECT_EQ(label->x() + label->width(), leading->x() - gap);
    EXPECT_EQ(label->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight)) << "the label starts at its right";
    // Mapped into the body because x() counts from an item's own parent, which need not be the
    // body.
    EXPECT_EQ(trailing->mapToItem(body, QPointF(0, 0)).x(), 0);
    EXPECT_EQ(label->x(), trailing->width() + gap);

    // An alignment counts from the start of the line, which is its right end here.
    QQuickItem* start = partOf("start", "label");
    EXPECT_EQ(start->x() + start->width(), partOf("start", "body")->width());
}

// Ten variants in six sizes at rest, then each variant in md hovered, pressed, focused and disabled
// (the states are set on the buttons' styles, as the pointer cannot be in five places at once), and a
// theme controller.
constexpr auto kButtonGallery = R"(
Column {
    x: 16; y: 16
    spacing: 10
    readonly property var variants: [ButtonStyle.Primary, ButtonStyle.Secondary, ButtonStyle.Tonal,
        ButtonStyle.Outline, ButtonStyle.Ghost, ButtonStyle.Plain, ButtonStyle.Destructive,
        ButtonStyle.Menu, ButtonStyle.Menubar, ButtonStyle.Fixed]
    readonly property var names: ["primary", "secondary", "tonal", "outline", "ghost", "plain",
        "destructive", "menu", "menubar", "fixed"]
    Repeater {
        model: 6
        Row {
            required property int index
            readonly property int sizeIndex: index
            spacing: 8
            Repeater {
                model: 10
                Button {
                    required property int index
                    variant: parent.parent.variants[index]
                    size: parent.sizeIndex
                    text: parent.parent.names[index]
                    onPressed: {}
                }
            }
        }
    }
    Repeater {
        model: ["hovered", "pressed", "focused", "disabled"]
        Row {
            required property string modelData
            readonly property string stateName: modelData
            spacing: 8
            Repeater {
                model: 10
                Button {
                    required property int index
                    variant: parent.parent.variants[index]
                    text: parent.stateName
                    onPressed: {}
                    Component.onCompleted: buttonStyle[parent.stateName] = true
                }
            }
        }
    }
    ThemeController {
        width: 600
        selectedKey: "Ocean"
        options: [{label: "Ocean", primaryColor: "primary", surfaceColor: "surface"},
                  {label: "Forest", primaryColor: "tertiary", surfaceColor: "surface-container"},
                  {label: "Ember", primaryColor: "error"},
                  {label: "Dusk", primaryColor: "secondary", surfaceColor: "inverse-surface"}]
    }
}
)";

TEST(ButtonGallery, SavesEveryVariantSizeAndStateInLightAndDark)
{
    ManualAnimationDriver animations;
    KitScene scene(kButtonGallery, {}, {1280, 640});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // Loading and this check for warnings are all the test asserts; the saved pictures are for
    // looking at and are compared with nothing.
    EXPECT_TRUE(scene.takeWarnings().isEmpty());
    // The boxes animate into a new theme's colours as into any other, so each theme is let settle.
    QDir().mkpath(QStringLiteral("screenshots"));
    for (const bool dark : {false, true}) {
        scene.setDark(dark);
        // This frame lets the boxes take up the new theme and start their animations. The driver
        // then moves them on, and the second frame is the one saved.
        scene.grab();
        animations.advance(200);
        scene.grab().save(QStringLiteral("screenshots/button_gallery-%1.png").arg(dark ? "dark" : "light"));
    }
    scene.setDark(false);
}

} // namespace
} // namespace varnel::vexa_kit
