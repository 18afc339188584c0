import QtQuick
import varnel.vexa_kit

// An anchored panel: the child is the trigger, `content` (a Component) the panel's content, shown in
// a vertical popup panel at `placement` ("bottom", "topStart" … "rightEnd"). A `Click` trigger opens
// and closes it on a tap; a `Manual` one only through `controller` (yours, or the view's own, read
// as `activeController`). `open` follows the controller's report. The trigger keeps its own width
// unless the style says `expand`, when it takes the width the view is given.
//
//   Kit.Popover {
//       placement: "bottomStart"
//       content: Component { Kit.WrappedText { text: "…" } }
//       Kit.Button { label: "More" }
//   }
Item {
    id: popover

    default property alias child: detector.data
    property alias content: host.content
    property alias placement: host.placement
    property alias trigger: host.trigger
    property alias controller: host.controller
    property alias modal: host.modal
    property alias closeOnAncestorScroll: host.closeOnAncestorScroll
    property alias collisions: host.collisions
    property alias widthConstraint: host.widthConstraint
    readonly property alias activeController: host.activeController
    readonly property alias open: host.open
    readonly property alias host: host

    implicitWidth: region.implicitWidth
    implicitHeight: region.implicitHeight
    Accessible.role: Accessible.Grouping

    PopoverHost {
        id: host
        objectName: "varnel.vexa_kit.popover.host"
        width: host.expandsTrigger ? popover.width : Math.min(popover.width, region.implicitWidth)
        height: popover.height
        panel: Component {
            Popup {
                id: panel
                objectName: "varnel.vexa_kit.popover.panel"
                property Component body

                Loader {
                    objectName: "varnel.vexa_kit.popover.content"
                    sourceComponent: panel.body
                }
            }
        }

        TapRegion {
            id: region
            objectName: "varnel.vexa_kit.popover.trigger"
            anchors.fill: parent
            groupId: host.regionGroup

            TriggerTapDetector {
                id: detector
                objectName: "varnel.vexa_kit.popover.tap"
                onTap: host.triggerTapped()
            }
        }
    }
}
