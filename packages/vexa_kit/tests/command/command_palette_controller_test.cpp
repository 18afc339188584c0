// The palette's behaviour without a window: which groups and items a query leaves, positions of
// equal items, the key table, and the highlight that only typing resets.

#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/command/command_palette_controller.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include <QQmlEngine>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Drives a command palette controller directly, with no window, and checks what it shows and what
// it signals. The fixture fills it with three groups of seven items, positioned 0 to 6 across the
// groups, and records its signals in lists that the tests read back. Queries, keys, hover and
// press calls go in; visible groups, the highlight and the recorded signals come out. Many
// expectations are positions in that fixed item order, so changing the fixture's groups shifts
// them. The last two tests leave the fixture aside and feed in groups in the form QML hands over.
CommandGroup paletteGroup(const QString& title, const QStringList& labels)
{
    CommandGroup group{.title = title, .items = {}};
    // The value differs from the label by its prefix, so a recorded selection shows that the
    // signal carries the value. Equal labels also get equal values, which the test of equal items
    // relies on.
    for (const QString& label : labels)
        group.items.append(CommandItem{.value = "id:" + label, .label = label});
    return group;
}

// Member order matters: the scheduler takes the address of the frame source, and the palette is
// given the scheduler's address. Members are destroyed in reverse order, so the palette goes
// before the scheduler it points to, and the scheduler before its frame source.
struct PaletteFixture : ::testing::Test {
    ManualFrameSource frames;
    FrameScheduler scheduler{&frames};
    CommandPaletteController palette;
    QStringList selected;
    QStringList edited;
    int dismissed = 0;

    PaletteFixture()
    {
        QObject::connect(&palette, &CommandPaletteController::selected, [this](const QString& v) { selected << v; });
        QObject::connect(&palette, &CommandPaletteController::queryEdited, [this](const QString& t) { edited << t; });
        QObject::connect(&palette, &CommandPaletteController::dismissed, [this] { ++dismissed; });
        palette.setFrameScheduler(&scheduler);
        palette.setGroups({paletteGroup("Apps", {"Alpha Beta", "Cabin", "Delta"}),
                           paletteGroup("Sessions", {"Fable", "Gamma"}),
                           paletteGroup("Files", {"about.md", "zeta.txt"})});
    }

    QStringList labels() const
    {
        QStringList out;
        for (const CommandItem& item : palette.navigableItems())
            out << item.label;
        return out;
    }

    // The empty check comes first because last() must not be called on an empty list.
    QString lastSelected() const { return selected.isEmpty() ? QString() : selected.last(); }
};

TEST_F(PaletteFixture, QueryFiltersLabelsTrimmedAndCaseless)
{
    struct Case {
        QString query;
        QStringList labels;
        QStringList titles;
    };
    // The ends of a query are trimmed but its inner spaces count. "  Ab " becomes "ab", found
    // inside Cabin, Fable and about.md but not in Alpha Beta, where a space parts the two letters;
    // "a b" matches just that label. A query of spaces trims to nothing and leaves everything
    // shown.
    const Case cases[] = {
            {"  Ab ", {"Cabin", "Fable", "about.md"}, {"Apps", "Sessions", "Files"}},
            {"a b", {"Alpha Beta"}, {"Apps"}},
            {"ZETA", {"zeta.txt"}, {"Files"}},
            {"   ", {"Alpha Beta", "Cabin", "Delta", "Fable", "Gamma", "about.md", "zeta.txt"}, {"Apps", "Sessions", "Files"}},
            {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        palette.setQuery(c.query);
        EXPECT_EQ(labels(), c.labels);
        QStringList titles;
        for (const CommandGroup& group : palette.visibleGroups())
            titles << group.title;
        EXPECT_EQ(titles, c.titles) << "a group with no match goes, heading included";
    }
}

TEST_F(PaletteFixture, DividersOnlyBetweenGroupsWhileNothingIsSearched)
{
    // A missing "divider" entry would also read as false here, since an invalid QVariant converts
    // to false.
    const auto dividers = [&] {
        QList<bool> out;
        for (const QVariant& group : palette.visibleGroupsValue())
            out << group.toMap().value("divider").toBool();
        return out;
    };
    EXPECT_EQ(dividers(), (QList<bool>{false, true, true}));
    palette.setQuery(" ");
    EXPECT_EQ(dividers(), (QList<bool>{false, true, true}));
    // All three groups still have a match for "a", so the dividers go because of the search and
    // not because groups have dropped out.
    palette.setQuery("a");
    EXPECT_EQ(dividers(), (QList<bool>{false, false, false}));
}

TEST_F(PaletteFixture, KeysMoveClampJumpActivateAndDismiss)
{
    EXPECT_TRUE(palette.handleKey(Qt::Key_Up));
    EXPECT_EQ(palette.highlight(), 0) << "no wrap at the top";
    EXPECT_TRUE(palette.handleKey(Qt::Key_End));
    EXPECT_EQ(palette.highlight(), 6);
    EXPECT_TRUE(palette.handleKey(Qt::Key_Down));
    EXPECT_EQ(palette.highlight(), 6) << "no wrap at the bottom";
    // One step up from the last position, 6, lands on 5, which is about.md, the first item of the
    // third group. The arrows cross group borders without a stop at the heading.
    EXPECT_TRUE(palette.handleKey(Qt::Key_Up));
    EXPECT_TRUE(palette.handleKey(Qt::Key_Return));
    EXPECT_EQ(lastSelected(), "id:about.md");
    EXPECT_TRUE(palette.handleKey(Qt::Key_Home));
    EXPECT_TRUE(palette.handleKey(Qt::Key_Enter));
    EXPECT_EQ(lastSelected(), "id:Alpha Beta");
    EXPECT_TRUE(palette.handleKey(Qt::Key_Escape));
    EXPECT_EQ(dismissed, 1);
    // A false return tells the caller that the key was not taken, so it can still serve another
    // use such as moving the text cursor.
    for (const int passed : {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_A, Qt::Key_Tab})
        EXPECT_FALSE(palette.handleKey(passed)) << passed;
    EXPECT_EQ(palette.highlight(), 0);
}

TEST_F(PaletteFixture, WithNothingShownKeysAreTakenAndDoNothingButEscape)
{
    palette.setQuery("nothing");
    // These keys are reported as taken even with no item to act on, so the return value says
    // nothing about whether a selection happened.
    for (const int key : {Qt::Key_Down, Qt::Key_End, Qt::Key_Return})
        EXPECT_TRUE(palette.handleKey(key));
    EXPECT_EQ(palette.highlight(), 0);
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_TRUE(palette.handleKey(Qt::Key_Escape));
    EXPECT_EQ(dismissed, 1);
}

TEST_F(PaletteFixture, OnlyTypingResetsTheHighlight)
{
    // Position 6 is valid while all seven items show. The query set next leaves one item, whose
    // only valid position is 0, so the highlight is out of range until a move.
    palette.handleKey(Qt::Key_End);
    palette.setQuery("zeta");
    EXPECT_EQ(palette.highlight(), 6) << "the owner's new query leaves it past the end";
    palette.handleKey(Qt::Key_Return);
    EXPECT_TRUE(selected.isEmpty()) << "Enter past the end does nothing";
    palette.handleKey(Qt::Key_Up);
    EXPECT_EQ(palette.highlight(), 0) << "the next move clamps it";

    palette.setQuery("");
    // Moves the highlight to 1 first, as a reset to 0 could not be seen from 0.
    palette.handleKey(Qt::Key_Down);
    palette.typed("a");
    EXPECT_EQ(palette.highlight(), 0);
    // The earlier setQuery calls are absent from the list: only typing announces an edit, while a
    // query set by the owner is not echoed back.
    EXPECT_EQ(edited, QStringList{"a"});
}

TEST_F(PaletteFixture, HoverHighlightsAndLeavingKeepsTheHighlight)
{
    palette.setItemHovered(3, true);
    EXPECT_EQ(palette.hovered(), 3);
    EXPECT_EQ(palette.highlight(), 3);
    // The leave names a row that is not the hovered one. Leave events may arrive after the next
    // row's enter, and clearing on any leave would then lose the newer hover.
    palette.setItemHovered(2, false);
    EXPECT_EQ(palette.hovered(), 3) << "another row's leaving is not this one's";
    palette.setItemHovered(3, false);
    EXPECT_EQ(palette.hovered(), -1);
    EXPECT_EQ(palette.highlight(), 3);
    palette.setItemPressed(3, true);
    EXPECT_EQ(palette.pressed(), 3);
    palette.setItemPressed(3, false);
    EXPECT_EQ(palette.pressed(), -1);
}

TEST_F(PaletteFixture, EqualItemsAreTwoPositionsEachReachedByTheArrows)
{
    // All three items have the same label and value, so nothing but the position can tell them
    // apart. A highlight tracked by value could not move from one to the next.
    palette.setGroups({paletteGroup("A", {"Same", "Same"}), paletteGroup("B", {"Same"})});
    ASSERT_EQ(palette.navigableCount(), 3);
    QList<int> positions;
    for (const QVariant& group : palette.visibleGroupsValue())
        for (const QVariant& item : group.toMap().value("items").toList())
            positions << item.toMap().value("position").toInt();
    EXPECT_EQ(positions, (QList<int>{0, 1, 2}));
    for (int expected : {1, 2}) {
        palette.handleKey(Qt::Key_Down);
        EXPECT_EQ(palette.highlight(), expected);
    }
}

TEST(CommandGroupsOf, ReadsTitlesValuesAndLabelsFromQml)
{
    const QVariantList groups{QVariantMap{
            {"title", "Apps"},
            {"items", QVariantList{QVariantMap{{"value", "app:1"}, {"label", "One"}}}}}};
    const QList<CommandGroup> read = commandGroupsOf(groups);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.first(), (CommandGroup{.title = "Apps", .items = {CommandItem{.value = "app:1", .label = "One"}}}));
}

TEST(CommandPaletteParts, EachShownItemKeepsItsOwnIconDescriptionAndShortcutThroughTheFilter)
{
    QQmlEngine engine;
    QQmlComponent icon(&engine);
    const QVariantList groups{
            QVariantMap{{"title", "Apps"},
                        {"items", QVariantList{QVariantMap{{"value", "app:a"}, {"label", "Alpha"}, {"shortcut", "Ctrl+1"}},
                                               QVariantMap{{"value", "app:b"}, {"label", "Beta"},
                                                           {"icon", QVariant::fromValue(&icon)},
                                                           {"description", "둘째 앱"}}}}},
            QVariantMap{{"title", "Files"},
                        {"items", QVariantList{QVariantMap{{"value", "file:b"}, {"label", "b.txt"}, {"description", "notes"}}}}},
    };
    CommandPaletteController palette;
    palette.setGroupsValue(groups);
    // Matches Beta and b.txt but not Alpha. Beta moves from second to first place in its group, so
    // extras looked up by the shown index would give it Alpha's shortcut and no icon.
    palette.setQuery("b");

    const QVariantList shown = palette.visibleGroupsValue();
    ASSERT_EQ(shown.size(), 2);
    const QVariantMap beta = shown.at(0).toMap().value("items").toList().value(0).toMap();
    EXPECT_EQ(beta.value("label"), "Beta");
    EXPECT_EQ(beta.value("position"), 0);
    EXPECT_EQ(beta.value("icon").value<QQmlComponent*>(), &icon);
    EXPECT_EQ(beta.value("description"), "둘째 앱");
    EXPECT_EQ(beta.value("shortcut"), "") << "Alpha's shortcut stays with Alpha";
    const QVariantMap file = shown.at(1).toMap().value("items").toList().value(0).toMap();
    // Positions run on through the groups: Beta is 0, so the first item of the second group is 1.
    EXPECT_EQ(file.value("position"), 1);
    EXPECT_EQ(file.value("icon").value<QQmlComponent*>(), nullptr);
    EXPECT_EQ(file.value("description"), "notes");

    palette.setQuery("");
    const QVariantMap alpha = palette.visibleGroupsValue().value(0).toMap().value("items").toList().value(0).toMap();
    EXPECT_EQ(alpha.value("shortcut"), "Ctrl+1");
    EXPECT_EQ(alpha.value("description"), "");

    // The new item has the same label and place as the earlier Alpha with "Ctrl+1", so extras kept
    // from the previous groups would show up here.
    palette.setGroups({paletteGroup("Plain", {"Alpha"})});
    const QVariantMap plain = palette.visibleGroupsValue().value(0).toMap().value("items").toList().value(0).toMap();
    EXPECT_EQ(plain.value("label"), "Alpha");
    EXPECT_EQ(plain.value("shortcut"), "") << "records from C++ have no parts";
}

} // namespace
} // namespace varnel::vexa_kit
