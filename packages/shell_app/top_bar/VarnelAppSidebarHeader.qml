import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.shell_app

// The head of the app sidebar: back to the app list, then the caller's `content` or the title with
// its avatar letter, then a divider.
Item {
    id: header

    property string title
    property Component content: null
    signal appList()

    implicitWidth: model.headerWidth
    implicitHeight: column.implicitHeight

    readonly property VarnelAppSidebarHeaderModel model: VarnelAppSidebarHeaderModel {
        title: header.title
        hasContent: header.content !== null
    }
    readonly property VarnelTopBarStyle look: VarnelTopBarStyle {}

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 8

        Kit.Button {
            objectName: header.model.backKey
            Layout.fillWidth: true
            variant: Kit.ButtonStyle.Ghost
            size: Kit.ButtonStyle.Sm
            alignment: Qt.AlignLeft
            text: header.model.backLabel
            leading: Component {
                Kit.Icon { name: "lucide:arrow-left" }
            }
            onPressed: header.appList()
        }
        RowLayout {
            objectName: "varnel.sidebar.header.title_row"
            visible: header.model.showTitleRow
            Layout.fillWidth: true
            Layout.leftMargin: 8
            spacing: 8
            Rectangle {
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                radius: width / 4
                color: header.look.value.avatarFill
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: header.model.avatarText
                    font: header.look.value.avatarText.font
                    color: header.look.value.avatarText.color
                }
            }
            Text {
                objectName: "varnel.sidebar.header.title"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                elide: Text.ElideRight
                text: header.title
                font: header.look.value.name.font
                color: header.look.value.name.color
            }
        }
        Loader {
            objectName: "varnel.sidebar.header.content"
            Layout.fillWidth: true
            active: header.content !== null
            sourceComponent: header.content
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: header.model.dividerWidth
            color: header.look.value.lineColor
        }
    }
}
