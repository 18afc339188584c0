// Assembling a selection from a summary tree of 20,000 widgets, served at once by the stand-in debug
// service on loopback (the answer's text made once), against parsing the same tree's JSON alone. The
// assembly fetches and parses the tree, finds the picked widget in it and asks for its text and size,
// so it should stay within a few parses.
//
//   varnel_selection_bench [--runs N]

#include "base/clock.h"
#include "base/json.h"
#include "preview_inspector/service/vm_service_client.h"
#include "preview_inspector/session/inspector_session.h"
#include "preview_inspector/session/selection_assembler.h"
#include "preview_inspector/testing/stand_in_debug_service.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace varnel;
using namespace varnel::preview_inspector;
using namespace varnel::preview_inspector::testing;

namespace {

constexpr int kWidgets = 20'000;

struct TreeMaker {
    int made = 0;
    QString lastKey;

    // Four children a node, project widgets and framework ones in turn by depth, every ninth a Text.
    StandInWidget make(int depth)
    {
        const int n = made++;
        const bool local = depth % 2 == 0;
        StandInWidget widget{.key = QStringLiteral("w%1").arg(n),
                             .type = n % 9 == 0 ? QStringLiteral("Text") : local ? QStringLiteral("Card%1").arg(n % 7) : QStringLiteral("Padding"),
                             .file = local ? QStringLiteral("file:///p/lib/w%1.dart").arg(n % 50)
                                           : QStringLiteral("file:///sdk/flutter/lib/src/widgets/basic.dart"),
                             .line = n % 300 + 1,
                             .column = 3,
                             .local = local};
        if (n % 9 == 0)
            widget.text = QStringLiteral("label %1").arg(n);
        lastKey = widget.key;
        for (int i = 0; i < 4 && depth < 7 && made < kWidgets; ++i)
            widget.children.append(make(depth + 1));
        return widget;
    }
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    }
    StandInDebugService service;
    TreeMaker maker;
    service.setTree(maker.make(0));
    // The last widget made is deep in the tree and late in pre-order: the walk passes nearly all of it.
    service.click(maker.lastKey);

    auto client = makeVmServiceClient();
    QCoro::waitFor(client->open(service.uri()));
    const QList<QString> extensions = QCoro::waitFor(client->getIsolate(QStringLiteral("isolates/1")));
    auto session = std::make_shared<InspectorSession>(QSet<QString>(extensions.begin(), extensions.end()),
                                                      QStringLiteral("varnel-preview-0123456789abcdef"), QStringLiteral("isolates/1"),
                                                      QStringLiteral("file:///__varnel_preview_inspector__/fedcba9876543210/"), client,
                                                      RealTimerSource::instance(), SystemClock::instance());
    const ProjectPaths paths(QStringLiteral("/p"));
    const std::optional<InspectorNode> summary = QCoro::waitFor(session->selectedSummary());
    const QByteArray treeText =
        dumpJson(QCoro::waitFor(session->call(QStringLiteral("getRootWidgetSummaryTree"), {{QStringLiteral("objectGroup"), session->objectGroup()}})));
    if (!summary || treeText.size() < kWidgets * 50) {
        std::fprintf(stderr, "the stand-in served no pick or no tree\n");
        return 2;
    }

    // Paired runs, parse then assembly, so that a burst of load on the shared machine moves both sides.
    QList<double> parses, assemblies, ratios;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        const Json parsed = parseJson(treeText);
        parses.append(double(clock.nsecsElapsed()) / 1e6);
        if (!parsed.is_object())
            return 2;

        clock.restart();
        const std::optional<PreviewSelection> selection = QCoro::waitFor(SelectionAssembler(session, paths).fromSummary(*summary));
        assemblies.append(double(clock.nsecsElapsed()) / 1e6);
        if (!selection || selection->path.isEmpty()) {
            std::fprintf(stderr, "the assembly found no selection\n");
            return 2;
        }
        ratios.append(assemblies.last() / parses.last());
    }
    const double ratio = median(ratios);
    std::printf("row\tinspector: selection from a summary tree of %d widgets against parsing its JSON (%.1f MB)\t%.1f ms\t%.1f ms\t%.2f\t≤ 5\t"
                "medians of %d paired runs, ratio of each pair; the stand-in answers on loopback at once\n",
                maker.made, double(treeText.size()) / 1e6, median(assemblies), median(parses), ratio, runs);
    return ratio <= 5 ? 0 : 1;
}
