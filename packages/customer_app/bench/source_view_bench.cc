// Opening a 40,000-line (about 2 MB) Dart file in the source view, against opening it in the
// editor's own code view: from the text handed over to the first frame painted (lines stored,
// highlighting started, the lines in sight laid out and painted). The source view's side goes
// through its state as a finished load does (the file listed and opened, the read-only surface
// styled for it); the peer is a code view given a controller of the same text. Frames are painted
// into an image of the view's size. After one pair not counted, runs alternate, and the ratio is
// the median of the pairs'.
// Prints one row for scripts/bench.sh.
//
//   QT_QPA_PLATFORM=offscreen varnel_source_view_bench [--runs N] [--only source|peer]

#include "customer_app/source/customer_source_view_state.h"
#include "editor/view/varnel_code_controller.h"
#include "editor/view/varnel_code_view.h"
#include "ui/theme/varnel_fonts.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/theme/theme_data.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr QSize kFrame(1200, 800);

QString sourceBenchText()
{
    // 40,000 lines of about 50 code units each: some 2,000,000 in all.
    const QString lines[] = {
        QStringLiteral("  Widget build(BuildContext context) => Scaffold("),
        QStringLiteral("    final value = compute(alpha, beta) + 42; // x"),
        QStringLiteral("    return Text('예약하기', style: theme.bodyLarge);"),
        QStringLiteral("  @override void dispose() { controller.dispose(); }"),
    };
    QString text;
    text.reserve(40000 * 52);
    for (int i = 0; i < 40000; ++i) {
        text.append(lines[i % 4]);
        text.append(u'\n');
    }
    return text;
}

double sourceBenchMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void paintFrame(varnel::editor::VarnelCodeView& view, QImage& frame)
{
    QPainter painter(&frame);
    view.paint(&painter);
}

double openInSourceView(const QString& text)
{
    varnel::customer_app::CustomerSourceViewState state;
    state.setFrameScheduler(nullptr);
    QQuickItem slot;
    slot.setSize(kFrame);
    state.setSurfaceSlot(&slot);
    QImage frame(kFrame, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    clock.start();
    state.showFiles({{QStringLiteral("lib/booking_page.dart"), text}});
    paintFrame(*state.surface(), frame);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return state.surface()->laidOutLines().isEmpty() ? -1 : ms;
}

double openInCodeView(const QString& text, const varnel::editor::VarnelEditorStyle& style)
{
    using namespace varnel::editor;
    VarnelCodeView view;
    view.setSize(kFrame);
    view.setStyle(style);
    view.setLanguage(QStringLiteral("dart"));
    QImage frame(kFrame, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    clock.start();
    VarnelCodeController controller(text);
    view.setController(&controller);
    paintFrame(view, frame);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    view.setController(nullptr);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    int runs = 5;
    QByteArray only;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, QByteArray(argv[i + 1]).toInt());
        if (QByteArray(argv[i]) == "--only")
            only = argv[i + 1];
    }
    varnel::ui::VarnelFonts::install();

    using namespace varnel::editor;
    const varnel::vexa_kit::ThemeData theme = varnel::vexa_kit::ThemeData::fromCore(varnel::vexa_core::CoreThemePresets::dark());
    const VarnelEditorStyle style = VarnelEditorTheme::toEditorStyle(
        theme.colorScheme(), varnelHighlightModesOf(QStringLiteral("dart")), VarnelSyntaxScheme::dark());
    const QString text = sourceBenchText();
    // One side alone, for timing the whole process from outside.
    if (only == "source")
        return openInSourceView(text) < 0 ? 2 : 0;
    if (only == "peer")
        return openInCodeView(text, style) < 0 ? 2 : 0;

    // One pair first, not counted: the faces and the grammar load on the first frame of either side.
    openInSourceView(text);
    openInCodeView(text, style);
    std::vector<double> ours, peers, ratios;
    for (int run = 0; run < runs; ++run) {
        const double source = openInSourceView(text);
        if (source < 0)
            return 2;
        const double peer = openInCodeView(text, style);
        ours.push_back(source);
        peers.push_back(peer);
        ratios.push_back(source / peer);
    }
    const double ratio = sourceBenchMedian(ratios);
    std::printf("row\tsource view: opening a 40,000-line Dart file against the editor's code view\t%.3f ms\t%.3f ms\t%.2f\t≤ 1.2\t"
                "median of %d alternating runs each (ratio: median of the pairs'), text handed over to the first frame "
                "painted into an image, Release, in process\n",
                sourceBenchMedian(ours), sourceBenchMedian(peers), ratio, runs);
    return ratio <= 1.2 ? 0 : 1;
}
