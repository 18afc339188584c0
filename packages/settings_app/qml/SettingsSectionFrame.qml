import QtQuick
import varnel.vexa_kit as Kit
import varnel.settings_app

// The frame a settings section lays itself out in: a vertical scroll whose column sits at the top
// left under the title and the description, its children stretched to the column.
Flickable {
    id: frame

    property string title
    property string description
    property bool overview: false
    default property alias content: body.data
    readonly property var geometry: frameLook.geometry(frame.width, frame.overview)

    contentWidth: width
    contentHeight: column.implicitHeight + 2 * frame.geometry.verticalPadding
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    SettingsSectionFrameStyle {
        id: frameLook
        objectName: "varnel.settings.frame.style"
        overview: frame.overview
    }

    Column {
        id: column
        objectName: "varnel.settings.frame.column"
        x: frame.geometry.sidePadding
        y: frame.geometry.verticalPadding
        width: frame.geometry.contentWidth

        Kit.WrappedText {
            objectName: "varnel.settings.frame.title"
            width: parent.width
            wrapMode: Text.Wrap
            steps: frameLook.value.titleSteps
            text: frame.title
            Accessible.role: Accessible.Heading
            Accessible.name: frame.title
        }

        Item {
            width: 1
            height: descriptionText.visible ? frame.geometry.descriptionGap : 0
        }

        Kit.WrappedText {
            id: descriptionText
            objectName: "varnel.settings.frame.description"
            visible: frame.description !== ""
            width: parent.width
            wrapMode: Text.Wrap
            steps: frameLook.value.descriptionSteps
            text: frame.description
        }

        Item {
            width: 1
            height: body.children.length > 0 ? frame.geometry.childGap : 0
        }

        Column {
            id: body
            objectName: "varnel.settings.frame.children"
            width: parent.width
            spacing: frame.geometry.childGap
        }
    }
}
