/*
 * Tests the memory measures around program start: the callback that runs once after the first
 * drawn frame, the release of unused memory in a QML engine, and the cap on the image atlas set
 * through environment variables.
 */
#include "host/start_memory.h"

#include "base/testing/run_task.h"

#include <QCoreApplication>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>

using namespace varnel::host;
using varnel::testing::pumpUntil;

TEST(StartMemory, IsReleasedOnceAfterTheFirstFrameAndNeverBefore)
{
    QQuickWindow window;
    window.resize(200, 100);
    int releases = 0;
    afterStartSettles(window, std::chrono::milliseconds(0), [&] { ++releases; });
    QCoreApplication::processEvents();
    EXPECT_EQ(releases, 0) << "a window not shown has drawn no frame";

    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { ++frames; });
    window.show();
    ASSERT_TRUE(pumpUntil([&] { return releases == 1; }));
    ASSERT_TRUE(pumpUntil([&] {
        // An idle window draws nothing, so each poll asks for another frame until four have been
        // swapped.
        window.update();
        return frames >= 4;
    }));
    QCoreApplication::processEvents();
    EXPECT_EQ(releases, 1) << "later frames release nothing more";
}

TEST(StartMemory, ReleasingKeepsWhatTheViewsStillHold)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nQtObject { property var held: ({ rows: [1, 2, 3] }) }", QUrl());
    std::unique_ptr<QObject> view(component.create());
    ASSERT_TRUE(view) << component.errorString().toStdString();
    // Garbage for the collector to take.
    for (int i = 0; i < 1000; ++i)
        engine.evaluate(QStringLiteral("({ row: %1, text: 'x'.repeat(100) })").arg(i));

    releaseUnusedMemory(engine);

    // The view's object is still reachable from QML, so the collection must leave its array whole,
    // with all three rows.
    const QJSValue held = view->property("held").value<QJSValue>();
    EXPECT_EQ(held.property("rows").property("length").toInt(), 3);
}

TEST(StartMemory, TheImageAtlasIsCappedUnlessTheEnvironmentNamesItsSize)
{
    // qgetenv gives an empty value for a variable that is unset as well as for one that is empty,
    // so whether each was set is kept apart. The end of the test needs both to restore the
    // environment for later tests.
    const QByteArray width = qgetenv("QSG_ATLAS_WIDTH"), height = qgetenv("QSG_ATLAS_HEIGHT");
    const bool hadWidth = qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH"), hadHeight = qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT");
    qunsetenv("QSG_ATLAS_WIDTH");
    qputenv("QSG_ATLAS_HEIGHT", "4096");

    capImageAtlas();

    EXPECT_EQ(qgetenv("QSG_ATLAS_WIDTH"), "1024");
    EXPECT_EQ(qgetenv("QSG_ATLAS_HEIGHT"), "4096") << "a size a person set is theirs";
    hadWidth ? qputenv("QSG_ATLAS_WIDTH", width) : qunsetenv("QSG_ATLAS_WIDTH");
    hadHeight ? qputenv("QSG_ATLAS_HEIGHT", height) : qunsetenv("QSG_ATLAS_HEIGHT");
}
