// The editor view's costs on a 10 MB, 200,000-line Dart file read from disk: opening it through
// openDocumentInto over the real writer up to the view's first painted frame, a keystroke in its
// middle (the view's edit, the mirror into the document, the repaint), and the settling that follows
// a pause (the hash of the whole text). Frames are painted into an image of the view's size. Prints
// one row per measure for scripts/bench.sh (the median of the runs, in ms).
//
//   QT_QPA_PLATFORM=offscreen varnel_editor_view_bench [--runs N]

#include "core/usecase/open_document_use_case.h"
#include "editor/buffer/document_buffer_registry.h"
#include "editor/buffer/open_document_outcome.h"
#include "editor/view/varnel_code_view.h"
#include "editor/view/varnel_editor_view.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/theme/theme_data.h"
#include "workspace/human_edit/human_edit_writer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Needs at least one value. The list is taken by copy, so sorting leaves the caller's order alone.
// Five runs give the third smallest; an even count gives the mean of the middle two, so 1, 2, 4, 9
// yields 3.
double editorViewBenchMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Fields are separated by tabs; the goal is printed without decimals and is not compared with the
// result.
void editorViewBenchRow(const char* measure, double ours, double goal)
{
    std::printf("row\t%s\t%.3f ms\t-\t-\t< %.0f ms\tmedian of runs, Release, painted into an image, in process\n",
                measure, ours, goal);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    int runs = 5;
    // A trailing --runs without a value is ignored. Text that is no number reads as 0 and is
    // raised to 1, so the median has a value to work on.
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, QByteArray(argv[i + 1]).toInt());

    using namespace varnel::editor;
    // Deleted with its contents when main returns, so it has to outlive the runs that read from
    // it.
    QTemporaryDir folder;
    {
        // 200,000 lines of 49 characters and a break.
        const QByteArray line = "    final value = compute(alpha, beta) + 42; // x\n";
        QByteArray bytes;
        // 50 bytes times 200,000 lines is 10,000,000 bytes, reserved at once so that appending
        // does not reallocate.
        bytes.reserve(line.size() * 200000);
        for (int i = 0; i < 200000; ++i)
            bytes.append(line);
        // Closes at the end of this block, which flushes the buffered bytes before the first run
        // reads the file.
        QFile file(folder.filePath(QStringLiteral("big.dart")));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 2;
    }
    const varnel::vexa_kit::ThemeData theme =
        varnel::vexa_kit::ThemeData::fromCore(varnel::vexa_core::CoreThemePresets::dark());

    std::vector<double> opens, keystrokes, settles;
    for (int run = 0; run < runs; ++run) {
        // Built anew for each run, since a registry that already holds the path key returns the
        // open document. Locals are destroyed in reverse order, so the view goes before the
        // registry whose document it shows.
        varnel::workspace::HumanEditWriter writer(folder.path());
        varnel::core::OpenDocumentUseCase useCase(writer);
        DocumentBufferRegistry registry;
        VarnelEditorView view;
        view.setSize({1200, 800});
        view.setColorScheme(theme.colorScheme());
        view.setSyntaxScheme(VarnelSyntaxScheme::dark());
        view.setHighlightModes(varnelHighlightModesOf(QStringLiteral("dart")));
        QImage frame(1200, 800, QImage::Format_ARGB32_Premultiplied);
        const auto paint = [&] {
            // The painter ends with each call, as an image takes only one active painter at a
            // time.
            QPainter painter(&frame);
            view.surface()->codeView()->paint(&painter);
        };

        QElapsedTimer clock;
        clock.start();
        // waitFor runs the event loop until the coroutine finishes, so the whole wait counts
        // towards the opening time.
        const OpenDocumentOutcome outcome = QCoro::waitFor(openDocumentInto({.displayName = QStringLiteral("big.dart"),
                                                                              .isCurrent = [] { return true; },
                                                                              .languageId = QStringLiteral("dart"),
                                                                              .openDocument = &useCase,
                                                                              .pathKey = QStringLiteral("big.dart"),
                                                                              .registry = &registry}));
        // Null for any outcome other than an opened document; the exit codes 2, 3 and 4 tell the
        // failing step apart.
        const auto* opened = std::get_if<DocumentOpened>(&outcome);
        if (!opened)
            return 3;
        view.setController(&opened->document->controller());
        paint();
        opens.push_back(double(clock.nsecsElapsed()) / 1e6);

        VarnelCodeView& codeView = *view.surface()->codeView();
        VarnelCodeController& forge = view.surface()->forge();
        // Scrolling, placing the caret and one repaint happen before the clock restarts, so the
        // keystroke figure leaves out the cost of reaching these lines.
        codeView.scrollToLine(100000);
        forge.setSelection(VarnelCodeSelection::caret(forge.offsetOf({100010, 20})));
        paint();
        clock.restart();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, {}, QStringLiteral("x"));
        // sendEvent delivers the key before it returns, so the edit is done when the repaint
        // starts.
        QCoreApplication::sendEvent(&codeView, &press);
        paint();
        keystrokes.push_back(double(clock.nsecsElapsed()) / 1e6);
        // Column 20 held the m of compute, so an x there shows that the key typed into the view
        // arrived in the document's own controller.
        if (opened->document->controller().lines().at(100010).at(20) != u'x')
            return 4;

        clock.restart();
        // Called directly, so the figure leaves out the pause that would normally come first.
        opened->document->settleNow();
        settles.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    // The last argument is the goal in ms; missing it does not change the exit code.
    editorViewBenchRow("editor view: open a 10 MB, 200,000-line file to its first frame", editorViewBenchMedian(opens), 300);
    editorViewBenchRow("editor view: keystroke in its middle, mirrored and repainted", editorViewBenchMedian(keystrokes), 16);
    editorViewBenchRow("editor view: settling after a pause", editorViewBenchMedian(settles), 80);
    return 0;
}
