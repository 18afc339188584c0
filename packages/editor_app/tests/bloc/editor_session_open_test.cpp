/*
 * Drives a session through opening, splitting, moving, activating and closing tabs, and compares
 * its published state with the registry, the layout and the history of recently used tabs. Where
 * timing matters, the holding port stops a read or write at its start, so a test can act in
 * between and then let it go. Expectations follow an added event directly, so the session has to
 * handle it within the call. Publication counters are created after the preparation, so they count
 * only what the test then does.
 */
#include "editor_app/tests/bloc/editor_session_fixture.h"

#include <QDir>

namespace varnel::editor_app {
namespace {

using varnel::testing::pumpUntil;
using varnel::testing::runTask;

class EditorSessionOpen : public EditorSessionTest {};

TEST_F(EditorSessionOpen, OpensADocumentAsTheActiveTabOfTheActiveGroup)
{
    workspace.write(QStringLiteral("src/a.dart"), "void main() {}\nint x;\n");
    EXPECT_TRUE(open(QStringLiteral("src/a.dart"), {.reveal = EditorSessionBloc::Reveal{.column = 3, .line = 2}}));

    const auto document = registry.find(QStringLiteral("src/a.dart"));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->buffer().languageId, QStringLiteral("dart"));
    EXPECT_EQ(document->revealedLine(), 1);
    // Comparing whole summaries also checks that no failure or image path is set.
    EXPECT_EQ(bloc->state().openDocuments(),
              (QList<EditorDocumentSummary>{{.pathKey = "src/a.dart", .displayName = "a.dart"}}));
    EXPECT_EQ(bloc->state().activeTab(), file(QStringLiteral("src/a.dart")));
    EXPECT_EQ(bloc->mru().history(), (QList<EditorTabId>{file(QStringLiteral("src/a.dart"))}));
}

TEST_F(EditorSessionOpen, AnOpenOvertakenByAnActivationWhileItReadsShowsNothing)
{
    // b.txt gives the test an open tab to activate while a.txt is still being read.
    openFile(QStringLiteral("b.txt"), "b");
    workspace.write(QStringLiteral("a.txt"), "a");
    port.hold(HoldingDocumentPort::Kind::read, QStringLiteral("a.txt"));
    // Called directly instead of through open(), which would run the task to its end and never get
    // past the hold. The task starts at once, so its read is already waiting when the call
    // returns.
    auto opening = bloc->openDocument(QStringLiteral("a.txt"), QStringLiteral("a.txt"));
    ASSERT_TRUE(port.isWaiting());

    // The person has chosen another tab in the meantime, so the late open must not take the focus.
    // It gives up entirely: it returns false, registers no document and adds no tab.
    bloc->add(ActivateTabRequested{file(QStringLiteral("b.txt")), 1});
    port.letGo();
    EXPECT_FALSE(runTask(std::move(opening)));
    EXPECT_FALSE(registry.isOpen(QStringLiteral("a.txt")));
    EXPECT_EQ(bloc->state().tabIds(), (QList<EditorTabId>{file(QStringLiteral("b.txt"))}));
}

TEST_F(EditorSessionOpen, ActivatingTheActiveGroupPublishesNothingAndLetsARunningOpenFinish)
{
    workspace.write(QStringLiteral("a.txt"), "a");
    port.hold(HoldingDocumentPort::Kind::read, QStringLiteral("a.txt"));
    auto opening = bloc->openDocument(QStringLiteral("a.txt"), QStringLiteral("a.txt"));
    // Created while the open waits, so the count covers only the two activations.
    const SessionPublications publications(bloc.get());
    bloc->add(ActivateGroupRequested{bloc->state().layout().activeGroupId()});
    // No group has the id 42, so the request is ignored.
    bloc->add(ActivateGroupRequested{42});
    EXPECT_EQ(publications.count(), 0);

    port.letGo();
    // Unlike activating a tab, activating the group that is already active does not overtake the
    // running open.
    EXPECT_TRUE(runTask(std::move(opening)));
    EXPECT_EQ(bloc->state().activeTab(), file(QStringLiteral("a.txt")));
}

TEST_F(EditorSessionOpen, PreferExistingActivatesTheTabWhereAnotherGroupHoldsItElseTheActiveGroupGetsItToo)
{
    for (const bool preferExisting : {true, false}) {
        SCOPED_TRACE(preferExisting);
        registry.releaseAll();
        // A new session also starts a new layout, so both rounds can rely on the group ids 1 and
        // 2.
        bloc = std::make_unique<EditorSessionBloc>(&registry, port);
        openFile(QStringLiteral("a.txt"), "a");
        openFile(QStringLiteral("b.txt"), "b");
        // Group 1 keeps a; b moves into group 2, which becomes active.
        bloc->add(SplitTabRequested{file(QStringLiteral("b.txt")), 1, EditorSplitDirection::right, 1, false});
        ASSERT_EQ(bloc->state().layout().activeGroupId(), 2);

        EXPECT_TRUE(open(QStringLiteral("a.txt"), {.preferExisting = preferExisting}));
        const EditorLayout& layout = bloc->state().layout();
        // Either way a.txt ends up active. With preferExisting the focus returns to group 1 and
        // group 2 stays without it; otherwise group 2 stays active and gets a tab of its own.
        // Group 1 holds exactly one a.txt in both rounds.
        EXPECT_EQ(layout.activeTab(), file(QStringLiteral("a.txt")));
        EXPECT_EQ(layout.activeGroupId(), preferExisting ? 1 : 2);
        EXPECT_EQ(layout.group(2)->tabs.contains(file(QStringLiteral("a.txt"))), !preferExisting);
        EXPECT_EQ(layout.group(1)->tabs, (QList<EditorTabId>{file(QStringLiteral("a.txt"))}));
    }
}

TEST_F(EditorSessionOpen, AFailedOpenShowsItsMessageUntilItsTabClosesOrTheFileOpens)
{
    // The open reports false but still leaves an entry and an active tab, which is where the
    // message is shown.
    EXPECT_FALSE(open(QStringLiteral("gone.txt")));
    EXPECT_EQ(bloc->state().openDocuments(),
              (QList<EditorDocumentSummary>{
                  {.pathKey = "gone.txt", .displayName = "gone.txt", .openFailure = "gone.txt 가 없습니다"}}));
    EXPECT_EQ(bloc->state().activeTab(), file(QStringLiteral("gone.txt")));

    // No document is registered for a failed open, so the close has to remove the entry and the
    // tab without one.
    bloc->add(CloseDocumentRequested{QStringLiteral("gone.txt")});
    EXPECT_TRUE(bloc->state().openDocuments().isEmpty());
    EXPECT_TRUE(bloc->state().tabIds().isEmpty());

    EXPECT_FALSE(open(QStringLiteral("gone.txt")));
    workspace.write(QStringLiteral("gone.txt"), "here now");
    // The successful open replaces the failed entry: the message is gone and the tab is reused,
    // not doubled.
    EXPECT_TRUE(open(QStringLiteral("gone.txt")));
    EXPECT_EQ(bloc->state().openDocuments(),
              (QList<EditorDocumentSummary>{{.pathKey = "gone.txt", .displayName = "gone.txt"}}));
    EXPECT_EQ(bloc->state().tabIds(), (QList<EditorTabId>{file(QStringLiteral("gone.txt"))}));
}

TEST_F(EditorSessionOpen, AnImageIsShownAsAnEntryWithoutADocument)
{
    workspace.write(QStringLiteral("logo.png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
    openFile(QStringLiteral("a.txt"), "a");
    EXPECT_TRUE(open(QStringLiteral("logo.png")));
    // The open succeeds although nothing is registered, so for an image registry.isOpen does not
    // tell whether its tab is open.
    EXPECT_FALSE(registry.isOpen(QStringLiteral("logo.png")));
    // The image path is the full path under the writer's root, while the path key stays relative
    // to the workspace.
    const EditorDocumentSummary image{.pathKey = "logo.png",
                                      .displayName = "logo.png",
                                      .imagePath = QDir(writer.root()).filePath(QStringLiteral("logo.png"))};
    EXPECT_EQ(bloc->state().openDocuments(),
              (QList<EditorDocumentSummary>{{.pathKey = "a.txt", .displayName = "a.txt"}, image}));

    // A registry notification keeps the image entry.
    type(*registry.find(QStringLiteral("a.txt")), QStringLiteral("edited"));
    // The settled edit makes the registry notify and the session update its entries. The image has
    // no document there, so entries taken from the registry alone would lose it.
    settle();
    EXPECT_EQ(bloc->state().dirtyPathKeys(), (QList<QString>{"a.txt"}));
    EXPECT_EQ(bloc->state().openDocuments().last(), image);
}

TEST_F(EditorSessionOpen, ClosingATabOfTwoGroupsClosesItThereOnlyAndTheLastCloseReleasesTheDocument)
{
    openFile(QStringLiteral("a.txt"), "a");
    // The final true keeps the tab in group 1 as well, so the document is now shown in both
    // groups.
    bloc->add(SplitTabRequested{file(QStringLiteral("a.txt")), 1, EditorSplitDirection::right, 1, true});
    ASSERT_EQ(bloc->state().layout().groupsOf({QStringLiteral("a.txt")}).size(), 2);

    // Naming group 2 closes the tab there only. That group is left empty and disappears, while the
    // document stays registered because group 1 still shows it.
    bloc->add(CloseDocumentRequested{QStringLiteral("a.txt"), false, 2});
    EXPECT_EQ(bloc->state().layout().groups().size(), 1);
    EXPECT_EQ(bloc->state().layout().group(1)->tabs, (QList<EditorTabId>{file(QStringLiteral("a.txt"))}));
    EXPECT_TRUE(registry.isOpen(QStringLiteral("a.txt")));

    // This was the last tab of the document, so its registration, entry and history go with it.
    bloc->add(CloseDocumentRequested{QStringLiteral("a.txt"), false, 1});
    EXPECT_FALSE(registry.isOpen(QStringLiteral("a.txt")));
    EXPECT_TRUE(bloc->state().openDocuments().isEmpty());
    EXPECT_TRUE(bloc->state().tabIds().isEmpty());
    EXPECT_TRUE(bloc->mru().history().isEmpty());
}

TEST_F(EditorSessionOpen, ADirtyDocumentClosesOnlyWithItsEditsDiscarded)
{
    const auto document = openFile(QStringLiteral("a.txt"), "a");
    // Before the edit settles as well as after.
    type(*document, QStringLiteral("edited"));
    // Taken before the edit settles. Only the entries and the layout are compared later, because
    // settling itself changes the dirty set.
    const EditorSessionState before = bloc->state();
    bloc->add(CloseDocumentRequested{QStringLiteral("a.txt")});
    settle();
    // The first request came before the edit had settled and this one comes after; both must be
    // refused.
    bloc->add(CloseDocumentRequested{QStringLiteral("a.txt")});
    EXPECT_TRUE(registry.isOpen(QStringLiteral("a.txt")));
    EXPECT_EQ(bloc->state().openDocuments(), before.openDocuments());
    EXPECT_EQ(bloc->state().layout(), before.layout());

    // With the edits given up the document closes, and the file keeps its old content because
    // nothing was saved.
    bloc->add(CloseDocumentRequested{QStringLiteral("a.txt"), true});
    EXPECT_FALSE(registry.isOpen(QStringLiteral("a.txt")));
    EXPECT_TRUE(bloc->state().openDocuments().isEmpty());
    EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), "a");
}

TEST_F(EditorSessionOpen, TheToolTabOpensOnceAndClosesPerGroup)
{
    openFile(QStringLiteral("a.txt"), "a");
    bloc->add(OpenToolTabRequested{});
    // The second request finds the tab already open and adds no other.
    bloc->add(OpenToolTabRequested{});
    EXPECT_EQ(bloc->state().tabIds(), (QList<EditorTabId>{file(QStringLiteral("a.txt")), previewToolTab()}));
    EXPECT_EQ(bloc->state().activeTab(), previewToolTab());

    // A registry notification keeps it.
    openFile(QStringLiteral("b.txt"), "b");
    EXPECT_TRUE(bloc->state().isTabOpen(previewToolTab()));

    bloc->add(CloseToolTabRequested{previewToolTab(), 1});
    EXPECT_FALSE(bloc->state().isTabOpen(previewToolTab()));
    // The closed tool tab also leaves the history, so it cannot be picked as a recently used tab
    // later.
    EXPECT_FALSE(bloc->mru().history().contains(previewToolTab()));
    EXPECT_EQ(bloc->state().activeTab(), file(QStringLiteral("b.txt")));
}

TEST_F(EditorSessionOpen, MovesAndActivatesOnlyOpenTabs)
{
    openFile(QStringLiteral("a.txt"), "a");
    openFile(QStringLiteral("b.txt"), "b");
    const SessionPublications publications(bloc.get());
    // A tab that is not open is ignored by all three requests, without even an unchanged state
    // being published.
    bloc->add(ActivateTabRequested{file(QStringLiteral("nope.txt")), 1});
    bloc->add(MoveTabRequested{file(QStringLiteral("nope.txt")), 1, 1, 0, false});
    bloc->add(SplitTabRequested{file(QStringLiteral("nope.txt")), 1, EditorSplitDirection::down, 1, false});
    EXPECT_EQ(publications.count(), 0);

    // Moves b.txt within group 1 to index 0, turning a, b into b, a.
    bloc->add(MoveTabRequested{file(QStringLiteral("b.txt")), 1, 1, 0, false});
    EXPECT_EQ(bloc->state().layout().group(1)->tabs,
              (QList<EditorTabId>{file(QStringLiteral("b.txt")), file(QStringLiteral("a.txt"))}));
    // Without a group id the session has to find the tab itself. The activation also puts a.txt at
    // the front of the history.
    bloc->add(ActivateTabRequested{file(QStringLiteral("a.txt")), std::nullopt});
    EXPECT_EQ(bloc->state().activeTab(), file(QStringLiteral("a.txt")));
    EXPECT_EQ(bloc->mru().history().first(), file(QStringLiteral("a.txt")));
}

TEST_F(EditorSessionOpen, ANotificationWithoutVisibleChangeAndAnythingAfterClosePublishNothing)
{
    const auto document = openFile(QStringLiteral("a.txt"), "a");
    const SessionPublications publications(bloc.get());
    type(*document, QStringLiteral("one"));
    settle();
    // The step from clean to dirty is the one visible change, so it is published once.
    ASSERT_EQ(publications.count(), 1);
    // Still dirty, with another content hash: the registry notifies, the state is the same.
    type(*document, QStringLiteral("two"));
    settle();
    EXPECT_EQ(publications.count(), 1);

    const EditorSessionState last = bloc->state();
    // From here on the session must stay silent. Typing "a" makes the document match its file
    // again, which would have changed the dirty set of a running session.
    runTask(bloc->close());
    type(*document, QStringLiteral("a"));
    settle();
    bloc->add(OpenToolTabRequested{});
    bloc->add(CloseDocumentRequested{QStringLiteral("a.txt"), true});
    workspace.write(QStringLiteral("b.txt"), "b");
    // An open after the close fails even though the file exists and could be read.
    EXPECT_FALSE(open(QStringLiteral("b.txt")));
    EXPECT_EQ(publications.count(), 1);
    EXPECT_EQ(bloc->state(), last);
    // The discarding close was ignored too, so the document is still registered.
    EXPECT_TRUE(registry.isOpen(QStringLiteral("a.txt")));
}

TEST_F(EditorSessionOpen, DeletingTheSessionWhileAnOpenOrASaveWaitsTouchesNothingOfIt)
{
    const auto document = openFile(QStringLiteral("a.txt"), "a");
    type(*document, QStringLiteral("edited"));
    workspace.write(QStringLiteral("b.txt"), "b");

    port.hold(HoldingDocumentPort::Kind::write, QStringLiteral("a.txt"));
    // The task is kept while the write waits, so it can outlive the session that started it.
    auto saving = bloc->saveDocument(QStringLiteral("a.txt"));
    ASSERT_TRUE(port.isWaiting());
    // When the write goes on, the session is gone. The save must still deliver its result without
    // using the destroyed object.
    bloc.reset();
    port.letGo();
    EXPECT_EQ(runTask(std::move(saving)), core::HumanWriteResult(core::HumanWriteApplied{core::contentHashOf("edited")}));

    // The registry still holds a.txt, so the new session can be told of a change to it without
    // opening it again.
    bloc = std::make_unique<EditorSessionBloc>(&registry, port);
    port.hold(HoldingDocumentPort::Kind::read, QStringLiteral("b.txt"));
    port.hold(HoldingDocumentPort::Kind::read, QStringLiteral("a.txt"));
    auto opening = bloc->openDocument(QStringLiteral("b.txt"), QStringLiteral("b.txt"));
    bloc->add(ExternalChangeDetected{{QStringLiteral("a.txt"), workspace::FileChangeKind::modified}});
    // True only once both holds are reached, so the open of b.txt and the reload of a.txt are both
    // waiting when the session is deleted.
    ASSERT_TRUE(port.isWaiting());
    bloc.reset();
    port.letGo();
    // The open ends as failed and registers nothing, since no session is left to show the
    // document.
    EXPECT_FALSE(runTask(std::move(opening)));
    EXPECT_FALSE(registry.isOpen(QStringLiteral("b.txt")));
}

} // namespace
} // namespace varnel::editor_app
