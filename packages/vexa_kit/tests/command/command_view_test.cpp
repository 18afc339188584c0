// The palette and the search bar in a window: the application's palette's sizes and empty state,
// typing, the key table fed before the search field, dividers, hover, scrolling the reached row to
// the top, the bar's geometry, washes, ring and keys, and the gallery in light and dark.

#include "vexa_kit/command/command_palette_controller.h"
#include "vexa_kit/command/command_look.h"
#include "vexa_kit/command/command_search_look.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

// The owner's loop: it keeps the query the palette asks for.
constexpr auto kCommandPaletteScene = R"(
    Command {
        objectName: "palette"
        x: 16; y: 16
        width: 120
        property var reports: []
        groups: [
            { title: "Apps", items: [{ value: "app:alpha", label: "Alpha Board" },
                                     { value: "app:cabin", label: "Cabin" },
                                     { value: "app:same", label: "Same" },
                                     { value: "app:same", label: "Same" }] },
            { title: "Sessions", items: [{ value: "session:fennel", label: "Fennel" },
                                         { value: "session:gamma", label: "Gamma" }] },
            { title: "Files", items: [{ value: "file:about", label: "about.md" },
                                      { value: "file:zeta", label: "zeta.txt" },
                                      { value: "file:a1", label: "a1.txt" },
                                      { value: "file:a2", label: "a2.txt" },
                                      { value: "file:a3", label: "a3.txt" },
                                      { value: "file:a4", label: "a4.txt" }] }
        ]
        presentation: CommandStyle.Inline
        size: CommandStyle.Md
        placeholder: "앱 검색 · 메뉴 이동"
        emptyTitle: "검색 결과가 없어요"
        emptyDescription: "다른 이름으로 찾아보세요."
        autofocus: true
        onQueryEdited: (text) => query = text
        onSelect: (value) => reports = reports.concat(["select " + value])
        onDismiss: reports = reports.concat(["dismiss"])
    }
)";

// Walks the visual tree depth first and returns the matches in walk order, an outer match before
// one nested in it. It follows childItems() rather than QObject children, so it also reaches rows
// that a view creates. A null start gives an empty list, so callers that take first() must know
// that the part exists.
QList<QQuickItem*> commandParts(QQuickItem* under, const QString& key)
{
    QList<QQuickItem*> found;
    if (!under)
        return found;
    for (QQuickItem* child : under->childItems()) {
        if (child->objectName() == key)
            found << child;
        // The walk goes on below a match too, so a part that holds another of the same name
        // doesn't hide it.
        found << commandParts(child, key);
    }
    return found;
}

// Holds the palette scene and finds its parts by short name. The accessors don't check for a
// missing palette, so each test must assert scene.ok() before it uses them.
struct PaletteScene {
    KitScene scene{QString::fromUtf8(kCommandPaletteScene), {}, {400, 520}};

    PaletteScene()
    {
        // A scene that failed to load isn't grabbed; the test's ASSERT then prints the load
        // errors.
        if (scene.ok())
            scene.grab();
    }
    QQuickItem* palette() const { return scene.item(QStringLiteral("palette")); }
    CommandPaletteController* logic() const
    {
        // The value is null if the property doesn't hold a controller, and the tests use it
        // unchecked.
        return palette()->property("logic").value<CommandPaletteController*>();
    }
    QList<QQuickItem*> parts(const char* name) const
    {
        // "header" becomes "varnel.vexa_kit.command.header". Parts that belong to other
        // components, such as the empty state's title, have another prefix and need commandParts()
        // directly.
        return commandParts(palette(), QStringLiteral("varnel.vexa_kit.command.") + QLatin1String(name));
    }
    QQuickItem* part(const char* name) const
    {
        const QList<QQuickItem*> all = parts(name);
        // Null when there is no such part. With several matches, such as rows, this is the first
        // in walk order.
        return all.isEmpty() ? nullptr : all.first();
    }
    QList<QQuickItem*> shown(const char* name) const
    {
        QList<QQuickItem*> visible;
        for (QQuickItem* item : parts(name))
            if (item->isVisible())
                visible << item;
        return visible;
    }
    // The scene's onSelect and onDismiss append to this array, so the order of the entries is the
    // order of the signals.
    QStringList reports() const { return palette()->property("reports").toStringList(); }
    void key(int code)
    {
        // The grab after each key lets the next check see the frame that follows it. It doesn't
        // step the clock, which the scroll test relies on.
        scene.key(code);
        scene.grab();
    }
    void moveMouse(QQuickItem* item, QPointF at)
    {
        // The position is given in the item's own coordinates and the window takes scene
        // coordinates. The same point also stands in for the global position, so code that reads
        // the global one won't get a real screen place.
        const QPointF point = item->mapToScene(at);
        QMouseEvent event(QEvent::MouseMove, point, point, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once, so the hover change is done before the grab.
        QCoreApplication::sendEvent(&scene.window(), &event);
        scene.grab();
    }
};

// The scene asks for a width of only 120 and has twelve rows in three groups, so both the least
// width and the greatest height of the results come into play.
TEST(CommandView, ApplicationPaletteIsWideAndTallEnoughWithAndWithoutResults)
{
    PaletteScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    EXPECT_GE(s.part("container")->width(), 240) << "the inline palette keeps its least width";
    const double results = s.part("results")->height();
    EXPECT_GE(results, 240);
    EXPECT_LE(results, 320);
    // Without this the upper limit above would prove nothing, as a list that fits needs no limit.
    EXPECT_GT(s.part("list")->property("contentHeight").toDouble(), results) << "the list scrolls beyond";
    EXPECT_EQ(s.part("search")->property("hintText").toString(), QStringLiteral("앱 검색 · 메뉴 이동"));

    // No label holds "xyz". The text reaches the field through autofocus, and the query changes
    // only because the scene's onQueryEdited assigns it back.
    s.scene.type(QStringLiteral("xyz"));
    s.scene.grab();
    EXPECT_EQ(s.palette()->property("query").toString(), QStringLiteral("xyz"));
    ASSERT_TRUE(s.part("empty")->isVisible());
    EXPECT_FALSE(s.part("list")->isVisible());
    // The least height also holds with no results, so the palette doesn't collapse while the user
    // types.
    EXPECT_GE(s.part("results")->height(), 240);
    const QQuickItem* empty = s.part("empty");
    // The cast is needed because commandParts() takes a non-const item; nothing is changed through
    // it.
    EXPECT_EQ(commandParts(const_cast<QQuickItem*>(empty), "varnel.vexa_kit.emptyState.title").first()->property("text"),
              QStringLiteral("검색 결과가 없어요"));
    EXPECT_EQ(commandParts(const_cast<QQuickItem*>(empty), "varnel.vexa_kit.emptyState.description").first()->property("text"),
              QStringLiteral("다른 이름으로 찾아보세요."));
    EXPECT_LE(empty->property("textWidth").toDouble(), 240) << "the compact empty state's texts";
    // The message has to fit in the results area, since it is shown in place of the scrolling
    // list.
    EXPECT_LE(empty->height(), s.part("results")->height());
}

// The highlight is moved off the first row before typing, because a reset to 0 couldn't be seen
// otherwise.
TEST(CommandView, TypingFiltersDropsDividersAndResetsTheHighlight)
{
    PaletteScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    EXPECT_EQ(s.shown("groupDivider").size(), 2) << "between three groups while nothing is searched";
    EXPECT_EQ(s.shown("heading").size(), 3);
    s.key(Qt::Key_Down);
    s.key(Qt::Key_Down);
    // The highlight starts at 0, so two presses reach the third row.
    EXPECT_EQ(s.logic()->highlight(), 2);

    // The leading space and the capitals must not matter: "ab" is found in "Cabin" and "about.md".
    // "Alpha Board" doesn't match, as a space parts its "a" from the "B".
    s.scene.type(QStringLiteral(" AB"));
    s.scene.grab();
    EXPECT_EQ(s.logic()->highlight(), 0);
    QStringList labels;
    for (QQuickItem* label : s.shown("itemLabel"))
        labels << label->property("text").toString();
    // The matches keep the order of the groups, so the one from Apps comes before the one from
    // Files.
    EXPECT_EQ(labels, (QStringList{"Cabin", "about.md"}));
    // Two groups are still shown here, so one divider would be left if dividers depended on the
    // group count alone.
    EXPECT_EQ(s.shown("groupDivider").size(), 0) << "no dividers while searching";
    EXPECT_EQ(s.shown("heading").size(), 2) << "Sessions has no match and goes, heading included";
}

// Home, End and Return mean something to a text field as well. The field has the focus and holds
// text here, so the checks fail if it takes these keys first.
TEST(CommandView, KeysReachThePaletteBeforeTheSearchField)
{
    PaletteScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.scene.type(QStringLiteral("a"));
    s.scene.grab();
    // Eleven of the twelve labels hold an "a", all but "Fennel". The test reads the count instead
    // of fixing it and only needs enough rows to tell the first, second and last apart.
    const int n = s.logic()->navigableCount();
    ASSERT_GT(n, 3);
    s.key(Qt::Key_End);
    EXPECT_EQ(s.logic()->highlight(), n - 1);
    s.key(Qt::Key_Down);
    // The highlight stops at the end and doesn't wrap to 0.
    EXPECT_EQ(s.logic()->highlight(), n - 1) << "Arrow Down on the last item keeps it";
    s.key(Qt::Key_Home);
    EXPECT_EQ(s.logic()->highlight(), 0);
    // From "Alpha Board" at 0 this moves to "Cabin" at 1, which is the value that Return reports.
    s.key(Qt::Key_Down);
    s.key(Qt::Key_Return);
    s.key(Qt::Key_Escape);
    // Escape reports a dismissal even with text in the field, and selecting doesn't dismiss by
    // itself: the list would have a second "dismiss" otherwise.
    EXPECT_EQ(s.reports(), (QStringList{"select app:cabin", "dismiss"}));
    EXPECT_EQ(s.palette()->property("query").toString(), QStringLiteral("a")) << "the field kept its text";
}

// Two rows share both the value "app:same" and the label "Same", so the highlight has to follow
// the position; a comparison by value would light both.
TEST(CommandView, EqualItemsAreEachReachedAndHoverKeepsTheHighlightWhenLeaving)
{
    PaletteScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // These pointers are used to the end of the test. Nothing is typed in it, so the set of items
    // stays the same.
    const QList<QQuickItem*> rows = s.shown("item");
    ASSERT_GE(rows.size(), 4);
    EXPECT_EQ(rows[2]->property("position").toInt(), 2);
    EXPECT_EQ(rows[3]->property("position").toInt(), 3);
    // Three presses go from 0 to 3 and pass the equal row at 2 on the way. A lookup by value would
    // stick at 2 or jump back to it.
    s.key(Qt::Key_Down);
    s.key(Qt::Key_Down);
    s.key(Qt::Key_Down);
    EXPECT_TRUE(rows[3]->property("highlighted").toBool());
    EXPECT_FALSE(rows[2]->property("highlighted").toBool()) << "the equal item before it is another row";

    // The pointer takes the highlight over from the keys, from row 3 to row 1.
    s.moveMouse(rows[1], {rows[1]->width() / 2, rows[1]->height() / 2});
    EXPECT_EQ(s.logic()->highlight(), 1);
    EXPECT_TRUE(commandParts(rows[1], "varnel.vexa_kit.command.itemLayer").first()->isVisible());
    // A point in the header lies outside the rows, so row 1 loses the hover.
    s.moveMouse(s.part("header"), {4, 4});
    EXPECT_EQ(s.logic()->highlight(), 1) << "the highlight stays";
    // The layer follows the pointer while the highlight doesn't, so a row can be highlighted
    // without its hover layer.
    EXPECT_FALSE(commandParts(rows[1], "varnel.vexa_kit.command.itemLayer").first()->isVisible());
}

// Scrolling is put off until the clock steps, so each check of the position comes after step(),
// and the first one shows that it hasn't moved before.
TEST(CommandView, TheRowReachedByTheArrowsShowsAtTheTopOfTheList)
{
    PaletteScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* list = s.part("list");
    // Apps has four rows, at 0 to 3, so the fourth press lands on "Fennel", the first row of
    // Sessions.
    for (int i = 0; i < 4; ++i)
        s.key(Qt::Key_Down);
    EXPECT_EQ(list->property("contentY").toDouble(), 0) << "only after the frame";
    s.scene.step(16ms);
    QQuickItem* row = s.shown("item").at(4);
    ASSERT_TRUE(row->property("highlighted").toBool());
    auto* content = list->property("contentItem").value<QQuickItem*>();
    // The row's place is taken in the content item's coordinates, the same ones contentY is
    // measured in. Mapping to the list itself would give a value that changes as it scrolls.
    const double top = row->mapToItem(content, QPointF()).y();
    EXPECT_GT(top, 0);
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), top);
    // The last row has too little below it to be brought to the top, so the position is limited to
    // the content's height less the list's height.
    s.key(Qt::Key_End);
    s.scene.step(16ms);
    const double range = list->property("contentHeight").toDouble() - list->height();
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), range) << "as far as the list can scroll";
}

// The bar has both an icon and a shortcut so that every gap can be measured, and it counts its
// activations in presses, whether they come from mouse or keyboard.
constexpr auto kCommandSearchScene = R"(
    CommandSearch {
        objectName: "bar"
        x: 16; y: 16
        width: 320
        property int presses: 0
        placeholder: "앱, 세션, 파일 검색 · 명령 실행"
        icon: Component { Icon { name: "lucide:search" } }
        shortcut: Component { Kbd { keys: ["Ctrl+K"] } }
        onPressed: presses += 1
    }
)";

// Mouse and keyboard are tried in turn on one bar, so each count and wash builds on the steps
// before it; moving a block changes the numbers expected later.
TEST(CommandSearchView, MediumBarGeometryWashesRingAndKeys)
{
    KitScene scene(QString::fromUtf8(kCommandSearchScene), {}, {360, 80});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // This is the painted bar inside the component. The scene's own "bar" is the outer item, which
    // carries presses and look.
    QQuickItem* bar = scene.item(QStringLiteral("varnel.vexa_kit.commandSearch.bar"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->height(), 40);
    EXPECT_EQ(bar->property("radius").toDouble(), 10);
    const ThemeData theme = presetLightTheme();
    using T = vexa_core::CoreColorTokens;
    EXPECT_EQ(bar->property("color").value<QColor>(), surfaceTokenColour(theme, T::surfaceContainer));
    QQuickItem* icon = scene.item(QStringLiteral("varnel.vexa_kit.commandSearch.icon"));
    QQuickItem* text = scene.item(QStringLiteral("varnel.vexa_kit.commandSearch.placeholder"));
    QQuickItem* hint = scene.item(QStringLiteral("varnel.vexa_kit.commandSearch.shortcut"));
    const QPointF iconAt = icon->mapToItem(bar, QPointF());
    EXPECT_EQ(iconAt.x(), 12);
    EXPECT_EQ(icon->width(), 18);
    // The parent is measured because it fills the space between icon and shortcut, while the text
    // may be narrower. It starts at 12 + 18 + 8 = 38.
    EXPECT_EQ(text->parentItem()->mapToItem(bar, QPointF()).x(), 12 + 18 + 8);
    EXPECT_EQ(hint->mapToItem(bar, QPointF()).x() - (text->parentItem()->mapToItem(bar, QPointF()).x() + text->parentItem()->width()), 8);
    // The padding is 10 on the shortcut's side against 12 on the icon's, so in a bar 320 wide the
    // shortcut ends at 310.
    EXPECT_EQ(bar->width() - (hint->mapToItem(bar, QPointF()).x() + hint->width()), 10);
    EXPECT_EQ(text->property("color").value<QColor>(), surfaceTokenColour(theme, T::onSurfaceVariant));
    EXPECT_EQ(text->property("elide").toInt(), int(Qt::ElideRight));

    auto* look = scene.find<QQuickItem>(QStringLiteral("bar"))->property("look").value<CommandSearchStyle*>();
    ASSERT_TRUE(look);
    const QColor hover = surfaceTokenColour(theme, T::onSurface, 0.08);
    const QColor pressed = surfaceTokenColour(theme, T::onSurface, 0.12);
    // One point serves the move, the press and the release, so the pointer never leaves the bar
    // and the click counts.
    const auto point = bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2));
    QMouseEvent move(QEvent::MouseMove, point, point, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &move);
    // The wash is read with no grab or clock step between, so it has to change as soon as the
    // event is handled.
    EXPECT_EQ(look->value().wash, hover);
    QMouseEvent press(QEvent::MouseButtonPress, point, point, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &press);
    EXPECT_EQ(look->value().wash, pressed);
    // Qt leaves the released button out of the held buttons, hence LeftButton followed by
    // NoButton.
    QMouseEvent release(QEvent::MouseButtonRelease, point, point, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &release);
    EXPECT_EQ(scene.item("bar")->property("presses").toInt(), 1);

    // The mouse was used last, so a key follows the forced focus to make it count as keyboard
    // focus. Shift activates nothing: the count is still 1 before Return.
    QQuickItem* area = scene.item(QStringLiteral("varnel.vexa_kit.clickable.area"));
    area->forceActiveFocus();
    scene.key(Qt::Key_Shift);
    scene.grab();
    EXPECT_TRUE(look->focused()) << "keyboard focus";
    EXPECT_TRUE(scene.item(QStringLiteral("varnel.vexa_kit.commandSearch.focusOutline"))->property("shown").toBool());
    scene.key(Qt::Key_Return);
    EXPECT_EQ(scene.item("bar")->property("presses").toInt(), 2);
    // Space is sent with its text, and like Return it adds exactly one press.
    scene.key(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(scene.item("bar")->property("presses").toInt(), 3);
    // The focus is still on the bar here, so both states hold at once and the wash shows which one
    // is chosen.
    look->setPressed(true);
    EXPECT_EQ(look->value().wash, pressed) << "pressed wins over focused";
}

TEST(CommandGallery, PaletteAndSearchBarInLightAndDark)
{
    // Declared before the scene so that it outlives it, as C++ destroys locals in reverse order.
    ManualAnimationDriver animations;
    // The main palette scene is reused at %1. Its position line is swapped for the footer switch,
    // because the Row places its children, and its width grows to 360. The replacements match
    // exact text: if those lines of the scene are edited, they silently do nothing. The second
    // palette has the fixed query "xyz", which matches no item, and so shows the empty state.
    KitScene scene(QString::fromUtf8(R"(
        Column {
            x: 16; y: 16
            spacing: 16
            CommandSearch {
                width: 360
                placeholder: "앱, 세션, 파일 검색 · 명령 실행"
                icon: Component { Icon { name: "lucide:search" } }
                shortcut: Component { Kbd { keys: ["Ctrl+K"] } }
            }
            Row {
                spacing: 16
                %1
                Command {
                    width: 320
                    groups: [{ title: "Apps", items: [{ value: "a", label: "Alpha Board" }] }]
                    query: "xyz"
                    placeholder: "앱 검색 · 메뉴 이동"
                    emptyTitle: "검색 결과가 없어요"
                    emptyDescription: "다른 이름으로 찾아보세요."
                }
            }
        }
    )").arg(QString::fromUtf8(kCommandPaletteScene).replace("x: 16; y: 16", "showFooter: true")
                    .replace("width: 120", "width: 360")),
                   {}, {760, 560});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // Only the first palette has autofocus, so these keys move its highlight to the third row.
    scene.key(Qt::Key_Down);
    scene.key(Qt::Key_Down);
    scene.saveScreenshots(QStringLiteral("command_gallery"), animations);
    // Taken last, so that warnings raised by the keys and the screenshots count as well.
    const QStringList warnings = scene.takeWarnings();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// Rows with every optional part, some with none, for the parts' geometry, right to left and the
// parts gallery.
constexpr auto kCommandPartsScene = R"(
    Command {
        objectName: "palette"
        x: 16; y: 16
        width: 360
        Component { id: folderIcon; Icon { name: "lucide:folder" } }
        Component { id: fileIcon; Icon { name: "lucide:file" } }
        groups: [
            { title: "Apps", items: [
                { value: "app:projects", label: "프로젝트", icon: folderIcon, description: "열린 프로젝트 3개", shortcut: "Ctrl+P" },
                { value: "app:plain", label: "Plain" },
                { value: "app:keys", label: "Shortcut only", shortcut: "Ctrl+Shift+K" }] },
            { title: "Files", items: [
                { value: "file:readme", label: "README.md", icon: fileIcon, description: "docs/README.md" }] }
        ]
        autofocus: true
        showFooter: true
        onQueryEdited: (text) => query = text
    }
)";

// Like PaletteScene, but it finds a row by its position and then looks for parts inside that row
// only.
struct PartsScene {
    KitScene scene{QString::fromUtf8(kCommandPartsScene), {}, {400, 420}};

    PartsScene()
    {
        if (scene.ok())
            scene.grab();
    }
    QQuickItem* row(int position) const
    {
        // The tree is searched anew on each call, as filtering replaces rows and gives them new
        // positions. A position that isn't there returns null.
        for (QQuickItem* item : commandParts(scene.item(QStringLiteral("palette")), QStringLiteral("varnel.vexa_kit.command.item")))
            if (item->property("position").toInt() == position)
                return item;
        return nullptr;
    }
    static QQuickItem* part(QQuickItem* row, const char* name)
    {
        const QList<QQuickItem*> all = commandParts(row, QStringLiteral("varnel.vexa_kit.command.") + QLatin1String(name));
        return all.isEmpty() ? nullptr : all.first();
    }
    // Left and right edges of a row's part, in the row.
    static std::pair<double, double> span(QQuickItem* row, const char* name)
    {
        // The edges are mapped to the row, so wrappers between the row and the part don't matter.
        // The part has to exist, and a hidden one is measured all the same, so check its
        // visibility first.
        QQuickItem* item = part(row, name);
        const double left = item->mapToItem(row, QPointF(0, 0)).x();
        return {left, left + item->width()};
    }
};

// The three Apps rows have all the parts, none of them, and a shortcut alone, so each gap can be
// seen to come and go with its own part.
TEST(CommandView, ARowShowsItsIconDescriptionAndShortcutOnlyWhereTheItemHasThem)
{
    PartsScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* full = s.row(0);
    QQuickItem* plain = s.row(1);
    QQuickItem* keys = s.row(2);
    ASSERT_TRUE(full && plain && keys);
    const double width = full->width();

    // md: padding 10 at the sides, a 16 icon and a gap of 10 between the parts.
    EXPECT_TRUE(PartsScene::part(full, "itemIcon")->isVisible());
    // The icon runs from the padding at 10 to 10 + 16 = 26; with the gap of 10 the label then
    // starts at 36.
    EXPECT_EQ(PartsScene::span(full, "itemIcon"), std::make_pair(10.0, 26.0));
    EXPECT_EQ(PartsScene::part(full, "itemIcon")->property("size").toDouble(), 16);
    EXPECT_EQ(PartsScene::span(full, "itemLabel").first, 36);
    QQuickItem* chip = PartsScene::part(full, "itemShortcut");
    ASSERT_TRUE(chip->isVisible());
    EXPECT_EQ(PartsScene::span(full, "itemShortcut").second, width - 10);
    // The label ends where the gap before the shortcut begins, so a long text can't run under the
    // chip.
    EXPECT_EQ(PartsScene::span(full, "itemLabel").second, PartsScene::span(full, "itemShortcut").first - 10);
    EXPECT_EQ(chip->property("radius").toDouble(), 8);
    QQuickItem* description = PartsScene::part(full, "itemDescription");
    ASSERT_TRUE(description->isVisible());
    EXPECT_EQ(description->property("text").toString(), QStringLiteral("열린 프로젝트 3개"));
    QQuickItem* label = PartsScene::part(full, "itemLabel");
    // The top of the description is compared with the bottom of the label, both in the row's
    // coordinates.
    EXPECT_GE(description->mapToItem(full, QPointF(0, 0)).y(), label->mapToItem(full, QPointF(0, label->height())).y())
            << "under the label";
    EXPECT_GT(full->height(), plain->height()) << "the second line makes the row taller";

    EXPECT_FALSE(PartsScene::part(plain, "itemIcon")->isVisible());
    EXPECT_FALSE(PartsScene::part(plain, "itemShortcut")->isVisible());
    // The wrapper is checked, not just the text, so that the hidden line leaves no space behind.
    EXPECT_FALSE(PartsScene::part(plain, "itemDescription")->parentItem()->isVisible());
    EXPECT_EQ(PartsScene::span(plain, "itemLabel"), std::make_pair(10.0, width - 10)) << "the label takes the row";
    EXPECT_EQ(plain->height(), 40);

    EXPECT_EQ(PartsScene::span(keys, "itemLabel").first, 10) << "no icon, no gap";
    EXPECT_EQ(PartsScene::span(keys, "itemShortcut").second, width - 10);

    // Only README.md matches "read", so it moves up from position 3 to 0.
    s.scene.type(QStringLiteral("read"));
    // Rows released with deleteLater() stay in the tree until this event is delivered, and row(0)
    // might find the old "프로젝트" row in place of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the rows the filter dropped
    s.scene.grab();
    QQuickItem* readme = s.row(0);
    ASSERT_TRUE(readme);
    EXPECT_EQ(PartsScene::part(readme, "itemLabel")->property("text").toString(), QStringLiteral("README.md"));
    EXPECT_EQ(PartsScene::part(readme, "itemDescription")->property("text").toString(), QStringLiteral("docs/README.md"))
            << "the filtered row keeps its own parts";
    EXPECT_FALSE(PartsScene::part(readme, "itemShortcut")->isVisible());
}

TEST(CommandView, TheFirstHighlightShowsAtOnceRatherThanFadingInFromTheDefaultColour)
{
    ManualAnimationDriver animations; // never advanced: a running fade would stay at its start
    PartsScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // The expected colour is read from the palette's resolved values, so the test doesn't depend
    // on a certain theme.
    const QColor highlight = s.scene.item(QStringLiteral("palette"))->property("values").value<ResolvedCommand>().highlightColor;
    EXPECT_EQ(PartsScene::part(s.row(0), "itemBox")->property("color").value<QColor>(), highlight);
    s.scene.key(Qt::Key_Down);
    // The clock is under the test's control, so the fade to the second row has to be run to its
    // end before the colour can be compared.
    animations.advance(200);
    EXPECT_EQ(PartsScene::part(s.row(1), "itemBox")->property("color").value<QColor>(), highlight)
            << "later moves fade as before";
}

// The application's direction is read when the palette resolves, so the scene is made after it is set.
class RightToLeftCommand : public ::testing::Test {
protected:
    RightToLeftCommand() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }
    // The direction belongs to the whole process, so without this the tests that run afterwards
    // would be mirrored too.
    ~RightToLeftCommand() override { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
};

TEST_F(RightToLeftCommand, HeadingsKeepTheirStartPaddingOnTheRightAndRowsAreMirrored)
{
    PartsScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* heading = commandParts(s.scene.item(QStringLiteral("palette")), QStringLiteral("varnel.vexa_kit.command.heading")).first();
    // Relies on the text being the heading's first child.
    QQuickItem* text = heading->childItems().first();
    EXPECT_EQ(text->x(), 12) << "md: the end padding on the left";
    // The paddings differ, 10 at the start and 12 at the end, so a heading that isn't mirrored
    // fails here.
    EXPECT_EQ(heading->width() - text->x() - text->width(), 10) << "and the start padding on the right";
    EXPECT_EQ(text->property("horizontalAlignment").toInt(), int(Qt::AlignRight));

    QQuickItem* full = s.row(0);
    const double width = full->width();
    // The left-to-right span of 10 to 26 is reflected in the row's width; likewise the label's
    // start at 36 becomes a right edge at width - 36.
    EXPECT_EQ(PartsScene::span(full, "itemIcon"), std::make_pair(width - 26, width - 10));
    EXPECT_EQ(PartsScene::span(full, "itemShortcut").first, 10);
    EXPECT_EQ(PartsScene::span(full, "itemLabel").second, width - 36);
    EXPECT_EQ(PartsScene::span(full, "itemLabel").first, PartsScene::span(full, "itemShortcut").second + 10);
    EXPECT_EQ(PartsScene::part(full, "itemLabel")->property("horizontalAlignment").toInt(), int(Qt::AlignRight));

    // The header and the footer lead from the right too.
    QQuickItem* palette = s.scene.item(QStringLiteral("palette"));
    QQuickItem* header = commandParts(palette, QStringLiteral("varnel.vexa_kit.command.header")).first();
    QQuickItem* icon = commandParts(palette, QStringLiteral("varnel.vexa_kit.command.searchIcon")).first();
    QQuickItem* search = commandParts(palette, QStringLiteral("varnel.vexa_kit.command.search")).first();
    const QPointF iconAt = icon->mapToItem(header, QPointF());
    // Comparing with the middle of the header keeps the check free of exact paddings.
    EXPECT_GT(iconAt.x(), header->width() / 2) << "the search icon sits at the right";
    EXPECT_LT(search->mapToItem(header, QPointF()).x(), iconAt.x()) << "and the field to its left";
    QQuickItem* footer = commandParts(palette, QStringLiteral("varnel.vexa_kit.command.footer")).first();
    QQuickItem* move = commandParts(palette, QStringLiteral("varnel.vexa_kit.command.footerMove")).first();
    QQuickItem* dismiss = commandParts(palette, QStringLiteral("varnel.vexa_kit.command.footerDismiss")).first();
    EXPECT_GT(move->mapToItem(footer, QPointF()).x(), dismiss->mapToItem(footer, QPointF()).x())
            << "the move hint leads from the right, the dismiss hint ends on the left";
    s.scene.saveScreenshots(QStringLiteral("command_parts-rtl"));
}

// One press moves the highlight to the plain second row, so the pictures show the row with every
// part in its normal state.
TEST(CommandGallery, RowPartsInLightAndDark)
{
    ManualAnimationDriver animations;
    PartsScene s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.scene.key(Qt::Key_Down);
    s.scene.saveScreenshots(QStringLiteral("command_parts"), animations);
    const QStringList warnings = s.scene.takeWarnings();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
