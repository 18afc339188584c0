import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.varnel

// The settings page's frame: a header with the close button, the section list and the shown
// section. The sections' own forms come with the settings subsystem; the account and about sections
// are the ones shown here already.
Rectangle {
    id: view
    objectName: page ? page.key : "varnel.settings"

    required property var page
    // The page goes before its view does when the settings close.
    readonly property bool live: view.page !== null

    color: colors.value.surface

    VarnelViewColorsStyle {
        id: colors
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            objectName: "varnel.settings.header"
            visible: view.live && view.page.showHeader
            Layout.fillWidth: true

            Text {
                Layout.fillWidth: true
                text: "설정"
                color: colors.value.onSurface
            }
            VarnelButton {
                objectName: "varnel.settings.close"
                label: "닫기"
                pressable: true
                onPressed: if (view.live) view.page.close()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 16

            Column {
                objectName: "varnel.settings.sections"
                Layout.alignment: Qt.AlignTop
                spacing: 4

                Repeater {
                    model: view.live ? view.page.sectionLabels : []

                    VarnelButton {
                        required property string modelData
                        required property int index
                        objectName: "varnel.settings.section." + index
                        label: modelData
                        quiet: !view.live || index !== view.page.sectionIndex
                        pressable: true
                        onPressed: if (view.live) view.page.selectSection(index)
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Text {
                    objectName: "varnel.settings.section_title"
                    // The account and about sections carry their own heading.
                    visible: !accountLoader.active && !aboutLoader.active
                    text: view.live ? view.page.sectionLabel : ""
                    color: colors.value.onSurface
                }
                Loader {
                    id: accountLoader
                    anchors.fill: parent
                    anchors.topMargin: 32
                    active: view.live && view.page.sectionLabel === "계정" && view.page.accountSection !== null
                    sourceComponent: VarnelAdminAccountSection {
                        id: accountView
                        objectName: "varnel.settings.account_section"
                        // The app state's account values and sign-out; null once the page went.
                        readonly property var account: view.live ? view.page.accountSection : null

                        displayName: accountView.account ? accountView.account.displayName : ""
                        email: accountView.account ? accountView.account.email : ""
                        statusLabel: accountView.account ? accountView.account.statusLabel : ""
                        roleTitle: accountView.account ? accountView.account.roleTitle : ""
                        roleBadge: accountView.account ? accountView.account.roleBadge : ""
                        notes: accountView.account ? accountView.account.notes : []
                        description: accountView.account ? accountView.account.note : ""
                        onSignOut: if (accountView.account) accountView.account.signOut()
                    }
                }
                Loader {
                    id: aboutLoader
                    anchors.fill: parent
                    anchors.topMargin: 32
                    active: view.live && view.page.sectionLabel === "정보" && view.page.aboutSection !== null
                    sourceComponent: AboutSectionView {
                        section: view.page.aboutSection
                    }
                }
            }
        }
    }
}
