/*
 * The history is filled by touches, one tab is replaced by another, and the resulting order is
 * compared.
 */
#include "editor_app/layout/editor_tab_mru.h"

#include "editor_app/tests/layout/editor_layout_fixture.h"

#include <gtest/gtest.h>

using namespace varnel::editor_app;
using namespace varnel::editor_app::testing_support;

TEST(EditorTabMru, ReplaceKeepsThePlaceAndDropsAnOlderCopyOfTheReplacement)
{
    struct Case {
        const char* name;
        QList<EditorTabId> before; // least recent first, as touched
        EditorTabId tab;
        EditorTabId replacement;
        QList<EditorTabId> history; // most recent first
    };
    // Touching c, a, b gives b, a, c, and z then takes a's place. If z is already listed, the more
    // recent of the two places wins: b, a, z becomes b, z, and z, a becomes z alone. Replacing an
    // absent tab does not add the replacement.
    const QList<Case> cases = {
        {"in place", fileTabs({"c", "a", "b"}), fileTab("a"), fileTab("z"), fileTabs({"b", "z", "c"})},
        {"replacement listed later", fileTabs({"z", "a", "b"}), fileTab("a"), fileTab("z"), fileTabs({"b", "z"})},
        {"replacement listed earlier", fileTabs({"a", "z"}), fileTab("a"), fileTab("z"), fileTabs({"z"})},
        {"absent tab", fileTabs({"a", "b"}), fileTab("q"), fileTab("z"), fileTabs({"b", "a"})},
        {"same tab", fileTabs({"a", "b"}), fileTab("a"), fileTab("a"), fileTabs({"b", "a"})},
    };
    for (const auto& testCase : cases) {
        EditorTabMru mru;
        for (const auto& tab : testCase.before)
            mru.touch(tab);
        mru.replace(testCase.tab, testCase.replacement);
        EXPECT_EQ(mru.history(), testCase.history) << testCase.name;
    }
}
