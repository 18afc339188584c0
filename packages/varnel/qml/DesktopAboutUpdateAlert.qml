import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.varnel

// The update alert of the About section with its one button, inside the alert or below it when
// compact; nothing while the section has nothing to report.
Item {
    id: view

    required property DesktopAboutSection section

    readonly property real textScale: Kit.TextScale.factor
    // Read again on every change of the section.
    readonly property var alert: view.section.revision >= 0 ? view.section.alertFor(view.width, view.textScale) : ({})
    readonly property bool hasAlert: view.alert.key !== undefined
    implicitHeight: view.hasAlert ? column.implicitHeight : 0

    Component {
        id: manageButton
        Kit.Button {
            objectName: view.alert.buttonKey || ""
            height: view.alert.buttonHeight || 0
            size: view.alert.compact ? Kit.ButtonStyle.Lg : Kit.ButtonStyle.Sm
            variant: Kit.ButtonStyle.Outline
            text: view.alert.buttonText || ""
            onPressed: view.section.manage()
        }
    }

    ColumnLayout {
        id: column
        width: parent.width
        visible: view.hasAlert
        spacing: 8

        Kit.Alert {
            objectName: view.alert.key || ""
            visible: view.hasAlert
            Layout.fillWidth: true
            variant: Kit.AlertStyle.Info
            title: view.alert.title || ""
            description: view.alert.message || ""
            action: view.hasAlert && !view.alert.compact ? manageButton : null
        }
        Loader {
            objectName: "varnel.settings.about.manage_below"
            active: view.hasAlert && view.alert.compact
            visible: active
            Layout.bottomMargin: view.alert.buttonBottomGap || 0
            Layout.preferredHeight: view.alert.buttonHeight || 0
            Layout.preferredWidth: item ? item.implicitWidth : 0
            sourceComponent: manageButton
        }
    }
}
