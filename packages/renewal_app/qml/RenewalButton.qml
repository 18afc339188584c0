import QtQuick
import varnel.ui

// The renewed window's button: the application's standard button at 40 px, never destructive and
// never a menu row. Without an `onPressed` handler it looks disabled.
VarnelButton {
    height: 40
    destructive: false
    menuRow: false
}
