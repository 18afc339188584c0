import QtQuick
import varnel.ui
import varnel.renewal_app

// The renewed window's filled panel: 24 padding, 16 corners, on the window's panel colour.
VarnelPanel {
    padding: 24
    color: RenewalLook.panel
    radius: 16
    outlined: false
}
