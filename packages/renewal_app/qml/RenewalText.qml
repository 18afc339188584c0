import QtQuick
import varnel.renewal_app

// The renewed window's standard text: one line cut with an ellipsis unless `maxLines` is given
// (null: no limit and no ellipsis), in the window's face with its line height and tracking.
Text {
    id: root

    // A count of lines, or null for no limit.
    property var maxLines: 1
    property real size: 14
    property int weight: Font.Medium

    readonly property bool limited: root.maxLines !== null && root.maxLines !== undefined

    color: RenewalLook.text
    textFormat: Text.PlainText
    font.family: RenewalLook.fontFamily
    font.pixelSize: root.size
    font.weight: root.weight
    font.letterSpacing: -0.01 * root.size
    lineHeightMode: Text.ProportionalHeight
    lineHeight: 1.4
    wrapMode: root.limited && root.maxLines === 1 ? Text.NoWrap : Text.Wrap
    maximumLineCount: root.limited ? root.maxLines : 2147483647
    elide: root.limited ? Text.ElideRight : Text.ElideNone
}
