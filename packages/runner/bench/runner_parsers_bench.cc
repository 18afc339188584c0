// Parser cost per byte of run output: every 4 KiB chunk of a Flutter run session goes through the
// page-address, reload and debug-service parsers of a preview backend, against the bare work of
// cutting the same chunks into lines at line feeds. Prints one row for scripts/bench.sh.

#include "runner/preview/preview_observed_backend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace varnel::runner;

namespace {

// What a Flutter web run prints once, at its start.
QString launchHeader()
{
    return QStringLiteral(
        "Launching lib/main.dart on Web Server in debug mode...\n"
        "Waiting for connection from debug service on Web Server...         12,931ms\n"
        "\x1b[1mDebug service listening on ws://127.0.0.1:43121/Xy7d1Zq0aQ=/ws\x1b[0m\n"
        "lib/main.dart is being served at http://127.0.0.1:40117\n");
}

// One edit cycle of a session: the app's own log lines (some coloured), then a hot reload drawn with a
// backspace spinner; every fifth cycle a reload that fails on a compile error and a hot restart.
QString editCycle(int round)
{
    QString out;
    for (int i = 0; i < 200; ++i) {
        if (i % 7 == 0)
            out += QStringLiteral("\x1b[33mflutter: [cart] item %1 added, total %2 KRW\x1b[0m\n").arg(i).arg(round * 1000 + i);
        else if (i % 3 == 0)
            out += QStringLiteral("flutter: GET /api/products?page=%1 -> 200 (%2 bytes)\n").arg(i).arg(round + i * 13);
        else
            out += QStringLiteral("flutter: frame %1 built; widgets rebuilt: Container, Padding, Text, ListTile\n").arg(i);
    }
    out += QStringLiteral("Performing hot reload...");
    out += QStringLiteral("⣽\b⣻\b⢿\b⡿\b⣟\b⣯\b⣷\b");
    out += QStringLiteral("\n\x1b[32mReloaded 3 of 1420 libraries in 1,2%1ms.\x1b[0m\n").arg(round % 10);
    if (round % 5 == 4) {
        out += QStringLiteral("Performing hot reload...\n");
        out += QStringLiteral("lib/widgets/card.dart:%1:7: Error: Expected ';' after this.\n").arg(round % 400 + 1);
        out += QStringLiteral("Performing hot reload...                                         412ms\n");
        out += QStringLiteral("Performing hot restart...\nRestarted application in 812ms.\n");
    }
    return out;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    int megabytes = 50;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, atoi(argv[++i]));
        else if (QByteArray(argv[i]) == "--mb")
            megabytes = std::max(1, atoi(argv[++i]));
    }

    QString output = launchHeader();
    const qsizetype target = qsizetype(megabytes) * 1000 * 1000;
    for (int round = 0; output.size() < target; ++round)
        output += editCycle(round);
    output.truncate(target);
    constexpr qsizetype chunkSize = 4096;
    std::vector<QString> chunks;
    for (qsizetype at = 0; at < output.size(); at += chunkSize)
        chunks.push_back(output.mid(at, chunkSize));

    std::vector<double> parsed, split;
    qint64 seen = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        qint64 events = 0;
        PreviewObservedBackend backend(
            nullptr, [&](const QUrl&) { ++events; }, false, {}, [&](const QUrl&) { ++events; },
            [&](const FlutterReloadEvent&) { ++events; });
        for (const QString& chunk : chunks)
            backend.observe(chunk);
        parsed.push_back(timer.nsecsElapsed() / 1e6);
        seen = events;

        timer.restart();
        qint64 lines = 0;
        QString carry;
        for (const QString& chunk : chunks) {
            qsizetype start = 0;
            for (qsizetype at; (at = chunk.indexOf(u'\n', start)) >= 0; start = at + 1) {
                QString line = std::exchange(carry, QString());
                line += QStringView(chunk).mid(start, at - start);
                lines += line.size() > 0;
            }
            carry += QStringView(chunk).mid(start);
        }
        split.push_back(timer.nsecsElapsed() / 1e6);
        if (lines == 0)
            return 2;
    }
    const double ours = median(parsed);
    const double peer = median(split);
    const double ratio = ours / peer;
    std::printf("row\tpreview output parsers: %d MB of run output in 4 KiB chunks\t%.0f ms\t%.0f ms\t%.2f×\t≤ 4×\t"
                "page-address, reload and debug-service parsers of a preview backend against splitting the same chunks "
                "at line feeds, median of %d runs (%lld events)\n",
                megabytes, ours, peer, ratio, runs, static_cast<long long>(seen));
    return ratio <= 4.0 ? 0 : 1;
}
