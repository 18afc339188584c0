import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The files in-process agents are changing right now, above an editor group: an info banner with one
// sentence per entry, in a scroll view that grows to its limit and then scrolls. With no entries
// there is no banner and no gap.
Item {
    id: root

    // Records with `path` and `provider` (VarnelAgentFileActivityEntry, or plain objects).
    property var entries: []
    readonly property int count: root.entries ? root.entries.length : 0

    visible: root.count > 0
    implicitHeight: root.count > 0 && strip.item ? Math.min(activityLook.value.maxHeight, strip.item.implicitHeight) : 0
    height: root.implicitHeight

    VarnelAgentFileActivityStyle {
        id: activityLook
        objectName: "varnel.ui.agent_file_activity.style"
    }

    Loader {
        id: strip
        anchors.fill: parent
        active: root.count > 0
        sourceComponent: Kit.VexaFlickable {
            objectName: "varnel.ui.agent_file_activity.scroll"
            implicitHeight: banner.implicitHeight
            clip: true
            contentWidth: width
            contentHeight: banner.height
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds

            VarnelBannerFrame {
                id: banner
                objectName: "varnel.editor.agent_file_activity"
                width: strip.width
                height: banner.implicitHeight
                variant: Kit.BannerStyle.Info
                emphasis: Kit.BannerStyle.Weak
                Component.onCompleted: activityLook.styleBanner(banner.look)

                Column {
                    width: parent.width
                    spacing: activityLook.value.rowGap

                    Repeater {
                        model: root.entries

                        Row {
                            objectName: "varnel.ui.agent_file_activity.entry." + index
                            spacing: activityLook.value.iconGap

                            VarnelAsset {
                                objectName: "varnel.ui.agent_file_activity.icon"
                                source: "assets/preview/agent-editing.svg"
                                size: activityLook.value.iconSize
                                excludeFromSemantics: true
                            }

                            Kit.DefaultTextStyle {
                                width: sentence.width
                                height: sentence.implicitHeight
                                font: activityLook.value.textStyle.font
                                color: activityLook.value.textStyle.color
                                lineHeight: activityLook.value.textStyle.lineHeight

                                Kit.WrappedText {
                                    id: sentence
                                    objectName: "varnel.ui.agent_file_activity.text"
                                    width: Math.max(0, banner.width - banner.look.value.paddingLeft - banner.look.value.paddingRight
                                                    - activityLook.value.iconSize - activityLook.value.iconGap)
                                    text: activityLook.sentence(modelData.provider, modelData.path)
                                    wrapMode: Text.Wrap
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
