import QtQuick
import varnel.vexa_kit

// A horizontal scroll view around its content with the kit scrollbar always shown, even when the
// content fits, in the area's fainter thumb. The area owns its scroll view (`controller`) for its
// whole life; its content is clipped at the area's edges.
Item {
    id: area

    default property alias content: body.data
    readonly property alias controller: view

    implicitWidth: view.contentWidth
    implicitHeight: view.contentHeight

    VexaFlickable {
        id: view
        objectName: "varnel.vexa_kit.scrollArea.view"
        anchors.fill: parent
        clip: true
        flickableDirection: Flickable.HorizontalFlick
        contentWidth: body.width
        contentHeight: body.height

        Item {
            id: body
            objectName: "varnel.vexa_kit.scrollArea.content"
            width: body.childrenRect.width
            height: body.childrenRect.height
        }
    }

    Scrollbar {
        id: bar
        objectName: "varnel.vexa_kit.scrollArea.scrollbar"
        anchors.fill: parent
        target: view
        axis: ScrollbarTracker.Horizontal
        visibility: ScrollbarStyle.Always
    }

    ScrollAreaStyle {
        objectName: "varnel.vexa_kit.scrollArea.style"
        scrollbar: bar.look
    }
}
