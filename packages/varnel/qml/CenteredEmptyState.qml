import QtQuick
import varnel.vexa_kit as Kit
import varnel.varnel

// The frame of every empty pane: the empty-state view given as the child scrolls vertically inside
// the padding and stands centred in the pane while it fits.
Kit.VexaFlickable {
    id: frame
    objectName: "varnel.centered_empty_state"

    default property alias emptyState: holder.data
    readonly property CenteredEmptyStateMetrics metrics: CenteredEmptyStateMetrics {}
    readonly property real padding: frame.metrics.padding

    clip: true
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    contentWidth: frame.width
    contentHeight: Math.max(frame.height, holder.height + 2 * frame.padding)

    Item {
        id: holder
        objectName: "varnel.centered_empty_state.content"
        width: Math.min(holder.childrenRect.width, Math.max(0, frame.width - 2 * frame.padding))
        height: holder.childrenRect.height
        x: Math.max(frame.padding, (frame.width - holder.width) / 2)
        y: Math.max(frame.padding, (frame.height - holder.height) / 2)
    }
}
