import QtQuick
import varnel.customer_app

// The sample app at the logical width of the preview device around it (the phone when there is
// none), scaled uniformly to fill the space it is given.
Item {
    id: viewport

    property string shopName: "단골 예약"

    objectName: "base.preview.viewport"
    clip: true

    CustomerBasePreviewFit {
        id: fit
        anchors.fill: parent
    }

    CustomerBasePreview {
        id: preview
        width: fit.layoutWidth
        height: fit.layoutHeight
        scale: fit.factor
        transformOrigin: Item.TopLeft
        shopName: viewport.shopName
    }
}
