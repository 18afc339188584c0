import QtQuick
import varnel.vexa_kit

// The kit's page heading: an optional overline over the title, announced as a heading of
// `headingLevel`, with the actions (its children) in a wrap at the end of the title's line, or
// below the title when the line would leave the title narrower than its least width.
Item {
    id: root

    // Empty: no overline.
    property string overline
    property string title
    property int headingLevel: 1
    default property alias actions: actionFlow.data
    readonly property alias look: headerLook

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    PageHeaderStyle {
        id: headerLook
        objectName: "varnel.vexa_kit.pageHeader.style"
    }

    Column {
        id: column
        width: root.width
        spacing: headerLook.value.columnSpacing

        DefaultTextStyle {
            visible: root.overline.length > 0
            width: column.width
            height: overlineText.implicitHeight
            font: headerLook.value.overlineStyle.font
            color: headerLook.value.overlineStyle.color
            lineHeight: headerLook.value.overlineStyle.lineHeight

            WrappedText {
                id: overlineText
                objectName: "varnel.vexa_kit.pageHeader.overline"
                width: parent.width
                text: root.overline
                wrapMode: Text.Wrap
                clip: true
            }
        }

        HeaderWrapLayout {
            id: line
            objectName: "varnel.vexa_kit.pageHeader.line"
            width: column.width
            minLeadingWidth: headerLook.value.minTitleWidth
            spacing: headerLook.value.titleSpacing
            crossAlignment: Qt.AlignVCenter

            DefaultTextStyle {
                id: heading
                objectName: "varnel.vexa_kit.pageHeader.heading"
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
                    objectName: "varnel.vexa_kit.pageHeader.title"
                    width: heading.width
                    text: root.title
                    wrapMode: Text.Wrap
                    clip: true
                }
            }

            Item {
                id: actionGroup
                objectName: "varnel.vexa_kit.pageHeader.actions"
                visible: actionFlow.children.length > 0
                // The actions' one-line width; the wrap breaks them into runs only when narrower.
                implicitWidth: {
                    let total = 0
                    for (let i = 0; i < actionFlow.children.length; ++i)
                        total += (i > 0 ? actionFlow.spacing : 0) + actionFlow.children[i].width
                    return total
                }
                implicitHeight: actionFlow.implicitHeight

                Flow {
                    id: actionFlow
                    width: actionGroup.width
                    spacing: headerLook.value.actionSpacing
                }
            }
        }
    }
}
