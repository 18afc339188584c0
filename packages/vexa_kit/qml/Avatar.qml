import QtQuick
import varnel.vexa_kit

// An identity tile, round or with rounded corners: the initials of `name` ("?" without one), or the
// child given instead (an icon takes the size's icon size). Its text keeps the desktop typography
// and ignores the platform's text scale.
Item {
    id: root

    property var name
    property alias size: avatarLook.size
    property alias shape: avatarLook.shape
    default property alias content: childSlot.data
    readonly property alias look: avatarLook
    readonly property bool hasChild: childSlot.children.length > 0

    implicitWidth: tile.implicitWidth
    implicitHeight: tile.implicitHeight

    TypographyTierScope {
        objectName: "varnel.vexa_kit.avatar.tier"
        anchors.fill: parent
        tier: TypographyTierScope.Desktop

        AvatarStyle {
            id: avatarLook
            objectName: "varnel.vexa_kit.avatar.style"
            name: root.name
            container: tile.look
        }

        OutlinedContainer {
            id: tile
            objectName: "varnel.vexa_kit.avatar.tile"

            Item {
                width: tile.look.shown.fixedWidth
                height: tile.look.shown.fixedHeight

                TextScaleScope {
                    anchors.fill: parent
                    factor: 1

                    DefaultTextStyle {
                        anchors.fill: parent
                        font: avatarLook.value.textStyle.font
                        color: avatarLook.value.textStyle.color
                        lineHeight: avatarLook.value.textStyle.lineHeight

                        WrappedText {
                            objectName: "varnel.vexa_kit.avatar.initials"
                            anchors.centerIn: parent
                            visible: !root.hasChild
                            text: avatarLook.initials
                            maximumLineCount: 1
                        }
                    }
                }

                IconThemeScope {
                    anchors.centerIn: parent
                    width: childSlot.childrenRect.width
                    height: childSlot.childrenRect.height
                    size: avatarLook.value.iconSize

                    Item {
                        id: childSlot
                        objectName: "varnel.vexa_kit.avatar.child"
                        anchors.fill: parent
                    }
                }
            }
        }
    }
}
