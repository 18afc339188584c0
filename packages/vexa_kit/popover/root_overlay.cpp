#include "vexa_kit/popover/root_overlay.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <memory>

namespace varnel::vexa_kit {

namespace {

// Qt Quick creates the overlay on first request and offers the request only to QML, through the
// attached `Overlay.overlay`; one probe item per engine asks for it.
QQmlComponent* overlayProbeOf(QQmlEngine* engine)
{
    static const QString name = QStringLiteral("varnel.vexa_kit.popover.overlayProbe");
    if (auto* probe = engine->findChild<QQmlComponent*>(name, Qt::FindDirectChildrenOnly))
        return probe;
    auto* probe = new QQmlComponent(engine, engine);
    probe->setObjectName(name);
    probe->setData("import QtQuick\nimport QtQuick.Templates as T\nItem { readonly property Item overlay: T.Overlay.overlay }\n",
                   QUrl());
    return probe;
}

} // namespace

QQuickItem* rootOverlayOf(QQuickItem* item)
{
    QQuickWindow* window = item ? item->window() : nullptr;
    if (!window)
        return nullptr;
    QQmlEngine* engine = qmlEngine(item);
    if (!engine)
        return window->contentItem();
    QQmlComponent* probe = overlayProbeOf(engine);
    std::unique_ptr<QObject> made(probe->beginCreate(engine->rootContext()));
    auto* asker = qobject_cast<QQuickItem*>(made.get());
    if (!asker)
        return window->contentItem();
    asker->setParentItem(window->contentItem());
    probe->completeCreate();
    auto* overlay = asker->property("overlay").value<QQuickItem*>();
    return overlay ? overlay : window->contentItem();
}

} // namespace varnel::vexa_kit
