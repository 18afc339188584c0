/*
 * Pins the explorer's free functions and its file name index to expected answers. Ranking is first
 * fixed by literal cases; rankedWhole then builds on rankOf to give the full answer that the index
 * must match query by query. Folder listings are tested both from hand-made refusals and from a
 * real scanner over a temporary folder, whose coroutines runTask drives to their end.
 */
#include "search_app/explorer/explorer_functions.h"

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/scan/workspace_scanner.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace varnel::search_app {
namespace {

using ui::VarnelNodeKind;
using workspace::DirectoryScanRefusal;
using workspace::DirectoryUnreadable;

TEST(ExplorerFunctionsTest, FilterRanksByNameThenLengthThenCodeUnits)
{
    // Rank is compared before length: main/x.txt has 10 characters against 12 and 14 for the two
    // before it, yet comes last because only its folder matches. docs/readme matches nowhere and
    // is left out of the total of 4.
    EXPECT_EQ(filterFilesByName({"main/x.txt", "src/domain.txt", "lib/main.txt", "bin/main", "docs/readme"}, "main"),
              (FileNameResults{{"bin/main", "lib/main.txt", "src/domain.txt", "main/x.txt"}, 4}));
    EXPECT_EQ(rankOf("bin/main", "main"), 0);
    EXPECT_EQ(rankOf("main/x.txt", "main"), 3);
    EXPECT_EQ(rankOf("docs/readme", "main"), std::nullopt);

    // Equal rank: the shorter path first; equal length: upper case before lower case.
    EXPECT_EQ(filterFilesByName({"b/app.txt", "a/app.txt", "A/app.txt", "app.txt"}, " APP ").paths,
              QStringList({"app.txt", "A/app.txt", "a/app.txt", "b/app.txt"}));
    // A query that is blank after trimming gives an empty result, not every file.
    EXPECT_EQ(filterFilesByName({"main.txt"}, "   "), FileNameResults{});
}

TEST(ExplorerFunctionsTest, ShowsTwoHundredMatchesAndKeepsTheTotal)
{
    QStringList paths;
    // Padding to three digits makes all paths equally long, so code unit order is also number
    // order and file000 comes first.
    for (int i = 0; i < 250; ++i)
        paths.append(QStringLiteral("lib/file%1.txt").arg(i, 3, 10, QChar(u'0')));
    const auto results = filterFilesByName(paths, "file");
    EXPECT_EQ(results.paths.size(), 200);
    EXPECT_EQ(results.total, 250);
    EXPECT_EQ(results.paths.first(), "lib/file000.txt");
    EXPECT_EQ(fileNameResultsNote(results), "250개 중 처음 200개 — 이름을 더 적어 좁혀 보세요");
    // With three matches nothing is cut off, so there is no note.
    EXPECT_EQ(fileNameResultsNote(filterFilesByName(paths.mid(0, 3), "file")), "");
}

// Every match ranked and sorted whole, as the order is defined.
FileNameResults rankedWhole(const QStringList& paths, const QString& query)
{
    const QString lowered = query.trimmed().toLower();
    if (lowered.isEmpty())
        return {};
    // Keeps the path as written beside its rank. Ties are broken on that text, not on the lowered
    // one, whose length can differ: "İ" is one code unit but lowers to two.
    QList<std::pair<int, QString>> matches;
    for (const auto& path : paths) {
        if (const auto rank = rankOf(path.toLower(), lowered))
            matches.append({*rank, path});
    }
    std::sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second.size() != b.second.size() ? a.second.size() < b.second.size() : a.second < b.second;
    });
    // The total is taken before the cut, so it counts the matches beyond the limit too.
    FileNameResults results{{}, matches.size()};
    for (qsizetype i = 0; i < std::min<qsizetype>(matches.size(), fileNameResultLimit); ++i)
        results.paths.append(matches.at(i).second);
    return results;
}

TEST(ExplorerFunctionsTest, TheIndexAnswersAsTheWholeRankingWhileTypingAndDeleting)
{
    // Many paths of one length, so that paths equal in rank and length straddle the 200th place,
    // and a few non-ASCII ones whose lower case differs from their text.
    QStringList paths;
    // 7919 and 600 share no factor, so each number from 0 to 599 turns up once, in scrambled
    // order: 0, 119, 238 and so on. The index therefore can't pass by merely keeping the order it
    // was given.
    for (int i = 0; i < 600; ++i)
        paths.append(QStringLiteral("%1/Ab%2.txt").arg(i % 3 ? "src" : "lib").arg((i * 7919) % 600, 3, 10, QChar(u'0')));
    paths += QStringList{"ab", "lib/AB", "docs/İab.md", "Straße/ab.txt", "x/abc/d.txt"};
    // One index serves the whole sequence, so anything it keeps from one query is put to the test
    // by the next. A fresh index per query would not show that.
    FileNameIndex index(paths);
    // Typing, then a query that does not extend the last, then deleting back, then typing again.
    for (const QString query : {"a", "ab", "ab1", "ab12", " AB12 ", "b1", "ab", "", "ab", "i̇ab", "ß", "/ab", "zzz", "ab0"}) {
        SCOPED_TRACE(query.toStdString());
        EXPECT_EQ(index.find(query), rankedWhole(paths, query));
    }
    // Searching must leave the index's own list in its given order.
    EXPECT_EQ(index.paths(), paths);
}

TEST(ExplorerFunctionsTest, TheIndexFindsNoMatchRunningFromOnePathIntoTheNext)
{
    // The index keeps the paths one after another: "lib/xa" then "b/q.txt" read "lib/xab/q.txt".
    const QStringList paths{"lib/xa", "b/q.txt", "ab", "src/ab/c.txt", "zab", "c"};
    // Further false joins lie in wait here: "zab" followed by "c" reads "zabc", so "abc" must find
    // nothing, while "ab/" must find src/ab/c.txt and not the join of the first two paths.
    FileNameIndex index(paths);
    for (const QString query : {"ab", "ab/", "xab", "abc", "ab/c", "aab", "b", "c"}) {
        SCOPED_TRACE(query.toStdString());
        EXPECT_EQ(index.find(query), rankedWhole(paths, query));
    }
}

TEST(ExplorerFunctionsTest, AnUnreadableFolderIsOneRowWithItsReason)
{
    // Only ioFailure shows the text it came with; the other refusals have a fixed reason, whatever
    // their detail says. The root folder is the empty path, and its row gets no leading slash.
    const struct {
        DirectoryUnreadable listing;
        QString folder, path, reason;
    } cases[] = {
        {{DirectoryScanRefusal::notPermitted, "EACCES"}, "lib", "lib/(읽을 수 없음)", "권한 없음"},
        {{DirectoryScanRefusal::notFound, "ENOENT"}, "lib/a", "lib/a/(읽을 수 없음)", "사라짐"},
        {{DirectoryScanRefusal::outsideWorkspace, "link"}, "", "(읽을 수 없음)", "워크스페이스 밖"},
        {{DirectoryScanRefusal::ioFailure, "디스크 오류"}, "lib", "lib/(읽을 수 없음)", "디스크 오류"},
    };
    for (const auto& testCase : cases) {
        const auto nodes = treeNodesOf(testCase.folder, testCase.listing);
        ASSERT_EQ(nodes.size(), 1);
        EXPECT_EQ(nodes.first().path, testCase.path);
        EXPECT_EQ(nodes.first().kind, VarnelNodeKind::unreadable);
        EXPECT_EQ(nodes.first().reason, testCase.reason);
    }
}

TEST(ExplorerFunctionsTest, NodesOfARealListingKeepTheScannersOrder)
{
    varnel::testing::TempWorkspace workspace;
    workspace.write("lib/b.txt", "b");
    workspace.write("lib/a.txt", "a");
    workspace.write("lib/util/x.txt", "x");
    workspace::WorkspaceScanner scanner(workspace.root());
    // b.txt was written before a.txt, so the expected order, the folder first and then files by
    // name, can't come from the order of writing.
    const auto nodes = treeNodesOf("lib", varnel::testing::runTask(scanner.children("lib")));
    QStringList paths;
    for (const auto& node : nodes)
        paths.append(node.path + u':' + node.kindName());
    EXPECT_EQ(paths, QStringList({"lib/util:directory", "lib/a.txt:file", "lib/b.txt:file"}));

    // A missing folder is an ordinary answer from the scanner, which becomes a single row, not an
    // empty list.
    const auto gone = treeNodesOf("lib/gone", varnel::testing::runTask(scanner.children("lib/gone")));
    ASSERT_EQ(gone.size(), 1);
    EXPECT_EQ(gone.first().path, "lib/gone/(읽을 수 없음)");
    EXPECT_EQ(gone.first().reason, "사라짐");
}

TEST(ExplorerFunctionsTest, ExpandedPathsFollowAMoveInDepthOrder)
{
    // The moved folder takes its expanded child along, and the third argument adds src, which was
    // not expanded before. Depths in the result run 1, 1, 2, 3.
    EXPECT_EQ(expandedPathsAfterMove({"lib", "lib/util", "lib/util/a"}, std::pair<QString, QString>{"lib/util", "src/util"},
                                     QString("src")),
              QStringList({"lib", "src", "src/util", "src/util/a"}));
    EXPECT_EQ(expandedPathsAfterMove({"lib/a", "lib"}, std::pair<QString, QString>{"lib/a", "b"}, std::nullopt),
              QStringList({"b", "lib"}));
    // With no move and "." as the folder, no entry is added.
    EXPECT_EQ(expandedPathsAfterMove({"lib"}, std::nullopt, QString(".")), QStringList{"lib"});
    // libx only shares its first letters with lib and isn't inside it, so it stays. Both results
    // have depth 1 and keep their incoming order, as libx would otherwise sort before src.
    EXPECT_EQ(expandedPathsAfterMove({"lib", "libx"}, std::pair<QString, QString>{"lib", "src"}, std::nullopt),
              QStringList({"src", "libx"}));
}

TEST(ExplorerFunctionsTest, LabelsOfModesAndTabs)
{
    EXPECT_EQ(explorerFindModeLabel(ExplorerFindMode::name), "파일 이름");
    EXPECT_EQ(explorerFindModeLabel(ExplorerFindMode::content), "파일 내용");
    EXPECT_EQ(navigationTabInfo(NavigationTab::sourceControl), (NavigationTabInfo{"소스 제어", "git-branch", std::nullopt}));
    EXPECT_EQ(navigationTabInfo(NavigationTab::tasks).icon, "list-checks");
}

} // namespace
} // namespace varnel::search_app
