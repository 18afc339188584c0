// Prints what backdrop passes cost a frame: a 1280 × 800 page whose content moves every frame, under
// a title bar blurred at sigma 20 and 15 fold bands, against the same page with no passes. Frames are
// timed from a change to the frame's swap on a shown window; the ratio of the medians is the figure,
// and the process's CPU time a frame is given beside it (steadier on a loaded machine).
// Runs on an X display (Xvfb, Mesa); the figures are for a Release build.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(varnel_vexa_kitPlugin)

namespace {

constexpr auto kScene = R"(
import QtQuick
import varnel.vexa_kit

Item {
    id: root
    width: 1280
    height: 800
    property real passes: 1
    property real shift: 0

    Item {
        id: page
        anchors.fill: parent
        Grid {
            x: root.shift
            columns: 32
            Repeater {
                model: 32 * 20
                Rectangle {
                    required property int index
                    width: 40
                    height: 40
                    color: Qt.hsla((index % 17) / 17, 0.6, 0.5, 1)
                    Text { anchors.centerIn: parent; text: parent.index; textFormat: Text.PlainText }
                }
            }
        }
    }
    BackdropBlur { width: root.width; height: 52; source: page; sigma: 20 * root.passes }
    Repeater {
        model: 15
        BackdropBlur {
            required property int index
            x: 40 + index * 80
            y: 120
            width: 24
            height: 600
            source: page
            sigma: 6 * root.passes
            edgeMode: BackdropBlur.Decal
        }
    }
}
)";

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The process's CPU time in milliseconds, every thread's (Mesa's rasterising threads included): on
// a loaded machine the wall time also counts the waits for a processor, this does not.
double cpuNow()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Frames {
    std::vector<double> wall;
    std::vector<double> cpu;
};

// Milliseconds from a change of the page to the swap of the frame that shows it, one a frame, in
// wall time and in the process's CPU time.
Frames frameTimes(QQuickWindow& window, QQuickItem* root, int frames)
{
    Frames times;
    QElapsedTimer timer;
    bool swapped = false;
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    for (int i = 0; i < frames + 10; ++i) {
        swapped = false;
        const double cpu = cpuNow();
        timer.start();
        root->setProperty("shift", i % 2);
        while (!swapped)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (i >= 10) {
            times.wall.push_back(timer.nsecsElapsed() / 1e6);
            times.cpu.push_back(cpuNow() - cpu);
        }
    }
    QObject::disconnect(connection);
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(kScene, QUrl(QStringLiteral("qrc:/bench/backdrop.qml")));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 2;
    }
    QQuickWindow window;
    window.resize(1280, 800);
    root->setParentItem(window.contentItem());
    window.show();
    if (window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        std::fprintf(stderr, "the software renderer draws no passes: run on an X display with OpenGL\n");
        return 2;
    }

    Frames with, without;
    const auto add = [](Frames& to, const Frames& from) {
        to.wall.insert(to.wall.end(), from.wall.begin(), from.wall.end());
        to.cpu.insert(to.cpu.end(), from.cpu.begin(), from.cpu.end());
    };
    for (int run = 0; run < runs; ++run) {
        root->setProperty("passes", 1);
        add(with, frameTimes(window, root.get(), 60));
        root->setProperty("passes", 0);
        add(without, frameTimes(window, root.get(), 60));
    }
    const double ours = median(with.wall), peer = median(without.wall);
    const double oursCpu = median(with.cpu), peerCpu = median(without.cpu);
    std::printf("row\tkit: backdrop passes (title bar sigma 20 and 15 fold bands on a 1280 × 800 page)\t%.2f ms\t%.2f ms\t%.2f\t≤ 3\t"
                "median frame time with the passes against the same page without them, %d × 60 frames each, Xvfb with Mesa "
                "(CPU time of the process a frame %.1f against %.1f ms, ratio %.2f)\n",
                ours, peer, ours / peer, runs, oursCpu, peerCpu, oursCpu / peerCpu);
    return 0;
}
