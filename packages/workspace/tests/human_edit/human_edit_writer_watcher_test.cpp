// The road of a save end to end: the writer announces through the workbench's forwarder, and the
// running watcher takes the change the save causes as the program's own.

#include "core/domain/content_hash.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/human_edit/human_edit_writer.h"
#include "workspace/human_edit/watcher_expectations.h"
#include "workspace/watch/file_change_watcher.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace varnel::workspace;
using varnel::core::contentHashOf;
using varnel::core::HumanWriteApplied;
using varnel::core::HumanWriteResult;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// Two saves go through the writer under names the watcher was not given, then one write goes
// straight to disk. The first two must leave `seen` empty and the last must land in it, which
// shows that silence comes from the announcements and not from a watcher that has stopped.
TEST(HumanEditWriterWithWatcher, OwnSavesUnderAnySpellingStayQuietAndOutsideWritesAreReported)
{
    varnel::testing::TempWorkspace workspace;
    varnel::testing::FakeTime time;
    auto watcher = std::make_unique<FileChangeWatcher>(workspace.root(), time);
    QList<FileChange> seen;
    QObject::connect(watcher.get(), &FileChangeWatcher::changes, watcher.get(),
                     [&seen](const FileChange& change) { seen.append(change); });
    // The getter is asked at the time of each save, so the forwarder holds no watcher of its own;
    // the lambda reads the `unique_ptr` by reference.
    const WatcherExpectations expectations([&watcher] { return watcher.get(); });
    HumanEditWriter writer(workspace.root(), expectations.hook());

    workspace.write(QStringLiteral("src/a.txt"), "one");
    workspace.write(QStringLiteral("real/b.txt"), "b1");
    // The link text is relative, so it is resolved from the folder holding the link: `b.txt` in
    // the root leads to `real/b.txt`.
    ASSERT_TRUE(QFile::link(QStringLiteral("real/b.txt"), workspace.path(QStringLiteral("b.txt"))));
    runTask(watcher->watchDocument(QStringLiteral("src/a.txt")));
    // The document is watched by its real path while the save below names the link, so the
    // announcement has to match the file that really changes.
    runTask(watcher->watchDocument(QStringLiteral("real/b.txt")));

    EXPECT_EQ(runTask(writer.write(QStringLiteral("./src//a.txt"), "two", contentHashOf("one"))),
              HumanWriteResult(HumanWriteApplied{contentHashOf("two")}));
    EXPECT_EQ(runTask(writer.write(QStringLiteral("b.txt"), "b2", contentHashOf("b1"))),
              HumanWriteResult(HumanWriteApplied{contentHashOf("b2")}));
    // The predicate is never true, so this pumps the event loop for the full 200 ms. Real file
    // notifications get time to arrive while the fake clock stands still.
    const auto settle = [] { pumpUntil([] { return false; }, std::chrono::milliseconds(200)); };
    settle();
    // One poll interval on the fake clock gives polling its chance to report the saves too, not
    // just the notifications pumped above.
    time.advance(FileChangeWatcher::kPollInterval);
    settle();
    EXPECT_TRUE(seen.isEmpty()) << seen.size();

    workspace.write(QStringLiteral("src/a.txt"), "three, from another program");
    // Each round moves the clock one more interval, so the test does not depend on how many polls
    // the change needs.
    ASSERT_TRUE(pumpUntil([&] {
        time.advance(FileChangeWatcher::kPollInterval);
        return !seen.isEmpty();
    }));
    EXPECT_EQ(seen.first(), (FileChange{QStringLiteral("src/a.txt"), FileChangeKind::modified, std::nullopt}));
    runTask(watcher->dispose());
}
