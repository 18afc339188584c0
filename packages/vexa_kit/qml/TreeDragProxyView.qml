import QtQuick
import varnel.vexa_kit

// What a Tree shows under the pointer while one of its rows is placed: a lifted copy of the row
// (its icon and label at its depth) at the size of the row's box; nothing when the row is gone.
Item {
    id: proxy

    required property Item tree
    readonly property var shown: proxy.tree.dragState.proxy
    readonly property var look: proxy.tree.look

    width: proxy.shown.width
    height: proxy.shown.height
    visible: proxy.shown.shown

    InjectedCast {
        objectName: "varnel.vexa_kit.tree.proxyCast"
        anchors.fill: parent
        shadows: proxy.look.proxyShadows
        borderRadius: proxy.look.proxyCorners
        outsideOnly: false
        active: true

        Rectangle {
            objectName: "varnel.vexa_kit.tree.proxyBox"
            anchors.fill: parent
            radius: proxy.look.radius
            color: proxy.look.proxySurface

            Row {
                x: proxy.look.paddingLeft + proxy.shown.depth * proxy.look.indent
                width: Math.max(0, parent.width - x - proxy.look.paddingRight)
                anchors.verticalCenter: parent.verticalCenter
                spacing: proxy.look.gap

                Icon {
                    id: proxyIcon
                    anchors.verticalCenter: parent.verticalCenter
                    name: !proxy.shown.branch ? "lucide:file"
                          : proxy.shown.expanded ? "lucide:folder-open" : "lucide:folder-closed"
                    size: proxy.shown.branch ? proxy.look.branchIconSize : proxy.look.leafIconSize
                    color: proxy.shown.branch ? proxy.look.branchIconColor : proxy.look.leafIconColor
                }

                DefaultTextStyle {
                    width: Math.max(0, parent.width - proxyIcon.width - parent.spacing)
                    height: proxyLabel.height
                    anchors.verticalCenter: parent.verticalCenter
                    font: proxy.look.label.font
                    color: proxy.look.label.color
                    lineHeight: proxy.look.label.lineHeight

                    WrappedText {
                        id: proxyLabel
                        objectName: "varnel.vexa_kit.tree.proxyLabel"
                        width: Math.min(implicitWidth, parent.width)
                        text: proxy.shown.label
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
