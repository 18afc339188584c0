// Times the workspace text search (the searchable-file walk, then the background worker) against
// `rg -j1` over the same folder and pattern, and prints the ratio. The corpus is a folder nobody
// here wrote; the installed Qt headers by default.

#include "workspace/ignore/ignore_matcher.h"
#include "workspace/scan/workspace_scanner.h"
#include "workspace/search/searchable_files.h"
#include "workspace/search/workspace_search.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

using namespace varnel::workspace;

namespace {

struct Timing {
    double walkMs = 0;
    double searchMs = 0;
    qint64 hits = 0;
    qint64 files = 0;
};

template <class T>
T wait(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

Timing runOurs(const QString& root, const QString& pattern, bool isRegex)
{
    Timing timing;
    QElapsedTimer clock;
    clock.start();
    auto scanner = std::make_shared<WorkspaceScanner>(root);
    auto ignore = wait(IgnoreMatcher::open(nullptr, root));
    const QList<QString> files = wait(searchableFiles(scanner, ignore));
    timing.walkMs = clock.nsecsElapsed() / 1e6;
    timing.files = files.size();

    WorkspaceSearch search([files]() -> QCoro::Task<QList<QString>> { co_return files; }, root);
    QEventLoop loop;
    clock.restart();
    auto stream = search.search(pattern, isRegex, true, false, {});
    stream->listen([&](const SearchHit&) { ++timing.hits; }, [&](std::exception_ptr) { loop.quit(); });
    if (!stream->isClosed())
        loop.exec();
    timing.searchMs = clock.nsecsElapsed() / 1e6;
    return timing;
}

Timing runRipgrep(const QString& root, const QString& pattern, bool isRegex)
{
    Timing timing;
    QProcess rg;
    QStringList arguments{"-j1", "--no-config", "-uu", "--count-matches", "--no-filename", "--case-sensitive"};
    if (!isRegex)
        arguments << "--fixed-strings";
    arguments << "-e" << pattern << root;
    QElapsedTimer clock;
    clock.start();
    rg.start(QStringLiteral("rg"), arguments);
    rg.waitForFinished(-1);
    timing.searchMs = clock.nsecsElapsed() / 1e6;
    for (const QByteArray& line : rg.readAllStandardOutput().split('\n'))
        if (!line.isEmpty()) {
            timing.hits += line.toLongLong();
            ++timing.files;
        }
    return timing;
}

void compare(const QString& root, const QString& pattern, bool isRegex, int rounds)
{
    Timing ours{1e18, 1e18, 0, 0};
    Timing theirs{0, 1e18, 0, 0};
    for (int i = 0; i < rounds; ++i) {
        const Timing o = runOurs(root, pattern, isRegex);
        if (o.walkMs + o.searchMs < ours.walkMs + ours.searchMs)
            ours = o;
        const Timing r = runRipgrep(root, pattern, isRegex);
        if (r.searchMs < theirs.searchMs)
            theirs = r;
    }
    std::printf("%s %-28s  ours: walk %8.1f ms + search %8.1f ms = %8.1f ms, %lld hits in %lld files listed\n"
                "%s %-28s  rg -j1:                           %8.1f ms, %lld hits in %lld files with hits\n"
                "%s %-28s  ratio ours/rg: %.2f (search alone %.2f)\n\n",
                isRegex ? "regex  " : "literal", qPrintable(pattern), ours.walkMs, ours.searchMs, ours.walkMs + ours.searchMs,
                ours.hits, ours.files, isRegex ? "regex  " : "literal", qPrintable(pattern), theirs.searchMs, theirs.hits,
                theirs.files, isRegex ? "regex  " : "literal", qPrintable(pattern),
                (ours.walkMs + ours.searchMs) / theirs.searchMs, ours.searchMs / theirs.searchMs);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString root = args.size() > 1 ? args.at(1) : QStringLiteral("/usr/include/x86_64-linux-gnu/qt6");
    const int rounds = 3;
    std::printf("corpus: %s (best of %d rounds)\n\n", qPrintable(root), rounds);
    compare(root, QStringLiteral("QString"), false, rounds);
    compare(root, QStringLiteral("Q[A-Z][a-zA-Z]+Private\\b"), true, rounds);
    compare(root, QStringLiteral("qt_[a-z_]+\\("), true, rounds);
    return 0;
}
