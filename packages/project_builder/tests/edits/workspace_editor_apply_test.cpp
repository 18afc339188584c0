/*
 * Applies workspace edits to real files in a temporary project and checks the texts left on disk,
 * the refusal message and the task records. Most tests share one three-file edit, whose order lets
 * a failure at the second file show what happens to the first, already written, and to the third,
 * not yet reached. The canWrite callback doubles as a hook: it is asked once before the check and
 * once before each write, so counting its calls lets a test step in at an exact point. Later tests
 * cover links, paths outside the project and two applies at once.
 */
#include "project_builder/edits/edit_refusals.h"
#include "project_builder/tests/support/editor_fixture.h"

#include "workspace/layout/varnel_layout.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "project_builder/tests/qstring_printer.h"

namespace varnel::project_builder::testing {
namespace {

using varnel::testing::expectFailure;
using varnel::testing::runTask;

class ApplyTest : public EditorTest {
protected:
    // Files a, b and c holding "A1", "B1", "C1"; the edit turns each into its "2".
    WorkspaceEdit threeFiles(const QString& second = QStringLiteral("lib/b.dart"))
    {
        // The before-texts go to disk here, so calling this again also resets the files for
        // another round. `second` replaces the middle path, which lets a case aim at a file whose
        // write will not go through.
        put(QStringLiteral("lib/a.dart"), QStringLiteral("A1"));
        put(second, QStringLiteral("B1"));
        put(QStringLiteral("lib/c.dart"), QStringLiteral("C1"));
        return WorkspaceEdit{root(), QStringLiteral("세 파일"),
                             FileTexts({{QStringLiteral("lib/a.dart"), QStringLiteral("A1")}, {second, QStringLiteral("B1")},
                                        {QStringLiteral("lib/c.dart"), QStringLiteral("C1")}}),
                             FileTexts({{QStringLiteral("lib/a.dart"), QStringLiteral("A2")}, {second, QStringLiteral("B2")},
                                        {QStringLiteral("lib/c.dart"), QStringLiteral("C2")}})};
    }

    // `undo` and `canWrite` stand in the opposite order to WorkspaceEditor::apply, so an undo can
    // be asked for without giving a callback.
    QCoro::Task<void> apply(const WorkspaceEdit& edit, bool undo = false, std::function<bool()> canWrite = [] { return true; })
    {
        return WorkspaceEditor::apply(workspace.root(), edit, std::move(canWrite), undo);
    }

    QString failureOf(QCoro::Task<void> task) { return expectFailure<WorkspaceEditFailure>(std::move(task)).message(); }

    QStringList texts(const QStringList& paths) const
    {
        QStringList out;
        for (const QString& path : paths)
            out.append(read(path));
        return out;
    }

    QStringList abc() const { return texts({QStringLiteral("lib/a.dart"), QStringLiteral("lib/b.dart"), QStringLiteral("lib/c.dart")}); }

    // Lists one directory per recorded task, so the size counts the applies that got as far as
    // writing.
    QStringList tasks() const
    {
        return QDir(workspace::VarnelLayout(root()).tasksDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

TEST_F(ApplyTest, WritesForwardUndoesAndRedoesUnderOneTaskPerApply)
{
    const WorkspaceEdit edit = threeFiles();
    runTask(apply(edit));
    EXPECT_EQ(abc(), (QStringList{QStringLiteral("A2"), QStringLiteral("B2"), QStringLiteral("C2")}));
    ASSERT_EQ(tasks().size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^workspace-chat-\\d{16}-\\d+$")).match(tasks().first()).hasMatch()) << tasks().first().toStdString();
    QFile records(workspace::VarnelLayout(root()).taskChainFile(tasks().first()));
    ASSERT_TRUE(records.open(QIODevice::ReadOnly));
    // One record per line and one line per written file.
    EXPECT_EQ(records.readAll().count('\n'), 3);

    runTask(apply(edit, true));
    EXPECT_EQ(abc(), (QStringList{QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("C1")}));
    runTask(apply(edit));
    EXPECT_EQ(abc(), (QStringList{QStringLiteral("A2"), QStringLiteral("B2"), QStringLiteral("C2")}));
    // Undo and redo are applies of their own, each with its own task, which makes three.
    EXPECT_EQ(tasks().size(), 3);
}

TEST_F(ApplyTest, RefusesBeforeWritingWhenAFileChangedOrEditsAreUnsaved)
{
    const WorkspaceEdit edit = threeFiles();
    runTask(apply(edit));
    // The changed file is the last of the three. If files were checked one at a time between
    // writes, a and b would already be back at their old texts when c is refused.
    put(QStringLiteral("lib/c.dart"), QStringLiteral("C2 saved by hand"));
    EXPECT_EQ(failureOf(apply(edit, true)), refusal(refusals::changed));
    EXPECT_EQ(abc(), (QStringList{QStringLiteral("A2"), QStringLiteral("B2"), QStringLiteral("C2 saved by hand")}));

    // c still differs from the edit, yet the refusal is the one for unsaved edits, so canWrite is
    // asked before the texts are compared.
    EXPECT_EQ(failureOf(apply(edit, true, [] { return false; })), refusal(refusals::unsaved));
    // Only the first apply left a task; the two refusals recorded nothing.
    EXPECT_EQ(tasks().size(), 1);
}

TEST_F(ApplyTest, RefusesAnEditOfAnotherRootBeforeReadingAnything)
{
    // The file named in the edit does not exist, so getting the root refusal instead of a read
    // error shows that the roots are compared first.
    QTemporaryDir other;
    const WorkspaceEdit edit{QFileInfo(other.path()).canonicalFilePath(), QStringLiteral("다른 곳"),
                             FileTexts({{QStringLiteral("lib/missing.dart"), QStringLiteral("x")}}),
                             FileTexts({{QStringLiteral("lib/missing.dart"), QStringLiteral("y")}})};
    EXPECT_EQ(failureOf(apply(edit)), refusal(refusals::otherRoot));
}

TEST_F(ApplyTest, AFailedWriteRestoresTheFilesWrittenBefore)
{
    struct Case {
        const char* name;
        QString second;
        std::optional<QString> message; // none: the gate's own rejection
    };
    // Both cases fail at the second file, after a has been written. The gate's own message is not
    // spelled out; it only has to start with the path.
    const Case cases[] = {
        {"rejected by the gate", QStringLiteral(".varnel/notes.txt"), std::nullopt},
        {"held for approval", QStringLiteral("test/widget_test.dart"), refusal(refusals::notApplied)},
    };
    for (const Case& c : cases) {
        const WorkspaceEdit edit = threeFiles(c.second);
        // Both rounds share one workspace, so the tasks already there are noted and later taken
        // away to find the one this apply added.
        const QStringList earlier = tasks();
        const QString message = failureOf(apply(edit));
        if (c.message)
            EXPECT_EQ(message, *c.message) << c.name;
        else
            EXPECT_TRUE(message.startsWith(c.second)) << c.name << ": " << message.toStdString();
        EXPECT_EQ(texts({QStringLiteral("lib/a.dart"), c.second, QStringLiteral("lib/c.dart")}),
                  (QStringList{QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("C1")}))
            << c.name;
        // The write of a and its restore are one task's two records.
        QStringList added = tasks();
        for (const QString& task : earlier)
            added.removeOne(task);
        ASSERT_EQ(added.size(), 1) << c.name;
        QFile records(workspace::VarnelLayout(root()).taskChainFile(added.first()));
        ASSERT_TRUE(records.open(QIODevice::ReadOnly)) << c.name;
        // a was written as "A2" and then put back as "A1"; b and c add no record.
        EXPECT_EQ(records.readAll().count('\n'), 2) << c.name;
    }
}

TEST_F(ApplyTest, TheRollbackLeavesAFileAnotherHandChangedAndSaysSo)
{
    const WorkspaceEdit edit = threeFiles();
    int asked = 0;
    // Asked before the check, then before each write: at b's write another hand changes a.
    const QString message = failureOf(apply(edit, false, [&] {
        // Calls 1 and 2 cover the check and the write of a. At call 3 a holds "A2" and is
        // overwritten, then b is refused, so the rollback finds a text it did not write and leaves
        // it alone.
        if (++asked < 3)
            return true;
        put(QStringLiteral("lib/a.dart"), QStringLiteral("another hand"));
        return false;
    }));
    EXPECT_EQ(message, refusal(refusals::rollbackIncomplete));
    EXPECT_EQ(abc(), (QStringList{QStringLiteral("another hand"), QStringLiteral("B1"), QStringLiteral("C1")}));
}

TEST_F(ApplyTest, AnErrorThatIsNoRefusalIsReportedAsRolledBack)
{
    const WorkspaceEdit edit = threeFiles();
    int asked = 0;
    const QString message = failureOf(apply(edit, false, [&] {
        // Call 3 comes after the check has passed and just before b is written, so the missing
        // file surfaces as an ordinary error, not as a refusal.
        if (++asked == 3)
            QFile::remove(workspace.path(QStringLiteral("lib/b.dart")));
        return true;
    }));
    EXPECT_EQ(message, refusal(refusals::rolledBack));
    // b is not compared because the test deleted it; a was written and restored, and c was never
    // reached.
    EXPECT_EQ(read(QStringLiteral("lib/a.dart")), QStringLiteral("A1"));
    EXPECT_EQ(read(QStringLiteral("lib/c.dart")), QStringLiteral("C1"));
}

TEST_F(ApplyTest, AProjectOpenedThroughALinkIsTheSameRoot)
{
    QTemporaryDir links;
    const QString link = links.filePath(QStringLiteral("project"));
    ASSERT_TRUE(QFile::link(workspace.root(), link));
    const WorkspaceEdit edit = threeFiles();
    runTask(WorkspaceEditor::apply(link, edit, [] { return true; }));
    EXPECT_EQ(abc(), (QStringList{QStringLiteral("A2"), QStringLiteral("B2"), QStringLiteral("C2")}));
    // The edit went in through the link and is undone through the real path, so both spellings
    // must lead to the same files and the same root check.
    runTask(WorkspaceEditor::apply(root(), edit, [] { return true; }, true));
    EXPECT_EQ(abc(), (QStringList{QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("C1")}));

    const auto throughLink = runTask(WorkspaceEditor::gateForRoot(link));
    const auto throughRoot = runTask(WorkspaceEditor::gateForRoot(workspace.root()));
    // Compares the pointers: both spellings must share one gate object, not merely equal ones.
    EXPECT_EQ(throughLink.get(), throughRoot.get());
    EXPECT_EQ(throughLink->realRoot(), root());
}

TEST_F(ApplyTest, APathThroughALinkIsRefused)
{
    put(QStringLiteral("real/a.dart"), QStringLiteral("A1"));
    // threeFiles is not used here because it would create a real "lib" directory and the link
    // could not take that name. The target lies inside the project, and the path is refused all
    // the same.
    ASSERT_TRUE(QFile::link(workspace.path(QStringLiteral("real")), workspace.path(QStringLiteral("lib"))));
    const WorkspaceEdit edit{root(), QStringLiteral("링크"), FileTexts({{QStringLiteral("lib/a.dart"), QStringLiteral("A1")}}),
                             FileTexts({{QStringLiteral("lib/a.dart"), QStringLiteral("A2")}})};
    EXPECT_EQ(failureOf(apply(edit)), refusal(refusals::linkedFile));
    // The test creates no such file, so the refusal has to come from the path itself.
    const WorkspaceEdit outside{root(), QStringLiteral("밖"), FileTexts({{QStringLiteral("../a.dart"), QStringLiteral("A1")}}),
                                FileTexts({{QStringLiteral("../a.dart"), QStringLiteral("A2")}})};
    EXPECT_EQ(failureOf(apply(outside)), refusal(refusals::outsideProject));
    EXPECT_EQ(read(QStringLiteral("real/a.dart")), QStringLiteral("A1"));
}

TEST_F(ApplyTest, TwoChatsApplyingAtOnceTakeTurnsAndTheSecondSeesTheChange)
{
    put(QStringLiteral("lib/a.dart"), QStringLiteral("A1"));
    // Both edits expect "A1" on disk, so whichever is applied first makes the other one stale.
    const auto editTo = [&](const char* text) {
        return WorkspaceEdit{root(), QStringLiteral("채팅"), FileTexts({{QStringLiteral("lib/a.dart"), QStringLiteral("A1")}}),
                             FileTexts({{QStringLiteral("lib/a.dart"), QString::fromUtf8(text)}})};
    };
    // QCoro tasks start running when they are created, so both applies are under way before either
    // is waited for.
    QCoro::Task<void> first = apply(editTo("first"));
    QCoro::Task<void> second = apply(editTo("second"));
    runTask(std::move(first));
    // By its turn the file holds "first" instead of "A1", so the second apply is refused and does
    // not overwrite the first.
    EXPECT_EQ(failureOf(std::move(second)), refusal(refusals::changed));
    EXPECT_EQ(read(QStringLiteral("lib/a.dart")), QStringLiteral("first"));
}

} // namespace
} // namespace varnel::project_builder::testing
