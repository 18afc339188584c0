import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The kit banner's strip around a body of the caller's views rather than a title text: the tone's
// icon when `showIcon`, the body over an optional description, and an optional action, all placed,
// tinted and announced as the kit banner places, tints and announces its own.
Item {
    id: root

    default property alias body: bodyHolder.data
    // Undefined: no description line.
    property var description: undefined
    property alias variant: bannerLook.variant
    property alias emphasis: bannerLook.emphasis
    property bool showIcon: false
    property Component action: null
    readonly property alias look: bannerLook

    implicitHeight: Math.max(bannerLook.value.minHeight,
                             body.implicitHeight + bannerLook.value.paddingTop + bannerLook.value.paddingBottom)

    Kit.BannerStyle {
        id: bannerLook
        objectName: "varnel.ui.banner.style"
    }

    Kit.VexaSemantics {
        objectName: "varnel.ui.banner.semantics"
        anchors.fill: parent
        container: true
        label: Kit.VexaLocalizations.bannerLabel

        Kit.InjectedCast {
            anchors.fill: parent
            shadows: bannerLook.value.castShadows
            borderRadius: bannerLook.value.corners
            active: true

            Kit.SurfaceBlur {
                anchors.fill: parent
                active: bannerLook.value.glass
                blur: bannerLook.value.blur
                sheen: bannerLook.value.sheen
                borderRadius: bannerLook.value.corners

                Rectangle {
                    objectName: "varnel.ui.banner.box"
                    anchors.fill: parent
                    color: bannerLook.value.background
                    radius: bannerLook.value.radius

                    Kit.BannerBody {
                        id: body
                        x: bannerLook.value.paddingLeft
                        y: (parent.height - body.height) / 2
                        width: parent.width - bannerLook.value.paddingLeft - bannerLook.value.paddingRight
                        hasLeading: root.showIcon
                        leadingGap: bannerLook.value.leadingGap
                        gap: bannerLook.value.gap
                        contentMinWidth: bannerLook.value.contentMinWidth
                        runSpacing: bannerLook.value.runSpacing

                        Loader {
                            objectName: "varnel.ui.banner.icon"
                            visible: root.showIcon
                            active: root.showIcon && bannerLook.value.iconName.length > 0
                            sourceComponent: Kit.Icon {
                                name: bannerLook.value.iconName
                                size: bannerLook.value.iconSize
                                color: bannerLook.value.iconColor
                            }
                        }

                        Item {
                            id: content
                            objectName: "varnel.ui.banner.content"
                            readonly property bool described: root.description !== undefined
                            // The body takes the width it is given; only the description asks for more.
                            implicitWidth: content.described ? descriptionText.implicitWidth : 0
                            implicitHeight: bodyHolder.childrenRect.height
                                            + (content.described ? bannerLook.value.titleGap + descriptionText.implicitHeight : 0)

                            Kit.DefaultTextStyle {
                                id: bodyHolder
                                width: content.width
                                height: bodyHolder.childrenRect.height
                                font: bannerLook.value.titleStyle.font
                                color: bannerLook.value.titleStyle.color
                                lineHeight: bannerLook.value.titleStyle.lineHeight
                            }

                            Kit.DefaultTextStyle {
                                visible: content.described
                                y: bodyHolder.height + bannerLook.value.titleGap
                                width: content.width
                                height: descriptionText.implicitHeight
                                font: bannerLook.value.descriptionStyle.font
                                color: bannerLook.value.descriptionStyle.color
                                lineHeight: bannerLook.value.descriptionStyle.lineHeight

                                Kit.WrappedText {
                                    id: descriptionText
                                    objectName: "varnel.ui.banner.description"
                                    width: content.width
                                    text: content.described ? root.description : ""
                                    wrapMode: Text.Wrap
                                }
                            }
                        }

                        Loader {
                            objectName: "varnel.ui.banner.action"
                            active: root.action !== null
                            visible: active
                            sourceComponent: root.action
                            onLoaded: bannerLook.action = item
                        }
                    }
                }
            }
        }
    }
}
