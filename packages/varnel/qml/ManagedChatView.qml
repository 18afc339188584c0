import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.varnel

// One managed conversation as the managed sessions give it: its title and the agent that answers,
// its messages in order, and the way to the review of its file proposals when one can be opened.
// `model` is a VarnelCodeSidePanelModel of kind "managedChat" (null for a moment while its owner
// replaces it); `keyPrefix` names its parts.
ColumnLayout {
    id: view

    property QtObject model: null
    required property string keyPrefix

    objectName: view.keyPrefix
    spacing: 0

    VarnelViewColorsStyle {
        id: colors
    }

    Kit.ListRow {
        Layout.fillWidth: true
        Kit.ListCol {
            expanded: true
            Column {
                width: parent.width
                Text {
                    objectName: view.keyPrefix + ".title"
                    width: parent.width
                    text: view.model ? view.model.chatTitle : ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: colors.value.onSurface
                    font.bold: true
                }
                Text {
                    objectName: view.keyPrefix + ".agent"
                    width: parent.width
                    visible: text.length > 0
                    text: view.model ? view.model.agentName : ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: colors.value.onSurfaceVariant
                }
            }
        }
    }
    // Messages arrive while the view lives; in a Column, so that the layout's own children stay fixed
    // (a Qt 6.4 layout resized before its next polish lays out the delegates a Repeater removed).
    Column {
        id: messages
        Layout.fillWidth: true

        Repeater {
            model: view.model ? view.model.messages : []
            delegate: Kit.ListRow {
                required property string modelData
                required property int index
                objectName: view.keyPrefix + ".message." + index
                width: messages.width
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
    Kit.Button {
        objectName: view.keyPrefix + ".open_review"
        visible: view.model !== null && view.model.canOpenReview
        text: view.model ? view.model.openReviewLabel : ""
        variant: Kit.ButtonStyle.Outline
        size: Kit.ButtonStyle.Sm
        onPressed: if (view.model) view.model.openReview()
    }
}
