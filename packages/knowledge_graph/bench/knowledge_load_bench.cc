// On-demand benchmark of loading a project's knowledge graph; CI does not build or run it. Build it in
// Release to read figures that mean something. Each measurement runs in a child process of its own,
// held to two processors when `taskset` is present, so that its peak memory is its own.
//
//   varnel_knowledge_load_bench [folder]                 write the 50 % and 100 % projects, measure both,
//                                                         time the hostile lines; non-zero on a missed target
//   varnel_knowledge_load_bench --write <folder> <scale> write one project and its questions.txt beside it
//   varnel_knowledge_load_bench --load <project> [--load-only]
//                                                         (the child) load once and print the figures, then
//                                                         time each stage on its own unless --load-only (to
//                                                         profile the load alone)
//   varnel_knowledge_load_bench --hostile                time extraction of the hostile lines

#include "knowledge_graph/builder/knowledge_graph_builder.h"
#include "knowledge_graph/corpus/graphify_graph_reader.h"
#include "knowledge_graph/corpus/knowledge_corpus_reader.h"
#include "knowledge_graph/loader/knowledge_graph_loader.h"
#include "knowledge_graph/markdown/markdown_graph_extractor.h"
#include "knowledge_graph/retrieval/knowledge_search_index.h"
#include "knowledge_graph/testing/knowledge_bench_child.h"
#include "knowledge_graph/testing/knowledge_bench_corpus.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace varnel::knowledge_graph;

namespace {

constexpr quint32 seed = 87;

double megabytes(qint64 bytes) { return double(bytes) / 1e6; }

qint64 peakBytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : -1;
}

// Everything a caller can read of the graph, so that a change made for speed or memory can be shown
// to build the same graph.
QByteArray graphDigest(const KnowledgeGraph& graph)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&hash](const QString& text) { hash.addData(text.toUtf8().append('\n')); };
    add(enumName(graph.graphify()) + graph.graphifyVersion().value_or(QStringLiteral("(none)")));
    for (const KnowledgeNode& node : graph.nodes()) {
        add(node.toString());
        QStringList adjacency;
        for (qsizetype index : graph.adjacency(node.id))
            adjacency.append(QString::number(index));
        add(adjacency.join(u' '));
    }
    for (const KnowledgeEdge& edge : graph.edges())
        add(edge.toString());
    return hash.result().toHex().left(16);
}

template <class T>
T wait(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// User and system time of every thread of the process: on a shared machine the wall time says more
// about the neighbours than about the load.
double cpuMs()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The calling thread's processor time in ms.
double threadCpuMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The child: the whole load first, in a fresh process, then each stage on its own.
int loadOnce(const QString& project, bool loadOnly)
{
    QElapsedTimer clock;
    qint64 lastTick = 0, longestGap = 0, longestGapAt = 0;
    // The caller thread's own processor time across the longest gap: near the gap when the thread was
    // busy, near 0 when it waited for a processor or a lock.
    double lastTickCpu = threadCpuMs(), longestGapCpu = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const double nowCpu = threadCpuMs();
        if (now - lastTick > longestGap) {
            longestGap = now - lastTick;
            longestGapAt = now;
            longestGapCpu = nowCpu - lastTickCpu;
        }
        lastTick = now;
        lastTickCpu = nowCpu;
    });
    const double cpuBefore = cpuMs();
    clock.start();
    ticker.start(1);
    KnowledgeLoad load = wait(KnowledgeGraphLoader().load(project));
    const double loadMs = msSince(clock);
    const double loadCpuMs = cpuMs() - cpuBefore;
    longestGap = std::max(longestGap, clock.nsecsElapsed() - lastTick);
    ticker.stop();
    const qint64 peak = peakBytes();
    ::malloc_trim(0);
    const qint64 after = residentBytes();
    std::printf("load_ms %.1f\nload_cpu_ms %.1f\nlongest_gap_ms %.2f\npeak_mb %.1f\nafter_mb %.1f\nnodes %lld\nedges %lld\nsources %lld\nstatus %s\n",
                loadMs, loadCpuMs, double(longestGap) / 1e6, megabytes(peak), megabytes(after), (long long)load.graph->length(),
                (long long)load.graph->edges().size(), (long long)load.corpus.sources.size(),
                qPrintable(enumName(load.graph->graphify())));
    std::printf("longest_gap_at_ms %.1f\nlongest_gap_busy_ms %.2f\n", double(longestGapAt) / 1e6, longestGapCpu);
    std::printf("graph_digest %s\n", graphDigest(*load.graph).constData());
    if (loadOnly)
        return 0;
    load.graph.reset();

    int reports = 0;
    clock.restart();
    const KnowledgeCorpus corpus = wait(KnowledgeCorpusReader().read(
        project, [&](const KnowledgeReadProgress&) { ++reports; }, [] { return true; }));
    std::printf("read_ms %.1f\nreports %d\n", msSince(clock), reports);

    // The stages below run on this thread one after another: its processor time leaves out the waits
    // for a processor, which on a shared machine are most of the wall time.
    double cpu = threadCpuMs();
    const GraphifyPartsResult parsed = GraphifyGraphReader().readParts(corpus.graphifyText.value_or(QByteArray()), project);
    const double parseMs = threadCpuMs() - cpu;
    std::printf("parse_cpu_ms %.1f\n", parseMs);

    QSet<QString> known;
    for (const KnowledgeSource& source : corpus.sources)
        known.insert(source.path);
    cpu = threadCpuMs();
    qsizetype mentions = 0;
    for (const KnowledgeSource& source : corpus.sources)
        mentions += MarkdownGraphExtractor().extract(source, known).mentions.size();
    const double extractMs = threadCpuMs() - cpu;
    std::printf("extract_cpu_ms %.1f\nmentions %lld\n", extractMs, (long long)mentions);

    cpu = threadCpuMs();
    const auto built = KnowledgeGraphBuilder().build(corpus, project);
    const double buildMs = threadCpuMs() - cpu;
    std::printf("build_cpu_ms %.1f\nresolve_and_construct_cpu_ms %.1f\n", buildMs, buildMs - parseMs - extractMs);

    cpu = threadCpuMs();
    const detail::KnowledgeSearchIndex index(*built);
    std::printf("index_cpu_ms %.1f\n", threadCpuMs() - cpu);

    KnowledgeCorpus documentsOnly = corpus;
    documentsOnly.graphifyText.reset();
    clock.restart();
    const auto documents = wait(KnowledgeGraphLoader().build(documentsOnly, project));
    std::printf("documents_only_ms %.1f\ndocuments_only_nodes %lld\n", msSince(clock), (long long)documents->length());
    return 0;
}

int hostileLines()
{
    const struct {
        const char* name;
        QString line;
    } lines[] = {
        {"[", QString(512 * 1024, u'[')},
        {"[[", QStringLiteral("[[").repeated(256 * 1024)},
        {"![", QStringLiteral("![").repeated(256 * 1024)},
        {"backticks", QString(512 * 1024, u'`')},
        {"x then backticks", u'x' + QString(512 * 1024 - 1, u'`')},
        {"](", QStringLiteral("](").repeated(256 * 1024)},
    };
    int missed = 0;
    for (const auto& c : lines) {
        QElapsedTimer clock;
        clock.start();
        MarkdownGraphExtractor().extract(KnowledgeSource{QStringLiteral("docs/h.md"), c.line}, {QStringLiteral("docs/h.md")});
        const double ms = msSince(clock);
        missed += ms >= 1000;
        std::printf("hostile %-18s %8.1f ms %s\n", c.name, ms, ms < 1000 ? "ok" : "MISSED");
    }
    return missed;
}

int writeOne(const QString& folder, int scale)
{
    QElapsedTimer clock;
    clock.start();
    const testing::KnowledgeBenchCorpus corpus = testing::writeKnowledgeBenchCorpus(folder, seed, scale);
    QFile questions(QDir(folder).absolutePath() + QStringLiteral("-questions.txt"));
    if (questions.open(QIODevice::WriteOnly | QIODevice::Truncate))
        questions.write(corpus.questions.join(u'\n').toUtf8() + '\n');
    std::printf("%d %%: %lld Markdown files, graph file %lld bytes, %lld nodes, %lld links, written in %.1f s\n", scale,
                (long long)corpus.markdownFiles, (long long)corpus.graphBytes, (long long)corpus.graphNodes,
                (long long)corpus.graphLinks, msSince(clock) / 1000);
    return 0;
}

int runAll(const QString& folder)
{
    int missed = 0;
    QMap<int, QMap<QString, QString>> byScale;
    for (int scale : {50, 100}) {
        const QString project = folder + QStringLiteral("/project-%1").arg(scale);
        writeOne(project, scale);
        const auto figures = testing::measureInChild({QStringLiteral("--load"), project});
        byScale[scale] = figures;
        std::printf("-- %d %%\n", scale);
        for (auto it = figures.cbegin(); it != figures.cend(); ++it)
            std::printf("   %-26s %s\n", qPrintable(it.key()), qPrintable(it.value()));
    }
    const auto& full = byScale[100];
    const double ratio = full.value("load_ms").toDouble() / byScale[50].value("load_ms").toDouble();
    const auto check = [&](const char* what, bool ok) {
        missed += !ok;
        std::printf("%-44s %s\n", what, ok ? "ok" : "MISSED");
    };
    const auto row = [](const char* measure, const QString& ours, const char* goal, const char* method) {
        std::printf("row\t%s\t%s\t–\t–\t%s\t%s\n", measure, qPrintable(ours), goal, method);
    };
    const auto figure = [&](const char* key, const char* unit) { return full.value(key) + QLatin1String(unit); };
    row("knowledge graph: whole load at 100 %", figure("load_ms", " ms"), "≤ 2500 ms",
        "KnowledgeGraphLoader::load of the full benchmark corpus in a fresh child pinned to 2 CPUs");
    row("knowledge graph: longest caller-thread gap", figure("longest_gap_ms", " ms"), "≤ 16 ms", "1 ms timer during the load");
    row("knowledge graph: peak memory of the load", figure("peak_mb", " MB"), "≤ 400 MB", "maximum resident size");
    row("knowledge graph: memory after the load", figure("after_mb", " MB"), "≤ 150 MB",
        "resident after malloc_trim, holding corpus and graph");
    row("knowledge graph: full / half load time", QString::number(ratio, 'f', 2), "≤ 2.3", "100 % against 50 % corpus");
    std::printf("full / half load time: %.2f\n", ratio);
    check("full load <= 2.5 s", full.value("load_ms").toDouble() <= 2500);
    check("no caller-thread gap over 16 ms", full.value("longest_gap_ms").toDouble() <= 16);
    check("peak memory <= 400 MB", full.value("peak_mb").toDouble() <= 400);
    check("memory after the load <= 150 MB", full.value("after_mb").toDouble() <= 150);
    check("full load at most 2.3 times the half one", ratio <= 2.3);
    missed += hostileLines();
    return missed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == u"--load")
        return loadOnce(args[2], args.contains(QStringLiteral("--load-only")));
    if (args.size() >= 2 && args[1] == u"--hostile")
        return hostileLines() ? 1 : 0;
    if (args.size() >= 4 && args[1] == u"--write")
        return writeOne(args[2], args[3].toInt());
    QTemporaryDir temporary;
    return runAll(args.size() >= 2 ? args[1] : temporary.path());
}
