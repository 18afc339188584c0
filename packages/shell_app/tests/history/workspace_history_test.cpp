/*
 * Checks that the last workspace is remembered per scope, that entries which no longer name a
 * folder are dropped, and that preference errors stay inside the history functions. Most tests
 * write through `rememberWorkspace`, read back through `loadLastWorkspace` and then look into the
 * store itself for what was left behind. The last test covers the folder picker, with scripted
 * dialogs in place of real ones.
 */
#include "shell_app/history/workspace_history.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "core/testing/temp_workspace.h"
#include "shell_app/testing/scripted_file_dialogs.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace varnel::shell_app;
using varnel::core::testing::InMemoryPreferencesStore;
using varnel::testing::runTask;

namespace {

// A store whose every operation fails, as a broken preferences file would.
class BrokenPreferencesStore final : public varnel::core::PreferencesStore {
public:
    std::optional<varnel::core::PreferenceValue> value(const QString&) const override { throw varnel::StateError(QStringLiteral("unreadable")); }
    QStringList allKeys() const override { throw varnel::StateError(QStringLiteral("unreadable")); }
    // Without a co_return this is a plain function, so the error is thrown by the call itself and
    // not kept in a task until it is awaited.
    QCoro::Task<bool> setValue(QString, varnel::core::PreferenceValue) override { throw varnel::StateError(QStringLiteral("unwritable")); }
    QCoro::Task<bool> remove(QString) override { throw varnel::StateError(QStringLiteral("unwritable")); }
    QCoro::Task<void> reload() override { co_return; }
};

class WorkspaceHistoryTest : public varnel::testing::WorkspaceTest {
protected:
    // The folder is really created, because loading only answers with a folder that still exists.
    QString folder(const QString& name)
    {
        QDir().mkpath(workspace.path(name));
        return workspace.path(name);
    }
    InMemoryPreferencesStore store;
};

} // namespace

TEST_F(WorkspaceHistoryTest, RemembersOneFolderPerScope)
{
    const QString alpha = folder("alpha");
    const QString beta = folder("beta");
    runTask(rememberWorkspace(store, alpha, QStringLiteral("scope-a")));
    runTask(rememberWorkspace(store, beta, QStringLiteral("scope-b")));
    // The literal key fixes the stored layout, a common prefix followed by the scope. A changed
    // prefix would lose the folders already remembered.
    EXPECT_EQ(store.getString(QStringLiteral("varnel.workspace.last_root.scope-a")), alpha);
    EXPECT_EQ(runTask(loadLastWorkspace(store, QStringLiteral("scope-a"))), alpha);
    EXPECT_EQ(runTask(loadLastWorkspace(store, QStringLiteral("scope-b"))), beta);
    EXPECT_EQ(runTask(loadLastWorkspace(store, QStringLiteral("scope-c"))), std::nullopt);

    // Remembering no folder removes the entry instead of storing an empty one, and the other
    // scope's entry stays.
    runTask(rememberWorkspace(store, std::nullopt, QStringLiteral("scope-a")));
    EXPECT_FALSE(store.containsKey(lastWorkspaceKey(QStringLiteral("scope-a"))));
    EXPECT_EQ(runTask(loadLastWorkspace(store, QStringLiteral("scope-b"))), beta);
}

TEST_F(WorkspaceHistoryTest, AFolderThatIsGoneIsForgottenOnLoad)
{
    const QString gone = folder("gone");
    runTask(rememberWorkspace(store, gone, QStringLiteral("scope")));
    ASSERT_TRUE(QDir(gone).removeRecursively());
    EXPECT_EQ(runTask(loadLastWorkspace(store, QStringLiteral("scope"))), std::nullopt);
    // The failed load also deletes the entry, so the load after it meets a missing key and not a
    // missing folder, and must answer none again.
    EXPECT_TRUE(store.values.isEmpty());
    EXPECT_EQ(runTask(loadLastWorkspace(store, QStringLiteral("scope"))), std::nullopt);

    // A file where the folder was counts as gone too.
    workspace.write("gone", "now a file");
    // The earlier load removed the entry, so the path has to be stored again before the file in
    // its place can be tested.
    runTask(rememberWorkspace(store, gone, QStringLiteral("scope")));
    EXPECT_EQ(runTask(loadLastWorkspace(store, QStringLiteral("scope"))), std::nullopt);
    EXPECT_TRUE(store.values.isEmpty());
}

TEST_F(WorkspaceHistoryTest, PreferenceFailuresNeverReachTheCaller)
{
    const QString kept = folder("kept");
    // The store now refuses the write, so nothing is kept and the load below finds no entry.
    store.refuseWrites = true;
    runTask(rememberWorkspace(store, kept, QStringLiteral("scope")));
    EXPECT_EQ(runTask(loadLastWorkspace(store, QStringLiteral("scope"))), std::nullopt);

    BrokenPreferencesStore broken;
    // The three calls cover a failing write, a failing removal and a failing read. An error that
    // got through would be thrown out of `runTask` and fail the test.
    runTask(rememberWorkspace(broken, kept, QStringLiteral("scope")));
    runTask(rememberWorkspace(broken, std::nullopt, QStringLiteral("scope")));
    EXPECT_EQ(runTask(loadLastWorkspace(broken, QStringLiteral("scope"))), std::nullopt);
}

TEST(PickWorkspaceFolder, AsksWithTheOpenLabelFromTheStartFolder)
{
    varnel::shell_app::testing::ScriptedFileDialogs dialogs;
    dialogs.folderAnswer = QStringLiteral("/projects/other");
    EXPECT_EQ(runTask(pickWorkspaceFolder(dialogs, QStringLiteral("/projects"))), QStringLiteral("/projects/other"));
    // An empty answer plays the cancelled dialog, which must come back as no folder.
    dialogs.folderAnswer.reset();
    EXPECT_EQ(runTask(pickWorkspaceFolder(dialogs, std::nullopt)), std::nullopt);

    // This stops the test on a wrong count, since the lines below index both entries.
    ASSERT_EQ(dialogs.folderRequests.size(), 2);
    EXPECT_EQ(dialogs.folderRequests[0].initialDirectory, QStringLiteral("/projects"));
    EXPECT_EQ(dialogs.folderRequests[0].acceptLabel, QStringLiteral("열기"));
    // A missing start folder is passed on as missing, with no default put in its place, and the
    // label stays the same.
    EXPECT_EQ(dialogs.folderRequests[1].initialDirectory, std::nullopt);
    EXPECT_EQ(dialogs.folderRequests[1].acceptLabel, QStringLiteral("열기"));
}
