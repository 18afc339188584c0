import QtQuick
import varnel.vexa_kit as Kit
import varnel.search_app

// A 24 by 24 icon button of the search panel with its label as tooltip. A toggle is outlined while
// on and quiet while off, and says its state after its label to a screen reader.
Kit.Tooltip {
    id: root

    signal pressed()

    property string key
    property string label
    property string icon
    property bool isToggle: false
    property bool on: false
    property bool enabled: true
    property string accessibleName: root.label

    implicitWidth: 24
    implicitHeight: 24
    width: 24
    height: 24
    message: root.label
    position: "top"

    Kit.Button {
        objectName: root.key
        width: 24
        height: 24
        enabled: root.enabled
        variant: root.isToggle && root.on ? Kit.ButtonStyle.Outline : Kit.ButtonStyle.Ghost
        size: Kit.ButtonStyle.Xs
        shape: Kit.ButtonStyle.Square
        child: glyph
        Accessible.name: root.accessibleName
        Accessible.checkable: root.isToggle
        Accessible.checked: root.on
        onPressed: root.pressed()
    }

    SearchViewStyle {
        id: look
    }

    Component {
        id: glyph

        Kit.Icon {
            name: "lucide:" + root.icon
            size: 14
            color: !root.isToggle ? undefined : root.on ? look.value.toggleOn : look.value.toggleOff
        }
    }
}
