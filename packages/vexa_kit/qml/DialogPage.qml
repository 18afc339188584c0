import QtQuick
import varnel.vexa_kit

// The page around a dialog: the safe area, then the dialog's content kept the resolved outer margin
// from every edge. Declared where the dialog is opened (a popup on the window's overlay reads the
// scopes where it was declared), the content sees the opener's theme and scopes; nothing is copied.
Item {
    id: page

    default property alias content: body.data

    SafeArea {
        objectName: "varnel.vexa_kit.dialogPage.safeArea"
        anchors.fill: parent

        Item {
            Item {
                id: body
                objectName: "varnel.vexa_kit.dialogPage.body"
                anchors.fill: parent
                anchors.margins: style.value.outerMargin

                DialogPageStyle {
                    id: style
                }
            }
        }
    }
}
