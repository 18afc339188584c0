import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// One row of a task list under a divider: the status badge, the title area and "열기" in three
// cells when the row has room for them (360 × the window's text scale), else the badge and the
// button wrapping above the title area, whose texts then wrap too. Both the title area and the
// button open the work.
Item {
    id: root

    signal open()

    property string title
    property string status
    // Text, or undefined/null for none.
    property var subtitle: undefined
    property Component agentLogo: null
    // A Kit.BadgeStyle tone; Warning means the work waits for approval.
    property int tone: Kit.BadgeStyle.Neutral
    property bool selected: false
    property string openKey
    readonly property bool wide: root.width >= rowLook.value.threshold
    readonly property bool awaiting: root.tone === Kit.BadgeStyle.Warning
    readonly property bool hasSubtitle: root.subtitle !== undefined && root.subtitle !== null
                                        && String(root.subtitle).length > 0

    implicitHeight: divider.height + (form.item ? form.item.implicitHeight : 0)

    VarnelTaskListRowStyle {
        id: rowLook
        objectName: "varnel.ui.task_row.style"
        selected: root.selected
        textScale: Kit.TextScale.factor
    }

    Rectangle {
        objectName: "varnel.ui.task_row.background"
        anchors.fill: parent
        color: rowLook.value.background
    }

    Rectangle {
        id: divider
        objectName: "varnel.ui.task_row.divider"
        width: root.width
        height: rowLook.value.dividerWidth
        color: rowLook.value.dividerColor
    }

    Loader {
        id: form
        objectName: "varnel.ui.task_row.form"
        y: divider.height
        width: root.width
        sourceComponent: root.wide ? wideForm : narrowForm
    }

    component StatusBadge: Kit.Badge {
        id: badge
        objectName: "varnel.ui.task_row.badge"
        label: root.status
        tone: root.tone
        form: Kit.BadgeStyle.Label
        size: Kit.BadgeStyle.Md
        showDot: !root.awaiting
        icon: root.awaiting ? awaitingMark : null
        Component.onCompleted: rowLook.styleBadge(badge.look)
    }

    component OpenButton: VarnelButton {
        objectName: root.openKey
        label: "열기"
        implicitHeight: rowLook.value.openHeight
        height: rowLook.value.openHeight
        onPressed: root.open()
    }

    component TitleArea: Kit.Clickable {
        id: area
        property bool wrapping: false
        objectName: "varnel.ui.task_row.title_area"
        implicitHeight: line.implicitHeight
        Accessible.name: root.title
        Accessible.selected: root.selected
        onPressed: root.open()

        Row {
            id: line
            width: area.width
            spacing: rowLook.value.logoGap

            Loader {
                id: logo
                objectName: "varnel.ui.task_row.logo"
                active: root.agentLogo !== null
                visible: logo.active
                sourceComponent: root.agentLogo
                anchors.verticalCenter: parent.verticalCenter
            }

            Column {
                width: area.width - (logo.active ? logo.width + line.spacing : 0)
                spacing: rowLook.value.titleGap

                Kit.DefaultTextStyle {
                    width: parent.width
                    height: titleText.implicitHeight
                    font: rowLook.value.titleStyle.font
                    color: rowLook.value.titleStyle.color
                    lineHeight: rowLook.value.titleStyle.lineHeight

                    Kit.WrappedText {
                        id: titleText
                        objectName: "varnel.ui.task_row.title"
                        width: parent.width
                        text: root.title
                        wrapMode: area.wrapping ? Text.Wrap : Text.NoWrap
                        maximumLineCount: area.wrapping ? undefined : 1
                        elide: area.wrapping ? Text.ElideNone : Text.ElideRight
                    }
                }

                Kit.DefaultTextStyle {
                    visible: root.hasSubtitle
                    width: parent.width
                    height: subtitleText.implicitHeight
                    font: rowLook.value.subtitleStyle.font
                    color: rowLook.value.subtitleStyle.color
                    lineHeight: rowLook.value.subtitleStyle.lineHeight

                    Kit.WrappedText {
                        id: subtitleText
                        objectName: "varnel.ui.task_row.subtitle"
                        width: parent.width
                        text: root.hasSubtitle ? String(root.subtitle) : ""
                        wrapMode: area.wrapping ? Text.Wrap : Text.NoWrap
                        maximumLineCount: area.wrapping ? undefined : 1
                        elide: area.wrapping ? Text.ElideNone : Text.ElideRight
                    }
                }
            }
        }
    }

    Component {
        id: awaitingMark

        VarnelAsset {
            objectName: "varnel.ui.task_row.awaiting"
            source: "assets/workspace/task-awaiting-dot.svg"
            size: rowLook.value.markSize
            excludeFromSemantics: true
        }
    }

    Component {
        id: wideForm

        Kit.ListRow {
            objectName: "varnel.ui.task_row.cells"

            Kit.ListCol {
                StatusBadge {}
            }
            Kit.ListCol {
                expanded: true

                TitleArea {
                    width: parent.width
                }
            }
            Kit.ListCol {
                OpenButton {}
            }
        }
    }

    Component {
        id: narrowForm

        Kit.ListRow {
            objectName: "varnel.ui.task_row.narrow"

            Kit.ListCol {
                expanded: true

                Column {
                    width: parent.width
                    spacing: rowLook.value.narrowGap

                    VarnelWrapRow {
                        width: parent.width
                        spacing: rowLook.value.wrapSpacing
                        runSpacing: rowLook.value.wrapRunSpacing

                        StatusBadge {}
                        OpenButton {}
                    }

                    TitleArea {
                        width: parent.width
                        wrapping: true
                    }
                }
            }
        }
    }
}
