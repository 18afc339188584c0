import QtQuick
import varnel.customer_app

// The base editor's preview stage: the app's live page, else the built-in sample shop for the
// untouched base app, else a line that the preview is being prepared; dimmed and inert while the
// app opens. The live page is the state's, only placed here.
CustomerPreviewStage {
    id: root
    objectName: "customer.base.stage"

    required property CustomerBaseEditorState editor

    frameKey: "customer.base.device"
    dimKey: "customer.base.dim"
    deviceIndex: root.editor.deviceIndex
    dimmed: root.editor.pagePhase === "opening"
    statusLabel: root.editor.badgeTitle
    onDevicePicked: (index) => root.editor.deviceIndex = index
    preview: content

    Item {
        id: content
        objectName: "customer.base.preview"

        function place() {
            const page = root.editor.previewItem
            if (page) {
                page.parent = web
                page.anchors.fill = web
            }
        }

        Item {
            id: web
            anchors.fill: parent
            visible: root.editor.previewKind === "web"
        }

        Loader {
            anchors.fill: parent
            active: root.editor.previewKind === "sample"
            sourceComponent: Component { CustomerBasePreviewViewport {} }
        }

        CustomerText {
            objectName: "customer.base.preview.none"
            anchors.centerIn: parent
            visible: root.editor.previewKind === "none"
            text: "미리보기를 준비하고 있어요"
            color: CustomerPalette.label
        }

        Connections {
            target: root.editor
            function onChanged() { content.place() }
        }
        Component.onCompleted: content.place()
    }
}
