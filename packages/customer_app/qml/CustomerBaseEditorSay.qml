import QtQuick
import varnel.customer_app

// A line in the editor's own voice.
CustomerText {
    size: 15
    color: CustomerPalette.label
}
