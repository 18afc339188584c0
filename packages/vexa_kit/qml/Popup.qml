import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit

// The floating panel of menus, dropdowns, context menus, selects and popovers: its children in a
// column (or a row) on a panel with padding, corner radii, border and shadow, as wide as its widest
// child within the resolved limits. A glass panel draws its shadow outside itself only; inside a
// fading overlay the panel draws the fade itself when it draws a backdrop pass. Under a
// PopupScrollScope that says so, a vertical panel scrolls its own column. A child that should span
// the column sets `Layout.fillWidth`.
Item {
    id: popup

    default property alias content: items.data
    property int axis: Qt.Vertical
    readonly property alias look: look
    readonly property bool scrolls: popup.axis === Qt.Vertical && PopupScroll.scrolls

    implicitWidth: Math.max(look.value.minWidth, Math.min(look.value.maxWidth,
                   items.implicitWidth + look.value.paddingLeft + look.value.paddingRight))
    implicitHeight: items.implicitHeight + look.value.paddingTop + look.value.paddingBottom
    Accessible.role: Accessible.Pane

    PopupStyle {
        id: look
        objectName: "varnel.vexa_kit.popup.style"
        fadeProgress: adopter.progress
    }

    SurfaceFadeAdopter {
        id: adopter
        objectName: "varnel.vexa_kit.popup.fade"
        anchors.fill: parent
        claims: look.value.drawsBackdropPass

        InjectedCast {
            objectName: "varnel.vexa_kit.popup.cast"
            anchors.fill: parent
            shadows: look.castShadows
            borderRadius: look.value.corners
            outsideOnly: look.value.isGlass

            SurfaceBlur {
                objectName: "varnel.vexa_kit.popup.glass"
                anchors.fill: parent
                active: look.value.glassLayer
                blur: look.value.surfaceBlurValue
                sheen: look.value.sheenValue
                fadeProgress: adopter.fading ? adopter.progress : undefined
                borderRadius: look.value.corners

                InsetShadow {
                    objectName: "varnel.vexa_kit.popup.rim"
                    anchors.fill: parent
                    shadows: look.value.rimShadowList
                    borderRadius: look.value.corners

                    SurfaceDecorationPainter {
                        objectName: "varnel.vexa_kit.popup.box"
                        anchors.fill: parent
                        decoration: look.value.decoration
                    }

                    DefaultTextStyle {
                        objectName: "varnel.vexa_kit.popup.body"
                        anchors.fill: parent
                        anchors.leftMargin: look.value.paddingLeft
                        anchors.topMargin: look.value.paddingTop
                        anchors.rightMargin: look.value.paddingRight
                        anchors.bottomMargin: look.value.paddingBottom
                        color: look.value.foregroundColor
                        clip: true

                        VexaFlickable {
                            id: scroller
                            objectName: "varnel.vexa_kit.popup.scroll"
                            anchors.fill: parent
                            interactive: popup.scrolls
                            contentWidth: width
                            contentHeight: items.implicitHeight

                            GridLayout {
                                id: items
                                objectName: "varnel.vexa_kit.popup.items"
                                width: scroller.width
                                flow: popup.axis === Qt.Vertical ? GridLayout.TopToBottom : GridLayout.LeftToRight
                                rowSpacing: look.value.gap
                                columnSpacing: look.value.gap
                            }
                        }
                    }
                }
            }
        }
    }
}
