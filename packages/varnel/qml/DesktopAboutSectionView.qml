import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.varnel

// The desktop program's part of the About section: the update alert with its one button, inside the
// alert or below it when compact, and the two version labels.
Item {
    id: view

    required property DesktopAboutSection section

    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 8

        DesktopAboutUpdateAlert {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            visible: hasAlert
            section: view.section
        }
        Kit.WrappedText {
            objectName: "varnel.settings.about.toolkit_version"
            text: view.section.toolkitVersion
            steps: ["bodySmall", "onSurfaceVariant"]
        }
        Kit.WrappedText {
            objectName: "varnel.settings.about.runtime_version"
            text: view.section.runtimeVersion
            steps: ["bodySmall", "onSurfaceVariant"]
        }
    }
}
