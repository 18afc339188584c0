/*
 * Checks what the editor session does once a file or folder has a new path on disk. Each case
 * opens tabs, arranges the disk, then runs followRename with the old and the new key and compares
 * layout, tab history, registry and dirty keys with a snapshot taken before. The disk has to be
 * changed first, because a key is moved only if the new path can be read as the same kind of
 * content. Otherwise the old tab stays and no state is published.
 */
#include "editor_app/tests/bloc/editor_session_fixture.h"

#include <QDir>

namespace varnel::editor_app {
namespace {

using varnel::testing::runTask;

class EditorSessionRename : public EditorSessionTest {
protected:
    // newName is a bare name within the same folder, not a path: "img/logo.png" with "mark.png"
    // gives "img/mark.png". A failed ASSERT leaves only this helper, so the calling test would
    // still run on.
    void renameOnDisk(const QString& path, const QString& newName)
    {
        ASSERT_TRUE(std::holds_alternative<core::HumanFileMutationApplied>(runTask(writer.renameEntry(path, newName))));
    }
};

TEST_F(EditorSessionRename, AFolderRenameKeepsEveryTabInPlaceWithItsTextAndDirtyState)
{
    const auto a = openFile(QStringLiteral("src/a.txt"), "a\n");
    const auto b = openFile(QStringLiteral("src/b.txt"), "b\n");
    // Shares the letters "src" with the folder, so a prefix match that left out the slash would
    // move it as well.
    openFile(QStringLiteral("src.txt"), "not under src/");
    // b alone in group 2, so places show.
    bloc->add(SplitTabRequested{file(QStringLiteral("src/b.txt")), 1, EditorSplitDirection::right, 1, false});
    bloc->add(ActivateTabRequested{file(QStringLiteral("src/a.txt")), 1});
    type(*a, QStringLiteral("a edited\n"));
    a->controller().setSelection(editor::LineSelection::caret(0, 3));
    settle();
    const EditorLayout before = bloc->state().layout();
    const QList<EditorTabId> history = bloc->mru().history();

    renameOnDisk(QStringLiteral("src"), QStringLiteral("lib"));
    // Created after the setup and the disk rename, so it counts only what followRename publishes.
    // A count of 1 means that both files move in one state, with no state in between where one has
    // moved and the other has not.
    const SessionPublications publications(bloc.get());
    runTask(bloc->followRename(QStringLiteral("src"), QStringLiteral("lib")));

    EXPECT_EQ(publications.count(), 1);
    const QHash<QString, QString> renames = {{"src/a.txt", "lib/a.txt"}, {"src/b.txt", "lib/b.txt"}};
    EXPECT_EQ(bloc->state().layout(), before.rename(renames));
    EXPECT_EQ(bloc->state().layout().activeGroupId(), before.activeGroupId());
    QList<EditorTabId> renamedHistory;
    for (const EditorTabId& tab : history) {
        const auto* fileTab = std::get_if<EditorFileTabId>(&tab);
        // Tabs outside the map, such as src.txt, keep their place in the history unchanged.
        renamedHistory.append(fileTab && renames.contains(fileTab->pathKey) ? file(renames.value(fileTab->pathKey)) : tab);
    }
    EXPECT_EQ(bloc->mru().history(), renamedHistory);

    // src.txt was opened last but now comes first: the moved keys are listed behind the ones that
    // stayed.
    EXPECT_EQ(registry.openPathKeys(), (QList<QString>{"src.txt", "lib/a.txt", "lib/b.txt"}));
    const auto movedA = registry.find(QStringLiteral("lib/a.txt"));
    EXPECT_EQ(movedA->text(), QStringLiteral("a edited\n"));
    EXPECT_EQ(movedA->buffer().label, QStringLiteral("a.txt"));
    EXPECT_EQ(movedA->controller().selection(), editor::LineSelection::caret(0, 3));
    // Text, caret and dirty state are carried over, but the undo history is not.
    EXPECT_FALSE(movedA->controller().canUndo());
    EXPECT_EQ(bloc->state().dirtyPathKeys(), (QList<QString>{"lib/a.txt"}));
    EXPECT_FALSE(bloc->hasUnsavedChanges(QStringLiteral("lib/b.txt")));
    // The text now lives in a different document under the new key, so a pointer taken before the
    // rename refers to a disposed one.
    EXPECT_TRUE(a->isDisposed());
    EXPECT_TRUE(b->isDisposed());
}

TEST_F(EditorSessionRename, AKeyWhoseNewPathCannotBeReadAsTheSameKindKeepsItsTab)
{
    openFile(QStringLiteral("a.txt"), "a");
    workspace.write(QStringLiteral("logo.png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
    ASSERT_TRUE(open(QStringLiteral("logo.png")));
    const EditorSessionState before = bloc->state();
    const SessionPublications publications(bloc.get());

    // Nothing at the new path; an image where a text was open; a text where an image was shown.
    runTask(bloc->followRename(QStringLiteral("a.txt"), QStringLiteral("missing.txt")));
    workspace.write(QStringLiteral("a.png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
    runTask(bloc->followRename(QStringLiteral("a.txt"), QStringLiteral("a.png")));
    workspace.write(QStringLiteral("logo.txt"), "text");
    runTask(bloc->followRename(QStringLiteral("logo.png"), QStringLiteral("logo.txt")));
    // Covers all three calls above, since neither the counter nor the snapshot is renewed between
    // them.
    EXPECT_EQ(publications.count(), 0);
    EXPECT_EQ(bloc->state(), before);
    EXPECT_TRUE(registry.isOpen(QStringLiteral("a.txt")));
}

TEST_F(EditorSessionRename, AnImageMovesItsEntry)
{
    workspace.write(QStringLiteral("img/logo.png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
    ASSERT_TRUE(open(QStringLiteral("img/logo.png")));
    renameOnDisk(QStringLiteral("img/logo.png"), QStringLiteral("mark.png"));
    runTask(bloc->followRename(QStringLiteral("img/logo.png"), QStringLiteral("img/mark.png")));
    // The list has a single entry, so the old key is gone, and both the display name and the
    // absolute image path follow the new key.
    EXPECT_EQ(bloc->state().openDocuments(),
              (QList<EditorDocumentSummary>{{.pathKey = "img/mark.png",
                                             .displayName = "mark.png",
                                             .imagePath = QDir(writer.root()).filePath(QStringLiteral("img/mark.png"))}}));
    EXPECT_EQ(bloc->state().activeTab(), file(QStringLiteral("img/mark.png")));
}

} // namespace
} // namespace varnel::editor_app
