// The menu's rows from its records: the slots every row keeps, what pressing each kind does and in
// which order, nested menus, and entries from QML turned into records.

#include "vexa_kit/menu/menu_entry.h"
#include "vexa_kit/menu/menu_state.h"
#include "vexa_kit/menu/menu_style.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CoreMenuItemKind;

// Collects the names of callbacks in the order they run, so a test can compare the whole sequence
// at once. The closures from add() hold a pointer to this Log, so it is declared before the
// MenuState that keeps them and must stay in place while they can still run.
struct Log {
    QStringList lines;
    std::function<void()> add(const QString& line)
    {
        // The QString is captured by value, because the reference parameter may be bound to a
        // temporary built from a literal.
        return [this, line] { lines << line; };
    }
};

// Without a kind this makes an action with neither a callback nor children; fields not set here
// keep the record's defaults.
MenuItemRecord entry(const QString& label, CoreMenuItemKind kind = CoreMenuItemKind::action)
{
    MenuItemRecord record;
    record.label = label;
    record.kind = kind;
    return record;
}

// Takes and returns the record by value, so the helpers nest:
// selecting(withChildren(entry("more"), ...), ...) builds a parent row in one expression.
MenuItemRecord withChildren(MenuItemRecord record, const QList<MenuItemRecord>& children)
{
    record.children = children;
    return record;
}

MenuItemRecord selecting(MenuItemRecord record, std::function<void()> onSelected)
{
    record.onSelected = std::move(onSelected);
    return record;
}

// An index past the end gives null rather than failing, and the tests dereference the result
// straight away, so the index has to be in range.
MenuRowData* rowAt(const MenuState& state, int index)
{
    return qobject_cast<MenuRowData*>(state.rows().value(index));
}

// Each case gets a new MenuState, so a flag set by one list cannot leak into the next.
TEST(MenuState, SlotsAreKeptOnlyForCheckRadioOrIconItems)
{
    // A non-null pointer to no object. It means just "an icon is set"; code that dereferenced it
    // while building rows would break this test.
    QQmlComponent* icon = reinterpret_cast<QQmlComponent*>(0x1);
    MenuItemRecord withIcon = entry("b");
    withIcon.icon = icon;
    struct Case {
        const char* name;
        QList<MenuItemRecord> items;
        // Expected for an icon, a checkbox or a radio anywhere in the menu's own list.
        bool leading;
        // Expected for a checkbox or a radio alone: the "icon" case has a leading slot but no mark
        // slot.
        bool mark;
    };
    // The last case holds its checkbox one level down, so the outer menu must keep neither slot.
    const Case cases[] = {
            {"plain", {entry("a", CoreMenuItemKind::label), entry("b")}, false, false},
            {"icon", {entry("a", CoreMenuItemKind::label), withIcon}, true, false},
            {"checkbox", {entry("a", CoreMenuItemKind::label), entry("b", CoreMenuItemKind::checkbox)}, true, true},
            {"radio", {entry("b", CoreMenuItemKind::radio)}, true, true},
            {"toggle only among children", {withChildren(entry("a"), {entry("c", CoreMenuItemKind::checkbox)})}, false, false},
    };
    for (const Case& c : cases) {
        MenuState state;
        state.setItems(c.items);
        EXPECT_EQ(state.reserveLeading(), c.leading) << c.name;
        EXPECT_EQ(state.reserveMark(), c.mark) << c.name;
        // Labels get a row too, while children add none: the last case has two records but one
        // row.
        EXPECT_EQ(state.rows().size(), c.items.size()) << c.name;
    }
}

TEST(MenuState, PressingEachKindRunsItsCallbackAndOnlyAChildlessActionCloses)
{
    Log log;
    // Both flags start at the opposite of the value expected below, so a callback that is skipped
    // or given the wrong value fails the test.
    bool checkedSeen = true;
    bool radioSeen = false;
    MenuState state;
    // Closing writes to the same log as the callbacks, which makes its place among them visible.
    state.setOnClose(log.add("close"));
    MenuItemRecord lines = entry("lines", CoreMenuItemKind::checkbox);
    // A press hands onChanged the negation of the current state, so this checked item must report
    // false and the unset radio below must report true.
    lines.checked = true;
    lines.onChanged = [&](bool v) { checkedSeen = v; log.lines << "lines"; };
    MenuItemRecord tabs = entry("tabs", CoreMenuItemKind::radio);
    tabs.onChanged = [&](bool v) { radioSeen = v; log.lines << "tabs"; };
    MenuItemRecord off = selecting(entry("off"), log.add("off"));
    // It has a callback, so a press that ignored the disabled flag would put "off" in the log.
    off.disabled = true;
    state.setItems({
            selecting(entry("open"), log.add("open")),
            selecting(withChildren(entry("more"), {selecting(entry("child"), log.add("child"))}), log.add("more")),
            selecting(entry("empty children"), log.add("empty")),
            lines,
            tabs,
            off,
            entry("inert"),
    });
    // Rows 5 (disabled) and 6 (no callback) are pressed as well, to show that they add nothing,
    // not even a "close".
    for (int i = 0; i < state.rows().size(); ++i)
        rowAt(state, i)->press();
    // A childless action closes first and then runs its callback: "close", "open". "more" has a
    // child, so it runs without closing, and "child" does not run with it. The toggles leave the
    // menu open.
    EXPECT_EQ(log.lines, QStringList({"close", "open", "more", "close", "empty", "lines", "tabs"}));
    EXPECT_FALSE(checkedSeen) << "the negated flag";
    EXPECT_TRUE(radioSeen);
    EXPECT_TRUE(rowAt(state, 6)->enabled()) << "an action without a callback looks enabled";
    EXPECT_FALSE(rowAt(state, 6)->hasCallback());
    EXPECT_FALSE(rowAt(state, 5)->enabled());
}

// The close callback is set on the outer state alone, so a "close" in the log would mean that the
// nested menu had passed its press upwards.
TEST(MenuState, ChildrenBecomeANestedMenuThatNeverCloses)
{
    Log log;
    MenuState state;
    state.setOnClose(log.add("close"));
    state.setItems({selecting(withChildren(entry("more"), {selecting(entry("a"), log.add("a")),
                                                           entry("b", CoreMenuItemKind::checkbox)}),
                              log.add("more"))});
    MenuRowData* more = rowAt(state, 0);
    ASSERT_TRUE(more->hasSubmenu());
    MenuState* nested = more->submenu();
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(nested->nested());
    EXPECT_EQ(nested->style(), nestedMenuStyle());
    // The checkbox sits in the nested list, so the mark slot belongs there and the outer menu
    // stays without one.
    EXPECT_TRUE(nested->reserveMark()) << "its own flags";
    EXPECT_FALSE(state.reserveMark());
    // At the top level this childless action would log "close" before "a".
    rowAt(*nested, 0)->press();
    EXPECT_EQ(log.lines, QStringList({"a"}));
    EXPECT_EQ(rowAt(state, 0)->label(), QStringLiteral("more"));
}

TEST(MenuState, AMarkShowsOnlyForASetToggle)
{
    MenuState state;
    MenuItemRecord a = entry("a", CoreMenuItemKind::checkbox);
    a.checked = true;
    MenuItemRecord c = entry("c", CoreMenuItemKind::radio);
    c.radioSelected = true;
    MenuItemRecord d = entry("d");
    // An action can be selected without being a toggle; it reports selected() but gets no mark.
    d.selected = true;
    state.setItems({a, entry("b", CoreMenuItemKind::checkbox), c, d});
    EXPECT_TRUE(rowAt(state, 0)->marked());
    EXPECT_FALSE(rowAt(state, 1)->marked());
    EXPECT_TRUE(rowAt(state, 2)->marked());
    // For a radio, radioSelected feeds both marked() and selected().
    EXPECT_TRUE(rowAt(state, 2)->selected());
    EXPECT_FALSE(rowAt(state, 3)->marked());
    EXPECT_TRUE(rowAt(state, 3)->selected());
}

TEST(MenuEntry, QmlEntriesBecomeRecordsWithCallbacksOnlyWhereHandled)
{
    QQmlEngine engine;
    // Lets the engine look for the varnel.vexa_kit module imported below among the compiled-in
    // resources.
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(import QtQuick
        import varnel.vexa_kit
        QtObject {
            property int triggerCount: 0
            property var toggledTo: undefined
            id: root
            property list<MenuEntry> entries: [
                MenuEntry { label: "열기"; description: "파일"; tone: MenuEntry.Critical; onTriggered: root.triggerCount++
                    MenuEntry { label: "안쪽" } },
                MenuEntry { kind: MenuEntry.Checkbox; label: "줄"; checked: true; onToggled: (value) => root.toggledTo = value },
                MenuEntry { kind: MenuEntry.Divider },
                MenuEntry { label: "없음" }
            ]
        })", QUrl());
    // The caller owns what create() returns. Declared after the engine, root is destroyed before
    // it, and it outlives the records whose callbacks reach into its entries. A compile error
    // gives null, which the next line reports.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    QList<MenuEntry*> entries;
    QQmlListReference list(root.get(), "entries");
    for (qsizetype i = 0; i < list.count(); ++i)
        entries << qobject_cast<MenuEntry*>(list.at(i));
    const QList<MenuItemRecord> records = menuItemsOf(entries);
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(records[0].label, QStringLiteral("열기"));
    EXPECT_EQ(records[0].description, QStringLiteral("파일"));
    EXPECT_EQ(records[0].tone, vexa_core::CoreMenuItemTone::critical);
    ASSERT_EQ(records[0].children.size(), 1);
    ASSERT_TRUE(records[0].onSelected);
    // Running the record's callback must reach the QML handler, which raises triggerCount from 0
    // to 1.
    records[0].onSelected();
    EXPECT_EQ(root->property("triggerCount").toInt(), 1);
    EXPECT_FALSE(records[0].children[0].onSelected) << "no handler, no callback";
    EXPECT_EQ(records[1].kind, CoreMenuItemKind::checkbox);
    ASSERT_TRUE(records[1].onChanged);
    // toggledTo starts undefined, so it can equal false only if the handler ran and received the
    // argument.
    records[1].onChanged(false);
    EXPECT_EQ(root->property("toggledTo"), QVariant(false));
    EXPECT_EQ(records[2].kind, CoreMenuItemKind::divider);
    EXPECT_FALSE(records[3].onSelected);
    // A description left out in QML becomes an empty optional, not an empty string.
    EXPECT_FALSE(records[3].description.has_value());
}

} // namespace
} // namespace varnel::vexa_kit
