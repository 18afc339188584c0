import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// A project's header in the grouped list: folds and unfolds its rows, and counts the project's done
// sessions over all of them.
Kit.Clickable {
    id: header

    // A map of the board model's groups.
    required property var group
    required property RenewalBoardContentModel model
    readonly property bool wide: header.width > 620

    objectName: "renewal.board.group." + header.group.path
    implicitHeight: line.implicitHeight + 24
    Accessible.name: header.group.label
    // Qt Quick 6.4 announces no expanded state; automation reads this.
    readonly property bool expanded: !header.group.collapsed
    onPressed: header.model.toggleGroup(header.group.path)

    Row {
        id: line
        y: 12
        width: header.width
        spacing: 12

        VarnelAsset {
            objectName: "renewal.board.group.chevron"
            source: "assets/workspace/board-group.svg"
            size: 16
            rotation: header.group.collapsed ? -90 : 0
            excludeFromSemantics: true
            anchors.verticalCenter: parent.verticalCenter
        }
        Kit.Avatar {
            name: header.group.initial
            anchors.verticalCenter: parent.verticalCenter
        }
        Kit.Tooltip {
            message: header.group.path
            anchors.verticalCenter: parent.verticalCenter

            RenewalText {
                text: header.group.name
                size: 16
                weight: Font.Bold
            }
        }
        Kit.Progress {
            visible: header.wide
            width: 200
            value: header.group.progress
            anchors.verticalCenter: parent.verticalCenter
        }
        RenewalText {
            text: header.group.doneText
            size: 13
            color: RenewalLook.subtle
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
