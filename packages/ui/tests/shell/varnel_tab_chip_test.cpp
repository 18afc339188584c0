// The tab chip: its variant table as the resolver gives it, and the view in a scene: the close
// button only with `onClose`, dimmed at rest and raised by hover with the hover fill, taps that
// select or close, the label's cap, the click cursor only with `onSelect`, and its accessibility.

#include "ui/shell/varnel_tab_chip_style.h"
#include "ui/theme/varnel_theme.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QAccessible>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using V = VarnelTabChipVariant;

// Turns a scheme colour into a QColor with its alpha kept, so the expected values below can be
// compared directly with the colours in a look or on an item.
QColor tabChipToken(const vexa_core::CoreColor& colour) { return QColor::fromRgba(colour.value()); }

// Checks the sizes that depend on the variant and on `closable`, with active and hovered left at
// their defaults.
TEST(VarnelTabChipStyle, FollowsTheVariantTable)
{
    struct Case {
        V variant;
        bool closable;
        double minHeight, paddingLeft, paddingRight, spacing, closeSize, closeIconSize, edgeWidth;
        bool edgeAtBottom;
    };
    // Closable changes one number only: a panel chip's right padding is 4 with a close button and
    // 10 without. The editor chip keeps 8 either way, and the close sizes are filled in even when
    // the chip has no button.
    const Case cases[] = {
        {V::editor, true, 36, 12, 8, 6, 20, 12, 1, false},
        {V::editor, false, 36, 12, 8, 6, 20, 12, 1, false},
        {V::panel, true, 32, 10, 4, 4, 26, 15, 2, true},
        {V::panel, false, 32, 10, 10, 4, 26, 15, 2, true},
    };
    for (const Case& c : cases) {
        const VarnelTabChipLook look = resolveVarnelTabChip(VarnelTheme::dark(), {.variant = c.variant, .closable = c.closable});
        // Names the row in a failure message, since the same expectations run for each case.
        const std::string name = toString(c.variant).toStdString() + (c.closable ? " closable" : "");
        EXPECT_EQ(look.minHeight, c.minHeight) << name;
        EXPECT_EQ(look.paddingLeft, c.paddingLeft) << name;
        EXPECT_EQ(look.paddingRight, c.paddingRight) << name;
        EXPECT_EQ(look.spacing, c.spacing) << name;
        EXPECT_EQ(look.closeSize, c.closeSize) << name;
        EXPECT_EQ(look.closeIconSize, c.closeIconSize) << name;
        EXPECT_EQ(look.edgeWidth, c.edgeWidth) << name;
        EXPECT_EQ(look.edgeAtBottom, c.edgeAtBottom) << name;
        // The close button's kit style is resolved by a separate function, so its square size must
        // be kept equal to the look's `closeSize`. If the two drifted apart, the button would no
        // longer fit the room the look describes.
        const vexa_core::CoreButtonStyle close = varnelTabChipCloseStyle(c.variant);
        EXPECT_EQ(close.width, c.closeSize) << name;
        EXPECT_EQ(close.height, c.closeSize) << name;
    }
}

// Checks the order in which states decide the colours: active is looked at first, and hover
// matters only for an inactive chip.
TEST(VarnelTabChipStyle, PaintsByActiveThenHover)
{
    const vexa_core::ResolvedColorScheme& scheme = VarnelTheme::dark().colorScheme();
    struct Case {
        V variant;
        bool active;
        bool hovered;
        QColor background;
        double closeOpacity;
        QColor edge;
        double marker;
        QColor label;
    };
    const QColor none(Qt::transparent);
    const QColor surface = tabChipToken(scheme.surface());
    const QColor hover = tabChipToken(scheme.surfaceContainerHigh());
    const QColor primary = tabChipToken(scheme.primary());
    const QColor outline = tabChipToken(scheme.outlineVariant());
    const QColor strong = tabChipToken(scheme.onSurface());
    const QColor quiet = tabChipToken(scheme.onSurfaceVariant());
    // The two active panel rows are equal, which shows that hover adds nothing to an active chip.
    // The close button is at full opacity when the chip is active or hovered and at 0.55
    // otherwise. A panel chip marks activity with a primary edge that is transparent at rest; an
    // editor chip keeps its outline edge in each state and gains a marker 2 high instead.
    const Case cases[] = {
        {V::panel, false, false, none, 0.55, none, 0, quiet},
        {V::panel, false, true, hover, 1, none, 0, quiet},
        {V::panel, true, false, surface, 1, primary, 0, strong},
        {V::panel, true, true, surface, 1, primary, 0, strong},
        {V::editor, false, false, none, 0.55, outline, 0, quiet},
        {V::editor, false, true, hover, 1, outline, 0, quiet},
        {V::editor, true, false, surface, 1, outline, 2, strong},
    };
    for (const Case& c : cases) {
        // Closable is set in each row, as the close button's opacity and icon colour are among the
        // values compared.
        const VarnelTabChipLook look = resolveVarnelTabChip(
            VarnelTheme::dark(), {.variant = c.variant, .active = c.active, .hovered = c.hovered, .closable = true});
        const std::string name = toString(c.variant).toStdString() + (c.active ? " active" : "") + (c.hovered ? " hovered" : "");
        EXPECT_EQ(look.background, c.background) << name;
        EXPECT_EQ(look.closeOpacity, c.closeOpacity) << name;
        EXPECT_EQ(look.edgeColor, c.edge) << name;
        EXPECT_EQ(look.markerHeight, c.marker) << name;
        EXPECT_EQ(look.labelStyle.color(), c.label) << name;
        // The icon keeps the quiet colour in each state, even where the label turns strong; only
        // its opacity changes.
        EXPECT_EQ(look.closeIconColor, quiet) << name;
    }
    // The type settings do not come from the table above, so they are checked once, on an inactive
    // editor chip.
    const VarnelTabChipLook editor = resolveVarnelTabChip(VarnelTheme::dark(), {.variant = V::editor});
    EXPECT_EQ(editor.labelStyle.font().family(), QStringLiteral("packages/ui/GeistMono"));
    EXPECT_EQ(editor.labelStyle.font().pixelSize(), 12);
    EXPECT_EQ(editor.labelStyle.lineHeight().toDouble(), 1.75);
}

// The handlers count on the Column, which they reach as `parent` because the chips are its direct
// children. The chips differ in their handlers: "bare" has none, "session" has both, "live" can
// close but not select, and "current" is an active editor chip with both, plus leading and
// trailing views.
const char* const kTabChipScene = R"(
    Column {
        objectName: "chips"
        spacing: 8
        property int selected: 0
        property int closed: 0
        VarnelTabChip {
            objectName: "bare"
            label: "zsh"
        }
        VarnelTabChip {
            objectName: "session"
            label: "zsh — build"
            closeKey: "session.close"
            closeLabel: "세션 닫기"
            maxLabelWidth: 180
            onSelect: parent.selected += 1
            onClose: parent.closed += 1
        }
        VarnelTabChip {
            objectName: "live"
            label: "dart run"
            active: true
            closeKey: "live.close"
            closeLabel: "세션 닫기"
            onClose: parent.closed += 1
        }
        VarnelTabChip {
            objectName: "current"
            label: "lib/main.dart"
            active: true
            variant: VarnelTabChipStyle.Editor
            closeKey: "current.close"
            closeLabel: "탭 닫기"
            onSelect: parent.selected += 1
            onClose: parent.closed += 1
            leading: Rectangle { width: 12; height: 12; radius: 6; color: "#5b9cf5" }
            trailing: [ Rectangle { objectName: "badge"; width: 16; height: 12; radius: 6; color: "#e5a445" } ]
        }
    })";

// Each test gets its own scene, so the counters start at 0 and no hover is carried over from
// another test.
class VarnelTabChipView : public ::testing::Test {
protected:
    vexa_kit::KitScene scene{QString::fromUtf8(kTabChipScene), {QStringLiteral("varnel.ui")}, {480, 240},
                             QStringLiteral("VarnelTheme.dark")};

    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
    }

    // Sends the event to the window, so Qt Quick picks the item under the point as it would for
    // real input. The changed button and the held buttons differ by type: a press has left and
    // left, a release left and none, a move none and none. A move is therefore a hover and cannot
    // drag.
    void mouse(QEvent::Type type, QPointF at)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, at, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &event);
    }
    // Maps the point once and uses it for both events, so the release lands where the press did
    // even if the press changes the chip's geometry.
    void click(QQuickItem* item, QPointF local)
    {
        const QPointF at = item->mapToScene(local);
        mouse(QEvent::MouseButtonPress, at);
        mouse(QEvent::MouseButtonRelease, at);
    }
    // Moves to the item's centre and then grabs, so that opacity and fill are read after the scene
    // has dealt with the hover.
    void hoverOver(QQuickItem* item)
    {
        mouse(QEvent::MouseMove, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
        scene.grab();
    }
    // Looks inside the given chip, because each chip has a background with this same object name.
    QColor background(const char* chip)
    {
        return scene.item(QLatin1String(chip))
            ->findChild<QQuickItem*>(QStringLiteral("varnel.ui.tabChip.background"))
            ->property("color")
            .value<QColor>();
    }
    int count(const char* name) { return scene.item(QStringLiteral("chips"))->property(name).toInt(); }
};

// Compares a chip without handlers, a closable panel chip and a closable editor chip, so the
// table's sizes are also seen on real items.
TEST_F(VarnelTabChipView, HasACloseButtonOnlyWithOnClose)
{
    QQuickItem* bare = scene.item(QStringLiteral("bare"));
    // The look reaches QML wrapped in an object, so it takes two steps to read: `look` gives the
    // object and its `value` holds the struct. The 10 is the padding of a panel chip that cannot
    // be closed.
    EXPECT_EQ(bare->property("look").value<QObject*>()->property("value").value<VarnelTabChipLook>().paddingRight, 10);
    // findChild also returns hidden items, so this shows that the button does not exist and is not
    // merely invisible.
    EXPECT_FALSE(bare->findChild<QQuickItem*>(QStringLiteral("varnel.ui.tabChip.closeButton")));
    EXPECT_EQ(bare->height(), 32);

    QQuickItem* session = scene.item(QStringLiteral("session"));
    EXPECT_EQ(session->property("look").value<QObject*>()->property("value").value<VarnelTabChipLook>().paddingRight, 4);
    // The chip's `closeKey` becomes the button's object name, which is why it can be found in the
    // whole scene without going through the chip.
    QQuickItem* close = scene.item(QStringLiteral("session.close"));
    ASSERT_TRUE(close);
    EXPECT_EQ(close->width(), 26);
    EXPECT_EQ(close->height(), 26);
    // The button's box is mapped into the chip, since its own x is relative to its direct parent.
    const QRectF closeBox = close->mapRectToItem(session, close->boundingRect());
    EXPECT_DOUBLE_EQ(session->width() - closeBox.right(), 4) << "the right padding after the button";
    // The spoken name has to come from `closeLabel`, as a button that shows just an icon has no
    // text to read out.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(close);
    ASSERT_TRUE(spoken);
    EXPECT_EQ(spoken->role(), QAccessible::Button);
    EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("세션 닫기"));

    QQuickItem* editorClose = scene.item(QStringLiteral("current.close"));
    ASSERT_TRUE(editorClose);
    EXPECT_EQ(editorClose->width(), 20);
    EXPECT_EQ(scene.item(QStringLiteral("current"))->height(), 36);
}

// Follows one inactive chip from rest to hover and back, with an active chip beside it that is
// raised from the start.
TEST_F(VarnelTabChipView, RestsDimmedAndHoverRaisesTheCloseButtonOnTheHoverFill)
{
    const vexa_core::ResolvedColorScheme& scheme = VarnelTheme::dark().colorScheme();
    QQuickItem* close = scene.item(QStringLiteral("session.close"));
    EXPECT_DOUBLE_EQ(close->opacity(), 0.55);
    // At rest the fill is transparent, so its alpha is what counts.
    EXPECT_EQ(background("session").alpha(), 0);
    EXPECT_DOUBLE_EQ(scene.item(QStringLiteral("current.close"))->opacity(), 1) << "active";
    EXPECT_EQ(background("current"), tabChipToken(scheme.surface()));

    hoverOver(scene.item(QStringLiteral("session")));
    EXPECT_TRUE(scene.item(QStringLiteral("session"))->property("hovered").toBool());
    EXPECT_DOUBLE_EQ(close->opacity(), 1);
    EXPECT_EQ(background("session"), tabChipToken(scheme.surfaceContainerHigh()));

    // Still hovered over its own close button.
    hoverOver(close);
    EXPECT_TRUE(scene.item(QStringLiteral("session"))->property("hovered").toBool());
    // Moving onto another chip is what ends the hover; the opacity must then fall back to its
    // resting value.
    hoverOver(scene.item(QStringLiteral("bare")));
    EXPECT_FALSE(scene.item(QStringLiteral("session"))->property("hovered").toBool());
    EXPECT_DOUBLE_EQ(close->opacity(), 0.55);
    scene.saveScreenshots(QStringLiteral("varnel_tab_chips"));
}

// Uses the scene's two counters to tell which handler a tap reached.
TEST_F(VarnelTabChipView, SelectsOnATapAnywhereAndClosesOnlyFromTheButton)
{
    QQuickItem* session = scene.item(QStringLiteral("session"));
    // Taps 2 px from the top left corner and then 2 px above the bottom edge, both outside the
    // label's centre, to show that the padding belongs to the tap area too.
    click(session, QPointF(2, 2));
    click(session, QPointF(session->width() / 2, session->height() - 2));
    EXPECT_EQ(count("selected"), 2);
    QQuickItem* close = scene.item(QStringLiteral("session.close"));
    // The button lies on top of the chip's own tap area, so one click here could raise both
    // counters if the chip took it as well.
    click(close, QPointF(close->width() / 2, close->height() / 2));
    EXPECT_EQ(count("closed"), 1);
    EXPECT_EQ(count("selected"), 2) << "the close button keeps its tap";
    // Pressable while dimmed, and without a select handler a tap does nothing.
    QQuickItem* bare = scene.item(QStringLiteral("bare"));
    click(bare, QPointF(bare->width() / 2, bare->height() / 2));
    EXPECT_EQ(count("selected"), 2);
}

TEST_F(VarnelTabChipView, CapsTheLabelAndShowsTheClickCursorOnlyWithOnSelect)
{
    QQuickItem* session = scene.item(QStringLiteral("session"));
    // The new label is long enough to pass the chip's `maxLabelWidth` of 180, and its `<b>` tags
    // would vanish if the text were read as rich text. The grab lets the layout settle before the
    // width is read.
    session->setProperty("label", QStringLiteral("a session whose title runs far past what the terminal tabs allow <b>x</b>"));
    scene.grab();
    auto* label = session->findChild<QQuickItem*>(QStringLiteral("varnel.ui.tabChip.label"));
    EXPECT_EQ(label->width(), 180);
    EXPECT_TRUE(label->property("truncated").toBool());
    EXPECT_EQ(label->property("textFormat").toInt(), Qt::PlainText);

    // Finds the hover handler among the chip's direct children by class name, since its C++ type
    // is not part of Qt's public headers. Without such a handler it returns -1, which differs from
    // both cursor shapes expected below.
    const auto cursorOf = [&](const char* chip) {
        for (QObject* child : scene.item(QLatin1String(chip))->children())
            if (child->inherits("QQuickHoverHandler"))
                return child->property("cursorShape").toInt();
        return -1;
    };
    EXPECT_EQ(cursorOf("session"), Qt::PointingHandCursor);
    // A chip without `onSelect` still has its hover handler, as it shows hover too, but keeps the
    // ordinary arrow.
    EXPECT_EQ(cursorOf("bare"), Qt::ArrowCursor);
}

TEST_F(VarnelTabChipView, IsASelectableButtonSelectedWhenActive)
{
    // One inactive and one active chip: the role is the same for both, and just the selected state
    // follows `active`.
    for (const auto& [chip, selected] : {std::pair{"session", false}, std::pair{"current", true}}) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(scene.item(QLatin1String(chip)));
        ASSERT_TRUE(spoken) << chip;
        EXPECT_EQ(spoken->role(), QAccessible::Button) << chip;
        // The state's `selected` is a bit-field of a wider integer type; the cast makes it compare
        // and print as a bool.
        EXPECT_EQ(bool(spoken->state().selected), selected) << chip;
    }
    QQuickItem* current = scene.item(QStringLiteral("current"));
    auto* marker = current->findChild<QQuickItem*>(QStringLiteral("varnel.ui.tabChip.marker"));
    EXPECT_TRUE(marker->isVisible());
    // This is the marker of an active editor chip from the table; the height is 0 for the other
    // states listed there.
    EXPECT_EQ(marker->height(), 2);
    EXPECT_TRUE(scene.item(QStringLiteral("badge"))) << "trailing views are placed";
    EXPECT_EQ(scene.takeWarnings(), QStringList());
}

} // namespace
} // namespace varnel::ui
