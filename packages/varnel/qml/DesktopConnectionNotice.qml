import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.varnel

// The connection banner: the kit's alert in the plan's tone with the plan's buttons inside it, or
// below it when compact, and the controller's message as a plain line under it. Nothing while online.
Item {
    id: notice

    required property DesktopConnectionNoticeModel model

    readonly property real textScale: Kit.TextScale.factor
    visible: notice.model.shown
    implicitHeight: notice.model.shown ? column.implicitHeight : 0
    readonly property Binding widthToModel: Binding {
        target: notice.model
        property: "width"
        value: notice.width
    }
    readonly property Binding scaleToModel: Binding {
        target: notice.model
        property: "textScale"
        value: notice.textScale
    }

    // Made inside the alert, or below it when compact; never both.
    Component {
        id: buttonRow
        Row {
            spacing: notice.model.buttonGap
            Repeater {
                model: notice.model.buttons
                delegate: Kit.Button {
                    id: button
                    required property var modelData
                    objectName: button.modelData.key
                    size: Kit.ButtonStyle.Sm
                    variant: Kit.ButtonStyle.Outline
                    text: button.modelData.text
                    interactive: button.modelData.enabled
                    onPressed: notice.model.press(button.modelData.action, button)
                }
            }
        }
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: notice.model.errorLineGap

        Kit.Alert {
            objectName: notice.model.noticeKey
            Layout.fillWidth: true
            title: notice.model.title
            description: notice.model.messageText
            variant: notice.model.tone === "danger" ? Kit.AlertStyle.Destructive
                   : notice.model.tone === "success" ? Kit.AlertStyle.Success : Kit.AlertStyle.Warning
            action: notice.model.compact ? null : buttonRow
        }
        Loader {
            objectName: "desktop.connection.buttons_below"
            active: notice.model.compact
            visible: notice.model.compact
            Layout.fillWidth: true
            sourceComponent: buttonRow
        }
        Text {
            objectName: notice.model.errorLineKey
            visible: notice.model.hasErrorLine
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: notice.model.errorLine
            font: Kit.DefaultTextStyle.font
            color: Kit.DefaultTextStyle.color
            lineHeightMode: Kit.DefaultTextStyle.lineHeightMode
            lineHeight: Kit.DefaultTextStyle.lineHeight
        }
    }
}
