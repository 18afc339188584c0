import QtQuick
import varnel.vexa_kit

// Lays the scrollbar the kit's scroll behaviour gives `view` over it, and nothing when it gives none.
Loader {
    id: host

    required property Flickable view

    objectName: "varnel.vexa_kit.scrollView.scrollbarHost"
    parent: host.view
    anchors.fill: parent
    active: host.view.VexaScrollBehavior.addsScrollbar

    sourceComponent: Scrollbar {
        target: host.view
        axis: host.view.VexaScrollBehavior.scrollbarAxis
        visibility: host.view.VexaScrollBehavior.scrollbarVisibility
    }
}
