import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// The command search's content: the search field, which takes the focus when shown, over the
// scrolling list of what the search finds. Each entry is a quiet button; a disabled one cannot be
// pressed.
Item {
    id: root

    required property RenewalCommandResultsModel model

    objectName: "renewal.command.results"
    implicitWidth: 520
    implicitHeight: 400

    Kit.TextField {
        id: field
        objectName: "renewal.command.search"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        hintText: root.model.placeholder
        autofocus: true
        onChanged: text => root.model.setTyped(text)
    }

    Flickable {
        objectName: "renewal.command.list"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: field.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        contentHeight: entries.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: entries
            width: parent.width

            Repeater {
                model: root.model.entries

                delegate: Loader {
                    id: entry
                    required property var modelData
                    required property int index
                    width: entries.width
                    sourceComponent: VarnelButton {
                        objectName: entry.modelData.key.length > 0 ? entry.modelData.key : "renewal.command.entry." + entry.index
                        label: entry.modelData.label
                        quiet: true
                        fullWidth: true
                        height: 40
                        onPressed: root.model.choose(entry.index)
                    }
                    // The button decides at completion whether it can be pressed; the entry's rule
                    // replaces that.
                    onLoaded: entry.item.pressable = Qt.binding(() => entry.modelData.enabled)
                }
            }
        }
    }
}
