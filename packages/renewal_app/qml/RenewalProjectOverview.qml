import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// The overview tab: the deployment panel, the recent sessions panel and the store-screen preview;
// side by side at the height it is given when the width over the text scale reaches 1000, else
// one column with the preview 520 high.
Item {
    id: root

    required property RenewalProjectDetailModel model
    property Component screenPreview: null
    property Component deploymentCards: null
    // The model goes before the view when the detail closes.
    readonly property bool sideBySide: root.model ? root.model.overviewSideBySide(root.width, Kit.TextScale.factor) : false
    readonly property real panelsWidth: root.sideBySide ? root.width - 340 - 16 : root.width

    implicitHeight: root.sideBySide ? root.height : deployment.height + 16 + sessions.height + 16 + 520

    RenewalPanel {
        id: deployment
        objectName: "renewal.project.overview.deployment"
        width: root.panelsWidth

        Column {
            width: root.panelsWidth - 48
            spacing: 12

            RenewalText {
                text: "배포 상태"
                size: 16
                weight: Font.Bold
            }
            Loader {
                objectName: "renewal.project.overview.deployment.cards"
                width: parent.width
                sourceComponent: root.deploymentCards
            }
        }
    }

    RenewalPanel {
        id: sessions
        objectName: "renewal.project.overview.sessions"
        y: deployment.height + 16
        width: root.panelsWidth

        Column {
            width: root.panelsWidth - 48
            height: root.sideBySide ? Math.max(implicitHeight, root.height - deployment.height - 16 - 48) : implicitHeight
            spacing: 12

            Item {
                width: parent.width
                height: Math.max(heading.height, all.height)

                RenewalText {
                    id: heading
                    anchors.verticalCenter: parent.verticalCenter
                    text: "최근 세션"
                    size: 16
                    weight: Font.Bold
                }
                RenewalButton {
                    id: all
                    objectName: "renewal.project.overview.all_sessions"
                    anchors.right: parent.right
                    label: "세션 탭"
                    quiet: true
                    height: 32
                    onPressed: root.model.selectTab(1)
                }
            }
            RenewalText {
                visible: root.model.sessionCount === 0
                text: "이 앱에 저장된 세션이 없습니다."
                color: RenewalLook.muted
            }
            Repeater {
                model: root.model.recentSessions

                delegate: VarnelTaskListRow {
                    id: row
                    required property var modelData
                    objectName: "renewal.project.session." + row.modelData.id
                    width: parent ? parent.width : 0
                    title: row.modelData.title
                    status: row.modelData.status
                    subtitle: row.modelData.subtitle
                    tone: row.modelData.tone
                    openKey: "renewal.project.session.open." + row.modelData.id
                    onOpen: root.model.openSession(row.modelData.index)
                }
            }
        }
    }

    Loader {
        objectName: "renewal.project.overview.preview"
        x: root.sideBySide ? root.panelsWidth + 16 : 0
        y: root.sideBySide ? 0 : sessions.y + sessions.height + 16
        width: root.sideBySide ? 340 : root.width
        height: root.sideBySide ? root.height : 520
        sourceComponent: root.screenPreview
    }
}
