// On-demand benchmark of knowledge retrieval on generated projects; CI does not build or run it. Build
// it in Release to read figures that mean something. Each project is measured in a child process of
// its own, held to two processors when `taskset` is present.
//
//   varnel_knowledge_search_bench [folder]             write the 50 % and 100 % projects and a documents-
//                                                       only copy of the full one, measure all three, print
//                                                       the rows; non-zero on a missed target
//   varnel_knowledge_search_bench --index <project>    (a child) time the index build alone
//   varnel_knowledge_search_bench --cold <project>     (a child) time a first search that builds the index
//   varnel_knowledge_search_bench --search <project> [--no-check]
//                                                       (the child) load, search and print the figures;
//                                                       --no-check leaves out the comparison with the plain
//                                                       tests, to profile the search alone

#include "knowledge_graph/builder/knowledge_graph_builder.h"
#include "knowledge_graph/corpus/knowledge_corpus_reader.h"
#include "knowledge_graph/loader/knowledge_graph_loader.h"
#include "knowledge_graph/retrieval/knowledge_retriever.h"
#include "knowledge_graph/testing/knowledge_bench_child.h"
#include "knowledge_graph/testing/knowledge_bench_corpus.h"
#include "knowledge_graph/testing/knowledge_plain_term_hits.h"
#include "knowledge_graph/trace/knowledge_context.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

using namespace varnel::knowledge_graph;
using varnel::dumpJson;
using varnel::parseJson;

namespace {

// The full and the documents-only project are written with this one seed and the same scale, so
// the generator gets the same inputs for both and their figures can be set side by side.
constexpr quint32 seed = 88;

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// The calling thread's processor time in ms: on a loaded machine the wall time also counts the waits
// for a processor, which say nothing of the search.
double threadCpuMs()
{
    timespec now{};
    // Counts the calling thread only: work that a search handed to another thread would show in
    // the wall time and not here. Only the difference of two readings on the same thread has a
    // meaning.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Sorts its own copy, so the caller's measurements keep their order. The position is the share of
// the count, cut to a whole number: with 8 values and share 0.5 it is index 4, the fifth smallest,
// and no mean of the two middle values is taken. The minimum keeps a share of 1 inside the list.
double percentile(std::vector<double> values, double share)
{
    // Without this, size() - 1 would wrap round to a huge number and the read below would be out
    // of range.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

// The questions lie beside the project folder, not in it: for /tmp/search-50 they are in
// /tmp/search-50-questions.txt. The path is made by plain appending, so the project must come
// without a trailing slash. A file that can't be opened gives an empty list.
QList<QString> readQuestions(const QString& project)
{
    QFile file(project + QStringLiteral("-questions.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QString> out;
    // writeProject ends the file with a newline, so the last piece of the split is empty; skipping
    // it keeps an empty question out of the searches.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
            out.append(QString::fromUtf8(line));
    return out;
}

// A long agent task prompt: about 300 distinct words, English, Korean with particles and identifiers.
QString longTaskPrompt()
{
    // The three groups give 150 plain words, 10 stems × 5 particles = 50 Korean words and 100
    // identifiers: 300 in all, no two alike.
    QList<QString> words;
    const QList<QString> stems{"설정", "서버", "배포", "빌드", "테스트", "문서", "지식", "그래프", "검색", "캐시"};
    const QList<QString> particles{"을", "에서", "으로", "의", "는"};
    for (int i = 0; i < 150; ++i)
        words.append(QStringLiteral("word%1").arg(i));
    for (const QString& stem : stems)
        for (const QString& particle : particles)
            words.append(stem + particle);
    for (int i = 0; i < 100; ++i)
        words.append(QStringLiteral("build%1Config").arg(i));
    return words.join(u' ');
}

// `check`: also run every search with the plain tests and count the traces that differ (off to profile
// the search alone).
int searchOnce(const QString& project, bool check)
{
    const QList<QString> questions = readQuestions(project);
    const KnowledgeLoad load = QCoro::waitFor(KnowledgeGraphLoader().load(project));
    const std::shared_ptr<const KnowledgeGraph> graph = load.graph;
    // Each figure is printed as a name, a space and its value. runAll looks the figures up by
    // these names, so a name changed here must be changed there too.
    std::printf("nodes %lld\nedges %lld\nquestions %lld\n", (long long)graph->length(),
                (long long)graph->edges().size(), (long long)questions.size());

    QElapsedTimer clock;
    clock.start();
    double cpu = threadCpuMs();
    // Has to be the first search of this process, before the second index is built below, or the
    // figure would no longer be that of a first search. With no questions, value(0) searches for
    // an empty string instead of failing.
    KnowledgeRetriever::search(graph, questions.value(0));
    std::printf("first_ms %.2f\nfirst_cpu_ms %.2f\n", msSince(clock), threadCpuMs() - cpu);

    std::vector<double> times, cpuTimes, jsonTimes, blockTimes;
    double longest = 0;
    qsizetype differences = 0, evidence = 0;
    // The plain tests get an index of their own, built after the first search has been timed and
    // outside every timed span.
    detail::KnowledgeSearchIndex plainIndex(*graph);
    const testing::PlainTermHits plainHits(*graph);
    // Each question is searched four times, with two traversals at two depths, so 200 questions
    // give 800 entries in each list of times.
    for (const QString& question : questions) {
        for (const KnowledgeTraversal traversal : {KnowledgeTraversal::bfs, KnowledgeTraversal::dfs}) {
            for (const int depth : {2, 6}) {
                clock.restart();
                cpu = threadCpuMs();
                const KnowledgeTrace trace = KnowledgeRetriever::search(graph, question, depth, traversal);
                cpuTimes.push_back(threadCpuMs() - cpu);
                const double ms = msSince(clock);
                times.push_back(ms);
                longest = std::max(longest, ms);
                // A total over all searches, printed at the end: two runs over the same project
                // that print different totals did not find the same things, and their times should
                // not be compared as equal work.
                evidence += trace.evidence.size();

                clock.restart();
                const QByteArray json = dumpJson(trace.toJson());
                // Writing and reading back are timed together as one round trip; the comparison of
                // the two traces comes after the time is taken.
                const KnowledgeTrace back = KnowledgeTrace::fromJson(parseJson(json));
                jsonTimes.push_back(msSince(clock));
                // Counts a trace that does not survive its own JSON. The plain comparison below
                // adds to the same counter, so one search can add 2, and this part is counted
                // under --no-check as well.
                differences += back == trace ? 0 : 1;

                clock.restart();
                const QString block = KnowledgeContext::prepend(trace, question);
                blockTimes.push_back(msSince(clock));

                // All times of this search are stored by now, so leaving the comparison out does
                // not change how many measurements the percentiles rest on.
                if (!check)
                    continue;
                // Same graph, question, depth and traversal as the timed search, but with the
                // plain term hits; the result is then compared as JSON bytes, so a difference in
                // order counts too.
                const KnowledgeTrace plain =
                    detail::searchKnowledgeGraph(*graph, plainIndex, question, depth, traversal, plainHits);
                differences += dumpJson(plain.toJson()) == json ? 0 : 1;
            }
        }
    }
    const QString prompt = longTaskPrompt();
    clock.restart();
    cpu = threadCpuMs();
    const KnowledgeTrace longTrace = KnowledgeRetriever::search(graph, prompt);
    std::printf("long_prompt_cpu_ms %.2f\n", threadCpuMs() - cpu);
    std::printf("long_prompt_ms %.2f\nlong_prompt_terms %lld\nlong_prompt_seeds %lld\n", msSince(clock),
                (long long)longTrace.terms.size(), (long long)longTrace.seeds.size());
    std::printf("cpu_p50_ms %.2f\ncpu_p95_ms %.2f\n", percentile(cpuTimes, 0.5), percentile(cpuTimes, 0.95));
    std::printf("p50_ms %.2f\np95_ms %.2f\nmax_ms %.2f\njson_round_trip_p50_ms %.3f\nblock_p50_ms %.3f\n"
                "searches %lld\nevidence %lld\ndifferences %lld\n",
                percentile(times, 0.5), percentile(times, 0.95), longest, percentile(jsonTimes, 0.5),
                percentile(blockTimes, 0.5), (long long)times.size(), (long long)evidence, (long long)differences);
    // Zero whatever the figures say: the targets are judged in runAll, from the printed lines.
    return 0;
}

// The first search on a graph that no load has indexed (built by the builder directly), which makes
// the index itself.
int coldSearch(const QString& project)
{
    // Reading the corpus and building the graph come before the clock starts, so neither is part
    // of the cold figures.
    const KnowledgeCorpus corpus = QCoro::waitFor(KnowledgeCorpusReader().read(project));
    const std::shared_ptr<const KnowledgeGraph> graph = KnowledgeGraphBuilder().build(corpus, project);
    QElapsedTimer clock;
    clock.start();
    const double cpu = threadCpuMs();
    KnowledgeRetriever::search(graph, readQuestions(project).value(0));
    std::printf("cold_first_ms %.2f\ncold_first_cpu_ms %.2f\n", msSince(clock), threadCpuMs() - cpu);
    return 0;
}

// Builds the index of one loaded graph nine times: the first build, the one a first search makes, also
// pays for fresh memory (its page faults), the later ones show the work itself.
int indexOnly(const QString& project)
{
    const KnowledgeLoad load = QCoro::waitFor(KnowledgeGraphLoader().load(project));
    // Minor faults are those served without reading from disk, such as the first touch of a fresh
    // page. Like the processor time, they are counted for the calling thread alone.
    const auto faults = [] {
        rusage usage{};
        ::getrusage(RUSAGE_THREAD, &usage);
        return usage.ru_minflt;
    };
    std::vector<double> cpu;
    long firstFaults = 0;
    for (int i = 0; i < 9; ++i) {
        const long faultsBefore = faults();
        const double before = threadCpuMs();
        // Lives for one turn of the loop, so its memory is given back before the next build, which
        // can then reuse it.
        detail::KnowledgeSearchIndex index(*load.graph);
        // Read while the index is still alive, so taking it down is not counted, and before the
        // faults are asked for again, so that call is not counted either.
        cpu.push_back(threadCpuMs() - before);
        if (i == 0)
            firstFaults = faults() - faultsBefore;
    }
    // The first build stands alone; the median is taken over the other eight and is the fifth
    // smallest of them.
    std::printf("index_first_cpu_ms %.2f\nindex_first_page_faults %ld\nindex_later_cpu_p50_ms %.2f\n", cpu[0], firstFaults,
                percentile(std::vector<double>(cpu.begin() + 1, cpu.end()), 0.5));
    return 0;
}

void writeProject(const QString& project, int scale)
{
    const testing::KnowledgeBenchCorpus corpus = testing::writeKnowledgeBenchCorpus(project, seed, scale);
    // Must be the path readQuestions puts together. Truncating matters when a named folder is used
    // again: otherwise the tail of a longer older list would stay.
    QFile questions(project + QStringLiteral("-questions.txt"));
    if (questions.open(QIODevice::WriteOnly | QIODevice::Truncate))
        questions.write(corpus.questions.join(u'\n').toUtf8() + '\n');
}

int runAll(const QString& folder)
{
    const QString half = folder + QStringLiteral("/search-50"), full = folder + QStringLiteral("/search-100"),
                  documents = folder + QStringLiteral("/search-documents");
    writeProject(half, 50);
    writeProject(full, 100);
    writeProject(documents, 100);
    // Written in full first and then stripped, so the documents and questions come from the same
    // generator call as those of the full project.
    QFile::remove(documents + QStringLiteral("/graphify-out/graph.json"));

    // The inner maps are sorted by key, so the figures are printed in alphabetical order and not
    // in the order the child wrote them.
    QMap<QString, QMap<QString, QString>> figures;
    for (const QString& project : {half, full, documents}) {
        figures[project] = testing::measureInChild({QStringLiteral("--search"), project});
        std::printf("-- %s\n", qPrintable(QDir(project).dirName()));
        for (auto it = figures[project].cbegin(); it != figures[project].cend(); ++it)
            std::printf("   %-24s %s\n", qPrintable(it.key()), qPrintable(it.value()));
    }
    // Needs a process of its own: after the --search run nothing would be cold. Its names all
    // begin with cold_, so inserting them replaces none of the full project's figures.
    const QMap<QString, QString> cold = testing::measureInChild({QStringLiteral("--cold"), full});
    figures[full].insert(cold);
    for (auto it = cold.cbegin(); it != cold.cend(); ++it)
        std::printf("   %-24s %s\n", qPrintable(it.key()), qPrintable(it.value()));
    // A name the child did not print, or a value that is not a number, reads as 0.
    const auto value = [&](const QString& project, const char* key) { return figures[project].value(key).toDouble(); };
    // The full corpus has twice the scale of the half one: 6 ms against 3 ms gives 2.0 and passes,
    // while quadratic growth would give about 4. A half figure of 0 gives infinity or NaN, and
    // neither passes the <= test.
    const double ratio = value(full, "p50_ms") / value(half, "p50_ms");
    int missed = 0;
    // Prints one tab-separated row and adds 1 to the missed count when the target is not met. Rows
    // without a target pass true and so can't change the exit code.
    const auto row = [&](const char* measure, const QString& ours, const char* goal, bool ok, const char* method) {
        missed += !ok;
        std::printf("row\t%s\t%s\t–\t–\t%s\t%s%s\n", measure, qPrintable(ours), goal, method, ok ? "" : " (MISSED)");
    };
    const QString fullNodes = figures[full].value("nodes");
    // A missing figure would read as 0 ms and meet the target, so the row also asks that the child
    // really printed it.
    row("knowledge search: first search after a load", QStringLiteral("%1 ms").arg(value(full, "first_ms"), 0, 'f', 1),
        "≤ 300 ms", value(full, "first_ms") <= 300 && figures[full].contains("first_ms"),
        "KnowledgeGraphLoader::load, then one search; full benchmark corpus, child pinned to 2 CPUs");
    row("knowledge search: first search (builds the index)", QStringLiteral("%1 ms").arg(value(full, "cold_first_ms"), 0, 'f', 1),
        "–", true, "a graph the builder made without the loader, whose index the load would have made");
    row("knowledge search: warm p50", QStringLiteral("%1 ms").arg(value(full, "p50_ms"), 0, 'f', 2), "≤ 15 ms",
        value(full, "p50_ms") <= 15, "200 questions × bfs/dfs × depth 2/6 on the full corpus");
    row("knowledge search: warm p95", QStringLiteral("%1 ms").arg(value(full, "p95_ms"), 0, 'f', 2), "≤ 40 ms",
        value(full, "p95_ms") <= 40, "same searches; maximum in the next row");
    row("knowledge search: warm maximum", QStringLiteral("%1 ms").arg(value(full, "max_ms"), 0, 'f', 2), "–", true,
        "same searches");
    row("knowledge search: documents-only p50", QStringLiteral("%1 ms").arg(value(documents, "p50_ms"), 0, 'f', 2),
        "≤ 2 ms", value(documents, "p50_ms") <= 2, "the full corpus without its graph file");
    row("knowledge search: full / half p50", QStringLiteral("%1").arg(ratio, 0, 'f', 2), "≤ 2.3", ratio <= 2.3,
        "warm p50 on the 100 % and 50 % corpora");
    row("knowledge search: trace JSON round trip p50", QStringLiteral("%1 ms").arg(value(full, "json_round_trip_p50_ms"), 0, 'f', 3),
        "–", true, "write and read back one trace");
    row("knowledge search: prompt block p50", QStringLiteral("%1 ms").arg(value(full, "block_p50_ms"), 0, 'f', 3), "–",
        true, "prepend one trace's block to its question");
    row("knowledge search: long task prompt", QStringLiteral("%1 ms").arg(value(full, "long_prompt_ms"), 0, 'f', 1), "–",
        true, "about 300 distinct words, one search");
    // Zero is the value wanted here and also what a missing figure reads as, hence the second
    // test.
    row("knowledge search: traces equal to the plain tests'", figures[full].value("differences") + QStringLiteral(" differ"),
        "0 differ", value(full, "differences") == 0 && figures[full].contains("differences"),
        "byte-equal JSON of every warm search on the full corpus");
    std::printf("full corpus: %s nodes\n", qPrintable(fullNodes));
    return missed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to exist before any mode runs: QCoro::waitFor spins a Qt event loop, which needs the
    // application object.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == u"--index")
        return indexOnly(args[2]);
    if (args.size() >= 3 && args[1] == u"--cold")
        return coldSearch(args[2]);
    if (args.size() >= 3 && args[1] == u"--search")
        return searchOnce(args[2], !args.contains(QStringLiteral("--no-check")));
    // Removed with its contents when main returns, after runAll is done with it. Projects written
    // to a folder named on the command line stay there.
    QTemporaryDir temporary;
    return runAll(args.size() >= 2 ? args[1] : temporary.path());
}
