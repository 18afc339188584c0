import QtQuick
import varnel.vexa_kit

// The kit's top bar: the title in the width the action clusters leave, a cluster of actions before it
// and one after it (none for an empty list), on a background of the variant's colour, blurred as
// the functional surface where the theme has one. The title fades and blurs with its route's
// transition (`routePrimary`, `routeSecondary`: the values of the navigator page the bar sits in,
// undefined outside one) unless motion is reduced. A caller's style comes from C++ (`look.setStyle`).
Item {
    id: bar

    property Component title: null
    property list<Item> leadingActions
    property list<Item> trailingActions
    property alias variant: barLook.variant
    property var routePrimary: RouteTransition.inRoute ? RouteTransition.primary : undefined
    property var routeSecondary: RouteTransition.inRoute ? RouteTransition.secondary : undefined
    readonly property alias look: barLook
    readonly property var rb: barLook.value

    implicitHeight: bar.rb.height
    height: implicitHeight

    AppBarStyle {
        id: barLook
        objectName: "varnel.vexa_kit.appBar.style"
    }

    SurfaceBlur {
        objectName: "varnel.vexa_kit.appBar.glass"
        anchors.fill: parent
        active: bar.rb.blurs
        blur: bar.rb.blur
        sheen: bar.rb.sheen

        Rectangle {
            objectName: "varnel.vexa_kit.appBar.background"
            anchors.fill: parent
            color: bar.rb.backgroundColor
        }
    }

    Row {
        id: leading
        objectName: "varnel.vexa_kit.appBar.leading"
        visible: bar.leadingActions.length > 0
        x: bar.rb.paddingLeft
        anchors.verticalCenter: parent.verticalCenter
        spacing: bar.rb.actionSpacing
        children: bar.leadingActions
    }

    Row {
        id: trailing
        objectName: "varnel.vexa_kit.appBar.trailing"
        visible: bar.trailingActions.length > 0
        x: bar.width - bar.rb.paddingRight - width
        anchors.verticalCenter: parent.verticalCenter
        spacing: bar.rb.actionSpacing
        children: bar.trailingActions
    }

    Item {
        id: slot
        objectName: "varnel.vexa_kit.appBar.titleSlot"
        x: bar.rb.paddingLeft + (leading.visible ? leading.width + bar.rb.spacing : 0)
        y: bar.rb.paddingTop
        width: Math.max(0, bar.width - bar.rb.paddingRight - (trailing.visible ? trailing.width + bar.rb.spacing : 0) - x)
        height: Math.max(0, bar.height - bar.rb.paddingTop - bar.rb.paddingBottom)

        DefaultTextStyle {
            objectName: "varnel.vexa_kit.appBar.titleStyle"
            x: bar.rb.titlePaddingLeft
            y: bar.rb.titlePaddingTop
            width: Math.max(0, slot.width - bar.rb.titlePaddingLeft - bar.rb.titlePaddingRight)
            height: Math.max(0, slot.height - bar.rb.titlePaddingTop - bar.rb.titlePaddingBottom)
            font: bar.rb.titleTextStyle.font
            color: bar.rb.titleTextStyle.color
            lineHeight: bar.rb.titleTextStyle.lineHeight

            Item {
                objectName: "varnel.vexa_kit.appBar.routeTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: titleLoader.implicitHeight
                opacity: Motion.reduced ? 1 : barLook.titleVisibility(bar.routePrimary, bar.routeSecondary)

                // A layer only while the route moves: the settled title is drawn as it is.
                GaussianBlurLayer {
                    objectName: "varnel.vexa_kit.appBar.titleBlur"
                    width: parent.width
                    height: parent.height
                    maxSigma: barLook.titleMaxBlurSigma
                    sigma: Motion.reduced ? 0 : barLook.titleBlurSigma(bar.routePrimary, bar.routeSecondary)

                    Loader {
                        id: titleLoader
                        objectName: "varnel.vexa_kit.appBar.title"
                        width: parent.width
                        sourceComponent: bar.title
                    }
                }
            }
        }
    }
}
