import QtQuick
import varnel.vexa_kit

// The kit's full-width message strip: the tone's icon (when `showIcon`), the title over an optional
// description, and an optional action, restyled by the banner, at the end of the row or below the
// text when the row is too narrow to keep the text readable beside it. Tinted by its variant and
// emphasis, with the theme's cast shadows, and announced as one container named "banner".
Item {
    id: root

    property string title
    // Undefined: no description line.
    property var description: undefined
    property alias variant: bannerLook.variant
    property alias emphasis: bannerLook.emphasis
    property bool showIcon: false
    // Usually a kit Button.
    property Component action: null
    readonly property alias look: bannerLook

    implicitWidth: body.implicitWidth + bannerLook.value.paddingLeft + bannerLook.value.paddingRight
    implicitHeight: Math.max(bannerLook.value.minHeight,
                             body.implicitHeight + bannerLook.value.paddingTop + bannerLook.value.paddingBottom)

    BannerStyle {
        id: bannerLook
        objectName: "varnel.vexa_kit.banner.style"
    }

    VexaSemantics {
        objectName: "varnel.vexa_kit.banner.semantics"
        anchors.fill: parent
        container: true
        label: VexaLocalizations.bannerLabel

        InjectedCast {
            objectName: "varnel.vexa_kit.banner.cast"
            anchors.fill: parent
            shadows: bannerLook.value.castShadows
            borderRadius: bannerLook.value.corners
            active: true

            SurfaceBlur {
                objectName: "varnel.vexa_kit.banner.glass"
                anchors.fill: parent
                active: bannerLook.value.glass
                blur: bannerLook.value.blur
                sheen: bannerLook.value.sheen
                borderRadius: bannerLook.value.corners

                Rectangle {
                    objectName: "varnel.vexa_kit.banner.box"
                    anchors.fill: parent
                    color: bannerLook.value.background
                    radius: bannerLook.value.radius

                    BannerBody {
                        id: body
                        objectName: "varnel.vexa_kit.banner.body"
                        x: bannerLook.value.paddingLeft
                        y: (parent.height - body.height) / 2
                        width: parent.width - bannerLook.value.paddingLeft - bannerLook.value.paddingRight
                        hasLeading: root.showIcon
                        leadingGap: bannerLook.value.leadingGap
                        gap: bannerLook.value.gap
                        contentMinWidth: bannerLook.value.contentMinWidth
                        runSpacing: bannerLook.value.runSpacing

                        // Built once the tone's icon is known.
                        Loader {
                            objectName: "varnel.vexa_kit.banner.icon"
                            visible: root.showIcon
                            active: root.showIcon && bannerLook.value.iconName.length > 0
                            sourceComponent: Icon {
                                name: bannerLook.value.iconName
                                size: bannerLook.value.iconSize
                                color: bannerLook.value.iconColor
                            }
                        }

                        Item {
                            id: content
                            objectName: "varnel.vexa_kit.banner.content"
                            readonly property bool described: root.description !== undefined
                            implicitWidth: Math.max(titleText.implicitWidth, content.described ? descriptionText.implicitWidth : 0)
                            implicitHeight: titleText.implicitHeight
                                            + (content.described ? bannerLook.value.titleGap + descriptionText.implicitHeight : 0)

                            DefaultTextStyle {
                                width: content.width
                                height: titleText.implicitHeight
                                font: bannerLook.value.titleStyle.font
                                color: bannerLook.value.titleStyle.color
                                lineHeight: bannerLook.value.titleStyle.lineHeight

                                WrappedText {
                                    id: titleText
                                    objectName: "varnel.vexa_kit.banner.title"
                                    width: content.width
                                    text: root.title
                                    wrapMode: Text.Wrap
                                }
                            }

                            DefaultTextStyle {
                                visible: content.described
                                y: titleText.implicitHeight + bannerLook.value.titleGap
                                width: content.width
                                height: descriptionText.implicitHeight
                                font: bannerLook.value.descriptionStyle.font
                                color: bannerLook.value.descriptionStyle.color
                                lineHeight: bannerLook.value.descriptionStyle.lineHeight

                                WrappedText {
                                    id: descriptionText
                                    objectName: "varnel.vexa_kit.banner.description"
                                    width: content.width
                                    text: content.described ? root.description : ""
                                    wrapMode: Text.Wrap
                                }
                            }
                        }

                        Loader {
                            objectName: "varnel.vexa_kit.banner.action"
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
