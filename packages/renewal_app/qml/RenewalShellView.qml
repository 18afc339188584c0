import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.renewal_app

// The stand-in frame: the title row, the connection notice under it and the workbench (or the page
// asked for) filling the rest. The built views are put into the slots by the shell itself.
RenewalShell {
    id: shell

    menuSlot: menuArea
    badgeSlot: badgeArea
    noticeSlot: noticeArea
    contentSlot: contentArea

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The row is a layout of its own under a plain item, not one nested in the column: the kit's
        // texts and badge take their size only once the theme reaches them, and a nested layout
        // that the column resizes before its next frame keeps the sizes it had before.
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 44

            RowLayout {
                objectName: "varnel.renewal.title_row"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 12

                Kit.WrappedText {
                    objectName: "varnel.renewal.account_name"
                    textFormat: Text.PlainText
                    text: shell.accountName
                    steps: ["titleSmall", "semiBold"]
                }
                Kit.WrappedText {
                    objectName: "varnel.renewal.business_name"
                    visible: shell.businessName.length > 0
                    textFormat: Text.PlainText
                    text: shell.businessName
                    steps: ["bodySmall", "onSurfaceVariant"]
                }
                Kit.Badge {
                    objectName: "varnel.renewal.role_badge"
                    label: shell.accountRole
                }
                Item {
                    id: menuArea
                    objectName: "varnel.renewal.workspace_menu"
                    Layout.preferredHeight: 44
                    Layout.preferredWidth: childrenRect.width
                }
                Item {
                    Layout.fillWidth: true
                }
                Item {
                    id: badgeArea
                    objectName: "varnel.renewal.connection_badge"
                    Layout.preferredHeight: 44
                    Layout.preferredWidth: childrenRect.width
                }
            }
        }
        Item {
            id: noticeArea
            objectName: "varnel.renewal.notice"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.preferredHeight: shell.noticeHeight
        }
        Item {
            id: contentArea
            objectName: "varnel.renewal.content"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
