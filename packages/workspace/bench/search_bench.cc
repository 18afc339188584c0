// Times the workspace text search (the searchable-file walk feeding the background worker) against
// `rg -j1` over the same folder and query. Runs go in pairs, ours then rg and rg then ours in turn,
// so a machine whose speed drifts still gives a fair ratio; the figures are medians. Before timing,
// both searches' hits are compared one by one (path, line, byte column, matched text). Prints one
// row per folder and query in the benchmark command's row format (scripts/bench.sh).
//
//   varnel_search_bench [--runs N] [folder ...]      (default: the Qt headers and /usr/include)
//   varnel_search_bench --once [--regex] QUERY FOLDER  one search, for timing the whole process from
//                                                      outside; prints the number of hits

#include "workspace/ignore/ignore_matcher.h"
#include "workspace/scan/workspace_scanner.h"
#include "workspace/search/searchable_files.h"
#include "workspace/search/workspace_search.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <algorithm>
#include <cstdio>

using namespace varnel::workspace;

namespace {

const QString kQtHeaders = QStringLiteral("/usr/include/x86_64-linux-gnu/qt6");

struct Query {
    QString text;
    bool isRegex = false;
};

// Runs one search over `root`; answers its wall time in milliseconds and, when asked, the number of
// hits or every hit as ripgrep's `--only-matching --column --null` prints it.
double runOurs(const QString& root, const Query& query, QList<QByteArray>* hits, qint64* count = nullptr)
{
    QElapsedTimer clock;
    clock.start();
    auto scanner = std::make_shared<const WorkspaceScanner>(root);
    auto ignore = QCoro::waitFor(IgnoreMatcher::open(nullptr, root));
    WorkspaceSearch search(
        [scanner, ignore](WorkspaceSearch::FeedSearchableFiles feed) {
            return feedSearchableFiles(scanner, ignore, std::move(feed));
        },
        root);
    QEventLoop loop;
    bool ended = false;
    auto stream = search.search(query.text, query.isRegex, true, false, {});
    stream->listen(
        [&](const SearchHit& hit) {
            if (count)
                ++*count;
            if (!hits)
                return;
            const QByteArray column = QByteArray::number(hit.lineText.left(hit.column - 1).toUtf8().size() + 1);
            hits->append((root + u'/' + hit.path).toUtf8() + '\0' + QByteArray::number(hit.line) + ':' + column + ':'
                         + hit.lineText.mid(hit.column - 1, hit.length).toUtf8());
        },
        [&](std::exception_ptr) {
            ended = true;
            loop.quit();
        });
    if (!ended)
        loop.exec();
    return clock.nsecsElapsed() / 1e6;
}

double runRipgrep(const QString& root, const Query& query, QList<QByteArray>* hits)
{
    QStringList arguments{"-j1", "--no-config", "-uu", "--case-sensitive"};
    if (hits)
        arguments << "--line-number" << "--column" << "--no-heading" << "--only-matching" << "--null";
    else
        arguments << "--count-matches";
    if (!query.isRegex)
        arguments << "--fixed-strings";
    arguments << "-e" << query.text << root;
    QProcess rg;
    QElapsedTimer clock;
    clock.start();
    rg.start(QStringLiteral("rg"), arguments);
    rg.waitForFinished(-1);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (hits) {
        for (const QByteArray& line : rg.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                hits->append(line);
    }
    return ms;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Answers a note on the hits: how many, and whether they are the same as ripgrep's.
QString compareHits(const QString& root, const Query& query)
{
    QList<QByteArray> ours, theirs;
    runOurs(root, query, &ours);
    runRipgrep(root, query, &theirs);
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    if (ours == theirs)
        return QStringLiteral("hits identical (%1)").arg(ours.size());
    qsizetype shown = 0;
    for (const QByteArray& hit : ours)
        if (!std::binary_search(theirs.begin(), theirs.end(), hit) && shown++ < 3)
            std::fprintf(stderr, "only ours: %s\n", QByteArray(hit).replace('\0', ':').constData());
    for (const QByteArray& hit : theirs)
        if (!std::binary_search(ours.begin(), ours.end(), hit) && shown++ < 6)
            std::fprintf(stderr, "only rg:   %s\n", QByteArray(hit).replace('\0', ':').constData());
    return QStringLiteral("HITS DIFFER (ours %1, rg %2)").arg(ours.size()).arg(theirs.size());
}

void compare(const QString& root, const Query& query, int runs)
{
    const QString hitsNote = compareHits(root, query);
    QList<double> ours, theirs, ratios;
    for (int i = 0; i < runs; ++i) {
        double o = 0, r = 0;
        if (i % 2 == 0) {
            o = runOurs(root, query, nullptr);
            r = runRipgrep(root, query, nullptr);
        } else {
            r = runRipgrep(root, query, nullptr);
            o = runOurs(root, query, nullptr);
        }
        ours.append(o);
        theirs.append(r);
        ratios.append(o / r);
    }
    const QString folder = root == kQtHeaders ? QStringLiteral("Qt headers") : root;
    const QString measure = QStringLiteral("search %1, %2 %3").arg(folder, query.isRegex ? "expression" : "literal", query.text);
    const QString method = QStringLiteral("wall time of walk and search in process against the whole rg -j1 process, "
                                          "medians of %1 alternated pairs; %2")
                               .arg(runs)
                               .arg(hitsNote);
    std::printf("row\t%s\t%.1f ms\t%.1f ms\t%.2f\t≤ 1.5\t%s\n", qPrintable(measure), median(ours), median(theirs),
                median(ratios), qPrintable(method));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args.first() == QLatin1String("--once")) {
        const bool isRegex = args.size() > 1 && args.at(1) == QLatin1String("--regex");
        const QStringList rest = args.mid(isRegex ? 2 : 1);
        if (rest.size() != 2) {
            std::fprintf(stderr, "usage: varnel_search_bench --once [--regex] QUERY FOLDER\n");
            return 2;
        }
        qint64 count = 0;
        runOurs(rest.at(1), Query{rest.at(0), isRegex}, nullptr, &count);
        std::printf("%lld\n", count);
        return 0;
    }
    int runs = 5;
    if (args.size() >= 2 && args.first() == QLatin1String("--runs")) {
        runs = std::max(1, args.at(1).toInt());
        args = args.mid(2);
    }
    const QStringList roots = args.isEmpty() ? QStringList{kQtHeaders, QStringLiteral("/usr/include")} : args;
    const Query queries[] = {
        {QStringLiteral("QString"), false},
        {QStringLiteral("Q[A-Z][a-zA-Z]+Private\\b"), true},
        {QStringLiteral("qt_[a-z_]+\\("), true},
    };
    for (const QString& root : roots)
        for (const Query& query : queries)
            compare(root, query, runs);
    return 0;
}
