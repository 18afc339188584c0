// The costs of a large open document: opening a 10 MB, 200,000-line text into a document, one
// one-character edit through its controller, and the settling hash of the whole text (join, UTF-8,
// SHA-256). Prints one row per measure for scripts/bench.sh (the median of the runs, in ms); there
// is no peer to compare with.
//
//   varnel_editor_bench [--runs N]

#include "base/clock.h"
#include "editor/buffer/document_buffer_registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString benchText()
{
    // 200,000 lines of 49 characters and a break: 10,000,000 code units.
    QString line = QStringLiteral("    final value = compute(alpha, beta) + 42; // x");
    QString text;
    text.reserve(200000 * 50);
    for (int i = 0; i < 200000; ++i) {
        text.append(line);
        text.append(u'\n');
    }
    return text;
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void row(const char* measure, double ours, double goal)
{
    std::printf("row\t%s\t%.3f ms\t-\t-\t< %.0f ms\tmedian of runs, Release, in process\n", measure, ours, goal);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, QByteArray(argv[i + 1]).toInt());

    const QString text = benchText();
    std::vector<double> opens, edits, hashes;
    for (int run = 0; run < runs; ++run) {
        varnel::editor::DocumentBufferRegistry registry;
        QElapsedTimer clock;
        clock.start();
        const auto document = registry.open(QStringLiteral("0"), QStringLiteral("big.dart"), QStringLiteral("dart"),
                                            QStringLiteral("big.dart"), text);
        opens.push_back(double(clock.nsecsElapsed()) / 1e6);

        clock.restart();
        document->controller().replaceRange({100000, 10}, {100000, 10}, QStringLiteral("x"));
        edits.push_back(double(clock.nsecsElapsed()) / 1e6);

        clock.restart();
        const QString hash = document->currentContentHash();
        hashes.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (hash.isEmpty())
            return 2;
    }
    row("open a 10 MB, 200,000-line document", medianOf(opens), 100);
    row("one-character edit through the controller", medianOf(edits), 1);
    row("settling hash of that document", medianOf(hashes), 80);
    return 0;
}
