#include "host/start_memory.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

#include <malloc.h>
#include <memory>

namespace varnel::host {

void afterStartSettles(QQuickWindow& window, std::chrono::milliseconds settle, std::function<void()> release)
{
    // The render loop may swap on its own thread; the wait starts on this one, once, even when more
    // frames were queued before it did.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&window, connection, settle, release = std::move(release)] {
        if (!*connection)
            return;
        QObject::disconnect(*connection);
        *connection = {};
        QTimer::singleShot(settle, &window, release);
    }, Qt::QueuedConnection);
}

void capImageAtlas()
{
    for (const char* name : {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"}) {
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, "1024");
    }
}

void releaseUnusedMemory(QQmlEngine& engine)
{
    engine.collectGarbage();
    malloc_trim(0);
}

} // namespace varnel::host
