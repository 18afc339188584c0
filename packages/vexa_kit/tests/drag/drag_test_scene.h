#pragma once
// A drag scope in a kit scene: the test owns the scope's controller and hears what the scope says
// through the services' announcer.

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/drag/drag_item_area.h"
#include "vexa_kit/drag/drag_scope.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace varnel::vexa_kit {

// Four rows 40 high with 20 between them, each a drag item holding a drop zone of its own, and a
// drag overlay whose proxy shows the dragged row's id. In the scope's coordinates row i starts at
// (10, 10 + 60 i). Only the first row's content takes clicks itself.
inline constexpr const char* kDragListScene = R"(
    Item {
        id: list
        objectName: "list"
        property var rows: ["alpha", "beta", "gamma", "delta"]
        readonly property color primary: Theme.data ? Theme.data.primary : "transparent"
        width: 320; height: 300
        DragScope {
            objectName: "scope"
            anchors.fill: parent
            Column {
                x: 10; y: 10
                spacing: 20
                Repeater {
                    model: list.rows
                    DragItem {
                        id: row
                        required property string modelData
                        objectName: "item." + modelData
                        dragId: modelData
                        label: modelData
                        width: 300; height: 40
                        DropZone {
                            id: zone
                            objectName: "zone." + row.modelData
                            dragId: "zone." + row.modelData
                            anchors.fill: parent
                            Rectangle {
                                anchors.fill: parent
                                radius: 6
                                color: zone.isOver ? Theme.data.secondary : Theme.data.surfaceContainerHigh
                            }
                            Text {
                                x: 12; anchors.verticalCenter: parent.verticalCenter
                                text: row.modelData; color: zone.isOver ? Theme.data.onSecondary : Theme.data.onSurface
                            }
                            MouseArea {
                                objectName: "tap." + row.modelData
                                property int clicks: 0
                                anchors.fill: parent
                                enabled: row.modelData === "alpha"
                                onClicked: clicks++
                            }
                        }
                    }
                }
            }
            DragOverlay {
                id: dragOverlay
                objectName: "overlay"
                delegate: Rectangle {
                    objectName: "proxy"
                    width: 300; height: 40
                    radius: 6
                    // The scopes let go of the proxy while it is taken down.
                    color: Theme.data ? Theme.data.primary : "transparent"
                    opacity: 0.9
                    Text {
                        x: 12; anchors.verticalCenter: parent.verticalCenter
                        text: dragOverlay.activeId; color: Theme.data ? Theme.data.onPrimary : "transparent"
                    }
                }
            }
        }
    })";

struct RecordingDragAnnouncer final : ScreenReaderAnnouncer {
    void announce(const QString& message, vexa_core::CoreTextDirection) override { said << message; }
    QStringList said;
};

struct DragTestScene {
    // Outlive the scene: the scope holds the controller, the services the announcer.
    DragScopeController controller;
    RecordingDragAnnouncer announcer;
    KitScene scene;
    DragScope* scope = nullptr;

    explicit DragTestScene(const char* snippet, QSize size = {640, 360}) : scene(snippet, {}, size)
    {
        if (!scene.ok())
            return;
        scene.engine().findChild<VexaKitServices*>()->setAnnouncer(&announcer);
        scope = scene.find<DragScope>("scope");
        scope->setController(&controller);
    }
    ~DragTestScene()
    {
        if (scene.ok())
            scene.engine().findChild<VexaKitServices*>()->setAnnouncer(nullptr);
    }
    // Runs frames until nothing waits for one (the measurements after the frame included).
    void settle()
    {
        scene.grab();
        for (int i = 0; i < 5 && scene.frames().active(); ++i)
            scene.step(std::chrono::milliseconds(16));
    }
};

// The list scene with the test's own controller, its drops recorded, and input sent to its rows.
struct DragList : DragTestScene {
    // Drops heard, as "item>zone" ("item>" outside every zone).
    QStringList drops;

    DragList() : DragTestScene(kDragListScene)
    {
        if (!scene.ok())
            return;
        for (const char* name : {"alpha", "beta", "gamma", "delta"}) {
            QObject::connect(area(name), &DragItemArea::dragEnd, [this, name](const QVariant& overId) {
                drops << QStringLiteral("%1>%2").arg(QLatin1String(name), overId.toString());
            });
        }
        settle();
    }
    DragItemArea* area(const char* row) const
    {
        QQuickItem* item = scene.item(QStringLiteral("item.%1").arg(QLatin1String(row)));
        return item ? item->findChild<DragItemArea*>() : nullptr;
    }
    // Sends the key to `row` directly; whether the row handled it.
    bool key(const char* row, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        QCoreApplication::sendEvent(area(row), &press);
        return press.isAccepted();
    }
    void mouse(QEvent::Type type, QPointF scopePoint)
    {
        const QPointF at = scope->mapToScene(scopePoint);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, at, at, button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &event);
    }
    bool idle() const { return std::holds_alternative<vexa_core::CoreDragIdle>(controller.state()); }
    bool pending() const { return std::holds_alternative<vexa_core::CoreDragPending>(controller.state()); }
    vexa_core::CoreDragPoint pointer() const { return controller.session()->pointer; }
};

} // namespace varnel::vexa_kit
