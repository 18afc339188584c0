import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// One row of the problems list: the location button (severity glyph and "path:line:column"), the
// quick-fix button when `onQuickFix` has a handler, the message and the source. At or above its
// threshold width the parts sit on one line; below it they stack. The whole row opens the problem.
Item {
    id: root

    signal open()
    signal quickFix()

    // A VarnelProblemEntry, handed over from C++.
    property var entry
    property bool selected: false
    property string openKey
    property string quickFixKey
    readonly property alias look: rowLook
    readonly property bool wide: root.width >= rowLook.value.threshold
    readonly property real room: Math.max(0, root.width - 2 * rowLook.value.padding)
    // Decided once the row is complete: which signals have handlers.
    property bool opens: false
    property bool fixes: false

    implicitHeight: form.item ? form.item.implicitHeight : 0
    Accessible.role: Accessible.ListItem
    Accessible.name: root.entry ? root.entry.word + " " + root.entry.location + " " + root.entry.message : ""
    Accessible.selected: root.selected

    Component.onCompleted: {
        root.opens = rowLook.handles(root, "open")
        root.fixes = rowLook.handles(root, "quickFix")
    }

    VarnelProblemRowStyle {
        id: rowLook
        objectName: "varnel.ui.problems.row.style"
        selected: root.selected
        hasQuickFix: root.fixes
        hasSource: !!root.entry && root.entry.hasSource
        textScale: Kit.TextScale.factor
    }

    Rectangle {
        objectName: "varnel.ui.problems.row.background"
        anchors.fill: parent
        color: rowLook.value.background
    }

    // Taps anywhere on the row open it; the buttons take their own.
    MouseArea {
        objectName: "varnel.ui.problems.row.tap"
        anchors.fill: parent
        enabled: root.opens
        onClicked: root.open()
    }

    component SourceButton: Kit.Button {
        id: locationButton
        property real room: 0
        readonly property real labelRoom: locationButton.room - locationButton.look.paddingLeft - locationButton.look.paddingRight
        objectName: root.openKey
        variant: Kit.ButtonStyle.Ghost
        size: Kit.ButtonStyle.Xs
        shape: Kit.ButtonStyle.Rectangle
        interactive: root.opens
        alignment: Qt.AlignLeft
        width: locationButton.room
        onPressed: root.open()
        child: Component {
            Row {
                spacing: rowLook.value.gap

                Text {
                    id: glyph
                    objectName: "varnel.ui.problems.row.glyph"
                    text: root.entry ? root.entry.glyph : ""
                    font: rowLook.value.labelStyle.font
                    color: rowLook.value.labelStyle.color
                    Accessible.name: root.entry ? root.entry.word : ""
                }

                Text {
                    objectName: "varnel.ui.problems.row.location"
                    width: Math.max(0, Math.min(implicitWidth, locationButton.labelRoom - glyph.implicitWidth - rowLook.value.gap))
                    text: root.entry ? root.entry.location : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: rowLook.value.locationStyle.font
                    color: rowLook.value.locationStyle.color
                }
            }
        }
    }

    component QuickFixButton: Kit.Button {
        objectName: root.quickFixKey
        visible: root.fixes
        variant: Kit.ButtonStyle.Ghost
        size: Kit.ButtonStyle.Xs
        shape: Kit.ButtonStyle.Rectangle
        onPressed: root.quickFix()
        child: Component {
            Text {
                text: "빠른 수정"
                font: rowLook.value.quickFixStyle.font
                color: rowLook.value.quickFixStyle.color
            }
        }
    }

    component MessageText: Text {
        objectName: "varnel.ui.problems.row.message"
        text: root.entry ? root.entry.message : ""
        textFormat: Text.PlainText
        font: rowLook.value.labelStyle.font
        color: rowLook.value.labelStyle.color
    }

    component SourceText: Text {
        objectName: "varnel.ui.problems.row.source"
        visible: !!root.entry && root.entry.hasSource
        text: root.entry ? root.entry.source : ""
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignRight
        font: rowLook.value.sourceStyle.font
        color: rowLook.value.sourceStyle.color
    }

    Loader {
        id: form
        objectName: "varnel.ui.problems.row.form"
        x: rowLook.value.padding
        width: root.room
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.wide ? wideForm : stackedForm
    }

    // One line: the location button takes one share of what the quick-fix button leaves, the
    // message up to five and the source up to two.
    Component {
        id: wideForm

        Item {
            id: line
            readonly property real free: Math.max(0, root.room - (fix.visible ? fix.width + rowLook.value.gap : 0)
                                                        - (sourceText.visible ? 2 : 1) * rowLook.value.gap)
            readonly property real share: line.free / (sourceText.visible ? 8 : 6)
            implicitHeight: Math.max(location.implicitHeight, fix.visible ? fix.implicitHeight : 0, message.implicitHeight)

            SourceButton {
                id: location
                room: line.share
                anchors.verticalCenter: parent.verticalCenter
            }
            QuickFixButton {
                id: fix
                x: location.width + rowLook.value.gap
                anchors.verticalCenter: parent.verticalCenter
            }
            MessageText {
                id: message
                x: (fix.visible ? fix.x + fix.width : location.width) + rowLook.value.gap
                width: Math.min(implicitWidth, 5 * line.share)
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            SourceText {
                id: sourceText
                width: Math.min(implicitWidth, 2 * line.share)
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }

    Component {
        id: stackedForm

        Column {
            SourceButton {
                room: root.room
            }
            QuickFixButton {}
            MessageText {
                width: root.room
                wrapMode: Text.Wrap
            }
            SourceText {
                width: root.room
            }
        }
    }
}
