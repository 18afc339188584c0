// Throughput of gated writes against durable plain writes (replaceFileAtomically, which flushes the
// file and its folder) of the same files, as the median of several runs, with the flushes a gated
// write costs counted by the gate's sync observer. Run it on a real disk: fsync on tmpfs costs
// nothing. It prints a readable summary and one row in the benchmark command's row format
// (scripts/bench.sh):
//
//   varnel_gate_bench [--runs N] [--writes N] [--only plain|gated] [folder]
//                                                  (defaults: 5 runs of 500 writes of both, the temp folder)
//
// `--only` runs one side and prints its rate alone, for tracing one kind of write (strace -c -f).

#include "workspace/gate/atomic_replace.h"
#include "workspace/gate/workspace_file_gate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/vfs.h>

using namespace varnel;
using namespace varnel::workspace;

namespace {

constexpr int kFiles = 50;

QByteArray contentOf(int round, int file)
{
    return (QByteArray("round ") + QByteArray::number(round) + " file " + QByteArray::number(file) + ' ').repeated(64);
}

QString fileOf(int file) { return QStringLiteral("src/f%1.txt").arg(file); }

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Writes per second of `writes` plain durable replaces.
double plainRun(const QString& root, int writes)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < writes; ++i)
        replaceFileAtomicallyNow(root + QLatin1Char('/') + fileOf(i % kFiles), contentOf(i / kFiles + 1, i % kFiles));
    return writes * 1e9 / double(clock.nsecsElapsed());
}

struct GatedFigures {
    double perSecond = 0;
    double syncsPerWrite = 0;
    double waitsPerWrite = 0;
    // Microseconds from the call (or the step before) to each step of the commit, and to the answer.
    QList<double> stepMicros;
};

// The commit's steps in order, then the answer.
const char* const kStepNames[] = {"resolve, read, hash, store blobs", "journal, staging, first wait",
                                  "rename onto the target", "second wait, records appended", "answer"};

GatedFigures gatedRun(const QString& root, int writes)
{
    int syncs = 0;
    int waits = 0;
    QElapsedTimer stepClock;
    qint64 lastStep = 0;
    QList<double> stepTotals(5, 0.0);
    const auto stepDone = [&](int step) {
        const qint64 now = stepClock.nsecsElapsed();
        stepTotals[step] += double(now - lastStep) / 1000.0;
        lastStep = now;
    };
    GateHooks hooks;
    hooks.sync = [&](const GateSyncEvent& event) {
        if (event.kind == GateSyncEventKind::synced)
            ++syncs;
        else if (event.kind == GateSyncEventKind::flushed)
            ++waits;
    };
    hooks.commit = [&](GateCommitStep step, int) {
        if (stepClock.isValid())
            stepDone(int(step));
    };
    const VarnelLayout layout(root);
    FileWorkspaceGate gate(BlobStore(layout), layout, SnapshotChainStore(layout, PathKeyNormalizer(false)), hooks);
    // The first use replays journals and reads the task chain; it is not what is measured.
    QCoro::waitFor(gate.apply(core::WriteFileOperation{QStringLiteral("warm.txt"), "warm"}, core::FileEditContext(QStringLiteral("bench"), 0, QStringLiteral("s"))));
    syncs = waits = 0;
    QElapsedTimer clock;
    clock.start();
    stepClock.start();
    for (int i = 0; i < writes; ++i) {
        lastStep = stepClock.nsecsElapsed();
        const core::FileEditResult result = QCoro::waitFor(gate.apply(
            core::WriteFileOperation{fileOf(i % kFiles), contentOf(i / kFiles + 1, i % kFiles)},
            core::FileEditContext(QStringLiteral("bench"), 0, QStringLiteral("s"))));
        stepDone(4);
        if (!std::holds_alternative<core::FileEditApplied>(result))
            qFatal("a gated write was not applied");
    }
    const double elapsed = double(clock.nsecsElapsed());
    for (double& total : stepTotals)
        total /= writes;
    return {writes * 1e9 / elapsed, double(syncs) / writes, double(waits) / writes, stepTotals};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int runs = 5;
    int writes = 500;
    QString only;
    while (args.size() >= 2 && (args.first() == QLatin1String("--runs") || args.first() == QLatin1String("--writes")
                                || args.first() == QLatin1String("--only"))) {
        if (args.first() == QLatin1String("--only"))
            only = args.at(1);
        else
            (args.first() == QLatin1String("--runs") ? runs : writes) = std::max(1, args.at(1).toInt());
        args = args.mid(2);
    }
    const QString base = args.isEmpty() ? QDir::tempPath() : args.first();

    struct statfs fs {};
    if (::statfs(QFile::encodeName(base).constData(), &fs) == 0 && fs.f_type == 0x01021994)
        std::printf("warning: %s is tmpfs, where flushing costs nothing\n", qPrintable(base));

    QList<double> plain, gated, syncs, waits;
    QList<QList<double>> steps(5);
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir plainRoot(base + QStringLiteral("/gate-bench-XXXXXX"));
        QTemporaryDir gatedRoot(base + QStringLiteral("/gate-bench-XXXXXX"));
        // Every file exists before timing starts, so both sides replace existing files.
        for (int file = 0; file < kFiles; ++file) {
            replaceFileAtomicallyNow(plainRoot.path() + QLatin1Char('/') + fileOf(file), contentOf(0, file));
            replaceFileAtomicallyNow(gatedRoot.path() + QLatin1Char('/') + fileOf(file), contentOf(0, file));
        }
        if (only != QLatin1String("gated"))
            plain.append(plainRun(plainRoot.path(), writes));
        if (only == QLatin1String("plain"))
            continue;
        const GatedFigures figures = gatedRun(gatedRoot.path(), writes);
        gated.append(figures.perSecond);
        syncs.append(figures.syncsPerWrite);
        waits.append(figures.waitsPerWrite);
        for (int step = 0; step < 5; ++step)
            steps[step].append(figures.stepMicros[step]);
    }
    if (!gated.isEmpty()) {
        std::printf("time per gated write, median of the runs' means:\n");
        for (int step = 0; step < 5; ++step)
            std::printf("  %-34s %7.0f us\n", kStepNames[step], median(steps[step]));
    }
    if (!only.isEmpty()) {
        const QList<double>& rates = only == QLatin1String("plain") ? plain : gated;
        std::printf("%s writes: %.0f writes/s (median of %d runs of %d)\n", qPrintable(only), median(rates), runs, writes);
        return 0;
    }
    std::printf("durable plain writes: %.0f writes/s (median of %d runs of %d)\n", median(plain), runs, writes);
    std::printf("gated writes:         %.0f writes/s, %.2f x plain\n", median(gated), median(gated) / median(plain));
    std::printf("per gated write:      %.2f fsyncs in %.2f waits for the disk\n", median(syncs), median(waits));
    std::printf("row\tgated writes against durable plain writes\t%.0f writes/s\t%.0f writes/s\t%.2f\t≥ 0.5\t"
                "median of %d runs of %d writes of 3.2 KB files; plain = replaceFileAtomically, which flushes file and folder; "
                "a gated write flushed %.2f entries in %.2f waits\n",
                median(gated), median(plain), median(gated) / median(plain), runs, writes, median(syncs), median(waits));
    return 0;
}
