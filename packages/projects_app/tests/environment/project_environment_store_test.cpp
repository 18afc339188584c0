/*
 * Tests loading, updating and importing environment files against real files in a temporary
 * folder. An update takes the document returned by an earlier load or update, and is refused when
 * the file no longer matches that document. One test wraps the real writer to slip in a change at
 * the last moment, and another queues several updates at once. Refusals are checked by message,
 * mostly together with the bytes left on disk.
 */
#include "projects_app/environment/project_environment_store.h"

#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/run_task.h"
#include "workspace/human_edit/human_edit_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using varnel::testing::runTask;

// Runs a hook just before each write reaches the real writer: another program's save landing
// between the store's comparison and its write.
class HookedWriter : public core::HumanDocumentPort {
public:
    HookedWriter(const QString& root, std::function<void()> beforeWrite) : writer_(root), beforeWrite_(std::move(beforeWrite)) {}
    QCoro::Task<core::DocumentReadResult> read(QString path) override { return writer_.read(std::move(path)); }
    QCoro::Task<core::HumanWriteResult> write(QString path, QByteArray bytes, std::optional<QString> expected) override
    {
        // The hook runs to its end before the real write is called. The expected value is passed
        // on as it came, so the real writer meets the changed file with the store's older
        // expectation.
        if (beforeWrite_)
            beforeWrite_();
        return writer_.write(std::move(path), std::move(bytes), std::move(expected));
    }

private:
    workspace::HumanEditWriter writer_;
    std::function<void()> beforeWrite_;
};

class ProjectEnvironmentStoreTest : public ::testing::Test {
protected:
    QString path(const char* name = ".env.development") const { return QDir(root.path()).filePath(QString::fromLatin1(name)); }
    void put(const QByteArray& bytes, const char* name = ".env.development") const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray disk(const char* name = ".env.development") const
    {
        QFile file(path(name));
        // The marker text separates a missing file from one of zero bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    template <class T>
    QString failureOf(QCoro::Task<T> task)
    {
        // Only these two failure types are turned into their messages; another exception leaves
        // the helper and fails the test. The task is taken by value, so a stored one has to be
        // moved in.
        try {
            runTask(std::move(task));
        } catch (const FileSystemError& error) {
            return error.message();
        } catch (const FormatError& error) {
            return error.message();
        }
        return QStringLiteral("<no failure>");
    }

    // Declared before the store, whose initializer needs the folder's path.
    QTemporaryDir root;
    ProjectEnvironmentStore store{root.path()};
};

TEST_F(ProjectEnvironmentStoreTest, AMissingFileLoadsEmptyAndTheFirstUpdateCreatesIt)
{
    // A missing file is no failure: it loads as an empty document without a modification time.
    // That document is then a valid start for an update, which returns a new document with the
    // time set.
    const ProjectEnvironmentDocument empty = runTask(store.load(ProjectEnvironment::development));
    EXPECT_TRUE(empty.text().isEmpty());
    EXPECT_FALSE(empty.modified());
    const ProjectEnvironmentDocument saved = runTask(store.update(empty, {{QStringLiteral("A"), QStringLiteral("1")}}));
    EXPECT_EQ(disk(), "A=\"1\"\n");
    EXPECT_EQ(saved.values(), (EnvironmentValues{{QStringLiteral("A"), QStringLiteral("1")}}));
    EXPECT_TRUE(saved.modified());
}

TEST_F(ProjectEnvironmentStoreTest, ACrLfFileKeepsItsBreaksAndItsOtherLines)
{
    // The last line has no break of its own. The rewrite gives it CRLF like the others and leaves
    // the comment and the blank line alone.
    put("# shared\r\nA=1\r\n\r\nB=2");
    const ProjectEnvironmentDocument loaded = runTask(store.load(ProjectEnvironment::development));
    runTask(store.update(loaded, {{QStringLiteral("B"), QStringLiteral("new")}}));
    EXPECT_EQ(disk(), "# shared\r\nA=1\r\n\r\nB=\"new\"\r\n");
}

TEST_F(ProjectEnvironmentStoreTest, RefusesAnInvalidChangeBeforeTouchingTheFile)
{
    put("A=1\n");
    const ProjectEnvironmentDocument loaded = runTask(store.load(ProjectEnvironment::development));
    // The hyphen makes the name invalid; the document itself is current, so the name is the only
    // reason to refuse.
    EXPECT_EQ(failureOf(store.update(loaded, {{QStringLiteral("A-B"), QStringLiteral("x")}})), u"변수 이름과 값을 확인해 주세요.");
    EXPECT_EQ(disk(), "A=1\n");
}

TEST_F(ProjectEnvironmentStoreTest, DeletingTheOnlyVariableLeavesAZeroByteFile)
{
    put("A=1\n");
    const ProjectEnvironmentDocument loaded = runTask(store.load(ProjectEnvironment::development));
    runTask(store.update(loaded, {{QStringLiteral("A"), std::nullopt}}));
    // Deleting the last variable must empty the file, not remove it.
    EXPECT_EQ(disk(), QByteArray());
    EXPECT_TRUE(QFileInfo::exists(path()));
}

TEST_F(ProjectEnvironmentStoreTest, LoadsUpTo256KibAndRefusesOneByteMore)
{
    QByteArray exact = "A=";
    // "A=" takes 2 bytes and the final break 1, so the value fills the limit less 3. For 256 KiB,
    // or 262144 bytes, that is 262141 times x.
    exact.append(QByteArray(kMaxEnvironmentFileBytes - exact.size() - 1, 'x')).append('\n');
    put(exact);
    EXPECT_EQ(runTask(store.load(ProjectEnvironment::development)).values().first().second.size(), kMaxEnvironmentFileBytes - 3);
    // A lone hash would be a valid comment line, so only the size can cause this refusal.
    put(exact + "#");
    EXPECT_EQ(failureOf(store.load(ProjectEnvironment::development)), u".env 파일은 256 KB 이하로 가져와 주세요.");
}

TEST_F(ProjectEnvironmentStoreTest, AnUnsupportedFileIsUnreadable)
{
    // A repeated name is refused with the format's own message. The byte 0xff can never occur in
    // UTF-8, and that failure gets the general read message.
    put("A=1\nA=2\n");
    EXPECT_EQ(failureOf(store.load(ProjectEnvironment::development)), kUnsupportedEnvLine);
    put("A=\xff\n");
    EXPECT_EQ(failureOf(store.load(ProjectEnvironment::development)), u"환경 파일을 읽지 못했어요.");
}

TEST_F(ProjectEnvironmentStoreTest, RefusesALinkOrAFolderInPlaceOfTheFile)
{
    put("A=1\n", "elsewhere");
    // The link leads to a readable, well-formed file, so the refusal is due to the link itself and
    // not to what it points at.
    ASSERT_TRUE(QFile::link(path("elsewhere"), path()));
    EXPECT_EQ(failureOf(store.load(ProjectEnvironment::development)), ProjectEnvironmentStore::invalidFile);
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral(".env.staging")));
    EXPECT_EQ(failureOf(store.load(ProjectEnvironment::staging)), ProjectEnvironmentStore::invalidFile);
}

TEST_F(ProjectEnvironmentStoreTest, AChangeMadeElsewhereAfterLoadingIsRefusedAndLeftAlone)
{
    put("A=1\n");
    const ProjectEnvironmentDocument loaded = runTask(store.load(ProjectEnvironment::development));
    // The change touches A while the update sets B. It is still refused, so the comparison covers
    // the file and not just the names being changed.
    put("A=2\n");
    EXPECT_EQ(failureOf(store.update(loaded, {{QStringLiteral("B"), QStringLiteral("x")}})), ProjectEnvironmentStore::changedElsewhere);
    EXPECT_EQ(disk(), "A=2\n");
}

TEST_F(ProjectEnvironmentStoreTest, AChangeLandingBetweenTheCheckAndTheWriteIsNotOverwritten)
{
    put("A=1\n");
    // The second argument makes the writer for a folder, which lets the test put its hook around
    // the real one. The hook rewrites the file inside update, after the store has compared it, so
    // only a check made at the write itself can catch the change.
    ProjectEnvironmentStore hooked(root.path(), [this](const QString& folder) {
        return std::make_unique<HookedWriter>(folder, [this] { put("A=from-the-editor\n"); });
    });
    const ProjectEnvironmentDocument loaded = runTask(hooked.load(ProjectEnvironment::development));
    EXPECT_EQ(failureOf(hooked.update(loaded, {{QStringLiteral("B"), QStringLiteral("x")}})), ProjectEnvironmentStore::changedElsewhere);
    EXPECT_EQ(disk(), "A=from-the-editor\n");
}

TEST_F(ProjectEnvironmentStoreTest, QueuedUpdatesRunInTurnAndAFailureDoesNotStopTheNext)
{
    const ProjectEnvironmentDocument empty = runTask(store.load(ProjectEnvironment::development));
    // Both start from the same empty document: the second sees the first's file and is refused,
    // and a third queued after it still runs.
    QCoro::Task<ProjectEnvironmentDocument> first = store.update(empty, {{QStringLiteral("A"), QStringLiteral("1")}});
    QCoro::Task<ProjectEnvironmentDocument> second = store.update(empty, {{QStringLiteral("B"), QStringLiteral("2")}});
    // 1C is also an invalid name, but the failure expected below is the one for a changed file: a
    // stale document is reported before a bad name.
    QCoro::Task<ProjectEnvironmentDocument> third = store.update(empty, {{QStringLiteral("1C"), QStringLiteral("3")}});
    const ProjectEnvironmentDocument saved = runTask(std::move(first));
    EXPECT_EQ(failureOf(std::move(second)), ProjectEnvironmentStore::changedElsewhere);
    EXPECT_EQ(failureOf(std::move(third)), ProjectEnvironmentStore::changedElsewhere);
    EXPECT_EQ(disk(), "A=\"1\"\n");
    // The document returned by the first update matches the disk, so it can be used for the next
    // one. This also shows that the two refusals have not blocked the queue.
    runTask(store.update(saved, {{QStringLiteral("B"), QStringLiteral("2")}}));
    EXPECT_EQ(disk(), "A=\"1\"\nB=\"2\"\n");
}

TEST_F(ProjectEnvironmentStoreTest, ImportsAnOutsideFileWithTheSameRules)
{
    QTemporaryDir outside;
    QFile file(QDir(outside.path()).filePath(QStringLiteral("shared.env")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("export TOKEN='t'\nURL=https://x.example\n");
    file.close();
    // Called directly, without a task to run. Export, single quotes and unquoted values are read
    // as in a project file, and the file's order is kept.
    EXPECT_EQ(ProjectEnvironmentStore::readImport(file.fileName()),
              (EnvironmentValues{{QStringLiteral("TOKEN"), QStringLiteral("t")}, {QStringLiteral("URL"), QStringLiteral("https://x.example")}}));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The content is one long comment, valid apart from being a single byte over the limit.
    // Closing the file flushes it before the import reads it.
    file.write(QByteArray(kMaxEnvironmentFileBytes + 1, '#'));
    file.close();
    EXPECT_THROW(ProjectEnvironmentStore::readImport(file.fileName()), FormatError);
}

} // namespace
} // namespace varnel::projects_app
