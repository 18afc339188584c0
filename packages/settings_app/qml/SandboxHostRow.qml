import QtQuick
import varnel.vexa_kit as Kit

// One host of the network policy: from 520 wide the host in a 312 column and, 16 apart, its purpose
// over a wrapping line of the access, the upload risk tag and the risk note; narrower, the host
// above that column.
Item {
    id: row

    // { key, host, purpose, risk, riskLabel, riskNote, accessLabel }
    property var entry
    // The dialog's SandboxPolicyStyle.
    property QtObject policyLook
    readonly property bool wide: row.width >= 520
    readonly property real detailX: row.wide ? 312 + 16 : 0
    readonly property real detailY: row.wide ? 0 : hostText.implicitHeight + 4

    implicitHeight: row.wide ? Math.max(hostText.implicitHeight, detail.implicitHeight)
                             : row.detailY + detail.implicitHeight

    Kit.WrappedText {
        id: hostText
        objectName: row.entry.key
        width: row.wide ? 312 : row.width
        wrapMode: Text.WrapAnywhere
        steps: ["bodySmall", "mono"]
        text: row.entry.host
    }

    Column {
        id: detail
        objectName: "varnel.settings.sandbox.policy.row.detail"
        x: row.detailX
        y: row.detailY
        width: row.width - row.detailX
        spacing: 2

        Kit.WrappedText {
            width: parent.width
            wrapMode: Text.Wrap
            steps: ["bodySmall", "onSurfaceVariant"]
            text: row.entry.purpose
        }

        Flow {
            width: parent.width
            spacing: 8

            Kit.WrappedText {
                objectName: "varnel.settings.sandbox.policy.row.access"
                visible: row.entry.accessLabel !== ""
                steps: ["bodySmall", "semiBold"]
                text: row.entry.accessLabel
            }
            Kit.WrappedText {
                objectName: "varnel.settings.sandbox.policy.row.risk"
                steps: !row.policyLook ? [] : row.entry.risk === "high" ? row.policyLook.value.highRiskSteps
                     : row.entry.risk === "medium" ? row.policyLook.value.mediumRiskSteps : row.policyLook.value.lowRiskSteps
                text: row.entry.riskLabel
            }
            Kit.WrappedText {
                width: Math.min(implicitWidth, parent.width)
                wrapMode: Text.Wrap
                steps: ["bodySmall", "onSurfaceVariant"]
                text: row.entry.riskNote
            }
        }
    }
}
