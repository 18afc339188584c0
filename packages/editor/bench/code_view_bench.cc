// The code view's costs on a 10 MB, 200,000-line Dart file: the first frame after the text is
// handed over (lines stored, highlighting started, the lines in sight laid out and painted), a
// keystroke in the middle (the edit, re-highlighting the lines in sight, the repaint), and a jump to
// the last line (Ctrl+End and the repaint). Frames are painted into an image of the view's size, so
// the figures are the component's own work without the window's upload. Prints one row per measure
// for scripts/bench.sh (the median of the runs, in ms).
//
//   QT_QPA_PLATFORM=offscreen varnel_code_view_bench [--runs N]

#include "editor/view/varnel_code_controller.h"
#include "editor/view/varnel_code_view.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/theme/theme_data.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString codeViewBenchText()
{
    // 200,000 lines of 49 characters and a break: 10,000,000 code units.
    const QString line = QStringLiteral("    final value = compute(alpha, beta) + 42; // x");
    QString text;
    text.reserve(200000 * 50);
    for (int i = 0; i < 200000; ++i) {
        text.append(line);
        text.append(u'\n');
    }
    return text;
}

double codeViewBenchMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void codeViewBenchRow(const char* measure, double ours, double goal)
{
    std::printf("row\t%s\t%.3f ms\t-\t-\t< %.0f ms\tmedian of runs, Release, painted into an image, in process\n",
                measure, ours, goal);
}

void paintFrame(varnel::editor::VarnelCodeView& view, QImage& frame)
{
    QPainter painter(&frame);
    view.paint(&painter);
}

void pressKey(varnel::editor::VarnelCodeView& view, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&view, &press);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, QByteArray(argv[i + 1]).toInt());

    using namespace varnel::editor;
    const varnel::vexa_kit::ThemeData theme = varnel::vexa_kit::ThemeData::fromCore(varnel::vexa_core::CoreThemePresets::dark());
    const VarnelEditorStyle style = VarnelEditorTheme::toEditorStyle(
        theme.colorScheme(), varnelHighlightModesOf(QStringLiteral("dart")), VarnelSyntaxScheme::dark());
    const QString text = codeViewBenchText();
    std::vector<double> firstFrames, keystrokes, jumps;
    for (int run = 0; run < runs; ++run) {
        VarnelCodeView view;
        view.setSize({1200, 800});
        view.setStyle(style);
        view.setLanguage(QStringLiteral("dart"));
        QImage frame(1200, 800, QImage::Format_ARGB32_Premultiplied);

        QElapsedTimer clock;
        clock.start();
        VarnelCodeController controller(text);
        view.setController(&controller);
        paintFrame(view, frame);
        firstFrames.push_back(double(clock.nsecsElapsed()) / 1e6);

        view.scrollToLine(100000);
        controller.setSelection(VarnelCodeSelection::caret(controller.offsetOf({100010, 20})));
        paintFrame(view, frame);
        clock.restart();
        pressKey(view, Qt::Key_X, {}, QStringLiteral("x"));
        paintFrame(view, frame);
        keystrokes.push_back(double(clock.nsecsElapsed()) / 1e6);

        clock.restart();
        pressKey(view, Qt::Key_End, Qt::ControlModifier, {});
        paintFrame(view, frame);
        jumps.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (view.laidOutLines().isEmpty() || view.laidOutLines().constLast() != controller.lineCount() - 1)
            return 2;
    }
    codeViewBenchRow("code view: first frame of a 10 MB, 200,000-line Dart file", codeViewBenchMedian(firstFrames), 300);
    codeViewBenchRow("code view: keystroke in its middle, re-highlight and repaint", codeViewBenchMedian(keystrokes), 16);
    codeViewBenchRow("code view: jump to the last line and repaint", codeViewBenchMedian(jumps), 16);
    return 0;
}
