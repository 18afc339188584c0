import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.projects_app

// One card per environment, in one row of equal widths from 650 points times the text scale,
// stacked below that. `cards` are the models' card entries.
Item {
    id: root

    property var cards: []
    property bool compact: false
    readonly property bool inRow: DeploymentDisplay.cardsInRow(root.width, Kit.TextScale.factor)
    readonly property real gap: root.compact ? 12 : 16
    readonly property real cardWidth: root.inRow ? Math.floor((root.width - 2 * root.gap) / 3) : root.width

    implicitHeight: flow.implicitHeight

    DeploymentScreenStyle {
        id: look
    }

    Flow {
        id: flow
        width: root.width
        spacing: root.gap

        Repeater {
            model: root.cards

            VarnelPanel {
                id: card
                required property var modelData
                objectName: "deployment.environment." + card.modelData.name
                width: root.cardWidth
                implicitHeight: lines.implicitHeight + 2 * card.padding
                padding: root.compact ? 12 : 16
                radius: root.compact ? 12 : 16
                color: root.compact ? look.value.nested : look.value.panel

                Column {
                    id: lines
                    width: card.width - 2 * card.padding
                    spacing: root.compact ? 6 : 10

                    Item {
                        width: lines.width
                        height: Math.max(title.implicitHeight, badge.implicitHeight)
                        DeploymentText {
                            id: title
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - badge.width - 8
                            text: card.modelData.label
                            size: root.compact ? 13 : 14
                            weight: Font.DemiBold
                        }
                        DeploymentStatusBadge {
                            id: badge
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            entry: card.modelData.badge
                        }
                    }
                    DeploymentText {
                        objectName: "deployment.environment." + card.modelData.name + ".version"
                        width: lines.width
                        text: card.modelData.version
                        mono: true
                        size: root.compact ? 15 : 18
                        weight: Font.DemiBold
                    }
                    Kit.Tooltip {
                        message: card.modelData.tooltip
                        width: last.implicitWidth
                        height: last.implicitHeight
                        DeploymentText {
                            id: last
                            objectName: "deployment.environment." + card.modelData.name + ".last"
                            width: Math.min(implicitWidth, lines.width)
                            text: card.modelData.last
                            size: 12
                            tone: "muted"
                        }
                    }
                }
            }
        }
    }
}
