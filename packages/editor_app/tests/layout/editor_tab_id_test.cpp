/*
 * The tests cover when two tab ids count as the same tab and how the usage history builds on that.
 * File tabs are told apart by path, while tool tabs are equal whatever their name. The history
 * relies on this equality to hold a tab once and to find a successor for a closed one.
 */
#include "editor_app/layout/editor_tab_id.h"

#include "editor_app/layout/editor_tab_mru.h"
#include "editor_app/tests/layout/editor_layout_fixture.h"

#include <gtest/gtest.h>

using namespace varnel::editor_app;
using namespace varnel::editor_app::testing_support;

TEST(EditorTabId, FileTabsCompareByPathAndToolTabsAllAlike)
{
    struct Case {
        EditorTabId one;
        EditorTabId other;
        bool equal;
    };
    const QList<Case> cases{
        {fileTab("src/a.txt"), fileTab("src/a.txt"), true},
        {fileTab("src/a.txt"), fileTab("src/b.txt"), false},
        {EditorToolTabId{"preview"}, EditorToolTabId{"other"}, true},
        {fileTab("preview"), previewToolTab(), false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE((keyPart(row.one) + " / " + keyPart(row.other)).toStdString());
        EXPECT_EQ(row.one == row.other, row.equal);
        // Hashes are compared only for equal pairs, since unequal ids may share a hash.
        if (row.equal) {
            EXPECT_EQ(qHash(row.one), qHash(row.other));
        }
    }
    EXPECT_EQ(keyPart(fileTab("src/a.txt")), "file:src/a.txt");
    EXPECT_EQ(keyPart(previewToolTab()), "tool:preview");
    EXPECT_EQ(testing::PrintToString(previewToolTab()), "tool:preview");
}

TEST(EditorTabMru, KeepsTheMostRecentFirstOnce)
{
    EditorTabMru mru;
    mru.touch(fileTab("a"));
    mru.touch(fileTab("b"));
    mru.touch(previewToolTab());
    // Touching a again moves it from the back to the front: preview, b, a becomes a, preview, b.
    mru.touch(fileTab("a"));
    EXPECT_EQ(mru.history(), (QList<EditorTabId>{fileTab("a"), previewToolTab(), fileTab("b")}));
    mru.forget(previewToolTab());
    mru.forget(fileTab("gone"));
    EXPECT_EQ(mru.history(), fileTabs({"a", "b"}));
}

TEST(EditorTabMru, NextActivePrefersHistoryThenTheLeftNeighbourThenTheFollower)
{
    EditorTabMru mru;
    mru.touch(fileTab("x"));
    mru.touch(fileTab("c"));
    mru.touch(fileTab("b"));
    // History is b, c, x: b is the closed tab and x is not in the group.
    EXPECT_EQ(mru.nextActive(fileTab("b"), fileTabs({"a", "b", "c"})), fileTab("c"));
    // None of b, c, x is in these groups, so position decides: a on the left, then e when nothing
    // is on the left, then no tab.
    EXPECT_EQ(mru.nextActive(fileTab("d"), fileTabs({"a", "d", "e"})), fileTab("a"));
    EXPECT_EQ(mru.nextActive(fileTab("d"), fileTabs({"d", "e"})), fileTab("e"));
    EXPECT_EQ(mru.nextActive(fileTab("d"), fileTabs({"d"})), std::nullopt);
}
