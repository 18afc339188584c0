import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The customer mode's dialog card: at most `maximumWidth` wide (with `fill` exactly that), its
// children 16 apart. Without a footer the whole card scrolls; with one the children scroll above
// the footer, which stays in place 16 below them.
Item {
    id: dialog

    default property alias content: column.data
    property real maximumWidth: 480
    property bool fill: false
    property bool shadow: false
    property Component footer: null
    // The height the dialog may take; the route's page gives the window's less its insets.
    property real availableHeight: parent ? parent.height : 600

    readonly property real innerWidth: (dialog.fill ? dialog.maximumWidth : Math.min(dialog.maximumWidth, column.implicitWidth + 52)) - 52
    readonly property real footerRoom: footerLoader.active ? footerLoader.height + 16 : 0

    Accessible.role: Accessible.Dialog
    implicitWidth: dialog.innerWidth + 52
    implicitHeight: Math.min(dialog.availableHeight, column.implicitHeight + dialog.footerRoom + 46 + 2)

    Kit.InjectedCast {
        objectName: "customer.dialog.shadow"
        anchors.fill: parent
        shadows: CustomerPalette.dialogShadows(dialog.shadow)
        borderRadius: CustomerPalette.dialogCorners()
        active: dialog.shadow
    }

    VarnelPanel {
        id: card
        objectName: "customer.dialog.card"
        width: dialog.width
        height: dialog.height
        leftPadding: 26
        topPadding: 24
        rightPadding: 26
        bottomPadding: 22
        color: CustomerPalette.card
        radius: 20
        outlined: true

        Item {
            width: dialog.innerWidth
            height: dialog.height - 46 - 2

            Flickable {
                id: scroll
                objectName: "customer.dialog.scroll"
                width: parent.width
                height: parent.height - dialog.footerRoom
                contentWidth: width
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: column
                    width: scroll.width
                    spacing: 16
                }
            }

            Loader {
                id: footerLoader
                objectName: "customer.dialog.footer"
                active: dialog.footer !== null
                sourceComponent: dialog.footer
                width: parent.width
                y: parent.height - height
            }
        }
    }
}
