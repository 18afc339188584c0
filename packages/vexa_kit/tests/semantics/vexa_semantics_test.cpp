// The semantics view: which design-core roles reach Qt's accessibility as roles, when their
// preconditions hold, and what the QML view hands to the Accessible attached properties.

#include "vexa_kit/semantics/vexa_semantics_resolver.h"
#include "vexa_kit/semantics/vexa_semantics_style.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CoreSemanticRole;

// Checks how a semantic role becomes a Qt accessibility role, first in resolveSemantics as a plain
// function and then through the VexaSemantics item in a scene. The first test runs a table of
// inputs through the resolver, and the second reads the Accessible properties that the loaded
// items end up with. A role whose precondition fails, such as main without a label, gives NoRole
// and not an error.
TEST(VexaSemantics, AppliesARoleOnlyWhenItsPreconditionHolds)
{
    // A field left out is unset, which differs from false: menuItemCheckbox with checked = false
    // is a checkable MenuItem, while without checked it has no role. For main, an unset label and
    // an empty one count the same.
    const struct {
        const char* name;
        VexaSemanticsInput input;
        QAccessible::Role role;
        bool checkable;
    } cases[] = {
        {"main without label", {.role = CoreSemanticRole::main}, QAccessible::NoRole, false},
        {"main with empty label", {.role = CoreSemanticRole::main, .label = QString()}, QAccessible::NoRole, false},
        {"main named Editor", {.role = CoreSemanticRole::main, .label = QStringLiteral("Editor")}, QAccessible::Section, false},
        {"check menu item, unchecked", {.role = CoreSemanticRole::menuItemCheckbox, .checked = false}, QAccessible::MenuItem, true},
        {"check menu item, no checked state", {.role = CoreSemanticRole::menuItemCheckbox}, QAccessible::NoRole, false},
        {"radio menu item, no checked state", {.role = CoreSemanticRole::menuItemRadio}, QAccessible::NoRole, false},
        {"tab, even selected", {.role = CoreSemanticRole::tab, .selected = true}, QAccessible::NoRole, false},
        {"progress bar", {.role = CoreSemanticRole::progressBar}, QAccessible::NoRole, false},
        {"button flag", {.role = CoreSemanticRole::button}, QAccessible::Button, false},
        {"radio flag", {.role = CoreSemanticRole::radio}, QAccessible::RadioButton, false},
        {"content info", {.role = CoreSemanticRole::contentInfo, .label = QStringLiteral("Status")}, QAccessible::Footer, false},
        {"no role", {}, QAccessible::NoRole, false},
    };
    for (const auto& c : cases) {
        const ResolvedSemantics resolved = resolveSemantics(c.input);
        EXPECT_EQ(resolved.accessibleRole, c.role) << c.name;
        EXPECT_EQ(resolved.checkable, c.checkable) << c.name;
        // Holds for the NoRole rows too: having no role does not take an item out of the
        // accessibility tree.
        EXPECT_FALSE(resolved.excluded) << c.name;
    }
    EXPECT_EQ(resolveSemantics({.role = CoreSemanticRole::main, .label = QStringLiteral("Editor")}).name, QStringLiteral("Editor"));
    // group and presentation stand apart from the table because they show in other fields.
    // presentation is excluded even though it has a label.
    EXPECT_TRUE(resolveSemantics({.role = CoreSemanticRole::group}).container);
    EXPECT_TRUE(resolveSemantics({.role = CoreSemanticRole::presentation, .label = QStringLiteral("x")}).excluded);
}

// The last item sets neither role nor label, so it shows the defaults beside the other three.
constexpr auto kSemanticsScene = R"(
Column {
    VexaSemantics { objectName: "editor"; role: "main"; label: "Editor"; Rectangle { width: 10; height: 10 } }
    VexaSemantics { objectName: "check"; role: "menuItemCheckbox"; checked: true }
    VexaSemantics { objectName: "hidden"; role: "presentation"; label: "Decoration" }
    VexaSemantics { objectName: "plain" }
}
)";

TEST(VexaSemantics, HandsTheResolvedSemanticsToQtsAccessibility)
{
    KitScene scene(kSemanticsScene);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Accessible is an attached property, so it is read by its QML name, and QQmlProperty needs
    // the item's context to resolve that name.
    const auto accessible = [&](const char* key, const char* property) {
        QQuickItem* item = scene.item(QString::fromLatin1(key));
        return QQmlProperty(item, QStringLiteral("Accessible.") + QString::fromLatin1(property), qmlContext(item)).read();
    };
    EXPECT_EQ(accessible("editor", "role").toInt(), int(QAccessible::Section));
    EXPECT_EQ(accessible("editor", "name").toString(), QStringLiteral("Editor"));
    // The width comes from the Rectangle inside, so the wrapper adds none of its own.
    EXPECT_EQ(scene.item(QStringLiteral("editor"))->implicitWidth(), 10.0);
    EXPECT_EQ(accessible("check", "role").toInt(), int(QAccessible::MenuItem));
    EXPECT_TRUE(accessible("check", "checkable").toBool());
    EXPECT_TRUE(accessible("check", "checked").toBool());
    EXPECT_TRUE(accessible("hidden", "ignored").toBool());
    EXPECT_FALSE(accessible("plain", "ignored").toBool());
    EXPECT_EQ(accessible("plain", "role").toInt(), int(QAccessible::NoRole));
}

} // namespace
} // namespace varnel::vexa_kit
