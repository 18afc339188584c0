/*
 * Checks the value types that describe a picked widget: their printed forms, equality and hashing,
 * and the query derived from a selection to find the widget again. The tests start from one fully
 * filled selection and change or leave out single parts.
 */
#include "preview_inspector/selection/preview_resolve_query.h"
#include "preview_inspector/selection/preview_selection.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace varnel::preview_inspector;

namespace {

// The last path node repeats the id, type and place of the selection itself, since the path runs
// from the outer widget down to the picked one.
PreviewSelection projectSelection()
{
    const PreviewSourceLocation at{QStringLiteral("lib/home.dart"), 8, 7};
    return PreviewSelection{.valueId = QStringLiteral("inspector-1"),
                            .widgetType = QStringLiteral("Greeting"),
                            .text = QStringLiteral("안녕"),
                            .location = at,
                            .path = {{QStringLiteral("inspector-0"), QStringLiteral("HomePage"), PreviewSourceLocation{QStringLiteral("lib/home.dart"), 3, 5}},
                                     {QStringLiteral("inspector-1"), QStringLiteral("Greeting"), at}},
                            .bounds = PreviewBounds{120, 20.5},
                            .isProject = true,
                            .substitutedFrom = QStringLiteral("RichText")};
}

} // namespace

TEST(PreviewSelection, PrintsItsTextForms)
{
    const PreviewSelection selection = projectSelection();
    EXPECT_EQ(selection.toString(), QStringLiteral("PreviewSelection(Greeting @ lib/home.dart:8:7 (← RichText) \"안녕\", path 2)"));
    // Place, substitution and text are left out when unset, but the path length is printed even
    // when it is 0.
    EXPECT_EQ(PreviewSelection{.widgetType = QStringLiteral("Foo")}.toString(), QStringLiteral("PreviewSelection(Foo, path 0)"));
    EXPECT_EQ(selection.path.first().toString(), QStringLiteral("PreviewPathNode(HomePage @ lib/home.dart:3:5)"));
    EXPECT_EQ(PreviewPathNode{.widgetType = QStringLiteral("Row")}.toString(), QStringLiteral("PreviewPathNode(Row)"));
    EXPECT_EQ(selection.bounds->toString(), QStringLiteral("PreviewBounds(120.0×20.5)"));
    EXPECT_EQ(PreviewResolveQuery::fromSelection(selection)->toString(), QStringLiteral("PreviewResolveQuery(Greeting @ lib/home.dart:8:7)"));
}

TEST(PreviewSelection, IsEqualAndHashedByEveryField)
{
    const PreviewSelection selection = projectSelection();
    PreviewSelection other = selection;
    EXPECT_EQ(other, selection);
    EXPECT_EQ(qHash(other), qHash(selection));
    // Changes a field two levels down, so equality has to compare the path nodes by content and
    // not just their number.
    other.path[0].location.reset();
    EXPECT_NE(other, selection);
    // Restored first, so that the height is the only difference in the next comparison.
    other = selection;
    other.bounds->height = 21;
    EXPECT_NE(other, selection);
    // The two values are built separately; the set merges them only if both hash and equality
    // agree.
    QSet<PreviewSelection> set{selection, projectSelection()};
    EXPECT_EQ(set.size(), 1);
}

// The place is what a widget is found by after a restart, so a selection without one gives no
// query. The path is reduced to its type names, the picked widget's own included.
TEST(PreviewResolveQuery, ComesFromASelectionWithALocationOnly)
{
    const auto query = PreviewResolveQuery::fromSelection(projectSelection());
    ASSERT_TRUE(query);
    EXPECT_EQ(query->widgetType, QStringLiteral("Greeting"));
    EXPECT_EQ(query->location, (PreviewSourceLocation{QStringLiteral("lib/home.dart"), 8, 7}));
    EXPECT_EQ(query->pathTypes, (QList<QString>{QStringLiteral("HomePage"), QStringLiteral("Greeting")}));
    EXPECT_EQ(qHash(*query), qHash(*PreviewResolveQuery::fromSelection(projectSelection())));
    EXPECT_FALSE(PreviewResolveQuery::fromSelection(PreviewSelection{.widgetType = QStringLiteral("Text")}));
}
