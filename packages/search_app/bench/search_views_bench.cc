// Finding files by name over 200,000 paths, timed per keystroke of a typed query (and the index made
// ready once), and 100,000 hits streamed into the result list in batches as a run delivers them,
// timed per batch (the list takes the collector's notices once per turn of the event loop, so a
// batch stands for one frame's work).
// Prints a readable summary and rows in the benchmark command's row format (scripts/bench.sh):
//
//   varnel_search_views_bench [--runs N]      (default: 5 runs)

#include "search_app/explorer/explorer_functions.h"
#include "search_app/search/search_result_list.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace varnel;
using namespace varnel::search_app;

namespace {

// The CPU time this thread used, in milliseconds: on a shared, loaded machine wall time also counts
// the time other processes held the core.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QStringList workspacePaths()
{
    QStringList paths;
    paths.reserve(200000);
    for (int i = 0; i < 200000; ++i)
        paths.append(QStringLiteral("packages/module%1/src/area%2/file_%3_%4.txt").arg(i % 97).arg(i % 31).arg(i).arg(i % 7 ? "view" : "model"));
    return paths;
}

// The slowest keystroke, in milliseconds, of typing "file_12" one character at a time into a field
// over the index, as the explorer does: the index is made ready once, when it arrives.
double slowestKeystroke(const QStringList& paths, double& preparing, double& slowestCpu)
{
    QElapsedTimer clock;
    clock.start();
    FileNameIndex index(paths);
    preparing = clock.nsecsElapsed() / 1e6;
    const QString query = QStringLiteral("file_12");
    double slowest = 0;
    for (qsizetype typed = 1; typed <= query.size(); ++typed) {
        clock.restart();
        const double cpuBefore = threadCpuMs();
        const auto results = index.find(query.left(typed));
        slowest = std::max(slowest, clock.nsecsElapsed() / 1e6);
        slowestCpu = std::max(slowestCpu, threadCpuMs() - cpuBefore);
        if (results.paths.size() > fileNameResultLimit)
            std::abort();
    }
    return slowest;
}

// The slowest batch, in milliseconds, of 100,000 hits in 20 files' runs, 500 hits a batch.
double slowestBatch(bool& allRows)
{
    SearchResultCollector collector;
    SearchResultList list;
    list.setCollector(&collector);
    constexpr int hits = 100000, batch = 500, perFile = 40;
    double slowest = 0;
    for (int start = 0; start < hits; start += batch) {
        for (int i = start; i < start + batch; ++i)
            collector.add({QStringLiteral("lib/f%1.txt").arg(i / perFile), i % perFile + 1, 3, QStringLiteral("  a foo b"), 3});
        QElapsedTimer clock;
        clock.start();
        list.refresh();
        slowest = std::max(slowest, clock.nsecsElapsed() / 1e6);
    }
    allRows = list.rowCount() == hits + hits / perFile;
    return slowest;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    const QStringList arguments = app.arguments();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--runs")); at >= 0 && at + 1 < arguments.size())
        runs = std::max(1, arguments.at(at + 1).toInt());

    const QStringList paths = workspacePaths();
    QList<double> keystrokes, keystrokesCpu, preparations, batches;
    bool allRows = true;
    for (int run = 0; run < runs; ++run) {
        double preparing = 0, cpu = 0;
        keystrokes.append(slowestKeystroke(paths, preparing, cpu));
        keystrokesCpu.append(cpu);
        preparations.append(preparing);
        bool complete = false;
        batches.append(slowestBatch(complete));
        allRows = allRows && complete;
    }
    const double keystroke = median(keystrokes), preparation = median(preparations), perBatch = median(batches);
    const double keystrokeCpu = median(keystrokesCpu);
    std::printf("find by name over 200000 paths: slowest keystroke %.1f ms wall, %.1f ms CPU (medians of %d runs; goal < 30 ms), "
                "index made ready once in %.1f ms\n",
                keystroke, keystrokeCpu, runs, preparation);
    std::printf("result list, 100000 streamed hits: slowest batch of 500 %.2f ms, all rows present: %s (goal < 16 ms)\n",
                perBatch, allRows ? "yes" : "no");
    std::printf("row\tfind by name, slowest keystroke over 200,000 paths\t%.1f ms\t–\t–\t< 30 ms\tmedian of %d runs of typing a 7-letter query, "
                "wall (CPU %.1f ms)\n",
                keystroke, runs, keystrokeCpu);
    std::printf("row\tfind by name, making the index of 200,000 paths ready (once per index)\t%.1f ms\t–\t–\t–\tmedian of %d runs\n",
                preparation, runs);
    std::printf("row\tresult list, slowest batch of 500 of 100,000 hits\t%.2f ms\t–\t–\t< 16 ms\tmedian of %d runs; all rows present: %s\n",
                perBatch, runs, allRows ? "yes" : "no");
    return keystroke < 30 && perBatch < 16 && allRows ? 0 : 1;
}
