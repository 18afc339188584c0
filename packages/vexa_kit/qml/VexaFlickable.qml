import QtQuick
import varnel.vexa_kit

// The kit's free scroll view: bounces at its ends, its content sits in a layout-gated selection
// scope, and it gets the kit scrollbar while it scrolls vertically (VexaScrollBehavior).
Flickable {
    id: view

    default property alias content: gate.data

    boundsBehavior: Flickable.DragAndOvershootBounds

    LayoutGatedSelectionScope {
        id: gate
        objectName: "varnel.vexa_kit.flickable.selection"
        width: view.contentItem.width
        height: view.contentItem.height
    }

    // Not content: it stays over the view while the content moves.
    property Item kitScrollbar: ScrollbarHost {
        view: view
    }
}
