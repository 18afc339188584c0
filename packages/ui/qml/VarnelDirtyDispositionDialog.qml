import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui

// The question put before unsaved files are closed or running processes stopped: it shows `request`
// (a VarnelDispositionRequest from C++) and reports the button pressed, or Escape as cancel, through
// `choose`, never while the request is saving. It never closes itself; its host replaces the
// request while it works and closes it.
Item {
    id: root

    property alias request: dispositionModel.request
    readonly property alias model: dispositionModel
    readonly property alias cancelFocus: cancelFocus

    // A VarnelDispositionChoice.
    signal choose(int choice)

    implicitWidth: dialog.implicitWidth
    implicitHeight: dialog.implicitHeight

    VarnelDirtyDispositionModel {
        id: dispositionModel
        objectName: "varnel.ui.disposition.model"
        onChosen: choice => root.choose(choice)
    }

    VarnelDirtyDispositionStyle {
        id: dispositionLook
        objectName: "varnel.ui.disposition.style"
        textScale: Kit.TextScale.factor
    }

    Kit.FocusNode {
        id: cancelFocus
        objectName: "varnel.disposition.cancel"
    }

    Component.onCompleted: dispositionModel.focusAfterFirstFrame(cancelFocus)

    Kit.Dialog {
        id: dialog
        objectName: "varnel.disposition.dialog"
        anchors.fill: parent
        open: true
        busy: dispositionModel.saving
        title: dispositionModel.title
        dialogStyle: dispositionModel.switchLayout ? dispositionLook.switchDialogStyle : undefined
        actions: dispositionModel.switchLayout ? [] : [ordinaryButtons]
        // A dialog route of its own is closed by its owner only: the barrier does not dismiss it,
        // and Escape that reaches the route while the buttons hold no focus still means cancel.
        Component.onCompleted: dialog.controller.dismissible = false
        onDismiss: dispositionModel.choose(dispositionModel.cancelChoice)

        Loader {
            id: body
            objectName: "varnel.ui.disposition.body"
            Layout.fillWidth: true
            sourceComponent: dispositionModel.switchLayout ? switchContent : ordinaryContent
            Keys.onEscapePressed: event => { event.accepted = true; dispositionModel.choose(dispositionModel.cancelChoice) }
        }
    }

    // The ordinary layout's buttons, at the end of the actions row.
    Row {
        id: ordinaryButtons
        objectName: "varnel.ui.disposition.actions"
        spacing: dispositionLook.value.gap
        Keys.onEscapePressed: event => { event.accepted = true; dispositionModel.choose(dispositionModel.cancelChoice) }

        Repeater {
            model: dispositionModel.switchLayout ? [] : dispositionModel.buttons
            ChoiceButton { size: Kit.ButtonStyle.Sm }
        }
    }

    component ChoiceButton: Kit.Button {
        required property var modelData
        objectName: modelData.key
        text: modelData.label
        shape: Kit.ButtonStyle.Rectangle
        variant: modelData.look === VarnelDirtyDispositionModel.Destructive ? Kit.ButtonStyle.Destructive
               : modelData.look === VarnelDirtyDispositionModel.Primary ? Kit.ButtonStyle.Primary
               : modelData.look === VarnelDirtyDispositionModel.Ghost ? Kit.ButtonStyle.Ghost
               : Kit.ButtonStyle.Secondary
        interactive: !dispositionModel.saving
        focusNode: modelData.choice === dispositionModel.cancelChoice ? cancelFocus : null
        onPressed: dispositionModel.choose(modelData.choice)
    }

    component SavingRow: Row {
        objectName: "varnel.disposition.saving"
        spacing: dispositionLook.value.gap

        Kit.Loading {
            anchors.verticalCenter: parent.verticalCenter
            variant: Kit.LoadingStyle.Spinner
            tone: Kit.LoadingStyle.Primary
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "저장하는 중…"
            font: dispositionLook.value.rowStyle.font
            color: dispositionLook.value.rowStyle.color
        }
    }

    Component {
        id: ordinaryContent

        ColumnLayout {
            spacing: dispositionLook.value.gap

            Kit.WrappedText {
                objectName: "varnel.ui.disposition.message"
                visible: dispositionModel.message.length > 0
                Layout.fillWidth: true
                text: dispositionModel.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
            }

            // A new request (saving, failures) replaces the sections while the dialog shows; in a Column,
            // so that the layout's own children stay fixed (a Qt 6.4 layout resized before its next
            // polish lays out the delegates a Repeater removed).
            Column {
                id: sectionColumn
                visible: sectionRepeater.count > 0
                Layout.fillWidth: true
                // A Column measures its children by the width it gives them; the dialog is as wide as
                // the widest section asks, as it was when they sat in the layout.
                Layout.preferredWidth: {
                    let widest = 0
                    for (let i = 0; i < sectionRepeater.count; ++i) {
                        const item = sectionRepeater.itemAt(i)
                        if (item)
                            widest = Math.max(widest, item.implicitWidth)
                    }
                    return widest
                }
                spacing: dispositionLook.value.gap

                Repeater {
                    id: sectionRepeater
                    model: dispositionModel.sections

                    ColumnLayout {
                        id: section
                        required property var modelData
                        width: sectionColumn.width
                        spacing: dispositionLook.value.gap

                        Text {
                            objectName: "varnel.ui.disposition.heading"
                            Layout.fillWidth: true
                            text: section.modelData.heading
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: dispositionLook.value.headingStyle.font
                            color: dispositionLook.value.headingStyle.color
                        }

                        VarnelVirtualList {
                            objectName: section.modelData.listKey
                            Layout.fillWidth: true
                            // Lists build only the rows in view and so measure nothing: they ask for all
                            // the width the dialog gives.
                            Layout.preferredWidth: dispositionLook.value.listWidth
                            Layout.preferredHeight: section.modelData.visibleRows * dispositionLook.value.rowExtent
                            itemCount: section.modelData.rows.length
                            itemExtent: dispositionLook.value.rowExtent
                            itemBuilder: Component {
                                Row {
                                    required property int index
                                    readonly property var row: section.modelData.rows[index]
                                    spacing: dispositionLook.value.messageGap
                                    height: dispositionLook.value.rowExtent

                                    Text {
                                        id: rowLabel
                                        objectName: "varnel.ui.disposition.rowLabel"
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: parent.row.label
                                        textFormat: Text.PlainText
                                        elide: Text.ElideMiddle
                                        // A failure's message keeps at least half of the row.
                                        width: Math.min(implicitWidth, parent.row.message.length > 0 ? parent.width / 2 : parent.width)
                                        font: dispositionLook.value.rowStyle.font
                                        color: dispositionLook.value.rowStyle.color
                                    }

                                    Text {
                                        objectName: "varnel.ui.disposition.rowMessage"
                                        anchors.verticalCenter: parent.verticalCenter
                                        visible: parent.row.message.length > 0
                                        width: Math.max(0, parent.width - rowLabel.width - dispositionLook.value.messageGap)
                                        text: parent.row.message
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font: dispositionLook.value.failureMessageStyle.font
                                        color: dispositionLook.value.failureMessageStyle.color
                                    }
                                }
                            }
                        }
                    }
                }
            }

            SavingRow { visible: dispositionModel.saving }
        }
    }

    Component {
        id: switchContent

        Item {
            implicitWidth: switchColumn.implicitWidth
            implicitHeight: Math.min(switchColumn.implicitHeight,
                                     Kit.MediaData.size.height * dispositionLook.value.switchContentFraction)

            Kit.VexaFlickable {
                objectName: "varnel.ui.disposition.switchScroll"
                anchors.fill: parent
                clip: true
                contentWidth: width
                contentHeight: switchColumn.implicitHeight
                interactive: contentHeight > height

                ColumnLayout {
                    id: switchColumn
                    width: parent.width
                    spacing: dispositionLook.value.gap * 2

                    Text {
                        objectName: "varnel.ui.disposition.switchSentence"
                        Layout.fillWidth: true
                        text: dispositionModel.switchSentence
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: dispositionLook.value.switchTextStyle.font
                        color: dispositionLook.value.switchTextStyle.color
                    }

                    Rectangle {
                        objectName: "varnel.ui.disposition.switchPanel"
                        Layout.fillWidth: true
                        implicitHeight: lists.implicitHeight + 2 * dispositionLook.value.switchPanelPadding
                        radius: dispositionLook.value.switchPanelRadius
                        color: dispositionLook.value.switchPanelColor

                        // A Column, not a layout: the lists are made again with every new request.
                        Column {
                            id: lists
                            x: dispositionLook.value.switchPanelPadding
                            y: dispositionLook.value.switchPanelPadding
                            width: parent.width - 2 * dispositionLook.value.switchPanelPadding
                            spacing: dispositionLook.value.switchRowGap

                            Repeater {
                                model: dispositionModel.sections

                                VarnelVirtualList {
                                    id: list
                                    required property var modelData
                                    required property int index
                                    readonly property bool files: list.index === 0
                                    objectName: list.modelData.listKey
                                    width: lists.width
                                    height: Math.ceil(list.modelData.visibleRows
                                                      * (dispositionLook.value.switchRowHeight + dispositionLook.value.switchRowGap)
                                                      - dispositionLook.value.switchRowGap)
                                    itemCount: list.modelData.rows.length
                                    itemExtent: dispositionLook.value.switchRowHeight + dispositionLook.value.switchRowGap
                                    itemBuilder: Component {
                                        Item {
                                            required property int index
                                            height: dispositionLook.value.switchRowHeight + dispositionLook.value.switchRowGap

                                            Kit.Icon {
                                                id: icon
                                                objectName: "varnel.ui.disposition.rowIcon"
                                                name: list.files ? "lucide:file" : "lucide:terminal"
                                                size: dispositionLook.value.switchRowHeight * 0.8
                                                color: list.files ? dispositionLook.value.fileIconColor : dispositionLook.value.sessionIconColor
                                                y: (dispositionLook.value.switchRowHeight - height) / 2
                                            }

                                            Text {
                                                objectName: "varnel.ui.disposition.rowLabel"
                                                x: icon.width + dispositionLook.value.gap
                                                width: parent.width - x
                                                height: dispositionLook.value.switchRowHeight
                                                verticalAlignment: Text.AlignVCenter
                                                text: list.modelData.rows[parent.index].label
                                                textFormat: Text.PlainText
                                                elide: Text.ElideMiddle
                                                font: dispositionLook.value.rowStyle.font
                                                color: dispositionLook.value.rowStyle.color
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }

                    Text {
                        objectName: "varnel.ui.disposition.switchNote"
                        visible: dispositionModel.switchNote.length > 0
                        Layout.fillWidth: true
                        text: dispositionModel.switchNote
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: dispositionLook.value.rowStyle.font
                        color: dispositionLook.value.headingStyle.color
                    }

                    SavingRow { visible: dispositionModel.saving }

                    RowLayout {
                        objectName: "varnel.ui.disposition.switchButtons"
                        Layout.fillWidth: true
                        spacing: dispositionLook.value.gap

                        ChoiceButton {
                            modelData: dispositionModel.buttons[0]
                            size: Kit.ButtonStyle.Md
                            height: dispositionLook.value.switchButtonHeight
                        }

                        Item { Layout.fillWidth: true }

                        // The buttons after the first come again with every new request: in a Row, so
                        // that the layout's own children stay fixed.
                        Row {
                            spacing: dispositionLook.value.gap

                            Repeater {
                                model: dispositionModel.buttons.slice(1)

                                ChoiceButton {
                                    size: Kit.ButtonStyle.Md
                                    width: Math.ceil(implicitWidth)
                                    height: dispositionLook.value.switchButtonHeight
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
