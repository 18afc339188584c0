// Prints what 1,000 list delegates cost under a window's root: the time to create them, the scope
// connections each one holds, and the time to hand all of them a new theme (one frame of a
// cross-fade). The scene (qml/DelegatesScene.qml) is compiled ahead like every view of the program,
// so creation counts making the delegates, not compiling QML text. Runs offscreen; the figures are
// for a Release build, each the median over fresh processes.

#include "vexa_kit/theme/ambient_style.h"
#include "vexa_kit/theme/animated_theme_scope.h"
#include "vexa_kit/theme/theme.h"
#include "vexa_kit/motion/reduced_motion_scope.h"

#include "vexa_core/theme/core_theme_presets.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

Q_IMPORT_QML_PLUGIN(varnel_vexa_kitPlugin)

namespace {

using namespace varnel::vexa_kit;

constexpr int kDelegates = 1000;

// The delegates in the item tree (a list's delegates are not its QObject children).
void collectRows(QQuickItem* item, QList<QQuickItem*>& found)
{
    if (item->objectName() == QLatin1String("bench.row"))
        found << item;
    for (QQuickItem* child : item->childItems())
        collectRows(child, found);
}

QList<QQuickItem*> rows(QQuickItem* root)
{
    QList<QQuickItem*> found;
    collectRows(root, found);
    return found;
}

// Connections of the scope links of `item` and everything inside it.
int scopeConnections(QQuickItem* item)
{
    int count = 0;
    if (auto* link = ScopeLink<ThemeValue>::existing(item))
        count += link->connectionCount();
    if (auto* link = ScopeLink<AmbientStyleValue>::existing(item))
        count += link->connectionCount();
    if (auto* link = ScopeLink<ReducedMotionValue>::existing(item))
        count += link->connectionCount();
    for (QQuickItem* child : item->childItems())
        count += scopeConnections(child);
    return count;
}

// The CPU time this thread used, in milliseconds: on a shared, loaded machine wall time also counts
// the time other processes held the core.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

namespace {

struct Figures {
    double setUpMs = 0;
    double creationMs = 0;
    double creationCpuMs = 0;
    double connectionsPerDelegate = 0;
    double rethemeMs = 0;
    double rethemeCpuMs = 0;
};

// One fresh scene in this process; false when it could not be measured.
bool measure(int argc, char** argv, Figures& figures)
{
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(800, 600);

    // The scene, its theme scopes and an empty list are made and drawn before the clock starts, so
    // the figure is what the delegates cost and not the loading of the modules the scene imports
    // (a program has loaded them long before it fills a list). The set-up is printed on its own.
    QElapsedTimer timer;
    timer.start();
    QQmlComponent component(&engine);
    component.loadUrl(QUrl(QStringLiteral("qrc:/varnel/kit_bench/qml/DelegatesScene.qml")));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return false;
    }
    root->setParentItem(window.contentItem());
    bool drawn = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&drawn] { drawn = true; });
    window.show();
    while (!drawn && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double setUpMs = double(timer.nsecsElapsed()) / 1e6;
    if (!drawn) {
        std::fprintf(stderr, "the empty scene was never drawn\n");
        return false;
    }

    timer.restart();
    const double creationCpuBefore = threadCpuMs();
    drawn = false;
    root->setProperty("rows", kDelegates);
    while ((!drawn || rows(root.get()).size() < kDelegates) && timer.elapsed() < 60000)
        QCoreApplication::processEvents();
    const double creationMs = double(timer.nsecsElapsed()) / 1e6;
    const double creationCpuMs = threadCpuMs() - creationCpuBefore;
    const QList<QQuickItem*> delegates = rows(root.get());
    if (delegates.size() < kDelegates) {
        std::fprintf(stderr, "only %lld delegates were made\n", qlonglong(delegates.size()));
        return false;
    }

    long connections = 0;
    for (QQuickItem* row : delegates)
        connections += scopeConnections(row);

    // One frame of a theme cross-fade: the animated theme publishes a new theme to everything below.
    auto* animated = root->findChild<AnimatedThemeScope*>(QStringLiteral("varnel.vexa_kit.layer.animatedTheme"));
    const ThemeData light = animated->theme()->themeData();
    const ThemeData dark = ThemeData::fromCore(varnel::vexa_core::CoreThemePresets::dark());
    std::vector<double> rethemes;
    std::vector<double> rethemeCpu;
    for (int i = 0; i < 21; ++i) {
        const double cpuBefore = threadCpuMs();
        timer.restart();
        animated->publish(i % 2 ? light : dark);
        rethemes.push_back(double(timer.nsecsElapsed()) / 1e6);
        rethemeCpu.push_back(threadCpuMs() - cpuBefore);
    }
    figures.setUpMs = setUpMs;
    figures.creationMs = creationMs;
    figures.creationCpuMs = creationCpuMs;
    figures.connectionsPerDelegate = double(connections) / double(delegates.size());
    figures.rethemeMs = median(rethemes);
    figures.rethemeCpuMs = median(rethemeCpu);
    return true;
}

int report(const std::vector<Figures>& all)
{
    auto medianOf = [&](double Figures::*field) {
        std::vector<double> values;
        for (const Figures& figures : all)
            values.push_back(figures.*field);
        return median(values);
    };
    const double setUp = medianOf(&Figures::setUpMs);
    const double creation = medianOf(&Figures::creationMs);
    const double creationCpu = medianOf(&Figures::creationCpuMs);
    const double connections = medianOf(&Figures::connectionsPerDelegate);
    const double retheme = medianOf(&Figures::rethemeMs);
    const double rethemeCpu = medianOf(&Figures::rethemeCpuMs);
    const size_t runs = all.size();
    std::printf("delegates: %d; medians of %zu fresh processes\n", kDelegates, runs);
    std::printf("scene with an empty list, made and drawn: %.1f ms wall\n", setUp);
    std::printf("creation and first frame: %.1f ms wall, %.1f ms CPU\n", creation, creationCpu);
    std::printf("scope connections per delegate: %.2f\n", connections);
    std::printf("re-theme of all delegates: %.2f ms wall, %.2f ms CPU (medians of 21 switches each)\n", retheme, rethemeCpu);
    // The rows of the project's benchmark table.
    std::printf("row\tkit: creation of %d delegates\t%.1f ms\t–\t–\t≤ 200 ms\tinto a drawn scene, to the next frame; median of %zu processes, offscreen, Release, wall (CPU %.1f ms)\n",
                kDelegates, creation, runs, creationCpu);
    std::printf("row\tkit: scope connections per delegate\t%.2f\t–\t–\tsame at any depth\tfour readers per delegate\n", connections);
    std::printf("row\tkit: re-theme of all delegates\t%.2f ms\t–\t–\t≤ 16 ms\tmedian of 21 theme switches, median of %zu processes, wall (CPU %.2f ms)\n",
                retheme, runs, rethemeCpu);
    return 0;
}

} // namespace

// `--runs N` measures N fresh processes and prints the medians: a single creation on a shared
// machine is at the mercy of whatever else ran in that instant. `--single` is one such process.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int runs = 1;
    bool single = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--single") == 0)
            single = true;
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
    }
    if (single || runs == 1) {
        Figures figures;
        if (!measure(argc, argv, figures))
            return 1;
        if (single) {
            std::printf("figures %f %f %f %f %f %f\n", figures.setUpMs, figures.creationMs, figures.creationCpuMs,
                        figures.connectionsPerDelegate, figures.rethemeMs, figures.rethemeCpuMs);
            return 0;
        }
        std::vector<Figures> all{figures};
        return report(all);
    }
    std::vector<Figures> all;
    const QByteArray command = QByteArray("'") + argv[0] + "' --single";
    for (int run = 0; run < runs; ++run) {
        FILE* child = popen(command.constData(), "r");
        if (!child)
            return 1;
        char line[512];
        Figures figures;
        bool found = false;
        while (std::fgets(line, sizeof line, child)) {
            found = found || std::sscanf(line, "figures %lf %lf %lf %lf %lf %lf", &figures.setUpMs, &figures.creationMs,
                                         &figures.creationCpuMs, &figures.connectionsPerDelegate, &figures.rethemeMs,
                                         &figures.rethemeCpuMs) == 6;
        }
        if (pclose(child) != 0 || !found) {
            std::fprintf(stderr, "run %d of %d failed\n", run + 1, runs);
            return 1;
        }
        all.push_back(figures);
    }
    return report(all);
}
