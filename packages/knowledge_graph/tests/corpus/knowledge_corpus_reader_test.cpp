/*
 * Runs KnowledgeCorpusReader on real files in a temporary workspace and checks which documents
 * come back, in what order, and how the read ends when the disk or the caller gets in the way. The
 * fixture's `read` runs the task to its end and collects the progress reports in `reports`, which
 * the tests then compare with the returned corpus. Its hook runs inside the `isCurrent` callback,
 * so a test can change the disk at a known point in the middle of a read. Table tests call
 * `restart` for each row, because files and reports would otherwise carry over. Tests about
 * cancellation and errors call the reader directly, as they need their own callbacks or expect no
 * corpus.
 */
#include "knowledge_graph/corpus/knowledge_corpus_reader.h"

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "knowledge_graph/corpus/knowledge_limits.h"
#include "knowledge_graph/testing/knowledge_deep_folders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnel::knowledge_graph {
namespace {

using varnel::testing::runTask;
using knowledge_graph::testing::KnowledgeDeepFolders;

// The members are public because the lambdas in the case tables reach them through a plain
// KnowledgeCorpusReaderTest reference, which protected access would not allow from a derived test
// class.
class KnowledgeCorpusReaderTest : public ::testing::Test {
public:
    // A fresh, empty workspace for the next case of a table.
    void restart()
    {
        // The new workspace is built before the assignment destroys the old one. `deep` is left
        // alone here, so a row that sets it has to reset it before the next restart, or the old
        // workspace would go first.
        ws = std::make_unique<varnel::testing::TempWorkspace>();
        reports.clear();
    }

    // Reads the workspace, keeping every report; `hook` runs at each `isCurrent` check.
    KnowledgeCorpus read(std::function<void()> hook = {})
    {
        // Reports are appended to whatever `reports` already holds, so a second read in the same
        // test needs a `restart` first if it counts them.
        return runTask(KnowledgeCorpusReader().read(
            ws->root(), [this](const KnowledgeReadProgress& progress) { reports.append(progress); },
            [hook] {
                // Calling an empty std::function throws std::bad_function_call, and most tests
                // pass no hook.
                if (hook)
                    hook();
                // The answer is true whatever the hook did, so a read through this helper is not
                // cancelled.
                return true;
            }));
    }

    // The target is stored as given, so a relative one such as ".." is resolved from the folder
    // that holds the link. symlink creates no parent folders; they must exist already. A failed
    // ASSERT leaves only this helper, not the calling test.
    void link(const QString& target, const QString& relative)
    {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(ws->path(relative)).constData()), 0);
    }

    void remove(const QString& relative)
    {
        // QFile::remove does not remove a folder, so a failure here falls through to removing the
        // path as a folder tree.
        if (!QFile::remove(ws->path(relative))) {
            ASSERT_TRUE(QDir(ws->path(relative)).removeRecursively()) << relative.toStdString();
        }
    }

    static QList<QString> paths(const QList<KnowledgeSource>& sources)
    {
        QList<QString> out;
        for (const KnowledgeSource& source : sources)
            out.append(source.path);
        return out;
    }

    // Members are destroyed in reverse order of declaration, so this has to stay declared above
    // `deep` for the deep folders to go first.
    std::unique_ptr<varnel::testing::TempWorkspace> ws = std::make_unique<varnel::testing::TempWorkspace>();
    QList<KnowledgeReadProgress> reports;
    // Removed before the workspace, whose own removal cannot name paths that long.
    std::unique_ptr<KnowledgeDeepFolders> deep;
};

TEST_F(KnowledgeCorpusReaderTest, ReadsTheCandidatesInPriorityOrderAndReturnsThemSortedByPath)
{
    ws->write("README.md", "# Read me");
    ws->write("AGENTS.md", "agents");
    ws->write("Other.md", "never read");
    ws->write("docs/README.md", "docs readme");
    ws->write("docs/Notes.MD", "notes");
    ws->write("docs/deep/er/Guide.md", "guide");
    ws->write("docs/image.png", "png");
    ws->write("docs/.md", "hidden, no extension");
    ws->write(".varnel/knowledge/Rules.md", "rules");
    ws->write(".varnel/other/Skip.md", "outside the knowledge folder");

    const KnowledgeCorpus corpus = read();

    ASSERT_FALSE(reports.isEmpty());
    // The reading order is the root files, then docs, then the knowledge folder. Inside docs the
    // comparison is by character code: "Notes.MD" and "README.md" come before "deep" because
    // capitals sort before small letters.
    const QList<QString> order{"README.md", "AGENTS.md", "docs/Notes.MD", "docs/README.md", "docs/deep/er/Guide.md",
                               ".varnel/knowledge/Rules.md"};
    EXPECT_EQ(reports.first().candidates, order);
    EXPECT_EQ(paths(reports.last().sources), order);
    // Sorting by path moves the knowledge folder from last to first, since '.' sorts before
    // letters, and puts AGENTS.md ahead of README.md.
    EXPECT_EQ(paths(corpus.sources), (QList<QString>{".varnel/knowledge/Rules.md", "AGENTS.md", "README.md",
                                                     "docs/Notes.MD", "docs/README.md", "docs/deep/er/Guide.md"}));
    EXPECT_EQ(corpus.sources.at(2), (KnowledgeSource{"README.md", "# Read me"}));
    EXPECT_EQ(corpus.graphifyStatus, GraphifyStatus::absent);
    EXPECT_EQ(corpus.graphifyText, std::nullopt);

    // One report comes before any reading, one after each candidate and one at the end: 6
    // candidates give 8 reports.
    ASSERT_EQ(reports.size(), order.size() + 2);
    for (qsizetype i = 0; i < reports.size(); ++i) {
        const KnowledgeReadProgress& report = reports.at(i);
        // `done` runs 0, 1, ... 6 and stays at 6 in the closing report, where i is 7. Only
        // `readComplete` tells the last two reports apart here.
        EXPECT_EQ(report.done, std::min(i, order.size()));
        EXPECT_EQ(report.sources.size(), report.done);
        EXPECT_EQ(report.readComplete, i == reports.size() - 1);
        EXPECT_FALSE(report.limited);
        EXPECT_TRUE(report.skipped.isEmpty());
    }
}

TEST_F(KnowledgeCorpusReaderTest, WithoutCandidatesStillReadsTheGraphFile)
{
    ws->write("graphify-out/graph.json", R"({"nodes":[],"links":[]})");

    const KnowledgeCorpus corpus = read();

    EXPECT_TRUE(corpus.sources.isEmpty());
    EXPECT_EQ(corpus.graphifyStatus, GraphifyStatus::merged);
    EXPECT_EQ(corpus.graphifyText, QByteArray(R"({"nodes":[],"links":[]})"));
    // With no candidates, just the opening and the closing report remain.
    ASSERT_EQ(reports.size(), 2);
    EXPECT_TRUE(reports.first().candidates.isEmpty());
    EXPECT_TRUE(reports.last().readComplete);
}

TEST_F(KnowledgeCorpusReaderTest, NeverFollowsALink)
{
    // This folder is outside the places the reader looks in, so its files could become candidates
    // only through one of the links below.
    ws->write("outside/Real.md", "outside");
    ws->write("outside/knowledge/Linked.md", "linked knowledge");
    ws->write("docs/Kept.md", "kept");
    link(ws->path("outside/Real.md"), "docs/Link.md");
    link(ws->path("outside"), "docs/folder");
    link("..", "docs/parent");  // a loop back to the root
    link(ws->path("outside/Real.md"), "README.md");
    // Followed, this link would make outside/knowledge/Linked.md appear as
    // .varnel/knowledge/Linked.md.
    link(ws->path("outside"), ".varnel");

    const KnowledgeCorpus corpus = read();

    EXPECT_EQ(reports.first().candidates, QList<QString>{"docs/Kept.md"});
    EXPECT_EQ(paths(corpus.sources), QList<QString>{"docs/Kept.md"});
}

TEST_F(KnowledgeCorpusReaderTest, StopsAtTheSourceLimitAndSaysSo)
{
    ws->write("README.md", "root");
    // Padding to three digits makes the order by name match the order by number. With README.md
    // there is one candidate more than the limit.
    for (int i = 0; i < maxKnowledgeSources; ++i)
        ws->write(QStringLiteral("docs/f%1.md").arg(i, 3, 10, QLatin1Char('0')), "doc");

    const KnowledgeCorpus corpus = read();

    ASSERT_EQ(corpus.sources.size(), maxKnowledgeSources);
    EXPECT_EQ(corpus.sources.first().path, "README.md");
    EXPECT_EQ(corpus.sources.at(1).path, "docs/f000.md");
    // README.md takes the first place, so the docs files f000 to f298 fill the other 299 of the
    // 300, and f299 is the one left unread.
    EXPECT_EQ(corpus.sources.last().path, "docs/f298.md");
    const KnowledgeReadProgress& last = reports.last();
    EXPECT_EQ(last.candidates.size(), maxKnowledgeSources + 1);
    EXPECT_EQ(last.done, maxKnowledgeSources);
    EXPECT_TRUE(last.readComplete);
    EXPECT_TRUE(last.limited);
    // The limit is announced in the closing report, not in the one after the last file read.
    EXPECT_FALSE(reports.at(reports.size() - 2).limited);
    // A candidate left unread because of the limit does not count as skipped.
    EXPECT_TRUE(last.skipped.isEmpty());
}

TEST_F(KnowledgeCorpusReaderTest, SkipsFilesOverTheSizeLimitOrNotUtf8)
{
    // A file of exactly the limit is accepted; one byte more is not.
    ws->write("docs/AtLimit.md", QByteArray(maxMarkdownFileBytes, 'a'));
    ws->write("docs/OverLimit.md", QByteArray(maxMarkdownFileBytes + 1, 'a'));
    // The byte E9 opens a three-byte UTF-8 sequence, and nothing follows it here, so the text is
    // invalid.
    ws->write("docs/Latin1.md", "caf\xE9");
    ws->write("docs/Korean.md", "한글");

    const KnowledgeCorpus corpus = read();

    EXPECT_EQ(paths(corpus.sources), (QList<QString>{"docs/AtLimit.md", "docs/Korean.md"}));
    EXPECT_EQ(corpus.sources.last().text, "한글");
    EXPECT_EQ(reports.last().skipped, (QSet<QString>{"docs/OverLimit.md", "docs/Latin1.md"}));
    // Skipped candidates count as done: two sources and two skipped files make 4.
    EXPECT_EQ(reports.last().done, 4);
}

// The disk changes after the listing, just before the first candidate is read.
TEST_F(KnowledgeCorpusReaderTest, SkipsACandidateThatChangedAfterTheListingAndGoesOn)
{
    const struct {
        const char* name;
        std::function<void(KnowledgeCorpusReaderTest&)> change;
    } cases[] = {
        {"folder on the way replaced by a link",
         [](KnowledgeCorpusReaderTest& t) {
             // The moved folder still holds the same a.md, so the path goes on resolving to the
             // same content through the link. The file is skipped only if the reader refuses links
             // in the folders on the way, not just in the last part of the path.
             ASSERT_EQ(::rename(QFile::encodeName(t.ws->path("docs/sub")).constData(),
                                QFile::encodeName(t.ws->path("moved")).constData()), 0);
             t.link(t.ws->path("moved"), "docs/sub");
         }},
        {"file replaced by a link",
         [](KnowledgeCorpusReaderTest& t) {
             t.remove("docs/sub/a.md");
             t.link(t.ws->path("docs/z.md"), "docs/sub/a.md");
         }},
        {"file replaced by a FIFO",
         [](KnowledgeCorpusReaderTest& t) {
             t.remove("docs/sub/a.md");
             // An ordinary blocking open of a FIFO for reading waits for a writer, and there is
             // none, so a reader that opened it that way would hang this test.
             ASSERT_EQ(::mkfifo(QFile::encodeName(t.ws->path("docs/sub/a.md")).constData(), 0644), 0);
         }},
        {"file grown past the limit",
         [](KnowledgeCorpusReaderTest& t) { t.ws->write("docs/sub/a.md", QByteArray(maxMarkdownFileBytes + 1, 'a')); }},
        {"file removed", [](KnowledgeCorpusReaderTest& t) { t.remove("docs/sub/a.md"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        ws->write("docs/sub/a.md", "a");
        ws->write("docs/z.md", "z");
        bool changed = false;

        const KnowledgeCorpus corpus = read([&] {
            // The first report marks the end of the listing, so the first check after it falls
            // before docs/sub/a.md is read, which sorts ahead of docs/z.md. The flag keeps the
            // change from being made twice.
            if (!reports.isEmpty() && !changed) {
                changed = true;
                c.change(*this);
            }
        });

        EXPECT_TRUE(changed);
        EXPECT_EQ(paths(corpus.sources), QList<QString>{"docs/z.md"});
        EXPECT_EQ(reports.last().skipped, QSet<QString>{"docs/sub/a.md"});
        EXPECT_EQ(reports.last().done, 2);
    }
}

TEST_F(KnowledgeCorpusReaderTest, EndsWithTheListingErrorOfAFolderRemovedBeforeItIsListed)
{
    ws->write("docs/sub/a.md", "a");
    ws->write("docs/z.md", "z");
    int checks = 0;

    // The checks: the first, then docs/sub and docs/z.md as they are listed.
    const auto error = varnel::testing::expectFailure<FileSystemError>(KnowledgeCorpusReader().read(ws->root(), {}, [&] {
        // At the third check docs/sub has been found in docs but its own content has not been
        // listed yet, so removing it now makes that later listing fail.
        if (++checks == 3)
            remove("docs/sub");
        return true;
    }));

    // A folder that has vanished ends the whole read with an error naming it, unlike the
    // unlistable folders in the next test, which are left out.
    EXPECT_EQ(error.path(), ws->path("docs/sub"));
}

// Someone who can write to docs/ plants a folder the reader cannot list: the other documents are still
// read, and the folder is named in the reports instead of failing the read.
TEST_F(KnowledgeCorpusReaderTest, LeavesOutAFolderItCannotListAndReadsTheRest)
{
    const struct {
        const char* name;
        // Set for a case that depends on permission bits, which do not hold back the superuser.
        bool needsUnprivileged;
        std::function<void(KnowledgeCorpusReaderTest&)> plant;
        const char* folder;  // the beginning of the folder reported
    } cases[] = {
        {"too deep to name", false,
         [](KnowledgeCorpusReaderTest& t) { t.deep = std::make_unique<KnowledgeDeepFolders>(t.ws->path("docs/b/deep")); },
         "docs/b/deep/dddd"},
        {"unreadable", true,
         [](KnowledgeCorpusReaderTest& t) {
             t.ws->write("docs/b/locked/Hidden.md", "hidden");
             ASSERT_EQ(::chmod(QFile::encodeName(t.ws->path("docs/b/locked")).constData(), 0), 0);
         },
         "docs/b/locked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsUnprivileged && ::geteuid() == 0)
            continue;  // the superuser lists any folder
        restart();
        ws->write("docs/a.md", "a");
        ws->write("docs/b/c.md", "c");
        ws->write("docs/z.md", "z");
        c.plant(*this);

        const KnowledgeCorpus corpus = read();

        EXPECT_EQ(paths(corpus.sources), (QList<QString>{"docs/a.md", "docs/b/c.md", "docs/z.md"}));
        ASSERT_FALSE(reports.isEmpty());
        // One entry is expected even for the deep tree: the place where listing stopped is
        // reported once.
        ASSERT_EQ(reports.last().unlistedFolders.size(), 1);
        // Only the beginning is compared, and the failure message is cut to 40 characters, because
        // the deep path is extremely long.
        EXPECT_TRUE(reports.last().unlistedFolders.first().startsWith(c.folder))
            << reports.last().unlistedFolders.first().left(40).toStdString();
        // `skipped` is for candidates that were listed and then not read; a folder that could not
        // be listed does not belong there.
        EXPECT_TRUE(reports.last().skipped.isEmpty());
        // Both clean-ups come before the next `restart` destroys this workspace: the deep tree has
        // to go first, and the locked folder needs its permissions back before its content can be
        // deleted. In the deep case the locked folder does not exist and the chmod result is
        // ignored.
        deep.reset();
        ::chmod(QFile::encodeName(ws->path("docs/b/locked")).constData(), 0700);
    }
}

TEST_F(KnowledgeCorpusReaderTest, StillEndsWithTheErrorWhenTheDocsFolderItselfCannotBeListed)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser lists any folder";
    ws->write("README.md", "r");
    ws->write("docs/a.md", "a");
    // Mode 0 denies listing. The permissions are given back right after the read, so that the
    // workspace can be removed.
    ASSERT_EQ(::chmod(QFile::encodeName(ws->path("docs")).constData(), 0), 0);

    const auto error = varnel::testing::expectFailure<FileSystemError>(KnowledgeCorpusReader().read(ws->root()));

    ::chmod(QFile::encodeName(ws->path("docs")).constData(), 0700);
    EXPECT_EQ(error.path(), ws->path("docs"));
}

// One row of the cancellation table: the check at which the read is cancelled and the number of
// reports that must have arrived by then.
struct CancelCase {
    const char* name;
    int call;  // which `isCurrent` call answers false first
    // When false, the reader gets an empty progress callback, which shows that the check before a
    // report happens even if nobody receives it.
    bool withProgress;
    int reportsBefore;
};

// GoogleTest finds this through the argument's namespace and prints the row's name instead of its
// raw bytes.
void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.name; }

// Joins the fixture with a parameter, so that TEST_P bodies can use both `ws` and GetParam().
class KnowledgeCorpusCancellation : public KnowledgeCorpusReaderTest, public ::testing::WithParamInterface<CancelCase> {};

// README.md and docs/a.md give these checks, in order: 1 the first, 2 the listed docs/a.md, 3 the
// first report, 4 and 5 before and after reading README.md, 6 its report, 7 to 9 the same for
// docs/a.md, 10 the last report, 11 and 12 before and after the graph file.
TEST_P(KnowledgeCorpusCancellation, EndsTheReadWithNothingReturnedAndNoLaterReport)
{
    ws->write("README.md", "r");
    ws->write("docs/a.md", "a");
    ws->write("graphify-out/graph.json", "{}");
    int calls = 0;
    // Counts any callback, progress or check, that arrives after the false answer; one is enough
    // to fail the test.
    int callsAfterFalse = 0;
    KnowledgeCorpusReader::ProgressCallback onProgress;
    if (GetParam().withProgress)
        onProgress = [&](const KnowledgeReadProgress& progress) {
            reports.append(progress);
            // `calls` reaches the chosen number in the very check that answers false, so this
            // holds from that moment on.
            if (calls >= GetParam().call)
                ++callsAfterFalse;
        };

    EXPECT_THROW(runTask(KnowledgeCorpusReader().read(ws->root(), onProgress, [&] {
                     if (calls >= GetParam().call)
                         ++callsAfterFalse;
                     // With `call` 4, the first three checks give 1, 2 and 3, all below 4, and
                     // answer true; the fourth gives 4 and answers false.
                     return ++calls < GetParam().call;
                 })),
                 KnowledgeReadCancelled);

    EXPECT_EQ(calls, GetParam().call);
    EXPECT_EQ(callsAfterFalse, 0);
    EXPECT_EQ(reports.size(), GetParam().reportsBefore);
}

// The expected counts follow from the list of checks above: cancelling at 4 comes after the first
// report, so 1; at 10 the closing report is held back after 3; at 11 and 12 all 4 have arrived.
// The row names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, KnowledgeCorpusCancellation,
                         ::testing::Values(CancelCase{"first", 1, true, 0}, CancelCase{"listedEntry", 2, true, 0},
                                           CancelCase{"reportWithoutCallback", 3, false, 0},
                                           CancelCase{"beforeRead", 4, true, 1}, CancelCase{"afterRead", 5, true, 1},
                                           CancelCase{"lastReport", 10, true, 3}, CancelCase{"beforeGraphFile", 11, true, 4},
                                           CancelCase{"afterGraphFile", 12, true, 4}),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

TEST_F(KnowledgeCorpusReaderTest, ChecksTwelveTimesForTwoCandidatesAndTheGraphFile)
{
    ws->write("README.md", "r");
    ws->write("docs/a.md", "a");
    int calls = 0;
    // The callback counts and always answers true. The total is 3 checks up to the first report, 3
    // for each of the two candidates, 1 for the closing report and 2 around the graph file.
    runTask(KnowledgeCorpusReader().read(ws->root(), {}, [&] { return ++calls > 0; }));
    EXPECT_EQ(calls, 12);
}

TEST_F(KnowledgeCorpusReaderTest, GivesTheGraphFileStatus)
{
    // A missing file, a link and a folder in the file's place all count as absent. Invalid UTF-8
    // is unreadable, while valid text is merged even when it is not JSON, so the reader does not
    // judge the syntax.
    const struct {
        const char* name;
        std::function<void(KnowledgeCorpusReaderTest&)> lay;
        GraphifyStatus status;
    } cases[] = {
        {"no folder", [](KnowledgeCorpusReaderTest&) {}, GraphifyStatus::absent},
        {"folder without the file", [](KnowledgeCorpusReaderTest& t) { t.ws->write("graphify-out/other.json", "{}"); },
         GraphifyStatus::absent},
        {"folder a link",
         [](KnowledgeCorpusReaderTest& t) {
             t.ws->write("real/graph.json", "{}");
             t.link(t.ws->path("real"), "graphify-out");
         },
         GraphifyStatus::absent},
        {"file a link",
         [](KnowledgeCorpusReaderTest& t) {
             t.ws->write("real.json", "{}");
             // The folder has to be made by hand, since `link` creates none.
             QDir().mkpath(t.ws->path("graphify-out"));
             t.link(t.ws->path("real.json"), "graphify-out/graph.json");
         },
         GraphifyStatus::absent},
        {"file a folder", [](KnowledgeCorpusReaderTest& t) { t.ws->write("graphify-out/graph.json/x", "{}"); },
         GraphifyStatus::absent},
        {"not UTF-8", [](KnowledgeCorpusReaderTest& t) { t.ws->write("graphify-out/graph.json", "{\"a\":\"\xFF\"}"); },
         GraphifyStatus::unreadable},
        {"over the limit, sparse",
         [](KnowledgeCorpusReaderTest& t) {
             const QString path = t.ws->write("graphify-out/graph.json", "");
             // Extending the file with truncate gives it a size one byte over the limit without
             // writing that much data.
             ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), maxGraphifyFileBytes + 1), 0);
         },
         GraphifyStatus::tooLarge},
        {"unreadable bytes are still merged text", [](KnowledgeCorpusReaderTest& t) { t.ws->write("graphify-out/graph.json", "not json"); },
         GraphifyStatus::merged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.lay(*this);
        const KnowledgeCorpus corpus = read();
        EXPECT_EQ(corpus.graphifyStatus, c.status);
        // The text is present exactly when the status is merged; every other status comes without
        // it.
        EXPECT_EQ(corpus.graphifyText.has_value(), c.status == GraphifyStatus::merged);
    }
}

TEST_F(KnowledgeCorpusReaderTest, ReadsAGraphFileOfSeveralMebibytesWhole)
{
    // Read in pieces: an offset or length wrong between pieces would shift, drop or repeat bytes.
    QByteArray text;
    // The growing numbers make the content differ from place to place, so a misplaced piece cannot
    // go unnoticed. The loop stops once the text has at least 2,109,497 bytes, an uneven amount
    // beyond 2 MiB.
    for (int i = 0; text.size() < 2 * 1024 * 1024 + 12345; ++i)
        text += QByteArray::number(i) + ' ';
    ws->write("graphify-out/graph.json", text);
    const KnowledgeCorpus corpus = read();
    EXPECT_EQ(corpus.graphifyStatus, GraphifyStatus::merged);
    ASSERT_TRUE(corpus.graphifyText.has_value());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both texts of over two
    // megabytes.
    EXPECT_TRUE(*corpus.graphifyText == text);
}

} // namespace
} // namespace varnel::knowledge_graph
