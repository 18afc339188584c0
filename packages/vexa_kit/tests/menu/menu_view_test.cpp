// The Menu view in a kit scene: the mark and leading slots every row keeps, a submenu's chevron and
// its children indented below, the rows' fills for hover, press and disabled, the role a row
// announces, and a check row's mark.

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/menu/menu_item_look.h"
#include "vexa_kit/menu/menu_state.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Two menus side by side, one without check items and one with them, so slot handling can be
// compared in one scene. The handlers push to page.log, which records the clicks in order. The
// "never" handler sits on a disabled entry and must not run.
const char* const menuViewScene = R"(
    id: page
    anchors.fill: parent
    property var log: []
    Menu {
        objectName: "plainMenu"
        x: 10; y: 10
        MenuEntry { kind: MenuEntry.Label; label: "편집" }
        MenuEntry { label: "복사"; onTriggered: page.log.push("copy") }
        MenuEntry { kind: MenuEntry.Divider }
        MenuEntry { kind: MenuEntry.Spacer }
        MenuEntry { label: "비활성"; disabled: true; onTriggered: page.log.push("never") }
    }
    Menu {
        objectName: "checkMenu"
        x: 310; y: 10
        MenuEntry { kind: MenuEntry.Label; label: "보기" }
        MenuEntry { label: "더 보기"; onTriggered: page.log.push("more")
            MenuEntry { label: "안쪽"; onTriggered: page.log.push("inner") }
        }
        MenuEntry { kind: MenuEntry.Checkbox; label: "줄 번호"; onToggled: (value) => page.log.push("lines " + value) }
        MenuEntry { kind: MenuEntry.Checkbox; label: "미니맵"; checked: true }
        MenuEntry { label: "삭제"; tone: MenuEntry.Critical; onTriggered: page.log.push("delete") }
    }
)";

// GoogleTest builds a new fixture for each test, so every test starts with its own scene and an
// empty log.
class MenuViewScene : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so broken QML is reported with its errors
    // before a test can use items that do not exist.
    void SetUp() override { ASSERT_TRUE(scene.ok()) << scene.errors(); }

    QQuickItem* item(const char* key) const { return scene.item(QString::fromLatin1(key)); }
    // Every item under `root` keyed `key`, in tree order.
    static QList<QQuickItem*> all(QQuickItem* root, const QString& key)
    {
        QList<QQuickItem*> found;
        for (QQuickItem* child : root->childItems()) {
            // A match is added before the search goes on beneath it, so an outer item precedes
            // matches nested inside it. The root itself is not compared.
            if (child->objectName() == key)
                found << child;
            found << all(child, key);
        }
        return found;
    }
    // Includes the rows of nested menus. For checkMenu the order is 0 the parent action, 1 its
    // child, 2 the unchecked row, 3 the checked row, 4 the critical action; the tests index by
    // these positions, so a new entry in the scene shifts them.
    QList<QQuickItem*> rows(const char* menu) const
    {
        return all(item(menu), QStringLiteral("varnel.vexa_kit.menu.row"));
    }
    // Takes the first match under the item, or null if there is none. Given a whole menu instead
    // of a row, it finds the first such part in that menu.
    static QQuickItem* part(QQuickItem* row, const char* key)
    {
        const QList<QQuickItem*> found = all(row, QString::fromLatin1(key));
        return found.isEmpty() ? nullptr : found.first();
    }
    // The page has an id but no objectName, so it is reached as the parent item of the plain menu.
    QStringList log() const { return item("plainMenu")->parentItem()->property("log").toStringList(); }
    void click(QQuickItem* target, Qt::MouseButton button = Qt::LeftButton)
    {
        // The events go to the window, so the target's centre is mapped to scene coordinates
        // first.
        const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QMouseEvent press(QEvent::MouseButtonPress, at, at, button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &press);
        // The release names the button that changed but lists none as still held. Both events are
        // sent synchronously, so the log can be read as soon as click() returns.
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &release);
    }
    // Sends a bare move with no button held and leaves it to the window to work out which item is
    // under the pointer.
    void hover(QQuickItem* target)
    {
        const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &move);
    }

    KitScene scene{QString::fromUtf8(menuViewScene), {}, {640, 480}};
};

TEST_F(MenuViewScene, OneCheckItemMakesEveryRowKeepTheMarkSlotAndLabelsTheLeadingSlot)
{
    scene.grab();
    const QList<QQuickItem*> plain = rows("plainMenu");
    // Five entries but two rows: the heading, the divider and the spacer do not carry the row key.
    ASSERT_EQ(plain.size(), 2);
    EXPECT_FALSE(part(plain[0], "varnel.vexa_kit.menu_item.markSlot")->isVisible()) << "no check items: no slot";
    EXPECT_FALSE(part(item("plainMenu"), "varnel.vexa_kit.menu.label.leading")->isVisible());
    EXPECT_EQ(part(item("plainMenu"), "varnel.vexa_kit.menu.spacer")->height(), 0) << "a spacer is an empty gap";

    const QList<QQuickItem*> checks = rows("checkMenu");
    ASSERT_EQ(checks.size(), 5) << "four rows and the nested one";
    // Skips index 1, the nested row, which is checked separately below.
    for (const int index : {0, 2, 3, 4}) {
        QQuickItem* slot = part(checks[index], "varnel.vexa_kit.menu_item.markSlot");
        EXPECT_TRUE(slot->isVisible()) << index;
        EXPECT_EQ(slot->width(), 16);
    }
    EXPECT_FALSE(part(checks[1], "varnel.vexa_kit.menu_item.markSlot")->isVisible())
            << "a nested menu keeps slots for its own entries only";
    scene.saveScreenshots(QStringLiteral("menu_rows"));
    QQuickItem* leading = part(item("checkMenu"), "varnel.vexa_kit.menu.label.leading");
    EXPECT_TRUE(leading->isVisible());
    EXPECT_EQ(leading->width(), 16);
    // The label's text lines up with the rows' labels: both after a 16 px slot and an 8 px gap.
    QQuickItem* heading = part(item("checkMenu"), "varnel.vexa_kit.menu.label.text");
    QQuickItem* rowLabel = part(checks[2], "varnel.vexa_kit.menu_item.label");
    // Compared in scene coordinates, because the heading and the row label have different parents
    // and their own x values do not share an origin.
    EXPECT_DOUBLE_EQ(heading->mapToScene(QPointF()).x(), rowLabel->mapToScene(QPointF()).x());
    // The slot and the mark are separate: row 2 keeps its visible slot 16 wide while the mark
    // inside has no item loaded.
    EXPECT_EQ(part(checks[2], "varnel.vexa_kit.menu_item.mark")->property("item").value<QObject*>(), nullptr)
            << "unchecked: an empty slot";
    EXPECT_NE(part(checks[3], "varnel.vexa_kit.menu_item.mark")->property("item").value<QObject*>(), nullptr);
}

TEST_F(MenuViewScene, AnActionWithChildrenShowsTheChevronStaysAndIndentsItsChildren)
{
    scene.grab();
    const QList<QQuickItem*> checks = rows("checkMenu");
    QQuickItem* more = checks[0];
    QQuickItem* inner = checks[1];
    EXPECT_EQ(more->property("text").toString(), QStringLiteral("더 보기"));
    EXPECT_TRUE(part(more, "varnel.vexa_kit.menu_item.chevron")->isVisible());
    EXPECT_FALSE(part(inner, "varnel.vexa_kit.menu_item.chevron")->isVisible());
    // The indent is the difference in scene x between child and parent, 16 px, the submenuIndent
    // of the resolved style.
    EXPECT_DOUBLE_EQ(inner->mapToScene(QPointF()).x() - more->mapToScene(QPointF()).x(), 16);
    // Nothing has been clicked yet, so the children are shown in place from the start and the
    // chevron row does not have to open them.
    EXPECT_TRUE(inner->isVisible());
    EXPECT_GT(inner->mapToScene(QPointF()).y(), more->mapToScene(QPointF()).y());

    // The parent is clicked first on purpose: if that closed or folded the menu, the clicks on the
    // child and the check row would log nothing.
    click(more);
    click(inner);
    click(checks[2]);
    // The check row starts unchecked, so its handler receives the negated state, true.
    EXPECT_EQ(log().join(u',').toStdString(), "more,inner,lines true");
}

TEST_F(MenuViewScene, RowsFillAndWashByState)
{
    scene.grab();
    const ThemeData& theme = presetLightTheme();
    // Expected colours come from the light preset, so these checks hold only while the scene runs
    // on that theme.
    const auto colour = [&](const vexa_core::CoreColorToken& token) {
        return CoreColorToToolkit::toValue(theme.colorScheme().resolve(vexa_core::CoreColor::fromToken(token)));
    };
    QQuickItem* critical = rows("checkMenu")[4];
    hover(critical);
    // The look is an object among the row's descendants, found by its type, so its states and
    // resolved colours can be read without comparing pixels.
    auto* criticalLook = critical->findChild<MenuItemStyle*>();
    EXPECT_TRUE(criticalLook->hovered());
    EXPECT_EQ(criticalLook->value().fill, colour(vexa_core::CoreColorTokens::errorContainer));
    // The critical fill already shows the hover, so no wash is laid on top of it.
    EXPECT_FALSE(criticalLook->value().hasWash);

    QQuickItem* disabled = rows("plainMenu")[1];
    // The pointer is over the row, yet disabled outranks hovered: the fill stays transparent and
    // no wash appears.
    hover(disabled);
    auto* disabledLook = disabled->findChild<MenuItemStyle*>();
    EXPECT_FALSE(disabledLook->enabled());
    EXPECT_FALSE(disabledLook->value().hasWash);
    EXPECT_EQ(disabledLook->value().fill.alpha(), 0);
    EXPECT_EQ(disabledLook->value().contentColor, colour(vexa_core::CoreColorTokens::disabledContent));
    QQuickItem* area = part(disabled, "varnel.vexa_kit.clickable.area");
    EXPECT_EQ(area->cursor().shape(), Qt::ForbiddenCursor);
    click(disabled);
    // The entry has a handler that would push "never", so an empty log shows that the click was
    // dropped.
    EXPECT_TRUE(log().isEmpty());

    QQuickItem* copy = rows("plainMenu")[0];
    hover(copy);
    // A neutral row has no hover fill, so here the wash is what shows the hover.
    EXPECT_TRUE(copy->findChild<MenuItemStyle*>()->value().hasWash);
    EXPECT_EQ(part(copy, "varnel.vexa_kit.menu_item.semantics")->property("role").toString(), QStringLiteral("menuItem"));
    // An empty role keeps the check row from being announced twice, once by the row and once by
    // the item above it.
    EXPECT_EQ(part(rows("checkMenu")[3], "varnel.vexa_kit.menu_item.semantics")->property("role").toString(), QString())
            << "a check row announces itself above the row";
}

} // namespace
} // namespace varnel::vexa_kit
