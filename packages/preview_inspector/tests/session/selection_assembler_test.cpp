#include "preview_inspector/session/selection_assembler.h"

#include "preview_inspector/tests/stand_in_fixture.h"

using varnel::Json;
using varnel::fromStd;
using varnel::toStd;
using varnel::testing::runTask;
using namespace varnel::preview_inspector;
using namespace varnel::preview_inspector::testing;

namespace {

class SelectionAssemblerTest : public StandInTest {
protected:
    // Makes the app report one widget as the summary selection and another as the selected widget
    // itself, then assembles the result. The two keys differ when a framework widget was clicked
    // inside a project widget; nullopt means that the app reports none.
    std::optional<PreviewSelection> pick(const std::optional<QString>& summaryKey, const std::optional<QString>& rawKey)
    {
        service.setSelected(summaryKey, rawKey);
        const auto summary = runTask(session->selectedSummary());
        if (!summary)
            return std::nullopt;
        return runTask(SelectionAssembler(session, paths).fromSummary(*summary));
    }

    QList<QString> pathTypes(const PreviewSelection& selection)
    {
        QList<QString> types;
        for (const PreviewPathNode& node : selection.path)
            types.append(node.widgetType);
        return types;
    }

    // Initialised after the base fixture, whose constructor has already given the service its
    // tree, so every test starts with an attached session. The root below must stay "/p", the
    // directory projectFile builds its URIs under.
    std::shared_ptr<InspectorSession> session = openSession();
    ProjectPaths paths{QStringLiteral("/p")};
};

} // namespace

TEST_F(SelectionAssemblerTest, AssemblesAProjectWidgetWithPathTextAndSize)
{
    const auto selection = pick(QStringLiteral("title"), QStringLiteral("title"));
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->valueId, service.idOf(QStringLiteral("title")));
    EXPECT_EQ(selection->widgetType, QStringLiteral("Text"));
    EXPECT_EQ(selection->text, QStringLiteral("Hello"));
    EXPECT_EQ(selection->location, (PreviewSourceLocation{QStringLiteral("lib/home.dart"), 8, 7}));
    EXPECT_EQ(selection->bounds, (PreviewBounds{100, 20}));
    EXPECT_TRUE(selection->isProject);
    EXPECT_FALSE(selection->substitutedFrom);
    // MaterialApp and Column lie between these widgets in the tree but belong to the framework, so
    // the path leaves them out.
    EXPECT_EQ(pathTypes(*selection), (QList<QString>{QStringLiteral("App"), QStringLiteral("HomePage"), QStringLiteral("Text")}));
    EXPECT_EQ(selection->path.first().location, (PreviewSourceLocation{QStringLiteral("lib/main.dart"), 10, 3}));
    // Assembling remembers every widget on the path in the session, not just the selected one, so
    // the ancestors' ids count as issued too.
    for (const QString& key : {QStringLiteral("app"), QStringLiteral("home"), QStringLiteral("title")})
        EXPECT_TRUE(session->isIssued(service.idOf(key))) << key.toStdString();
    EXPECT_EQ(session->issued(service.idOf(QStringLiteral("home")))->sourceKey, QStringLiteral("lib/home.dart:5:3"));
}

TEST_F(SelectionAssemblerTest, AClickedFrameworkWidgetBecomesItsProjectAncestor)
{
    // The app reports HomePage as the summary widget of a click on a RichText inside it.
    const auto selection = pick(QStringLiteral("home"), QStringLiteral("rich"));
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->widgetType, QStringLiteral("HomePage"));
    EXPECT_EQ(selection->substitutedFrom, QStringLiteral("RichText"));
    // The size is that of the widget given back, HomePage, not of the RichText that was clicked.
    EXPECT_EQ(selection->bounds, (PreviewBounds{400, 800}));
    EXPECT_EQ(pathTypes(*selection), (QList<QString>{QStringLiteral("App"), QStringLiteral("HomePage")}));

    // A summary widget that is not the project's stands for its nearest project ancestor.
    const auto column = pick(QStringLiteral("column"), QStringLiteral("column"));
    ASSERT_TRUE(column);
    EXPECT_EQ(column->valueId, service.idOf(QStringLiteral("home")));
    EXPECT_EQ(column->substitutedFrom, QStringLiteral("Column"));
    EXPECT_EQ(column->toString(), QStringLiteral("PreviewSelection(HomePage @ lib/home.dart:5:3 (← Column), path 2)"));
}

TEST_F(SelectionAssemblerTest, GivesNothingWhileTheAppShowsAnotherProjectWidgetOrNothing)
{
    // Title is a project widget in its own right, so home cannot be standing in for it. The two
    // answers contradict each other and no selection is made; the same holds when no widget is
    // selected.
    EXPECT_FALSE(pick(QStringLiteral("home"), QStringLiteral("title")));
    EXPECT_FALSE(pick(QStringLiteral("home"), std::nullopt));
    // Without the selected widget's answer the summary widget is taken as it is.
    service.failMethod(ext(QStringLiteral("getSelectedWidget")));
    const auto selection = pick(QStringLiteral("home"), QStringLiteral("title"));
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->widgetType, QStringLiteral("HomePage"));
    // The clicked widget's type is unknown here, so no substitution can be claimed.
    EXPECT_FALSE(selection->substitutedFrom);
}

TEST_F(SelectionAssemblerTest, TakesTheTextOfTheFirstThreeTextChildren)
{
    // Greeting has no text of its own and g1's is empty, so the search goes on to g2. No size was
    // set for it in the tree, hence no bounds.
    const auto greeting = pick(QStringLiteral("greeting"), QStringLiteral("greeting"));
    ASSERT_TRUE(greeting);
    EXPECT_EQ(greeting->text, QStringLiteral("Hi there"));
    EXPECT_FALSE(greeting->bounds);

    using S = QString;
    // None of t1 to t3 has a text, and t4, the fourth Text child, is never asked. The Icon between
    // them does not use up one of the three places.
    service.setTree(local(S("root"), S("Box"), S("lib/box.dart"), 1, 1,
                          {local(S("t1"), S("Text"), S("lib/box.dart"), 2, 1), local(S("t2"), S("Text"), S("lib/box.dart"), 3, 1),
                           local(S("other"), S("Icon"), S("lib/box.dart"), 4, 1), local(S("t3"), S("Text"), S("lib/box.dart"), 5, 1),
                           withText(local(S("t4"), S("Text"), S("lib/box.dart"), 6, 1), S("too far"))}));
    const auto box = pick(S("root"), S("root"));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->text);
    // Greeting: its own and two children; the box: its own and the first three Text children.
    EXPECT_EQ(service.calls(ext(QStringLiteral("getProperties"))), 3 + 4);
}

TEST_F(SelectionAssemblerTest, ClipsTextsLongerThan200CodePoints)
{
    // Code points, not UTF-16 units: each face is two units.
    const QString face = QStringLiteral("😀");
    QString kept, clipped;
    for (int i = 0; i < 200; ++i)
        kept += face;
    // Exactly 200 code points pass unchanged. With 201, the first 199 are kept and the ellipsis
    // becomes the 200th, so the limit includes it; 199 faces are 398 UTF-16 units, and a cut at an
    // odd unit would split a face.
    EXPECT_EQ(SelectionAssembler::clip(kept), kept);
    clipped = kept + face;
    EXPECT_EQ(SelectionAssembler::clip(clipped), kept.left(199 * 2) + QStringLiteral("…"));

    using S = QString;
    service.setTree(withText(local(S("t"), S("Text"), S("lib/a.dart"), 1, 1), clipped));
    // The assembled selection must go through the same clipping, not only the direct call.
    const auto selection = pick(S("t"), S("t"));
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->text->toUcs4().size(), 200);
    EXPECT_TRUE(selection->text->endsWith(QStringLiteral("…")));
}

TEST_F(SelectionAssemblerTest, FindsTheBestScoringCandidateFirstInPreOrder)
{
    using S = QString;
    // Two items at one place under List, one under Grid › List; the query's path ends in Grid, List, Item.
    const auto item = [](const S& key) { return local(key, S("Item"), S("lib/list.dart"), 4, 9); };
    service.setTree(local(S("root"), S("Root"), S("lib/main.dart"), 1, 1,
                          {local(S("list1"), S("List"), S("lib/list.dart"), 2, 1, {item(S("a")), item(S("b"))}),
                           local(S("grid"), S("Grid"), S("lib/grid.dart"), 2, 1,
                                 {local(S("list2"), S("List"), S("lib/list.dart"), 2, 1, {item(S("c")), item(S("d"))})})}));
    const auto tree = runTask(session->summaryTree());
    ASSERT_TRUE(tree);
    const SelectionAssembler assembler(session, paths);
    const PreviewSourceLocation at{S("lib/list.dart"), 4, 9};

    // All four items have the queried type and place, so only the path can tell them apart. Here a
    // and b share the last three types with the query, c and d just List and Item; a wins its tie
    // with b by coming first.
    auto match = assembler.find(*tree, {S("Item"), at, {S("Root"), S("List"), S("Item")}});
    ASSERT_TRUE(match);
    EXPECT_EQ(match->node->valueId, service.idOf(S("a")));
    // With Grid in the query, c and d share three types and a and b two, so the later branch wins
    // over the earlier one.
    match = assembler.find(*tree, {S("Item"), at, {S("Grid"), S("List"), S("Item")}});
    ASSERT_TRUE(match);
    EXPECT_EQ(match->node->valueId, service.idOf(S("c")));
    EXPECT_EQ(match->path.size(), 4);
    EXPECT_FALSE(assembler.find(*tree, {S("Item"), {S("lib/list.dart"), 5, 9}, {}}));

    const PreviewSelection found = runTask(SelectionAssembler(session, paths).fromMatch(*match));
    EXPECT_EQ(found.valueId, service.idOf(S("c")));
    EXPECT_EQ(pathTypes(found), (QList<QString>{S("Root"), S("Grid"), S("List"), S("Item")}));
    EXPECT_FALSE(found.substitutedFrom);
}

// Both conditions are needed: the flag for local creation and a file under the root. Each is
// broken in turn while the other holds.
TEST_F(SelectionAssemblerTest, CountsOnlyLocalWidgetsUnderTheRootAsTheProjects)
{
    const SelectionAssembler assembler(session, paths);
    InspectorNode node{.valueId = QStringLiteral("x"), .widgetType = QStringLiteral("W"), .createdByLocalProject = true,
                       .file = QStringLiteral("file:///p/lib/a.dart"), .line = 3, .column = 4};
    EXPECT_TRUE(assembler.isProject(node));
    EXPECT_EQ(assembler.locationOf(node), (PreviewSourceLocation{QStringLiteral("lib/a.dart"), 3, 4}));
    node.createdByLocalProject = false;
    EXPECT_FALSE(assembler.isProject(node));
    node.createdByLocalProject = true;
    node.file = QStringLiteral("file:///q/lib/a.dart");
    EXPECT_FALSE(assembler.isProject(node));
    node.file = QStringLiteral("file:///p/lib/a.dart");
    // A location needs its line as well; the file alone, though under the root, gives none.
    node.line.reset();
    EXPECT_FALSE(assembler.locationOf(node));
}
