import QtQuick
import varnel.vexa_kit

// The page of a dialog route, on the window's overlay: the barrier over the whole window, then the
// dialog's content centred in the safe area, kept the resolved margin from the edges, scaling and
// fading in and out with the route. Escape and back that the content leaves go to the route, which
// decides whether they close it; so do taps on the barrier.
Item {
    id: page

    required property DialogRoute route

    function takeFocus() {
        keys.forceActiveFocus()
    }

    anchors.fill: parent

    DialogOpenTransition {
        id: transition
        progress: page.route.progress
        reverse: page.route.closing
        openCurve: page.route.openCurve
    }

    Rectangle {
        objectName: "varnel.vexa_kit.dialog.barrier"
        anchors.fill: parent
        color: page.route.barrierColor
        opacity: page.route.progress
        Accessible.role: Accessible.Pane
        Accessible.name: page.route.barrierLabel

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onClicked: page.route.tapBarrier()
            onWheel: wheel => wheel.accepted = true
        }
    }

    FocusScope {
        id: keys
        objectName: "varnel.vexa_kit.dialog.focus"
        anchors.fill: parent
        Keys.onPressed: event => {
            if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && event.modifiers === Qt.NoModifier) {
                page.route.dismissByKey()
                event.accepted = true
            }
        }

        DialogPage {
            anchors.fill: parent

            SurfaceFadeHost {
                objectName: "varnel.vexa_kit.dialog.transition"
                anchors.fill: parent
                value: transition.opacity
                scale: transition.scale

                DialogOverlayWrapper {
                    objectName: "varnel.vexa_kit.dialog.overlayWrapper"
                    anchors.fill: parent
                    route: page.route
                }
            }
        }
    }
}
