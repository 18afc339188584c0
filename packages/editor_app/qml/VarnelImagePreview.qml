import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.editor_app

// A read-only, zoomable and pannable view of an image file: a toolbar with "화면에 맞추기" and
// "새로고침", and the image contained and centred below. The file is decoded off the UI thread at no
// more than the model's limit and read again on every reload; a file that cannot be decoded shows
// the alert until it is fixed and reloaded.
Item {
    id: root

    property string path
    readonly property alias model: previewModel
    readonly property var look: stackLook.value
    readonly property bool loading: image.status === Image.Loading || image.status === Image.Null && previewModel.path !== ""

    VarnelImagePreviewModel {
        id: previewModel
        path: root.path
    }

    EditorStackStyle {
        id: stackLook
    }

    Item {
        id: toolbar
        objectName: "varnel.editor.image_preview_toolbar"
        width: root.width
        height: Math.max(fitButton.implicitHeight, reloadButton.implicitHeight) + 2 * root.look.toolbarPadding

        Text {
            x: root.look.toolbarPadding
            width: Math.max(0, fitButton.x - x - root.look.toolbarPadding)
            anchors.verticalCenter: parent.verticalCenter
            text: "이미지 미리보기 · 읽기 전용"
            elide: Text.ElideRight
            font.pixelSize: root.look.toolbarFontSize
            color: root.look.toolbarTextColor
        }

        Kit.Button {
            id: fitButton
            objectName: "varnel.editor.image_preview_fit_button"
            x: reloadButton.x - width - root.look.toolbarPadding
            anchors.verticalCenter: parent.verticalCenter
            text: "화면에 맞추기"
            variant: Kit.ButtonStyle.Ghost
            size: Kit.ButtonStyle.Sm
            onPressed: previewModel.fit()
        }

        Kit.Button {
            id: reloadButton
            objectName: "varnel.editor.image_preview_reload_button"
            x: toolbar.width - width - root.look.toolbarPadding
            anchors.verticalCenter: parent.verticalCenter
            text: "새로고침"
            variant: Kit.ButtonStyle.Ghost
            size: Kit.ButtonStyle.Sm
            interactive: !root.loading
            onPressed: previewModel.reload()
        }
    }

    Item {
        id: area
        objectName: previewModel.path
        y: toolbar.height
        width: root.width
        height: Math.max(0, root.height - toolbar.height)
        clip: true

        Item {
            id: content
            objectName: "varnel.editor.image_preview_content"
            width: area.width
            height: area.height
            transform: [
                Scale {
                    xScale: previewModel.zoom
                    yScale: previewModel.zoom
                },
                Translate {
                    x: previewModel.panX
                    y: previewModel.panY
                }
            ]

            Image {
                id: image
                objectName: "varnel.editor.image_preview_image"
                anchors.fill: parent
                source: previewModel.source
                sourceSize: previewModel.decodeSize
                asynchronous: true
                cache: false
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: false
                visible: image.status === Image.Ready
            }
        }

        WheelHandler {
            objectName: "varnel.editor.image_preview_wheel"
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: event => previewModel.zoomAt(Math.pow(2, event.angleDelta.y / 480), Qt.point(event.x, event.y))
        }

        PinchHandler {
            id: pinch
            target: null
            property real lastScale: 1
            onActiveChanged: pinch.lastScale = 1
            onActiveScaleChanged: {
                previewModel.zoomAt(pinch.activeScale / pinch.lastScale, pinch.centroid.position)
                pinch.lastScale = pinch.activeScale
            }
        }

        DragHandler {
            id: panner
            target: null
            property point last: Qt.point(0, 0)
            onActiveChanged: panner.last = panner.centroid.position
            onCentroidChanged: {
                if (!panner.active)
                    return
                const at = panner.centroid.position
                previewModel.panBy(at.x - panner.last.x, at.y - panner.last.y)
                panner.last = at
            }
        }

        Kit.Loading {
            objectName: "varnel.editor.image_preview_loading"
            anchors.centerIn: parent
            visible: root.loading
            tone: Kit.LoadingStyle.Primary
        }

        Kit.Alert {
            objectName: "varnel.editor.image_preview_alert"
            width: area.width
            visible: image.status === Image.Error
            variant: Kit.AlertStyle.Destructive
            title: "이미지를 표시할 수 없습니다"
            description: "파일이 손상되었거나 지원하지 않는 이미지 형식입니다. 파일이 존재하고 읽기 권한이 있는지 확인한 뒤 새로고침해 주세요."
        }
    }
}
