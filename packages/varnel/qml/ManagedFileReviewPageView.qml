import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit

// The review page of one managed conversation: its title with the close action, then one row per
// file proposal of that conversation. `page` is a ManagedFileReviewPage.
Item {
    id: view
    objectName: "varnel.managed.review"

    required property QtObject page

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // In a list row, so that the heading keeps the rows' padding.
        Kit.ListRow {
            Layout.fillWidth: true
            Kit.ListCol {
                expanded: true
                Kit.PanelHeader {
                    objectName: "varnel.managed.review.header"
                    width: parent.width
                    title: view.page.title
                    action: Kit.Button {
                        objectName: "varnel.managed.review.close"
                        text: view.page.closeText
                        variant: Kit.ButtonStyle.Ghost
                        size: Kit.ButtonStyle.Sm
                        onPressed: view.page.close()
                    }
                }
            }
        }
        // The proposals change while the page is open; in a Column, so that the layout's own children
        // stay fixed (a Qt 6.4 layout resized before its next polish lays out removed delegates).
        Column {
            id: proposals
            Layout.fillWidth: true

            Repeater {
                model: view.page.proposals
                delegate: Kit.ListRow {
                    required property string modelData
                    required property int index
                    objectName: "varnel.managed.review.proposal." + index
                    width: proposals.width
                    Kit.ListCol {
                        expanded: true
                        Kit.WrappedText {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: modelData
                        }
                    }
                }
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
