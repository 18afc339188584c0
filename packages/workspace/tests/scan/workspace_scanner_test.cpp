/*
 * Checks how WorkspaceScanner lists one folder of a workspace on disk: which entries come back, in
 * what order, and how a folder that can't be listed is reported. The tests lay out real files and
 * links, then scan through list(), which yields a DirectoryListing holding either the entries or a
 * DirectoryUnreadable with a reason and a message. Successful listings are compared as strings
 * made by texts(). Refusals are compared as whole values, so the exact message is part of the
 * tested behaviour.
 */
#include "workspace/scan/workspace_scanner.h"

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnel::workspace {
namespace {

using varnel::testing::runTask;

class WorkspaceScannerTest : public varnel::testing::WorkspaceTest {
protected:
    // Builds a new scanner for each call, so no scanner state carries over from one listing to the
    // next within a test.
    DirectoryListing list(const QString& path) { return runTask(WorkspaceScanner(workspace.root()).children(path)); }

    // An unreadable listing records a test failure and gives an empty list. Without that failure,
    // a refused folder would pass wherever an empty listing is expected.
    QList<QString> texts(const DirectoryListing& listing)
    {
        QList<QString> out;
        const auto* entries = std::get_if<DirectoryEntries>(&listing);
        if (!entries) {
            ADD_FAILURE() << "unreadable: " << std::get<DirectoryUnreadable>(listing).message.toStdString();
            return out;
        }
        for (const auto& entry : entries->entries)
            out.append(entry.toString());
        return out;
    }

    // The assertion returns from this helper alone; the calling test goes on after a failed
    // symlink.
    void link(const QString& target, const QString& relative)
    {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(workspace.path(relative)).constData()), 0);
    }
};

TEST_F(WorkspaceScannerTest, ListsFoldersFirstThenByLowerCasedKey)
{
    // Plain code-unit order would put "B" before "a" and "Z" before "c"; the expected list has
    // them the other way round because the keys are lower-cased.
    workspace.write(QStringLiteral("B"), "b");
    workspace.write(QStringLiteral("a"), "a");
    workspace.write(QStringLiteral("c/x"), "x");
    workspace.write(QStringLiteral("Z/y"), "y");
    workspace.write(QStringLiteral(".varnel/history/h"), "h");
    const QList<QString> expected{"dir:c", "dir:Z", "file:a", "file:B"};
    EXPECT_EQ(texts(list(QString())), expected);
    EXPECT_EQ(texts(list(QStringLiteral("."))), expected);
    // The leading "./" and the trailing slash are dropped, and entries are named from the
    // workspace root: "c/x", not "x".
    EXPECT_EQ(texts(list(QStringLiteral("./c/"))), QList<QString>{"file:c/x"});
}

TEST_F(WorkspaceScannerTest, HidesOnlyTheRootMetadataFolder)
{
    workspace.write(QStringLiteral(".varnel/a"), "a");
    workspace.write(QStringLiteral("src/.varnel/b"), "b");
    // The folder holds a file, yet asking for it by name gives an empty listing and not a refusal.
    EXPECT_EQ(texts(list(QStringLiteral(".varnel"))), QList<QString>{});
    EXPECT_EQ(texts(list(QStringLiteral("src"))), QList<QString>{"dir:src/.varnel"});
}

TEST_F(WorkspaceScannerTest, RefusesPathsThatLeaveTheRoot)
{
    workspace.write(QStringLiteral("a/b/f"), "f");
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("../x"), QStringLiteral("경로에 `..` 를 쓸 수 없습니다")},
        {QStringLiteral("a/../../x"), QStringLiteral("경로에 `..` 를 쓸 수 없습니다")},
        {QStringLiteral(".."), QStringLiteral("경로에 `..` 를 쓸 수 없습니다")},
        {QStringLiteral("/etc"), QStringLiteral("워크스페이스 상대 경로여야 합니다")},
    };
    for (const auto& [path, message] : cases)
        EXPECT_EQ(list(path), (DirectoryListing{DirectoryUnreadable{DirectoryScanRefusal::outsideWorkspace, message}}))
            << path.toStdString();
    // A ".." that stays inside the root is resolved, here to "a/b"; the cases above climb past the
    // root or start from "/".
    EXPECT_EQ(texts(list(QStringLiteral("a/../a/b"))), QList<QString>{"file:a/b/f"});
}

TEST_F(WorkspaceScannerTest, LinksAreEntriesNotFolders)
{
    QTemporaryDir elsewhere;
    QFile(elsewhere.path() + QStringLiteral("/secret")).open(QIODevice::WriteOnly);
    workspace.write(QStringLiteral("inside/f"), "f");
    link(elsewhere.path(), QStringLiteral("out"));
    link(workspace.path(QStringLiteral("inside")), QStringLiteral("alias"));

    // Both links point at folders but are listed as files, so they sort after "inside" and a walk
    // that descends into "dir:" entries doesn't follow them.
    EXPECT_EQ(texts(list(QString())), (QList<QString>{"dir:inside", "file:alias", "file:out"}));
    EXPECT_EQ(list(QStringLiteral("out")),
              (DirectoryListing{DirectoryUnreadable{DirectoryScanRefusal::outsideWorkspace, QStringLiteral("워크스페이스 밖을 가리킵니다")}}));
    // A link whose target lies inside the root can still be listed by name, and its entries keep
    // the link's spelling.
    EXPECT_EQ(texts(list(QStringLiteral("alias"))), QList<QString>{"file:alias/f"});
}

TEST_F(WorkspaceScannerTest, MissingFolderOrFileIsNotFound)
{
    workspace.write(QStringLiteral("file.txt"), "x");
    // An existing file gets the same answer as a missing path, because it isn't a folder.
    EXPECT_EQ(list(QStringLiteral("file.txt")),
              (DirectoryListing{DirectoryUnreadable{DirectoryScanRefusal::notFound, QStringLiteral("file.txt 가 없습니다")}}));
    EXPECT_EQ(list(QStringLiteral("nope/")),
              (DirectoryListing{DirectoryUnreadable{DirectoryScanRefusal::notFound, QStringLiteral("nope 가 없습니다")}}));

    const QString root = workspace.path(QStringLiteral("gone"));
    QDir().mkpath(root);
    // The root must exist here and be gone before children() runs, so that the loss is met while
    // listing.
    WorkspaceScanner scanner(root);
    QDir(root).removeRecursively();
    EXPECT_EQ(runTask(scanner.children(QString())),
              (DirectoryListing{DirectoryUnreadable{DirectoryScanRefusal::notFound, QStringLiteral("워크스페이스 루트 가 없습니다")}}));
}

TEST_F(WorkspaceScannerTest, UnreadableFolderGivesTheOsMessage)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the super-user";
    workspace.write(QStringLiteral("locked/f"), "f");
    ::chmod(QFile::encodeName(workspace.path(QStringLiteral("locked"))).constData(), 0);
    // The result is kept so that mode 0700 can be restored before the comparison; a folder left at
    // mode 0 could block removal of its contents.
    const auto listing = list(QStringLiteral("locked"));
    ::chmod(QFile::encodeName(workspace.path(QStringLiteral("locked"))).constData(), 0700);
    EXPECT_EQ(listing, (DirectoryListing{DirectoryUnreadable{DirectoryScanRefusal::notPermitted, QStringLiteral("Permission denied")}}));
}

} // namespace
} // namespace varnel::workspace
