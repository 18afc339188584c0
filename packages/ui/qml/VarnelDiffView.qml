import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// A unified diff as the review shows it: one monospaced row per line with a gutter of numbers and
// markers, tinted by kind, in a list that builds only the rows in view and scrolls sideways as one
// box as wide as the longest line. Lines are outside text: shown as written, never wrapped.
Item {
    id: root

    // A VarnelDiffDocument, handed over from C++; anything else shows nothing.
    property var document
    property real fontSize: 13
    readonly property alias look: diffLook

    function lineKeyOf(index) {
        return diffLook.lineKeyOf(index)
    }

    VarnelDiffViewStyle {
        id: diffLook
        objectName: "varnel.ui.diff.style"
        document: root.document
        fontSize: root.fontSize
        textScale: Kit.TextScale.factor
    }

    Flickable {
        id: scroller
        objectName: "varnel.diff.hscroll"
        anchors.fill: parent
        // Code reads left to right whatever the surrounding direction.
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        clip: true
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: diffLook.value.contentWidth
        contentHeight: scroller.height

        Kit.DefaultTextStyle {
            objectName: "varnel.ui.diff.content"
            width: diffLook.value.contentWidth
            height: scroller.height
            font: diffLook.value.textStyle.font
            color: diffLook.value.textStyle.color

            VarnelVirtualList {
                id: rows
                anchors.fill: parent
                itemCount: diffLook.value.lineCount
                itemExtent: diffLook.value.rowHeight
                itemBuilder: Component {
                    Rectangle {
                        id: row
                        required property int index
                        readonly property var line: diffLook.value.row(row.index)
                        objectName: diffLook.lineKeyOf(row.index)
                        height: diffLook.value.rowHeight
                        color: row.line.background

                        Text {
                            objectName: "varnel.ui.diff.gutter"
                            width: diffLook.value.gutterWidth
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignRight
                            text: row.line.gutter
                            textFormat: Text.PlainText
                            font: Kit.DefaultTextStyle.font
                            color: diffLook.value.gutterColor
                        }

                        Text {
                            objectName: "varnel.ui.diff.text"
                            x: diffLook.value.gutterWidth + diffLook.value.gap
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.line.text
                            textFormat: Text.PlainText
                            wrapMode: Text.NoWrap
                            font: Kit.DefaultTextStyle.font
                            color: row.line.color
                        }
                    }
                }
            }
        }
    }
}
