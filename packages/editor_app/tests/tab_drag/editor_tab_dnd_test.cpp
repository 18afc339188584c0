// Where a dragged tab lands: the body's zones and their previews, and drops carried through a real
// session to its layout.

#include "editor_app/tab_drag/editor_tab_dnd.h"
#include "editor_app/tests/bloc/editor_session_fixture.h"

namespace varnel::editor_app {
namespace {

// Checks first the plain functions that turn a pointer position into a drop zone, a preview or a
// refusal, and then the drops themselves. For those, a drag names a tab and its source group, and
// wiring() connects the target group to the session. A strip drop goes through move() with an
// insertion index, a body drop through bodyDrop() with a zone, and the outcome is read from the
// session's layout.
TEST(EditorDropZone, APointFallsInTheOuterQuarterOfItsNearestEdgeOrTheCentre)
{
    struct Case {
        QPointF at;
        QSizeF size;
        EditorDropZone zone;
    };
    const QSizeF body(400, 200);
    // For a 400 by 200 body the quarters are 100 wide and 50 high. (40, 10) is 10 % from the left
    // and 5 % from the top, so up wins. (100, 100) lies exactly at 25 % and already counts as
    // centre. A point outside the body still gets an edge, and a body without width or height
    // gives the centre, as no fraction can be formed.
    const QList<Case> cases = {
            {{40, 100}, body, EditorDropZone::left},
            {{40, 10}, body, EditorDropZone::up},
            {{200, 100}, body, EditorDropZone::center},
            {{100, 100}, body, EditorDropZone::center},
            {{380, 100}, body, EditorDropZone::right},
            {{200, 190}, body, EditorDropZone::down},
            // 10 % from the left and 10 % from the top: the left edge comes first.
            {{40, 20}, body, EditorDropZone::left},
            {{-50, 300}, body, EditorDropZone::left},
            {{10, 10}, {0, 200}, EditorDropZone::center},
            {{10, 10}, {400, 0}, EditorDropZone::center},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(::testing::Message() << testCase.at.x() << "," << testCase.at.y());
        EXPECT_EQ(editorDropZoneOf(testCase.at, testCase.size), testCase.zone);
    }
}

// The preview covers half the body although the zone that triggers it is a quarter deep: right
// starts at x 200 of 400, down at y 100 of 200.
TEST(EditorDropZone, EachZonePreviewsItsHalfOrTheWholeBody)
{
    const QSizeF body(400, 200);
    const QList<std::pair<EditorDropZone, QRectF>> cases = {
            {EditorDropZone::center, {0, 0, 400, 200}}, {EditorDropZone::left, {0, 0, 200, 200}},
            {EditorDropZone::right, {200, 0, 200, 200}}, {EditorDropZone::up, {0, 0, 400, 100}},
            {EditorDropZone::down, {0, 100, 400, 100}},
    };
    for (const auto& [zone, rect] : cases) {
        SCOPED_TRACE(toString(zone).toStdString());
        EXPECT_EQ(previewIn(zone, body), rect);
    }
}

// The last argument of bodyRefuses is the group's tab count. Splitting off a group's single tab
// would just leave an empty group behind, so 1 is refused and 2 is not. Another group's body
// accepts the tab either way.
TEST(EditorDropZone, ABodyRefusesItsGroupsOnlyTabAndIgnoresItsOwnCentre)
{
    const EditorTabDrag drag{EditorFileTabId{QStringLiteral("a")}, 1, QStringLiteral("a")};
    EXPECT_TRUE(bodyRefuses(drag, 1, 1));
    EXPECT_FALSE(bodyRefuses(drag, 1, 2));
    EXPECT_FALSE(bodyRefuses(drag, 2, 1));
    EXPECT_TRUE(isNoOpBodyDrop(drag, 1, EditorDropZone::center));
    EXPECT_FALSE(isNoOpBodyDrop(drag, 1, EditorDropZone::right));
    EXPECT_FALSE(isNoOpBodyDrop(drag, 2, EditorDropZone::center));
}

TEST(EditorDropZone, TheCopyKeyIsControl)
{
    EXPECT_TRUE(isCopyModifier(Qt::ControlModifier));
    EXPECT_TRUE(isCopyModifier(Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(isCopyModifier(Qt::AltModifier));
    EXPECT_FALSE(isCopyModifier(Qt::NoModifier));
}

class EditorTabDropTest : public EditorSessionTest {
protected:
    void SetUp() override
    {
        EditorSessionTest::SetUp();
        for (const char* name : {"a", "b", "c"})
            openFile(QString::fromLatin1(name), "text\n");
    }
    // The source must be the group that holds the tab at that moment, so it changes from 1 to 2
    // once b has been split off.
    EditorTabDrag drag(const char* name, qint64 source) const
    {
        return {file(QString::fromLatin1(name)), source, QString::fromLatin1(name)};
    }
    // The lambda reads copyHeld when it is called, so a test can set the flag after the wiring was
    // made.
    EditorTabDnd wiring(qint64 groupId) { return editorTabDndOf(bloc.get(), groupId, [this] { return copyHeld; }); }
    QList<EditorTabId> tabsOf(qint64 groupId) const
    {
        // A group that no longer exists gives an empty list, so a wrong layout fails the
        // comparison instead of dereferencing null.
        const EditorGroup* group = bloc->state().layout().group(groupId);
        return group ? group->tabs : QList<EditorTabId>{};
    }
    QList<EditorTabId> files(std::initializer_list<const char*> names) const
    {
        QList<EditorTabId> tabs;
        for (const char* name : names)
            tabs.append(file(QString::fromLatin1(name)));
        return tabs;
    }
    // Group 2 holding b, split off to the right of group 1.
    void splitOffB() { wiring(1).bodyDrop(drag("b", 1), EditorDropZone::right); }

    bool copyHeld = false;
};

TEST_F(EditorTabDropTest, ADropOnATabsSideMovesTheTabBeforeOrAfterIt)
{
    // The index counts positions before the dragged tab is taken out. In a, b, c the index 3 means
    // after c, and the result is b, c, a rather than an index past the end of the two remaining
    // tabs.
    wiring(1).move(drag("a", 1), 3);
    EXPECT_EQ(tabsOf(1), files({"b", "c", "a"}));

    wiring(1).move(drag("a", 1), 0);
    EXPECT_EQ(tabsOf(1), files({"a", "b", "c"}));
    wiring(1).move(drag("c", 1), 0);
    EXPECT_EQ(tabsOf(1), files({"c", "a", "b"}));
}

TEST_F(EditorTabDropTest, AnEdgeOfTheOwnBodySplitsAndTheCentreOfAnotherMoves)
{
    splitOffB();
    const EditorLayout& layout = bloc->state().layout();
    ASSERT_EQ(layout.groups().size(), 2);
    EXPECT_EQ(tabsOf(1), files({"a", "c"}));
    EXPECT_EQ(tabsOf(2), files({"b"}));
    EXPECT_EQ(layout.groupsInOrder().first().id, 1);

    // The only tab of group 2 onto group 1's centre: group 2 goes.
    wiring(1).bodyDrop(drag("b", 2), EditorDropZone::center);
    // The state is read afresh, since the reference taken above belongs to the state before this
    // drop.
    EXPECT_EQ(bloc->state().layout().groups().size(), 1);
    EXPECT_EQ(tabsOf(1), files({"a", "c", "b"}));
}

TEST_F(EditorTabDropTest, TheOwnCentreDoesNothingAndControlCopies)
{
    // Taken by value, so it can't change along with the session and the comparison means
    // something.
    const EditorLayout before = bloc->state().layout();
    wiring(1).bodyDrop(drag("a", 1), EditorDropZone::center);
    EXPECT_EQ(bloc->state().layout(), before);

    splitOffB();
    copyHeld = true;
    // Group 2 holds just b, so the index is 1 and the copy lands after it. The tab a stays in
    // group 1 and is then open in both groups.
    wiring(2).move(drag("a", 1), tabsOf(2).size());
    EXPECT_EQ(tabsOf(1), files({"a", "c"}));
    EXPECT_EQ(tabsOf(2), files({"b", "a"}));
}

TEST_F(EditorTabDropTest, AClosedSessionTakesNoDrop)
{
    // Wired before the session closes, as for a drag already under way. The closed session object
    // still exists, so the drop reaches it and must leave the layout unchanged.
    const EditorTabDnd dnd = wiring(1);
    const EditorLayout before = bloc->state().layout();
    varnel::testing::runTask(bloc->close());
    dnd.move(drag("a", 1), 3);
    EXPECT_EQ(bloc->state().layout(), before);
}

} // namespace
} // namespace varnel::editor_app
