import QtQuick
import varnel.projects_app

// The deployment screens' text: one line cut with an ellipsis unless `maxLines` says otherwise
// (null: no limit and no ellipsis), lines `lineHeightFactor` times the size apart, and tracking of
// minus a hundredth of the size except in the monospaced face.
Text {
    id: root

    // A count of lines, or null for no limit.
    property var maxLines: 1
    property real size: 14
    property int weight: Font.Normal
    property real lineHeightFactor: 1.5
    property bool mono: false
    property real letterSpacing: root.mono ? 0 : -0.01 * root.size
    // "", "muted", "error" or "success".
    property string tone: ""

    readonly property bool limited: root.maxLines !== null && root.maxLines !== undefined

    color: look.value.tint
    textFormat: Text.PlainText
    font.family: root.mono ? DeploymentDisplay.monoFamily : DeploymentDisplay.fontFamily
    font.pixelSize: root.size
    font.weight: root.weight
    font.letterSpacing: root.letterSpacing
    lineHeightMode: Text.FixedHeight
    lineHeight: root.size * root.lineHeightFactor
    wrapMode: root.limited && root.maxLines === 1 ? Text.NoWrap : Text.Wrap
    maximumLineCount: root.limited ? root.maxLines : 2147483647
    elide: root.limited ? Text.ElideRight : Text.ElideNone

    DeploymentScreenStyle {
        id: look
        tone: root.tone
    }
}
