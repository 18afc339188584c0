import QtQuick
import varnel.customer_app

// The guest tour's change history, newest first: the example's latest change marked current, then
// two older versions, each with "되돌리기", which asks the guest to sign up. Beside the stage it
// is a scrolling column with a line on its left; in the one-column page it stands last.
Rectangle {
    id: root
    objectName: "browse.history"

    required property CustomerBrowseEditorState tour
    property bool beside: false
    signal signUp()

    implicitHeight: entries.height + 40
    color: CustomerPalette.well

    Rectangle {
        visible: root.beside
        width: 1
        height: root.height
        color: CustomerPalette.rule
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: entries.height + 40
        boundsBehavior: Flickable.StopAtBounds
        interactive: root.beside && contentHeight > height
        clip: true

        Column {
            id: entries
            x: 20
            y: 20
            width: scroller.width - 40
            spacing: 14

            CustomerText {
                text: "변경 기록"
                size: 15
                weight: 700
            }

            Repeater {
                model: root.tour.history

                Row {
                    id: entry
                    required property int index
                    required property var modelData
                    objectName: "browse.history.entry." + index
                    width: entries.width
                    spacing: 10

                    CustomerWorkspaceIcon {
                        y: 3
                        name: entry.modelData.current ? "browse-history-current" : "browse-history-past"
                        size: 14
                    }

                    Column {
                        width: entry.width - 24
                        spacing: 2

                        CustomerText {
                            objectName: "browse.history.change." + entry.index
                            width: parent.width
                            text: entry.modelData.change
                            size: 14
                            weight: entry.modelData.current ? 600 : 400
                            color: entry.modelData.current ? CustomerPalette.text : CustomerPalette.dim
                        }

                        CustomerText {
                            width: parent.width
                            text: entry.modelData.time
                            size: 12
                            color: CustomerPalette.dim
                        }

                        CustomerButton {
                            objectName: "browse.history.restore." + entry.index
                            visible: !entry.modelData.current
                            height: visible ? 28 : 0
                            quiet: true
                            label: "되돌리기"
                            leading: Component { CustomerWorkspaceIcon { name: "browse-restore"; size: 12 } }
                            onPressed: root.signUp()
                        }
                    }
                }
            }
        }
    }
}
