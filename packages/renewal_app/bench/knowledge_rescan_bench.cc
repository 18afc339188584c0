// Times one rescan of the document change watcher on a generated project tree of exactly 10,000
// entries (220 folders, 2,000 source files among 9,780 files) against `find <root> -type f` over the
// same tree, and the longest stretch for which the rescan kept the event loop from other work (it
// runs every 2 s while the documents are shown, so a frame must never wait for it). Runs go in pairs,
// ours then find and find then ours in turn; figures are medians, the gap the largest seen. Prints
// its rows in the benchmark command's row format (scripts/bench.sh); exits 1 when a goal is missed.
//
//   varnel_knowledge_rescan_bench [--runs N] [folder]      (default: a temporary folder, removed afterwards)

#include "base/failures.h"
#include "renewal_app/knowledge/documents/knowledge_document_changes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace varnel::renewal_app;

namespace {

// The rescan alone is measured: no folder is watched.
class NoWatches final : public varnel::workspace::DirectoryWatchSource {
public:
    std::unique_ptr<varnel::workspace::DirectoryWatch> open(const QString& directory, Listener) override
    {
        throw varnel::FileSystemError(QStringLiteral("not watched"), directory);
    }
};

void touch(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0)
        ::close(fd);
}

// 20 top folders of 10 folders each; 9 files in each top folder, 48 in each lower one, of which 10
// are source files: 220 + 180 + 9,600 = 10,000 entries.
void generate(const QString& root)
{
    static const char* const sources[] = {"ts", "py", "dart", "go", "cpp"};
    for (int top = 0; top < 20; ++top) {
        const QString topPath = QStringLiteral("%1/pkg%2").arg(root).arg(top);
        QDir().mkpath(topPath);
        for (int file = 0; file < 9; ++file)
            touch(QStringLiteral("%1/notes%2.md").arg(topPath).arg(file));
        for (int sub = 0; sub < 10; ++sub) {
            const QString path = QStringLiteral("%1/mod%2").arg(topPath).arg(sub);
            QDir().mkpath(path);
            for (int file = 0; file < 48; ++file) {
                const QString extension = file < 10 ? QString::fromLatin1(sources[file % 5]) : QStringLiteral("json");
                touch(QStringLiteral("%1/file%2.%3").arg(path).arg(file).arg(extension));
            }
        }
    }
}

struct Rescan {
    double ms = 0;
    double longestGapMs = 0;
};

Rescan timeOurs(KnowledgeDocumentChanges& changes)
{
    QElapsedTimer clock;
    QElapsedTimer sinceTurn;
    double longest = 0;
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        longest = std::max(longest, double(sinceTurn.nsecsElapsed()) / 1e6);
        sinceTurn.restart();
    });
    turns.start();
    clock.start();
    sinceTurn.start();
    QCoro::waitFor(changes.checkSources());
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    longest = std::max(longest, double(sinceTurn.nsecsElapsed()) / 1e6);
    return {ms, longest};
}

double timeFind(const QString& root)
{
    QElapsedTimer clock;
    clock.start();
    QProcess find;
    find.setStandardOutputFile(QProcess::nullDevice());
    find.start(QStringLiteral("find"), {root, QStringLiteral("-type"), QStringLiteral("f")});
    find.waitForFinished(-1);
    return double(clock.nsecsElapsed()) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    QString folder;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = args[++i].toInt();
        else
            folder = args[i];
    }
    QTemporaryDir temporary;
    const QString root = folder.isEmpty() ? temporary.path() + QStringLiteral("/tree") : folder;
    if (!QFileInfo(root + QStringLiteral("/pkg0")).isDir())
        generate(root);
    KnowledgeDocumentChanges changes(root, varnel::SystemClock::instance(), varnel::RealTimerSource::instance(),
                                     std::make_shared<NoWatches>());
    // The first rescan takes the baseline (and warms the cache for both).
    QCoro::waitFor(changes.checkSources());
    timeFind(root);
    QList<double> ours;
    QList<double> finds;
    double longestGap = 0;
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 1)
            finds.append(timeFind(root));
        const Rescan rescan = timeOurs(changes);
        ours.append(rescan.ms);
        longestGap = std::max(longestGap, rescan.longestGapMs);
        if (run % 2 == 0)
            finds.append(timeFind(root));
    }
    const double a = median(ours);
    const double b = median(finds);
    const double ratio = a / b;
    std::printf("row\tknowledge rescan of 10,000 entries (2,000 source files)\t%.1f ms\t%.1f ms (find -type f)\t%.2f\t≤ 1.5\t"
                "median of %d paired runs, warm cache\n",
                a, b, ratio, runs);
    std::printf("row\tknowledge rescan: longest hold of the event loop\t%.1f ms\t–\t–\t≤ 16 ms\tlargest of %d rescans\n", longestGap,
                runs);
    return ratio <= 1.5 && longestGap <= 16 ? 0 : 1;
}
