import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.varnel

// The settings page's frame: a header with the close button, the section list and the shown
// section. The sections' own forms come with the settings subsystem; the about section is the one
// shown here already.
Rectangle {
    id: view
    objectName: page ? page.key : "varnel.settings"

    required property var page
    // The page goes before its view does when the settings close.
    readonly property bool live: view.page !== null

    color: Kit.Theme.data.surface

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
                color: Kit.Theme.data.onSurface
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
                    text: view.live ? view.page.sectionLabel : ""
                    color: Kit.Theme.data.onSurface
                }
                Loader {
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
