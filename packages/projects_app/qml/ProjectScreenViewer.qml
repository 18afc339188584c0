import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.projects_app

// One capture at full size in a pan-and-zoom area (0.25× to 8×), 60 % of the window high and at
// most 520; "목록 새로고침" closes it and reloads the gallery.
Kit.Dialog {
    id: dialog
    objectName: "project.screen.viewer"

    required property ProjectScreenViewerModel model
    property real zoom: 1

    function close(reload) {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(reload)
    }

    open: true
    title: dialog.model.title
    dialogStyle: dialog.model.dialogStyle

    actions: [
        Kit.Button {
            objectName: "project.screen.reload"
            text: "목록 새로고침"
            variant: Kit.ButtonStyle.Secondary
            onPressed: dialog.close(true)
        },
        Kit.Button {
            objectName: "project.screen.close"
            text: "닫기"
            variant: Kit.ButtonStyle.Primary
            onPressed: dialog.close(false)
        }
    ]

    Flickable {
        id: area
        objectName: "project.screen.viewer.area"
        Layout.fillWidth: true
        // As wide as the panel lets it be.
        Layout.preferredWidth: 800
        Layout.preferredHeight: Math.min(520, (dialog.Window.window ? dialog.Window.window.height : 800) * 0.6)
        clip: true
        contentWidth: Math.max(area.width, image.implicitWidth * dialog.zoom)
        contentHeight: Math.max(area.height, image.implicitHeight * dialog.zoom)

        Image {
            id: image
            anchors.centerIn: parent
            width: image.implicitWidth * dialog.zoom
            height: image.implicitHeight * dialog.zoom
            objectName: "project.screen.viewer.image"
            asynchronous: true
            source: dialog.model.source
            // Shown whole at first; the person zooms in from there.
            onStatusChanged: {
                if (image.status === Image.Ready)
                    dialog.zoom = dialog.model.clampZoom(Math.min(1, area.width / image.implicitWidth,
                                                                  area.height / image.implicitHeight))
            }
            Accessible.role: Accessible.Graphic
            Accessible.name: dialog.model.title
        }
        Kit.WrappedText {
            objectName: "project.screen.viewer.unreadable"
            anchors.centerIn: parent
            visible: image.status === Image.Error
            steps: ["bodySmall", "onSurfaceVariant"]
            text: "PNG를 열 수 없습니다"
        }
        WheelHandler {
            onWheel: event => dialog.zoom = dialog.model.clampZoom(dialog.zoom * (event.angleDelta.y > 0 ? 1.25 : 0.8))
        }
        PinchHandler {
            target: null
            onActiveScaleChanged: dialog.zoom = dialog.model.clampZoom(dialog.zoom * activeScale)
        }
    }
}
