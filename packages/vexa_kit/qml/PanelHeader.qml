import QtQuick
import varnel.vexa_kit

// The heading line of a panel: the title, announced as a heading of `headingLevel`, with its
// action beside it, or below it when the line would leave the title narrower than its least width.
Item {
    id: root

    property string title
    property int headingLevel: 2
    // Usually a kit Button.
    property Component action: null

    implicitWidth: line.implicitWidth
    implicitHeight: line.implicitHeight + headerLook.value.paddingBottom

    PanelHeaderStyle {
        id: headerLook
        objectName: "varnel.vexa_kit.panelHeader.style"
    }

    HeaderWrapLayout {
        id: line
        objectName: "varnel.vexa_kit.panelHeader.line"
        width: root.width
        minLeadingWidth: headerLook.value.minTitleWidth
        spacing: headerLook.value.spacing
        crossAlignment: Qt.AlignVCenter

        DefaultTextStyle {
            id: heading
            objectName: "varnel.vexa_kit.panelHeader.heading"
            // Qt names a heading but not its level: the level stays here for readers.
            property int headingLevel: root.headingLevel
            implicitWidth: titleText.implicitWidth
            implicitHeight: titleText.implicitHeight
            font: headerLook.value.titleStyle.font
            color: headerLook.value.titleStyle.color
            lineHeight: headerLook.value.titleStyle.lineHeight
            Accessible.role: Accessible.Heading
            Accessible.name: root.title

            WrappedText {
                id: titleText
                objectName: "varnel.vexa_kit.panelHeader.title"
                width: heading.width
                text: root.title
                wrapMode: Text.Wrap
                clip: true
            }
        }

        Loader {
            objectName: "varnel.vexa_kit.panelHeader.action"
            active: root.action !== null
            visible: active
            sourceComponent: root.action
        }
    }
}
