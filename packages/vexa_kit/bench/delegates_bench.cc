// Prints what 1,000 list delegates cost under a window's root: the time to create them, the scope
// connections each one holds, and the time to hand all of them a new theme (one frame of a
// cross-fade). The scene (qml/DelegatesScene.qml) is compiled ahead like every view of the program,
// so creation counts making the delegates, not compiling QML text. Runs offscreen; the figures are
// for a Release build.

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

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(800, 600);

    QElapsedTimer timer;
    timer.start();
    const double creationCpuBefore = threadCpuMs();
    QQmlComponent component(&engine);
    component.loadUrl(QUrl(QStringLiteral("qrc:/varnel/kit_bench/qml/DelegatesScene.qml")));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    root->setParentItem(window.contentItem());
    window.show();
    while (rows(root.get()).size() < kDelegates && timer.elapsed() < 60000)
        QCoreApplication::processEvents();
    const double creationMs = double(timer.nsecsElapsed()) / 1e6;
    const double creationCpuMs = threadCpuMs() - creationCpuBefore;
    const QList<QQuickItem*> delegates = rows(root.get());
    if (delegates.size() < kDelegates) {
        std::fprintf(stderr, "only %lld delegates were made\n", qlonglong(delegates.size()));
        return 1;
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
    const QColor shown = delegates.first()->property("color").value<QColor>();

    std::printf("delegates: %lld\n", qlonglong(delegates.size()));
    std::printf("creation: %.1f ms wall, %.1f ms CPU\n", creationMs, creationCpuMs);
    std::printf("scope connections per delegate: %.2f\n", double(connections) / double(delegates.size()));
    std::printf("re-theme of all delegates: %.2f ms wall, %.2f ms CPU (medians of %zu)\n", median(rethemes),
                median(rethemeCpu), rethemes.size());
    std::printf("delegate colour after the last re-theme: %s\n", qPrintable(shown.name()));
    // The rows of the project's benchmark table.
    std::printf("row\tkit: creation of %lld delegates\t%.1f ms\t–\t–\t≤ 200 ms\tonce, offscreen, Release, wall (CPU %.1f ms)\n", qlonglong(delegates.size()), creationMs, creationCpuMs);
    std::printf("row\tkit: scope connections per delegate\t%.2f\t–\t–\tsame at any depth\tfour readers per delegate\n",
                double(connections) / double(delegates.size()));
    std::printf("row\tkit: re-theme of all delegates\t%.2f ms\t–\t–\t≤ 16 ms\tmedian of %zu theme switches, wall (CPU %.2f ms)\n",
                median(rethemes), rethemes.size(), median(rethemeCpu));
    return 0;
}
