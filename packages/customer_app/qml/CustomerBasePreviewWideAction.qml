import QtQuick
import varnel.customer_app

// An action of the wide layout: the variant's height, padding and corners, or `small`; primary or
// outlined.
CustomerBasePreviewButton {
    id: action

    property bool desktop: false
    property bool primary: false
    property bool small: false

    kind: action.primary ? "primary" : "outline"
    buttonHeight: action.small ? 32 : action.desktop ? 56 : 48
    paddingX: action.small ? 12 : action.desktop ? 24 : 20
    paddingY: action.small ? 4 : action.desktop ? 12 : 10
    radius: action.small ? 8 : action.desktop ? 14 : 12
    labelSize: action.small ? 13 : 16
}
