/*
 * Checks the value types behind the session state: how a document summary is copied with changes,
 * and how two states compare, hash and derive their tabs. Order matters for the documents but not
 * for the two key sets. The tabs come from the layout, and a state built without one gets a single
 * group holding a tab for each document.
 */
#include "editor_app/bloc/editor_session_state.h"

#include <QSet>
#include <gtest/gtest.h>

namespace varnel::editor_app {
namespace {

TEST(EditorDocumentSummary, CopyWithReplacesTheNameSetsOrClearsFailuresAndNeverCarriesAnOpenFailure)
{
    const EditorDocumentSummary base{.pathKey = "a.txt",
                                     .displayName = "old",
                                     .openFailure = "unreadable",
                                     .saveFailure = "save",
                                     .reloadFailure = "reload",
                                     .imagePath = "/w/a.png"};
    struct Case {
        const char* name;
        EditorDocumentSummary::Changes changes;
        EditorDocumentSummary expected;
    };
    // The expected summaries are positional, with the save failure before the reload failure,
    // whereas the changes name them the other way round. Swapping two strings here would still
    // compile.
    const QList<Case> cases = {
        {"nothing given", {}, {"a.txt", "old", std::nullopt, "save", "reload", "/w/a.png"}},
        {"new name and failures",
         {.displayName = "new", .reloadFailure = "reload 2", .saveFailure = "save 2"},
         {"a.txt", "new", std::nullopt, "save 2", "reload 2", "/w/a.png"}},
        {"clear flags win",
         {.clearReloadFailure = true, .clearSaveFailure = true, .reloadFailure = "r", .saveFailure = "s"},
         {"a.txt", "old", std::nullopt, std::nullopt, std::nullopt, "/w/a.png"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(base.copyWith(testCase.changes), testCase.expected);
    }
    // base carries an open failure and even an empty copy drops it, so the two differ.
    EXPECT_NE(base, base.copyWith({}));
    EXPECT_EQ(qHash(base.copyWith({})), qHash(base.copyWith({})));
}

TEST(EditorSessionState, ComparesTheTwoKeySetsAsSetsAndDerivesTabsFromTheLayout)
{
    const QList<EditorDocumentSummary> documents = {{.pathKey = "a", .displayName = "a"},
                                                    {.pathKey = "b", .displayName = "b"}};
    const EditorSessionState state(documents, std::nullopt, {"a", "b"}, {"b"});
    EXPECT_EQ(state, EditorSessionState(documents, std::nullopt, {"b", "a"}, {"b"}));
    // Equal states must have equal hashes, so the hash may not depend on the order in which the
    // keys were given.
    EXPECT_EQ(qHash(state), qHash(EditorSessionState(documents, std::nullopt, {"b", "a"}, {"b"})));
    EXPECT_NE(state, EditorSessionState(documents, std::nullopt, {"a"}, {"b"}));
    // The same two documents in the other order make a different state.
    EXPECT_NE(state, EditorSessionState({documents.at(1), documents.at(0)}, std::nullopt, {"a", "b"}, {"b"}));
    EXPECT_EQ(EditorSessionState(), EditorSessionState({}, EditorLayout::single({})));

    // Without a layout: one group of the documents' tabs, none shown.
    const EditorTabId a = EditorFileTabId{"a"};
    const EditorTabId b = EditorFileTabId{"b"};
    EXPECT_EQ(state.layout(), EditorLayout::single({a, b}));
    EXPECT_EQ(state.activeTab(), std::nullopt);

    // Group 1 holds a and b. Splitting b to the left with copy set puts b in a new group before it
    // and leaves the old one whole, so the leaves read b, then a, b. With repeats dropped that
    // gives b, a.
    const EditorSessionState split = state.copyWith(state.layout().open(b).split(
        {.tab = b, .beside = 1, .direction = EditorSplitDirection::left, .source = 1, .copy = true}));
    EXPECT_EQ(split.openDocuments(), documents);
    EXPECT_EQ(split.dirtyPathKeys(), state.dirtyPathKeys());
    // Leaf order, each tab once.
    EXPECT_EQ(split.tabIds(), (QList<EditorTabId>{b, a}));
    EXPECT_EQ(split.activeTab(), b);
    EXPECT_TRUE(split.isTabOpen(a));
    EXPECT_FALSE(split.isTabOpen(previewToolTab()));
}

} // namespace
} // namespace varnel::editor_app
