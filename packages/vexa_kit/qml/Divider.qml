import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit

// A thin line between pieces of content. A horizontal line has no length of its own (0 where
// nothing gives it a width, as in a Row) and fills the width a layout offers; a vertical one
// likewise in height. With `isSeparator` it is announced as a separator.
Item {
    id: root

    property int orientation: DividerStyle.Horizontal
    property bool isSeparator: false
    readonly property alias look: look
    readonly property bool vertical: orientation === DividerStyle.Vertical

    implicitWidth: vertical ? look.value.thickness : 0
    implicitHeight: vertical ? 0 : look.value.thickness
    Layout.fillWidth: !vertical
    Layout.fillHeight: vertical

    Accessible.role: isSeparator ? Accessible.Separator : Accessible.NoRole
    Accessible.name: isSeparator ? VexaLocalizations.dividerSeparatorLabel : ""
    Accessible.ignored: !isSeparator

    DividerStyle {
        id: look
        objectName: "varnel.vexa_kit.divider.style"
    }

    Rectangle {
        objectName: "varnel.vexa_kit.divider.line"
        x: root.vertical ? 0 : look.value.indent
        y: root.vertical ? look.value.indent : 0
        width: root.vertical ? look.value.thickness
                             : Math.max(0, root.width - look.value.indent - look.value.endIndent)
        height: root.vertical ? Math.max(0, root.height - look.value.indent - look.value.endIndent)
                              : look.value.thickness
        color: look.value.color
    }
}
