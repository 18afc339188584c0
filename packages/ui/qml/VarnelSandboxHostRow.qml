import QtQuick
import varnel.ui

// One host of the sandbox list under a divider: the host in a 280 column beside its reason once the
// row is 520 wide, else the reason under the host.
Item {
    id: root

    property string host
    property string reason
    readonly property bool wide: root.width >= 520

    width: parent ? parent.width : implicitWidth
    implicitHeight: 1 + 8 + (root.wide ? Math.max(hostText.implicitHeight, reasonText.implicitHeight)
                                       : hostText.implicitHeight + 4 + reasonText.implicitHeight) + 8

    VarnelSettingsSectionStyle {
        id: rowLook
        objectName: "varnel.ui.settings.host.style"
    }

    Rectangle {
        objectName: "varnel.ui.settings.host.divider"
        width: root.width
        height: 1
        color: rowLook.value.divider
    }

    VarnelSettingsText {
        id: hostText
        objectName: "varnel.settings.sandbox.host." + root.host
        y: 9
        width: root.wide ? 280 : root.width
        text: root.host
        wrapMode: Text.WrapAnywhere
        textStyle: rowLook.value.host
    }

    VarnelSettingsText {
        id: reasonText
        objectName: "varnel.ui.settings.host.reason"
        x: root.wide ? 280 + 16 : 0
        y: root.wide ? 9 : 9 + hostText.implicitHeight + 4
        width: root.wide ? root.width - 296 : root.width
        text: root.reason
        textStyle: rowLook.value.reason
    }
}
