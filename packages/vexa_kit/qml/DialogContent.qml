import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit

// A dialog's panel: the title row (the title, `trailing` at its end), the content scrolling in the
// room left, then the action row; drawn on the surface the resolved style gives, its shadows in the
// box while opaque and cast outside it, fading with the dialog, while translucent. As wide as its
// parts within the resolved widths and as high as them; given less height, the content scrolls while
// the title and the actions stay. A content view that should span the panel sets `Layout.fillWidth`;
// actions of which one fills the width go in one row, others wrap at the end of the row.
Item {
    id: panel

    property string title
    property Item trailing
    property list<Item> content
    property list<Item> actions
    // A CoreDialogStyle from C++, or undefined.
    property var dialogStyle
    readonly property alias look: look
    readonly property bool flexActions: {
        for (let i = 0; i < actions.length; ++i) {
            if (actions[i].Layout.fillWidth)
                return true
        }
        return false
    }
    readonly property real actionsHeight: actions.length > 0 ? look.value.actionsGap + actionRow.implicitHeight : 0
    readonly property real naturalWidth: Math.max(header.naturalWidth, body.implicitWidth, actionRow.implicitWidth)

    implicitWidth: Math.max(look.value.minWidth, Math.min(look.value.maxWidth,
                   naturalWidth + look.value.paddingLeft + look.value.paddingRight))
    implicitHeight: look.value.paddingTop + header.height + look.value.sectionGap + body.implicitHeight
                    + actionsHeight + look.value.paddingBottom
    Accessible.role: Accessible.Dialog
    Accessible.name: panel.title

    DialogStyle {
        id: look
        objectName: "varnel.vexa_kit.dialog.style"
        dialogStyle: panel.dialogStyle
        fadeProgress: adopter.progress
    }

    // Presses on the panel that its content leaves stay on the panel, off the barrier beneath.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    SurfaceFadeAdopter {
        id: adopter
        objectName: "varnel.vexa_kit.dialog.fade"
        anchors.fill: parent
        claims: look.value.drawsBackdropPass

        InjectedCast {
            objectName: "varnel.vexa_kit.dialog.cast"
            anchors.fill: parent
            shadows: look.castShadows
            borderRadius: look.value.corners
            outsideOnly: true

            SurfaceBlur {
                objectName: "varnel.vexa_kit.dialog.glass"
                anchors.fill: parent
                active: look.value.glassLayer
                blur: look.value.surfaceBlurValue
                sheen: look.value.sheenValue
                fadeProgress: adopter.fading ? adopter.progress : undefined
                borderRadius: look.value.corners

                InsetShadow {
                    objectName: "varnel.vexa_kit.dialog.rim"
                    anchors.fill: parent
                    shadows: look.value.rimShadowList
                    borderRadius: look.value.corners

                    SurfaceDecorationPainter {
                        objectName: "varnel.vexa_kit.dialog.box"
                        anchors.fill: parent
                        decoration: look.value.decoration
                    }

                    DefaultTextStyle {
                        id: inner
                        anchors.fill: parent
                        anchors.leftMargin: look.value.paddingLeft
                        anchors.topMargin: look.value.paddingTop
                        anchors.rightMargin: look.value.paddingRight
                        anchors.bottomMargin: look.value.paddingBottom
                        color: look.value.foregroundColor

                        IconThemeScope {
                            anchors.fill: parent
                            color: look.value.foregroundColor

                            Item {
                                id: header
                                objectName: "varnel.vexa_kit.dialog.header"
                                readonly property real trailingWidth: panel.trailing ? look.value.sectionGap + trailingSlot.implicitWidth : 0
                                readonly property real naturalWidth: titleText.implicitWidth + trailingWidth
                                width: parent.width
                                height: Math.max(titleText.implicitHeight, trailingSlot.implicitHeight)

                                DefaultTextStyle {
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    anchors.rightMargin: header.trailingWidth
                                    anchors.verticalCenter: parent.verticalCenter
                                    height: titleText.implicitHeight
                                    font: look.value.titleStyle.font
                                    color: look.value.titleStyle.color
                                    lineHeight: look.value.titleStyle.lineHeight
                                    Accessible.role: Accessible.Heading
                                    Accessible.name: panel.title

                                    WrappedText {
                                        id: titleText
                                        objectName: "varnel.vexa_kit.dialog.title"
                                        width: parent.width
                                        text: panel.title
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                    }
                                }

                                Item {
                                    id: trailingSlot
                                    objectName: "varnel.vexa_kit.dialog.trailing"
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    implicitWidth: panel.trailing ? panel.trailing.implicitWidth : 0
                                    implicitHeight: panel.trailing ? panel.trailing.implicitHeight : 0
                                    width: implicitWidth
                                    height: implicitHeight
                                    children: panel.trailing ? [panel.trailing] : []
                                }
                            }

                            // The content's box grown by the clip outset: focus rings and shadows at
                            // its edge stay visible, anything further is cut off.
                            Item {
                                id: clipBox
                                objectName: "varnel.vexa_kit.dialog.contentClip"
                                x: -look.value.contentClipOutset
                                y: header.height + look.value.sectionGap - look.value.contentClipOutset
                                width: parent.width + 2 * look.value.contentClipOutset
                                height: Math.max(0, parent.height - header.height - look.value.sectionGap
                                                 - panel.actionsHeight) + 2 * look.value.contentClipOutset
                                clip: true

                                DefaultTextStyle {
                                    anchors.fill: parent
                                    anchors.margins: look.value.contentClipOutset
                                    font: look.value.contentStyle.font
                                    color: look.value.contentStyle.color
                                    lineHeight: look.value.contentStyle.lineHeight

                                    VexaFlickable {
                                        id: scroller
                                        objectName: "varnel.vexa_kit.dialog.scroll"
                                        anchors.fill: parent
                                        contentWidth: width
                                        contentHeight: body.implicitHeight
                                        interactive: contentHeight > height

                                        ColumnLayout {
                                            id: body
                                            objectName: "varnel.vexa_kit.dialog.content"
                                            width: scroller.width
                                            spacing: 0
                                            children: panel.content
                                        }
                                    }
                                }
                            }

                            // One end-aligned row when an action fills the width, else the wrap.
                            Loader {
                                id: actionRow
                                anchors.bottom: parent.bottom
                                width: parent.width
                                active: panel.actions.length > 0
                                sourceComponent: panel.flexActions ? flexRow : wrapRow
                            }

                            Component {
                                id: flexRow

                                RowLayout {
                                    objectName: "varnel.vexa_kit.dialog.actionRow"
                                    spacing: look.value.actionSpacing
                                    children: panel.actions
                                }
                            }

                            Component {
                                id: wrapRow

                                DialogActionsWrap {
                                    objectName: "varnel.vexa_kit.dialog.actionWrap"
                                    height: implicitHeight
                                    spacing: look.value.actionSpacing
                                    lineSpacing: look.value.actionLineSpacing
                                    layoutDirection: Qt.application.layoutDirection
                                    children: panel.actions
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
