import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.projects_app

// One history row (or the header row): version, app (page mode), environment, status, who and
// when, and the action cell. From 650 points the cells share one line with the app taking the free
// width; narrower they flow onto further lines. The whole row opens its record.
Item {
    id: root

    property var entry: ({})
    property bool headerRow: false
    property bool projectMode: false
    property bool oneLine: true
    readonly property real gap: 12

    signal open()

    DeploymentScreenStyle {
        id: look
    }

    objectName: root.headerRow ? "deployment.history.header" : (root.entry.key || "")
    implicitHeight: cells.implicitHeight + 20 + rule.height

    Kit.Clickable {
        id: tap
        anchors.fill: parent
        visible: !root.headerRow
        enabled: !root.headerRow && !!root.entry.enabled
        onPressed: root.open()
    }

    Flow {
        id: cells
        x: 0
        y: 10
        width: root.width
        spacing: root.gap

        DeploymentText {
            width: 110
            text: root.entry.version || ""
            mono: !root.headerRow
            size: root.headerRow ? 12 : 13
            tone: root.headerRow ? "muted" : ""
        }
        DeploymentText {
            visible: !root.projectMode
            width: root.oneLine ? Math.max(80, root.width - 110 - 70 - 90 - 150 - 70 - 5 * root.gap) : 160
            text: root.entry.app || ""
            size: root.headerRow ? 12 : 13
            tone: root.headerRow ? "muted" : ""
        }
        DeploymentText {
            width: 70
            text: root.entry.environment || ""
            size: root.headerRow ? 12 : 13
            tone: root.headerRow ? "muted" : ""
        }
        Item {
            width: 90
            height: root.headerRow ? statusTitle.implicitHeight : status.implicitHeight
            DeploymentText {
                id: statusTitle
                visible: root.headerRow
                text: root.entry.status || ""
                size: 12
                tone: "muted"
            }
            DeploymentStatusBadge {
                id: status
                visible: !root.headerRow
                entry: root.headerRow ? ({}) : root.entry.badge
            }
        }
        DeploymentText {
            width: 150
            text: root.entry.who || ""
            size: 12
            tone: "muted"
        }
        Item {
            visible: !root.projectMode
            width: 70
            height: details.visible ? details.height : 1
            VarnelButton {
                id: details
                objectName: (root.entry.key || "") + ".details"
                visible: !root.headerRow && !!root.entry.details
                label: "자세히"
                quiet: true
                height: 32
                onPressed: root.open()
                Component.onCompleted: details.pressable = Qt.binding(() => !!root.entry.enabled)
            }
        }
    }

    Rectangle {
        id: rule
        anchors.bottom: parent.bottom
        width: root.width
        height: 1
        color: look.value.rule
    }
}
