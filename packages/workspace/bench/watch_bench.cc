// Times starting the native recursive folder watch (one system watch per folder) on a generated
// tree of 20,000 folders and 100,000 files against listing the same tree with `find`. Runs go in
// pairs, ours then find and find then ours in turn; the figures are medians. Prints one row in the
// benchmark command's row format (scripts/bench.sh); exits 1 when ours takes more than 3 times the
// listing.
//
//   varnel_watch_bench [--runs N] [folder]      (default: a temporary folder, removed afterwards)

#include "workspace/watch/folder_tree_watch.h"
#include "workspace/watch/inotify_watch_source.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace varnel::workspace;

namespace {

constexpr int kFolders = 20'000;
constexpr int kFilesPerFolder = 5;

// 20 top folders of 1,000 folders each (one level below, so the walk has depth), 5 files each.
void generate(const QString& root)
{
    for (int folder = 0; folder < kFolders; ++folder) {
        const QString path = QStringLiteral("%1/t%2/f%3").arg(root).arg(folder % 20).arg(folder);
        QDir().mkpath(path);
        for (int file = 0; file < kFilesPerFolder; ++file) {
            QFile out(QStringLiteral("%1/file%2.dart").arg(path).arg(file));
            out.open(QIODevice::WriteOnly);
        }
    }
}

double timeOurs(const QString& root, int* watched)
{
    QElapsedTimer clock;
    clock.start();
    NativeFolderTreeWatch watch(root, std::make_shared<InotifyWatchSource>());
    watch.start([](const TreeChange&) {}, [](const QString&) {});
    const double ms = clock.nsecsElapsed() / 1e6;
    *watched = watch.watchedFolderCount();
    QCoro::waitFor(watch.close());
    return ms;
}

double timeFind(const QString& root)
{
    QElapsedTimer clock;
    clock.start();
    QProcess find;
    find.setStandardOutputFile(QProcess::nullDevice());
    find.start(QStringLiteral("find"), {root});
    find.waitForFinished(-1);
    return clock.nsecsElapsed() / 1e6;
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
    if (!QFileInfo(root + QStringLiteral("/t0")).isDir())
        generate(root);
    // Both read the tree once first, so neither pays for a cold cache.
    timeFind(root);
    QList<double> ours;
    QList<double> finds;
    int watched = 0;
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) {
            ours.append(timeOurs(root, &watched));
            finds.append(timeFind(root));
        } else {
            finds.append(timeFind(root));
            ours.append(timeOurs(root, &watched));
        }
    }
    const double a = median(ours);
    const double b = median(finds);
    const double ratio = a / b;
    std::printf("row\tnative recursive watch start on 20,000 folders and 100,000 files\t%.0f ms\t%.0f ms (find)\t%.2f\t≤ 3\t"
                "%d folders watched; median of %d paired runs, warm cache\n",
                a, b, ratio, watched, runs);
    return ratio <= 3.0 ? 0 : 1;
}
