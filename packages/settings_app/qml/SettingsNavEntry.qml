import QtQuick
import varnel.vexa_kit as Kit

// One entry of the settings navigation: a ghost button over the look's highlight while selected,
// told to screen readers as selected.
Item {
    id: entryView

    // { name, label, key, selected }
    property var entry
    // A SettingsPageLook.
    property var look
    property bool overview: false

    signal chosen(string name)

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    Rectangle {
        objectName: "varnel.settings.nav.highlight"
        visible: entryView.entry.selected
        width: parent.width
        height: entryView.overview ? entryView.look.selectedHeight : parent.height
        anchors.verticalCenter: parent.verticalCenter
        radius: entryView.look.selectedRadius
        color: entryView.look.selectedFill
    }

    Kit.Button {
        id: button
        objectName: entryView.entry.key
        width: parent.width
        text: entryView.entry.label
        variant: Kit.ButtonStyle.Ghost
        shape: Kit.ButtonStyle.Rectangle
        alignment: Qt.AlignLeft | Qt.AlignVCenter
        Accessible.selectable: true
        Accessible.selected: entryView.entry.selected
        onPressed: entryView.chosen(entryView.entry.name)
    }
}
