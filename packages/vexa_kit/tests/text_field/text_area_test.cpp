// The text area: its fixed values and border colours by state at one width, Enter breaking the line
// without a submit, a height of exactly its lines that scrolls, the ring for keyboard focus only, and
// the controller ownership it shares with the field.

#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"
#include "vexa_kit/text_field/text_area_resolver.h"
#include "vexa_kit/text_field/text_field_controller.h"
#include "vexa_kit/text_field/text_field_style.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using T = vexa_core::CoreColorTokens;

// Resolves a token against the same light preset the resolver is given, so the checks compare
// final colours. The opacity is passed only for the selection colour, which is the primary token
// at 0.2.
QColor areaToken(const vexa_core::CoreColorToken& token, double opacity = 1)
{
    return surfaceTokenColour(presetLightTheme(), token, opacity);
}

TEST(ResolveTextArea, FixedValuesAndBordersByStateAtOneWidth)
{
    const ResolvedTextArea area = resolveTextArea(presetLightTheme(), 0);
    EXPECT_EQ(area.decoration({}).fill, areaToken(T::surface));
    EXPECT_EQ(area.decoration({}).borderColor, areaToken(T::outlineVariant));
    EXPECT_EQ(area.decoration({.hovered = true}).borderColor, areaToken(T::outline));
    // With both flags set focus wins: the border is primary, not the outline colour that hover
    // alone gives.
    EXPECT_EQ(area.decoration({.focused = true, .hovered = true}).borderColor, areaToken(T::primary));
    // Focus changes the border's colour but not its width.
    EXPECT_EQ(area.decoration({.focused = true}).borderWidth, area.decoration({}).borderWidth);
    EXPECT_FALSE(area.activeDecoration({.focused = true}));
    EXPECT_EQ(area.value.color, areaToken(T::onSurface));
    EXPECT_EQ(area.placeholderStyle.color, areaToken(T::placeholder));
    EXPECT_EQ(area.selectionColor, areaToken(T::primary, 0.2));
    // The outline keeps the token itself rather than a resolved colour, so it is compared with a
    // CoreColor and not through areaToken.
    EXPECT_EQ(area.focusOutline.borderColor, vexa_core::CoreColor::fromToken(T::primary));

    // Radius, padding and cursor keep their sizes at any scaling; the border and scroll padding grow.
    const ResolvedTextArea scaled = resolveTextArea(presetLightTheme().copyWith({.scaling = 2}), 0);
    EXPECT_EQ(scaled.borderRadius, (ToolkitBorderRadius{10, 10, 10, 10}));
    EXPECT_EQ(scaled.contentPadding, QMarginsF(12, 12, 12, 12));
    EXPECT_EQ(scaled.cursorWidth, 2);
    EXPECT_EQ(scaled.cursorRadius, area.cursorRadius);
    EXPECT_EQ(scaled.borderWidth, 2);
    EXPECT_EQ(scaled.scrollPadding, QMarginsF(40, 40, 40, 40));
}

// Google Test builds a new fixture for each test, so text, focus and hover never carry over from
// one test to the next.
class TextAreaScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes Google Test skip the test body, so the bodies can use area()
        // and edit() without checking that the scene loaded.
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
    }
    QQuickItem* area() { return scene.item(QStringLiteral("area")); }
    QQuickItem* edit() { return area()->property("input").value<QQuickItem*>(); }
    // The empty name matches any object name, so the controller is found by type alone, and only
    // among the area's direct children.
    TextFieldController* logic() { return area()->findChild<TextFieldController*>(QString(), Qt::FindDirectChildrenOnly); }
    // The events go to the window, which passes them to the item with active focus, so a test must
    // focus an input before calling this.
    void key(int code, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&scene.window(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&scene.window(), &release);
    }

    // The field named "before" precedes the area so that one Tab from it lands there. The spare
    // controller is a property of the Column, which tests reach as the area's parent item.
    KitScene scene{QStringLiteral(R"(
        Column {
            property TextEditingController outside: TextEditingController {}
            TextField { objectName: "before"; width: 200 }
            TextArea { objectName: "area"; width: 240; lines: 3; maxLength: 2000; placeholder: "Describe it" }
        })"),
                   {},
                   {400, 300}};
};

TEST_F(TextAreaScene, EnterBreaksTheLineAndItStaysItsLinesHighWhileScrolling)
{
    // Measured while the area is empty, to compare with the height once six lines are in it.
    const double emptyHeight = area()->height();
    edit()->forceActiveFocus();
    for (const char* line : {"one", "two", "three", "four", "five", "six"}) {
        for (const QChar c : QString::fromLatin1(line))
            key(Qt::Key_unknown, QString(c));
        // No Return follows the last word, so six lines come from five breaks. Each "\r" sent here
        // must appear as "\n" in the text.
        if (QByteArray(line) != "six")
            key(Qt::Key_Return, QStringLiteral("\r"));
    }
    EXPECT_EQ(edit()->property("text").toString(), QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix"));
    EXPECT_TRUE(edit()->hasActiveFocus()) << "Enter submits nothing";
    scene.grab();
    EXPECT_EQ(area()->height(), emptyHeight);
    auto* scroller = area()->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.textArea.scroller"));
    ASSERT_TRUE(scroller);
    // Six lines in an area three lines high need about twice the visible height; the factor 1.5
    // leaves slack for spacing.
    EXPECT_GT(scroller->property("contentHeight").toDouble(), scroller->height() * 1.5);
    EXPECT_GT(scroller->property("contentY").toDouble(), 0) << "scrolled to the cursor";
}

TEST_F(TextAreaScene, BorderAndRingFollowFocusAndHover)
{
    scene.item(QStringLiteral("before"))->property("input").value<QQuickItem*>()->forceActiveFocus();
    key(Qt::Key_Tab);
    ASSERT_TRUE(edit()->hasActiveFocus());
    EXPECT_TRUE(logic()->showsFocusRing());
    const auto look = area()->property("look").value<TextFieldLook>();
    EXPECT_EQ(look.borderColor, areaToken(T::primary));

    // Focus has to leave the area first, because a focused border stays primary and would hide the
    // hover colour.
    scene.item(QStringLiteral("before"))->property("input").value<QQuickItem*>()->forceActiveFocus();
    logic()->setHovered(true);
    EXPECT_EQ(area()->property("look").value<TextFieldLook>().borderColor, areaToken(T::outline));

    // Mouse events sent to the window need scene coordinates, so the point is mapped out of the
    // input. The area has no focus at this moment, so the click is what gives it.
    const QPointF at = edit()->mapToScene(QPointF(4, 4));
    QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &up);
    ASSERT_TRUE(edit()->hasActiveFocus());
    EXPECT_FALSE(logic()->showsFocusRing()) << "focused by a click";
}

TEST_F(TextAreaScene, ControllerFollowsTheFieldsOwnershipRule)
{
    // A QPointer turns null when its object is deleted, which lets the test see the disposal
    // without touching a dangling pointer.
    QPointer<TextEditingController> owned = logic()->effectiveController();
    ASSERT_TRUE(owned);
    auto* outside = area()->parentItem()->property("outside").value<TextEditingController*>();
    area()->setProperty("controller", QVariant::fromValue(outside));
    // No event loop runs between the assignment and this check, so the owned controller must be
    // deleted at once and not by a deferred delete.
    EXPECT_TRUE(owned.isNull());
    EXPECT_EQ(logic()->effectiveController(), outside);
    // Controller and focus node are owned separately: handing in a controller leaves the area with
    // its own focus node.
    EXPECT_TRUE(logic()->effectiveFocusNode() && logic()->ownsFocusNode());
}

} // namespace
} // namespace varnel::vexa_kit
