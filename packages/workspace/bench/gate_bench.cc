// Throughput of gated writes against durable plain writes (replaceFileAtomically, which flushes the
// file and its folder) of the same files, made in turn ten at a time within each run, as the median
// of several runs, with the flushes a gated write costs counted by the gate's sync observer and the
// time it spends in each step of its commit. Run it on a real disk: fsync on tmpfs costs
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
#include <array>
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

// The commit's steps in order, then the answer.
const char* const kStepNames[] = {"resolve, read, hash, store blobs", "journal, staging, first wait",
                                  "rename onto the target", "second wait, records appended", "answer"};

// One run: the same writes made plainly in one workspace and through a gate in another, in turn a
// few at a time, so that both sides meet the same machine (a shared disk drifts within seconds).
class PairedRun {
public:
    PairedRun(const QString& plainRoot, const QString& gatedRoot)
        : plainRoot_(plainRoot), layout_(gatedRoot),
          gate_(BlobStore(layout_), layout_, SnapshotChainStore(layout_, PathKeyNormalizer(false)), hooks())
    {
        // The first use replays journals and reads the task chain; it is not what is measured.
        apply(QStringLiteral("warm.txt"), "warm");
        syncs_ = waits_ = 0;
        stepTotals_.fill(0.0);
    }

    void plain(int from, int count)
    {
        QElapsedTimer clock;
        clock.start();
        for (int i = from; i < from + count; ++i)
            replaceFileAtomicallyNow(plainRoot_ + QLatin1Char('/') + fileOf(i % kFiles), contentOf(i / kFiles + 1, i % kFiles));
        plainNanos_ += clock.nsecsElapsed();
    }

    void gated(int from, int count)
    {
        QElapsedTimer clock;
        clock.start();
        stepClock_.start();
        for (int i = from; i < from + count; ++i) {
            lastStep_ = stepClock_.nsecsElapsed();
            apply(fileOf(i % kFiles), contentOf(i / kFiles + 1, i % kFiles));
            stepDone(4);
        }
        gatedNanos_ += clock.nsecsElapsed();
        stepClock_.invalidate();
    }

    double plainPerSecond(int writes) const { return writes * 1e9 / double(plainNanos_); }
    double gatedPerSecond(int writes) const { return writes * 1e9 / double(gatedNanos_); }
    double syncsPerWrite(int writes) const { return double(syncs_) / writes; }
    double waitsPerWrite(int writes) const { return double(waits_) / writes; }
    double stepMicros(int step, int writes) const { return stepTotals_[step] / writes; }

private:
    GateHooks hooks()
    {
        GateHooks hooks;
        hooks.sync = [this](const GateSyncEvent& event) {
            if (event.kind == GateSyncEventKind::synced)
                ++syncs_;
            else if (event.kind == GateSyncEventKind::flushed)
                ++waits_;
        };
        hooks.commit = [this](GateCommitStep step, int) {
            if (stepClock_.isValid())
                stepDone(int(step));
        };
        return hooks;
    }

    void apply(const QString& path, const QByteArray& bytes)
    {
        const core::FileEditResult result = QCoro::waitFor(
            gate_.apply(core::WriteFileOperation{path, bytes}, core::FileEditContext(QStringLiteral("bench"), 0, QStringLiteral("s"))));
        if (!std::holds_alternative<core::FileEditApplied>(result))
            qFatal("a gated write was not applied");
    }

    void stepDone(int step)
    {
        const qint64 now = stepClock_.nsecsElapsed();
        stepTotals_[step] += double(now - lastStep_) / 1000.0;
        lastStep_ = now;
    }

    QString plainRoot_;
    VarnelLayout layout_;
    int syncs_ = 0;
    int waits_ = 0;
    QElapsedTimer stepClock_;
    qint64 lastStep_ = 0;
    std::array<double, 5> stepTotals_{};
    qint64 plainNanos_ = 0;
    qint64 gatedNanos_ = 0;
    FileWorkspaceGate gate_;
};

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

    // Blocks this many writes long, plain then gated, make up a run.
    constexpr int kBlock = 10;
    QList<double> plain, gated, ratios, syncs, waits;
    QList<QList<double>> steps(5);
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir plainRoot(base + QStringLiteral("/gate-bench-XXXXXX"));
        QTemporaryDir gatedRoot(base + QStringLiteral("/gate-bench-XXXXXX"));
        // Every file exists before timing starts, so both sides replace existing files.
        for (int file = 0; file < kFiles; ++file) {
            replaceFileAtomicallyNow(plainRoot.path() + QLatin1Char('/') + fileOf(file), contentOf(0, file));
            replaceFileAtomicallyNow(gatedRoot.path() + QLatin1Char('/') + fileOf(file), contentOf(0, file));
        }
        PairedRun paired(plainRoot.path(), gatedRoot.path());
        for (int from = 0; from < writes; from += kBlock) {
            const int count = std::min(kBlock, writes - from);
            if (only != QLatin1String("gated"))
                paired.plain(from, count);
            if (only != QLatin1String("plain"))
                paired.gated(from, count);
        }
        if (only != QLatin1String("gated"))
            plain.append(paired.plainPerSecond(writes));
        if (only == QLatin1String("plain"))
            continue;
        gated.append(paired.gatedPerSecond(writes));
        if (only.isEmpty())
            ratios.append(gated.last() / plain.last());
        syncs.append(paired.syncsPerWrite(writes));
        waits.append(paired.waitsPerWrite(writes));
        for (int step = 0; step < 5; ++step)
            steps[step].append(paired.stepMicros(step, writes));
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
    std::printf("gated writes:         %.0f writes/s, %.2f x plain (median of the runs' ratios)\n", median(gated), median(ratios));
    std::printf("per gated write:      %.2f fsyncs in %.2f waits for the disk\n", median(syncs), median(waits));
    std::printf("row\tgated writes against durable plain writes\t%.0f writes/s\t%.0f writes/s\t%.2f\t≥ 0.5\t"
                "median of %d runs of %d writes of 3.2 KB files each, plain and gated in turn %d at a time, ratio the median "
                "of the runs' ratios; plain = replaceFileAtomically, which flushes file and folder; "
                "a gated write flushed %.2f entries in %.2f waits\n",
                median(gated), median(plain), median(ratios), runs, writes, kBlock, median(syncs), median(waits));
    return 0;
}
