import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.terminal_app
import varnel.settings_app
import varnel.agent_team_app

// One agent task's terminal: the header with the way back, the title, status and cancel; the task
// tabs on a full-screen route; the error line; the live terminal or the stored output; the footer.
Rectangle {
    id: root
    objectName: "team.terminal.view"

    required property AgentTeamTerminalPage page

    color: scheme.value.surface

    TerminalSchemeStyle {
        id: scheme
        view: terminalView
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 8

        RowLayout {
            objectName: "team.terminal.header"
            Layout.fillWidth: true
            spacing: 12

            Kit.Button {
                objectName: "team.terminal.close"
                text: "돌아가기"
                variant: Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Sm
                onPressed: root.page.close()
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Kit.WrappedText {
                    wrapMode: Text.Wrap
                    objectName: "team.terminal.title"
                    Layout.fillWidth: true
                    text: root.page.title
                    steps: ["titleSmall", "onSurface"]
                }
                Kit.WrappedText {
                    wrapMode: Text.Wrap
                    objectName: "team.terminal.subtitle"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.page.subtitle
                    steps: ["labelSmall", "onSurfaceVariant"]
                }
            }
            Kit.Button {
                objectName: "team.terminal.cancel"
                visible: root.page.showCancel
                text: root.page.cancelLabel
                interactive: !root.page.cancelling
                variant: Kit.ButtonStyle.Outline
                size: Kit.ButtonStyle.Sm
                onPressed: root.page.cancel()
            }
        }

        Flickable {
            objectName: "team.terminal.tabs"
            Layout.fillWidth: true
            Layout.preferredHeight: tabRow.height
            visible: root.page.tabs.length > 0
            contentWidth: tabRow.width
            flickableDirection: Flickable.HorizontalFlick
            clip: true

            Row {
                id: tabRow
                spacing: 4
                Repeater {
                    model: root.page.tabs
                    Kit.Button {
                        required property var modelData
                        objectName: modelData.key
                        text: modelData.label
                        variant: modelData.selected ? Kit.ButtonStyle.Outline : Kit.ButtonStyle.Ghost
                        size: Kit.ButtonStyle.Sm
                        leading: Component {
                            CodingAgentLogo {
                                agent: modelData.agent
                                size: 16
                            }
                        }
                        onPressed: root.page.selectTask(modelData.taskId)
                    }
                }
            }
        }

        Kit.WrappedText {

            wrapMode: Text.Wrap
            objectName: "team.terminal.error"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.page.errorLine
            steps: ["bodySmall", "onErrorContainer"]
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            VarnelXtermView {
                id: terminalView
                objectName: root.page.terminalKey
                anchors.fill: parent
                visible: root.page.session !== null
                session: root.page.session
                fontSize: 13
            }
            Kit.VexaFlickable {
                anchors.fill: parent
                visible: root.page.session === null
                clip: true
                contentWidth: width
                contentHeight: output.implicitHeight
                interactive: contentHeight > height
                Kit.SelectableText {
                    id: output
                    objectName: "team.terminal.output"
                    width: parent.width
                    wrapMode: TextEdit.Wrap
                    text: root.page.storedText
                }
            }
        }

        Kit.WrappedText {

            wrapMode: Text.Wrap
            objectName: "team.terminal.footer"
            Layout.fillWidth: true
            visible: text.length > 0
            maximumLineCount: 2
            elide: Text.ElideRight
            text: root.page.footer
            steps: ["labelSmall", "onSurfaceVariant"]
        }
    }
}
