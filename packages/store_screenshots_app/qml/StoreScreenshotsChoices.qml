import QtQuick
import varnel.renewal_app

// A wrapping row of buttons, one per choice ({key, label, selected}); the selected ones are primary.
// Each is keyed by `prefix` and the choice's key.
Flow {
    id: root

    signal picked(string key)

    property var choices: []
    property string prefix
    property bool active: true
    property string mark
    property real buttonHeight: 32

    spacing: 8

    Repeater {
        model: root.choices

        StoreScreenshotsButton {
            required property var modelData
            objectName: root.prefix + modelData.key
            label: (root.mark.length > 0 && modelData.selected ? root.mark + " " : "") + modelData.label
            primary: modelData.selected
            active: root.active
            buttonHeight: root.buttonHeight
            onPressed: root.picked(modelData.key)
        }
    }
}
