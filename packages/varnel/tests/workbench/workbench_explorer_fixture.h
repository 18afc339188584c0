/*
 * Extends the plain workbench test with what file tree tests need: a git set-up, a tree start, a
 * reading of the rows, and builders for nodes, placements and dropped files. A test prepares the
 * disk and the preferences first, then calls `openTree`, which starts the workbench and attaches
 * the fakes. After that it acts on the bench and reads back what the fakes recorded. The fakes are
 * fixture members handed over by pointer, so a test can change their answers between two requests.
 */
#pragma once
// A workbench whose tree is read at start-up over a real temporary folder (a git repository when
// asked), with fake time, an in-memory preferences store for the tree order, a recording editor
// history hand-off and a scripted file picker.

#include "varnel/tests/workbench/workbench_fixture.h"

#include "core/testing/in_memory_preferences_store.h"
#include "toolchain/testing/git_repository.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <utility>

namespace varnel::app::workbench_testing {

class RecordingHandoff final : public VarnelMonacoHistoryHandoff {
public:
    QCoro::Task<void> captureRename(QString from, QString to) override
    {
        requests.append({from, to});
        // Looked up before any wait, so it tells whether the old path was still on disk when the
        // request came. Entry i here belongs to entry i of `requests`.
        sourceExisted.append(QFileInfo::exists(root + QLatin1Char('/') + from));
        if (hold) {
            // Waits on a copy of its own, so a test can reset or replace `hold` while this request
            // is still suspended.
            const Completer<> waiting = *hold;
            co_await waiting.future();
        }
    }

    QString root;
    QList<std::pair<QString, QString>> requests;
    QList<bool> sourceExisted;
    // While set, every request waits for it.
    std::optional<Completer<>> hold;
};

class ScriptedPicker final : public ExplorerFilePicker {
public:
    QCoro::Task<QStringList> pickFiles(QString startFolder) override
    {
        // Kept before the failure check, so a failing pick leaves its start folder too. The throw
        // reaches whoever awaits the task, not the bare call.
        startFolders.append(startFolder);
        if (fails)
            throw varnel::StateError(QStringLiteral("no picker"));
        co_return answer;
    }

    QStringList answer;
    bool fails = false;
    QStringList startFolders;
};

class WorkbenchExplorerTest : public WorkbenchTest {
protected:
    WorkbenchExplorerTest() { handoff.root = workspace.root(); }

    // Registered on first use, so a test can leave the tree without an order store.
    void withoutPreferences() { preferencesWanted = false; }
    void initRepository()
    {
        const QString root = workspace.root();
        // Branch name and identity are set in the repository itself, so the commit does not depend
        // on the machine's git settings.
        toolchain::testing::runGit(root, {QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main")});
        toolchain::testing::runGit(root, {QStringLiteral("config"), QStringLiteral("user.email"), QStringLiteral("t@example.com")});
        toolchain::testing::runGit(root, {QStringLiteral("config"), QStringLiteral("user.name"), QStringLiteral("T")});
        // Written before `add`, so the commit holds one file at the root and one inside a folder.
        workspace.write(QStringLiteral("a.txt"), "a\n");
        workspace.write(QStringLiteral("lib/deep.txt"), "deep\n");
        toolchain::testing::runGit(root, {QStringLiteral("add"), QStringLiteral(".")});
        toolchain::testing::runGit(root, {QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("start")});
    }
    VarnelWorkbenchState& openTree(bool wait = true)
    {
        // Has to come before `open`, which constructs and starts the bench in one go.
        if (preferencesWanted)
            registry->registerContract<core::PreferencesStore>(preferences);
        open([this](VarnelWorkbenchStateInputs& made) { made.timers = &time; });
        // There is no bench to attach these to until `open` returns; they are in place before
        // `treeRead` pumps events.
        bench->setHistoryHandoff(&handoff);
        bench->setFilePicker(&picker);
        if (wait)
            treeRead();
        return *bench;
    }
    void advance(int milliseconds)
    {
        // Fake time moves first; the single pass of the real event loop then runs what the due
        // timers queued there.
        time.advance(std::chrono::milliseconds(milliseconds));
        QCoreApplication::processEvents();
    }
    QStringList rows() const
    {
        // A bench without an outline gives an empty list, just as an outline without rows does.
        QStringList paths;
        if (bench->outline())
            for (const ui::VarnelTreeRow& row : bench->outline()->rows())
                paths.append(row.node.path);
        return paths;
    }
    // Opens a folder's row as the file tree does.
    void expand(const QString& path)
    {
        const QList<ui::VarnelTreeNode> children = varnel::testing::runTask(bench->loadTreeChildren(path));
        ASSERT_TRUE(bench->outline()->expand(path, children));
    }
    static ui::VarnelTreeNode node(const QString& path, ui::VarnelNodeKind kind = ui::VarnelNodeKind::file)
    {
        return ui::VarnelTreeNode{.path = path, .kind = kind};
    }
    static ui::VarnelTreeNode rootNode() { return node(QString(), ui::VarnelNodeKind::directory); }
    static ui::VarnelTreePlacement placement(const ui::VarnelTreeNode& anchor, const ui::VarnelTreeNode& folder,
                                             vexa_core::CoreTreeDropPosition position)
    {
        return ui::VarnelTreePlacement{.anchor = anchor, .folder = folder, .position = position};
    }
    // A desktop file outside the workspace, as a drop item.
    vexa_kit::FileDropItem outside(const char* name, const QByteArray& bytes)
    {
        const QString path = outsideFolder.filePath(QString::fromUtf8(name));
        // Opening for writing truncates, so a name used twice replaces the earlier file. `file`
        // closes on return, which puts the bytes on disk before the caller has the item.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return vexa_kit::FileDropItem{.path = path, .mimeType = QString(), .name = QString::fromUtf8(name)};
    }

    varnel::testing::FakeTime time;
    // Shared with the registry, so a test can fill it before `openTree` or read it afterwards.
    std::shared_ptr<core::testing::InMemoryPreferencesStore> preferences = std::make_shared<core::testing::InMemoryPreferencesStore>();
    bool preferencesWanted = true;
    RecordingHandoff handoff;
    ScriptedPicker picker;
    QTemporaryDir outsideFolder;
};

} // namespace varnel::app::workbench_testing
