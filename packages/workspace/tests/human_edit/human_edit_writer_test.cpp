/*
 * Runs HumanEditWriter against a real temporary folder and checks the answer it gives as well as
 * what is left on disk. The fixture's helpers drive each asynchronous call to its end, and the
 * writer's callback collects the path and hash pairs it announces. Expected answers are built by
 * small functions that wrap the result variants, so a test compares whole values including the
 * message. Two tests hold the root's mutation lane busy to check the order of waiting saves and
 * what happens when their writer is destroyed.
 */
#include "base/posix_file.h"
#include "core/domain/content_hash.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/gate/workspace_mutation_lane.h"
#include "workspace/human_edit/human_edit_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace varnel::workspace;
using namespace varnel;
using namespace varnel::core;
using varnel::testing::runTask;
using varnel::testing::TempWorkspace;

namespace {

using Announcements = QList<QPair<QString, QString>>;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kVarnelText = u(".varnel/ 안에는 쓸 수 없습니다 (.varnel/editor/ 제외)");
const QString kVanishedText = u("파일이 없어지거나 종류가 바뀌었어요. 현재 파일을 확인해 주세요.");
const QString kChangedText = u("그동안 파일이 바뀌었어요. 편집 내용을 보존한 채 현재 파일을 다시 확인해 주세요.");
const QString kExistsText = u("같은 이름의 파일이나 폴더가 이미 있습니다");
const QString kNoFolderText = u("대상 폴더를 찾을 수 없습니다");

// Member order matters: the writer takes its root from workspace and its callback appends to
// announced, so both are built before it and destroyed after it.
class HumanEditWriterTest : public ::testing::Test {
protected:
    TempWorkspace workspace;
    Announcements announced;
    HumanEditWriter writer{workspace.root(),
                           [this](const QString& path, const QString& hash) { announced.append({path, hash}); }};

    // Leaving expected out means the caller never read the file, so no hash is compared with the
    // disk.
    HumanWriteResult save(const QString& path, const QByteArray& bytes, std::optional<QString> expected = std::nullopt)
    {
        return runTask(writer.write(path, bytes, expected));
    }
    DocumentReadResult read(const QString& path) { return runTask(writer.read(path)); }
    // The target is stored as given, so a relative one is resolved from the link's own folder. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void link(const QString& target, const QString& relative)
    {
        ASSERT_TRUE(QFile::link(target, workspace.path(relative)));
    }
};

HumanWriteResult applied(const QByteArray& bytes) { return HumanWriteApplied{contentHashOf(bytes)}; }
HumanWriteResult failed(HumanWriteRefusal refusal, const QString& message) { return HumanWriteFailed{refusal, message}; }
// Also used for imports and new folders, since they answer with the resulting relative path too.
HumanFileMutationResult moved(const char* path) { return HumanFileMutationApplied{QString::fromUtf8(path)}; }
HumanFileMutationResult rejectedWith(const QString& message) { return HumanFileMutationRejected{message}; }

} // namespace

// Saving ------------------------------------------------------------------------------------------

TEST_F(HumanEditWriterTest, SaveOverTheReadContentWritesAndAnnouncesTheNormalisedPath)
{
    workspace.write(QStringLiteral("lib/a.txt"), "old");
    // Normalising is done on the text: `./lib//x/../a.txt` becomes `lib/a.txt` although no folder
    // x exists. The announcement must carry that form, not the caller's spelling.
    EXPECT_EQ(save(QStringLiteral("./lib//x/../a.txt"), "new", contentHashOf("old")), applied("new"));
    EXPECT_EQ(workspace.read(QStringLiteral("lib/a.txt")), QByteArray("new"));
    EXPECT_EQ(announced, (Announcements{{QStringLiteral("lib/a.txt"), contentHashOf("new")}}));
}

TEST_F(HumanEditWriterTest, StaleExpectedHashIsRefusedAndLeavesTheFileUntouched)
{
    workspace.write(QStringLiteral("a.txt"), "changed outside");
    EXPECT_EQ(save(QStringLiteral("a.txt"), "mine", contentHashOf("what I read")),
              failed(HumanWriteRefusal::changedOnDisk, kChangedText));
    EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), QByteArray("changed outside"));
    EXPECT_TRUE(announced.isEmpty());
}

TEST_F(HumanEditWriterTest, EqualBytesAnswerTheHashWithoutWritingOrAnnouncing)
{
    const QString file = workspace.write(QStringLiteral("a.txt"), "same");
    // Inode and modification time together cover both ways of writing: replacing the file would
    // change the first, rewriting it in place the second.
    const auto before = posix::statNoFollow(file);
    // Even a stale expectation does not matter when the disk already holds the bytes.
    EXPECT_EQ(save(QStringLiteral("a.txt"), "same", contentHashOf("stale")), applied("same"));
    const auto after = posix::statNoFollow(file);
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.modified, before.modified);
    EXPECT_TRUE(announced.isEmpty());
}

TEST_F(HumanEditWriterTest, FileDeletedMeanwhileIsRefusedOnlyWithAnExpectedHash)
{
    // An expected hash says the caller once read a file here, so finding nothing counts as a
    // change on disk and the file is not created again.
    EXPECT_EQ(save(QStringLiteral("gone.txt"), "x", contentHashOf("old")),
              failed(HumanWriteRefusal::changedOnDisk, kVanishedText));
    EXPECT_FALSE(workspace.exists(QStringLiteral("gone.txt")));
    QDir().mkpath(workspace.path(QStringLiteral("folder")));
    // A folder standing where the file was gets the same refusal as a missing file.
    EXPECT_EQ(save(QStringLiteral("folder"), "x", contentHashOf("old")),
              failed(HumanWriteRefusal::changedOnDisk, kVanishedText));

    // Without an expected hash a missing file is simply new, and its missing parent folders are
    // created along the way.
    EXPECT_EQ(save(QStringLiteral("new/deep/file.txt"), "fresh"), applied("fresh"));
    EXPECT_EQ(workspace.read(QStringLiteral("new/deep/file.txt")), QByteArray("fresh"));
}

TEST_F(HumanEditWriterTest, MetadataFolderIsClosedExceptItsEditorFolder)
{
    EXPECT_EQ(save(QStringLiteral(".varnel/editor/run_configurations.json"), "{}"), applied("{}"));
    EXPECT_EQ(workspace.read(QStringLiteral(".varnel/editor/run_configurations.json")), QByteArray("{}"));
    // The closed name is matched without regard to case, and the folder itself is refused as well
    // as paths below it.
    for (const char* path : {".varnel/history/x", ".VARNEL/history/x", ".varnel"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(save(QString::fromUtf8(path), "x"), failed(HumanWriteRefusal::varnelDirectory, kVarnelText));
    }
    // A refusal has to come before parent folders are created, otherwise the rejected save would
    // leave this one behind.
    EXPECT_FALSE(workspace.exists(QStringLiteral(".varnel/history")));
    EXPECT_FALSE(workspace.exists(QStringLiteral(".VARNEL")));
}

TEST_F(HumanEditWriterTest, LinksIntoTheMetadataFolderAreRefusedLikeItsPaths)
{
    workspace.write(QStringLiteral(".varnel/history/blob"), "stored");
    QDir().mkpath(workspace.path(QStringLiteral(".varnel/editor")));
    // Three ways in: a link to a stored file, a link to a folder with a new name below it, and a
    // link inside the permitted editor folder that leads back out. Checking only the path's text
    // would let all three pass.
    link(workspace.path(QStringLiteral(".varnel/history/blob")), QStringLiteral("blob-link"));
    link(workspace.path(QStringLiteral(".varnel/history")), QStringLiteral("history-link"));
    // Resolved from `.varnel/editor`, this relative target is `.varnel/history/blob`.
    link(QStringLiteral("../history/blob"), QStringLiteral(".varnel/editor/sneaky"));
    for (const char* path : {"blob-link", "history-link/new", ".varnel/editor/sneaky"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(save(QString::fromUtf8(path), "x"), failed(HumanWriteRefusal::varnelDirectory, kVarnelText));
    }
    EXPECT_EQ(workspace.read(QStringLiteral(".varnel/history/blob")), QByteArray("stored"));
    EXPECT_FALSE(workspace.exists(QStringLiteral(".varnel/history/new")));
}

TEST_F(HumanEditWriterTest, PathsAreNormalisedAndConfined)
{
    // `a/..` cancels out inside the root, so this is just `b.txt` even though folder a does not
    // exist. `../b.txt` climbs above the root and is an invalid path, while `.` names the root
    // itself and counts as outside.
    EXPECT_EQ(save(QStringLiteral("a/../b.txt"), "b"), applied("b"));
    EXPECT_EQ(workspace.read(QStringLiteral("b.txt")), QByteArray("b"));
    EXPECT_EQ(save(QStringLiteral("../b.txt"), "b"), failed(HumanWriteRefusal::invalidPath, u("경로에 `..` 를 쓸 수 없습니다")));
    EXPECT_EQ(save(QStringLiteral("."), "b"), failed(HumanWriteRefusal::outsideWorkspace, u("워크스페이스 밖을 가리킵니다")));

    QTemporaryDir outside;
    // Opening for writing creates the empty file; the temporary QFile closes it at the end of the
    // statement.
    QFile(outside.path() + QStringLiteral("/t.txt")).open(QIODevice::WriteOnly);
    link(outside.path() + QStringLiteral("/t.txt"), QStringLiteral("leak.txt"));
    EXPECT_EQ(save(QStringLiteral("leak.txt"), "x"), failed(HumanWriteRefusal::outsideWorkspace, u("워크스페이스 밖을 가리킵니다")));
    // Still zero bytes, so nothing was written through the link before the refusal.
    EXPECT_EQ(QFileInfo(outside.path() + QStringLiteral("/t.txt")).size(), 0);
}

TEST_F(HumanEditWriterTest, SaveThroughALinkInsideTheRootUpdatesItsTargetAndKeepsTheLink)
{
    workspace.write(QStringLiteral("real/config.yaml"), "v1");
    link(QStringLiteral("real/config.yaml"), QStringLiteral("config.yaml"));
    // The expected hash is compared with the content behind the link, here "v1".
    EXPECT_EQ(save(QStringLiteral("config.yaml"), "v2", contentHashOf("v1")), applied("v2"));
    // The stat must not follow links here: replacing the link itself with a regular file would
    // leave the right bytes at this path but cut it off from `real/config.yaml`.
    EXPECT_EQ(posix::statNoFollow(workspace.path(QStringLiteral("config.yaml"))).type, posix::EntryType::link);
    EXPECT_EQ(workspace.read(QStringLiteral("real/config.yaml")), QByteArray("v2"));
    // Either spelling may be the open document the watcher follows.
    EXPECT_EQ(announced, (Announcements{{QStringLiteral("config.yaml"), contentHashOf("v2")},
                                        {QStringLiteral("real/config.yaml"), contentHashOf("v2")}}));
}

TEST_F(HumanEditWriterTest, SaveKeepsAnOwnerWritableFileMode)
{
    const QString file = workspace.write(QStringLiteral("run.sh"), "old");
    // The executable bits make a lost mode visible, since a newly created file would not normally
    // have them.
    posix::setMode(file, 0755);
    EXPECT_EQ(save(QStringLiteral("run.sh"), "new", contentHashOf("old")), applied("new"));
    EXPECT_EQ(posix::statFollow(file).mode, 0755u);
}

TEST_F(HumanEditWriterTest, FileSystemFailureBecomesIoFailureWithTheSystemMessage)
{
    // A regular file used as a parent folder makes the system answer ENOTDIR, whose text is
    // expected unchanged in the message.
    workspace.write(QStringLiteral("plain"), "not a folder");
    const auto result = save(QStringLiteral("plain/child.txt"), "x");
    // ASSERT ends the test here if the save succeeded; std::get on the wrong alternative would
    // throw instead of showing the result.
    ASSERT_TRUE(std::holds_alternative<HumanWriteFailed>(result)) << toString(result).toStdString();
    EXPECT_EQ(std::get<HumanWriteFailed>(result).refusal, HumanWriteRefusal::ioFailure);
    EXPECT_EQ(std::get<HumanWriteFailed>(result).message, QString::fromLocal8Bit(std::strerror(ENOTDIR)));
}

TEST_F(HumanEditWriterTest, SavesOfOneRootRunOneAtATimeInCallOrder)
{
    workspace.write(QStringLiteral("a.txt"), "0");
    // Another holder of the root's lane (an agent apply, say) keeps it busy until released.
    Completer<> release;
    // A separate lane object for the same root must share the queue with the writers, or it would
    // not hold them back.
    WorkspaceMutationLane lane(workspace.root());
    auto holder = lane.run<void>([release]() -> QCoro::Task<void> { co_await release.future(); });

    // The second caller saves over what the first one will have written.
    HumanEditWriter other(workspace.root() + QStringLiteral("/."));
    // The hashes prove the order: the second save expects "1", which is on disk only after the
    // first has finished. Run the other way round, it would find "0" and be refused. The other
    // writer's root ends in `/.`, so both spellings must also lead to the same lane.
    auto first = writer.write(QStringLiteral("a.txt"), "1", contentHashOf("0"));
    auto second = other.write(QStringLiteral("a.txt"), "2", contentHashOf("1"));
    // The condition is never true, so this runs the event loop for the full 50 ms and gives a save
    // that ignored the lane time to show itself.
    varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), QByteArray("0"));

    release.complete();
    runTask(std::move(holder));
    EXPECT_EQ(runTask(std::move(first)), applied("1"));
    EXPECT_EQ(runTask(std::move(second)), applied("2"));
    EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), QByteArray("2"));
}

// Reading -----------------------------------------------------------------------------------------

TEST_F(HumanEditWriterTest, ReadsStrictUtf8TextWithItsHash)
{
    // A byte-order mark and a CRLF line end are both easily lost in text handling, and either loss
    // would change the hash.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + QByteArray("안녕\r\nbye");
    workspace.write(QStringLiteral("doc.md"), bytes);
    const auto result = read(QStringLiteral("./doc.md"));
    ASSERT_TRUE(std::holds_alternative<DocumentRead>(result)) << toString(result).toStdString();
    const auto& document = std::get<DocumentRead>(result);
    EXPECT_EQ(document.contentHash, contentHashOf(bytes));
    // The byte-order mark stays, so saving the text back gives the same bytes.
    EXPECT_EQ(document.text.toUtf8(), bytes);
}

TEST_F(HumanEditWriterTest, MalformedUtf8IsNotText)
{
    // In order: a byte that UTF-8 never uses, an overlong form of `/`, the surrogate U+D800, a
    // value just above U+10FFFF, a three-byte character missing its last byte, and a lone
    // continuation byte. A lenient decoder would replace these, and saving the text back would
    // then damage the file.
    const QByteArray cases[] = {QByteArray("ok\xFF", 3), QByteArray("\xC0\xAF", 2), QByteArray("\xED\xA0\x80", 3),
                                QByteArray("\xF4\x90\x80\x80", 4), QByteArray("cut \xEA\xB0", 6), QByteArray("\x80", 1)};
    for (const QByteArray& bytes : cases) {
        // The trace shows hex because the raw bytes cannot be printed as text.
        SCOPED_TRACE(bytes.toHex().toStdString());
        workspace.write(QStringLiteral("bin.dat"), bytes);
        const auto result = read(QStringLiteral("bin.dat"));
        ASSERT_TRUE(std::holds_alternative<DocumentReadFailed>(result)) << toString(result).toStdString();
        EXPECT_EQ(std::get<DocumentReadFailed>(result).refusal, DocumentReadRefusal::notText);
        EXPECT_TRUE(std::get<DocumentReadFailed>(result).message.startsWith(u("텍스트로 읽을 수 없습니다: ")));
    }
}

TEST_F(HumanEditWriterTest, ImagesUpToThirtyTwoMebibytesArePreviewedUnread)
{
    const QString exact = workspace.write(QStringLiteral("shots/Big.PNG"), {});
    // Resizing sets the length without supplying any content, and the limit itself is still
    // allowed; one byte more, below, is refused.
    ASSERT_TRUE(QFile::resize(exact, kMaxEditorImageBytes));
    // The answer carries only the path of the file, not its bytes.
    EXPECT_EQ(read(QStringLiteral("shots/Big.PNG")), DocumentReadResult(DocumentImageRead{exact}));

    const QString over = workspace.write(QStringLiteral("over.jpeg"), {});
    ASSERT_TRUE(QFile::resize(over, kMaxEditorImageBytes + 1));
    EXPECT_EQ(read(QStringLiteral("over.jpeg")),
              DocumentReadResult(DocumentReadFailed{DocumentReadRefusal::ioFailure, u("32 MB보다 큰 이미지는 미리볼 수 없습니다")}));
    // Not decoded as text: these bytes are not UTF-8.
    workspace.write(QStringLiteral("tiny.webp"), QByteArray("\xFF\xFE", 2));
    // Two bytes are no valid image, so the choice rests on the file name and not on the content.
    EXPECT_TRUE(std::holds_alternative<DocumentImageRead>(read(QStringLiteral("tiny.webp"))));
}

TEST(EditorImagePath, RecognisesThePreviewFormatsInAnyCase)
{
    // Only the extension after the last dot of the file name decides, so the dot in `dir.x` does
    // no harm.
    for (const char* path : {"a.png", "b.JPG", "c.jpeg", "d.gif", "e.webp", "f.Bmp", "g.wbmp", "dir.x/h.png"})
        EXPECT_TRUE(isEditorImagePath(QString::fromUtf8(path))) << path;
    // `b.png.txt` ends in another extension, `d.pngx` only begins like a known one, and in
    // `png/readme` the word is a folder name.
    for (const char* path : {"a.svg", "b.png.txt", "c.tiff", "png/readme", "d.pngx"})
        EXPECT_FALSE(isEditorImagePath(QString::fromUtf8(path))) << path;
}

TEST_F(HumanEditWriterTest, ReadRefusalsAndMissingEntries)
{
    workspace.write(QStringLiteral(".varnel/history/x"), "x");
    QDir().mkpath(workspace.path(QStringLiteral("lib")));
    // Paired by index with paths below. `lib/` is an existing folder, yet it is reported as not
    // found, and the messages use the normalised form: `lib` without its slash, `lib/missing.dart`
    // without the leading `./`.
    const DocumentReadResult expected[] = {
        DocumentReadFailed{DocumentReadRefusal::notAllowed, kVarnelText},
        DocumentReadFailed{DocumentReadRefusal::notAllowed, u("워크스페이스 상대 경로여야 합니다")},
        DocumentReadFailed{DocumentReadRefusal::notFound, u("lib 가 없습니다")},
        DocumentReadFailed{DocumentReadRefusal::notFound, u("lib/missing.dart 가 없습니다")},
    };
    const char* paths[] = {".varnel/history/x", "/etc/hostname", "lib/", "./lib/missing.dart"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(read(QString::fromUtf8(paths[i])), expected[i]) << paths[i];
}

// Importing, renaming, moving, new folders ---------------------------------------------------------

TEST_F(HumanEditWriterTest, ImportCreatesANewFileAndNeverReplacesOne)
{
    QDir().mkpath(workspace.path(QStringLiteral("assets")));
    EXPECT_EQ(runTask(writer.importBytes(QStringLiteral("assets"), QStringLiteral("logo.png"), "png")), moved("assets/logo.png"));
    EXPECT_EQ(workspace.read(QStringLiteral("assets/logo.png")), QByteArray("png"));
    // An empty folder path stands for the workspace root.
    EXPECT_EQ(runTask(writer.importBytes(QString(), QStringLiteral("top.txt"), "t")), moved("top.txt"));

    // The message is the system's own EEXIST text, not the one that renames and new folders give
    // for a taken name.
    EXPECT_EQ(runTask(writer.importBytes(QStringLiteral("assets"), QStringLiteral("logo.png"), "other")),
              rejectedWith(QString::fromLocal8Bit(std::strerror(EEXIST))));
    EXPECT_EQ(workspace.read(QStringLiteral("assets/logo.png")), QByteArray("png"));
}

TEST_F(HumanEditWriterTest, ImportRefusesBadNamesMissingFoldersAndClosedPaths)
{
    const QString badName = u("올바른 파일 이름이 아닙니다");
    // The name must be a single path component, so a slash is refused as well as the empty and dot
    // names.
    for (const char* name : {"", ".", "..", "a/b"})
        EXPECT_EQ(runTask(writer.importBytes(QString(), QString::fromUtf8(name), "x")), rejectedWith(badName)) << name;
    // Unlike a save, an import does not create a missing target folder.
    EXPECT_EQ(runTask(writer.importBytes(QStringLiteral("nowhere"), QStringLiteral("a.txt"), "x")), rejectedWith(kNoFolderText));
    QDir().mkpath(workspace.path(QStringLiteral("real")));
    link(workspace.path(QStringLiteral("real")), QStringLiteral("alias"));
    // A link to a folder is not accepted as a target, even though it points inside the root.
    EXPECT_EQ(runTask(writer.importBytes(QStringLiteral("alias"), QStringLiteral("a.txt"), "x")), rejectedWith(kNoFolderText));
    EXPECT_EQ(runTask(writer.importBytes(QStringLiteral(".varnel/history"), QStringLiteral("a.txt"), "x")), rejectedWith(kVarnelText));
}

TEST_F(HumanEditWriterTest, AWorkspaceOpenedThroughALinkTakesNewEntriesAtItsRoot)
{
    QDir().mkpath(workspace.path(QStringLiteral("project")));
    link(workspace.path(QStringLiteral("project")), QStringLiteral("project-link"));
    // Here the root itself is the link. The rule against linked target folders must not apply to
    // it, or every new entry at the top level would be refused.
    HumanEditWriter linked(workspace.path(QStringLiteral("project-link")));
    workspace.write(QStringLiteral("project/lib/a.txt"), "a");
    EXPECT_EQ(runTask(linked.importBytes(QString(), QStringLiteral("new.txt"), "n")), moved("new.txt"));
    EXPECT_EQ(runTask(linked.createDirectory(QString(), QStringLiteral("docs"))), moved("docs"));
    // Moving to the empty path puts the entry at the root, so `lib/a.txt` becomes `a.txt`.
    EXPECT_EQ(runTask(linked.move(QStringLiteral("lib/a.txt"), QString())), moved("a.txt"));
    EXPECT_EQ(workspace.read(QStringLiteral("project/new.txt")), QByteArray("n"));
    EXPECT_EQ(workspace.read(QStringLiteral("project/a.txt")), QByteArray("a"));
}

TEST_F(HumanEditWriterTest, FailedImportRemovesTheFileItCreated)
{
    QDir().mkpath(workspace.path(QStringLiteral("dir")));
    // A file-size limit below the content makes the write fail after the file was created.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // With 64 bytes to write and a limit of 4, the file can be created but not completed.
    small.rlim_cur = 4;
    // By default SIGXFSZ ends the process. Ignored, it lets the write return EFBIG, which the
    // writer can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the signal handler are restored,
    // because both apply to the whole process and a failure report might itself write to a file.
    const auto result = runTask(writer.importBytes(QStringLiteral("dir"), QStringLiteral("big.bin"), QByteArray(64, 'x')));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, rejectedWith(QString::fromLocal8Bit(std::strerror(EFBIG))));
    // A leftover partial file would also block the next import under this name, since imports do
    // not replace files.
    EXPECT_FALSE(workspace.exists(QStringLiteral("dir/big.bin")));
}

TEST_F(HumanEditWriterTest, RenameWithinTheFolder)
{
    workspace.write(QStringLiteral("lib/a.txt"), "a");
    workspace.write(QStringLiteral("lib/b.txt"), "b");
    EXPECT_EQ(runTask(writer.renameEntry(QStringLiteral("lib/a.txt"), QStringLiteral("c.txt"))), moved("lib/c.txt"));
    EXPECT_EQ(workspace.read(QStringLiteral("lib/c.txt")), QByteArray("a"));
    // Renaming a folder takes its files along, which is why the cases below address them under
    // `src/`.
    EXPECT_EQ(runTask(writer.renameEntry(QStringLiteral("lib"), QStringLiteral("src"))), moved("src"));

    struct Case {
        const char* path;
        const char* newName;
        const char* message;
    };
    // Every case must be refused without touching a file. In `src/../../c.txt` the first `..`
    // cancels `src` and the second climbs above the root.
    const Case cases[] = {
        {"src/c.txt", "b.txt", "같은 이름의 파일이나 폴더가 이미 있습니다"},
        {"src/c.txt", "c.txt", "이름이 바뀌지 않았습니다"},
        {"src/missing.txt", "d.txt", "이름을 바꿀 파일이나 폴더가 없습니다"},
        {"src/c.txt", "x/y", "올바른 이름이 아닙니다"},
        {"src/c.txt", "..", "올바른 이름이 아닙니다"},
        {"src/../../c.txt", "d.txt", "경로에 `..` 를 쓸 수 없습니다"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runTask(writer.renameEntry(QString::fromUtf8(c.path), QString::fromUtf8(c.newName))),
                  rejectedWith(u(c.message)))
            << c.path << " -> " << c.newName;
    EXPECT_EQ(workspace.read(QStringLiteral("src/b.txt")), QByteArray("b"));
    EXPECT_EQ(workspace.read(QStringLiteral("src/c.txt")), QByteArray("a"));
}

TEST_F(HumanEditWriterTest, RenameOntoTheSameObjectIsCarriedOut)
{
    // A hard link stands in for a case-folding volume's other spelling of the same file.
    workspace.write(QStringLiteral("a.txt"), "a");
    ASSERT_EQ(::link(QFile::encodeName(workspace.path(QStringLiteral("a.txt"))).constData(),
                     QFile::encodeName(workspace.path(QStringLiteral("A.txt"))).constData()),
              0);
    // The new name already exists, so a plain existence check would refuse it as taken. It has to
    // be recognised as the same object as the source.
    EXPECT_EQ(runTask(writer.renameEntry(QStringLiteral("a.txt"), QStringLiteral("A.txt"))), moved("A.txt"));
}

TEST_F(HumanEditWriterTest, MoveIntoAnotherFolder)
{
    workspace.write(QStringLiteral("a/inner/x.txt"), "x");
    workspace.write(QStringLiteral("b/x.txt"), "other");
    QDir().mkpath(workspace.path(QStringLiteral("c")));
    workspace.write(QStringLiteral("plain"), "file");

    struct Case {
        const char* path;
        const char* target;
        const char* message;
    };
    // Each case fails for one intended reason: `a/inner` already lies in a, b has its own x.txt,
    // and plain is a file rather than a folder. The last target is never created in this test, yet
    // the answer names the closed folder, so that check comes before the search for the target.
    const Case cases[] = {
        {"a", "a/inner", "폴더를 자기 하위로 옮길 수 없습니다"},
        {"a", "a", "폴더를 자기 하위로 옮길 수 없습니다"},
        {"a/inner", "a", "이미 이 폴더에 있습니다"},
        {"a/inner/x.txt", "b", "같은 이름의 파일이나 폴더가 이미 있습니다"},
        {"a/inner/x.txt", "nowhere", "대상 폴더를 찾을 수 없습니다"},
        {"a/inner/x.txt", "plain", "대상 폴더를 찾을 수 없습니다"},
        {"a/none.txt", "c", "이동할 파일이나 폴더가 없습니다"},
        {"a/inner/x.txt", ".varnel/history", ".varnel/ 안에는 쓸 수 없습니다 (.varnel/editor/ 제외)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runTask(writer.move(QString::fromUtf8(c.path), QString::fromUtf8(c.target))), rejectedWith(u(c.message)))
            << c.path << " -> " << c.target;

    // Moving a folder takes its content along; the next move then finds x.txt below c.
    EXPECT_EQ(runTask(writer.move(QStringLiteral("a/inner"), QStringLiteral("c"))), moved("c/inner"));
    EXPECT_EQ(workspace.read(QStringLiteral("c/inner/x.txt")), QByteArray("x"));
    EXPECT_EQ(runTask(writer.move(QStringLiteral("c/inner/x.txt"), QString())), moved("x.txt"));
    // The refused move onto this name must not have replaced the file in b.
    EXPECT_EQ(workspace.read(QStringLiteral("b/x.txt")), QByteArray("other"));
}

TEST_F(HumanEditWriterTest, CreateDirectoryMakesExactlyOneFolder)
{
    EXPECT_EQ(runTask(writer.createDirectory(QString(), QStringLiteral("lib"))), moved("lib"));
    EXPECT_EQ(runTask(writer.createDirectory(QStringLiteral("lib"), QStringLiteral("src"))), moved("lib/src"));
    EXPECT_TRUE(QFileInfo(workspace.path(QStringLiteral("lib/src"))).isDir());
    // An existing folder is a refusal here, not a silent success.
    EXPECT_EQ(runTask(writer.createDirectory(QStringLiteral("lib"), QStringLiteral("src"))), rejectedWith(kExistsText));
    EXPECT_EQ(runTask(writer.createDirectory(QStringLiteral("none/deeper"), QStringLiteral("x"))), rejectedWith(kNoFolderText));
    // The missing parent must not appear as a side effect of the refused call.
    EXPECT_FALSE(workspace.exists(QStringLiteral("none")));
    EXPECT_EQ(runTask(writer.createDirectory(QStringLiteral("lib"), QStringLiteral(".."))), rejectedWith(u("올바른 폴더 이름이 아닙니다")));
    // Inside the metadata folder the decision is made on the full new path, so `editor` may be
    // created there while `blobs` may not.
    QDir().mkpath(workspace.path(QStringLiteral(".varnel")));
    EXPECT_EQ(runTask(writer.createDirectory(QStringLiteral(".varnel"), QStringLiteral("editor"))), moved(".varnel/editor"));
    EXPECT_EQ(runTask(writer.createDirectory(QStringLiteral(".varnel"), QStringLiteral("blobs"))), rejectedWith(kVarnelText));
}

TEST_F(HumanEditWriterTest, NamedPipesAreRefusedAtOnceInsteadOfBlocking)
{
    for (const char* name : {"pipe.txt", "pipe.png"}) {
        // Opening a pipe for reading normally waits until someone opens it for writing, which
        // would hang the test. The two names cover the text and the image route.
        ASSERT_EQ(::mkfifo(QFile::encodeName(workspace.path(QString::fromUtf8(name))).constData(), 0644), 0);
        EXPECT_EQ(read(QString::fromUtf8(name)), DocumentReadResult(DocumentReadFailed{DocumentReadRefusal::ioFailure, u("일반 파일이 아니어서 읽을 수 없습니다")}))
            << name;
    }
    // A save that compares with the disk must not read the pipe either.
    EXPECT_EQ(save(QStringLiteral("pipe.txt"), "x", contentHashOf("y")), failed(HumanWriteRefusal::changedOnDisk, kVanishedText));
}

TEST(HumanEditWriterLifetime, DestroyedWithASaveWaitingInTheLaneFailsItAndWritesNothing)
{
    TempWorkspace workspace;
    auto writer = std::make_unique<HumanEditWriter>(workspace.root());
    Completer<> release;
    // The lane object is a temporary, so the lane must stay occupied for as long as the task runs,
    // not just while that object exists.
    auto busy = WorkspaceMutationLane(workspace.root()).run<void>([&]() -> QCoro::Task<void> { co_await release.future(); });
    auto save = writer->write(QStringLiteral("a.txt"), "x");
    auto rename = writer->renameEntry(QStringLiteral("b.txt"), QStringLiteral("c.txt"));
    // The order is the point: both calls are still queued when the writer goes away, and only then
    // is the lane released. They must end with ObjectDestroyedError when their turn comes, neither
    // using the destroyed writer nor leaving their callers waiting.
    writer.reset();
    release.complete();
    runTask(std::move(busy));
    varnel::testing::expectFailure<ObjectDestroyedError>(std::move(save));
    varnel::testing::expectFailure<ObjectDestroyedError>(std::move(rename));
    EXPECT_FALSE(workspace.exists(QStringLiteral("a.txt")));
}
