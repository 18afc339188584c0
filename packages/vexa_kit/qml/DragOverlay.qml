import QtQuick
import QtQuick.Templates as T
import varnel.vexa_kit

// Shows `delegate`, the caller's proxy of the dragged item, above everything in the window while a
// drag of the DragScope above runs: at the item's place from before the drag, moved by the drag's
// distance, blind to the pointer. The proxy reads `dragging` and `activeId` from here and the scopes
// (theme, texts) of this place. The view itself takes no room.
Item {
    id: overlay

    property Component delegate: null
    readonly property alias dragging: host.dragging
    readonly property alias activeId: host.activeId

    width: 0
    height: 0

    DragOverlayHost {
        id: host
        objectName: "varnel.vexa_kit.dragOverlay.host"
        delegate: overlay.delegate
        overlayLayer: T.Overlay.overlay
    }
}
