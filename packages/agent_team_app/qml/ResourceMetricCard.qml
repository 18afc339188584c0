import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.agent_team_app

// One metric: title, value on one line, subtitle, the last minute's line and a bar at the fraction.
Rectangle {
    id: root

    required property var card

    implicitHeight: 132
    radius: 10
    color: tone.value.card

    AgentTeamToneStyle {
        id: tone
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4

        Kit.WrappedText {
            Layout.fillWidth: true
            elide: Text.ElideRight
            text: root.card.title
            steps: ["labelSmall", "onSurfaceVariant"]
        }
        Kit.WrappedText {
            objectName: "resources.card.value"
            Layout.fillWidth: true
            text: root.card.value
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            steps: ["titleMedium", "bold", "onSurface"]
        }
        Kit.WrappedText {
            Layout.fillWidth: true
            elide: Text.ElideRight
            text: root.card.subtitle
            steps: ["labelSmall", "onSurfaceVariant"]
        }
        Item {
            id: sparkBox
            Layout.fillWidth: true
            Layout.fillHeight: true

            Kit.Tooltip {
                width: sparkBox.width
                height: sparkBox.height
                visible: root.card.showsHistory
                message: "최근 최대 60초 · 상대적인 사용량 추이"
                position: "top"

                ResourceSparkline {
                    objectName: "resources.card.sparkline"
                    width: sparkBox.width
                    height: sparkBox.height
                    values: root.card.history
                    color: root.card.colour
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 4
            radius: 2
            color: tone.value.track

            Rectangle {
                width: parent.width * root.card.fraction
                height: parent.height
                radius: 2
                color: root.card.colour
            }
        }
    }
}
