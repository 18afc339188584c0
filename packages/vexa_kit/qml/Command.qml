import QtQuick
import varnel.vexa_kit

// The command palette: a search field over a scrolling list of grouped results and, optionally, a
// footer of key hints, on an outlined surface between the presentation's widths. The owner keeps the
// query (`queryEdited` asks it to change) and closes the palette from `select` or `dismiss`. The
// behaviour is `logic`, which takes the keys before the search field does.
Item {
    id: palette

    signal queryEdited(string text)
    signal select(string value)
    signal dismiss()

    // `[{title, items: [{value, label}]}]`, in display order. An item may also have an `icon` (a
    // component, drawn in the row's icon style), a `description` shown under the label and a
    // `shortcut` text shown in a chip at the row's end.
    property var groups: []
    property string query: ""
    property string placeholder: ""
    property string emptyTitle: ""
    property string emptyDescription: ""
    property bool autofocus: false
    property bool showFooter: false
    property alias presentation: commandLook.presentation
    property alias size: commandLook.size
    readonly property alias look: commandLook
    readonly property alias logic: logic
    readonly property var values: commandLook.value
    readonly property bool hasResults: logic.navigableCount > 0

    implicitWidth: Math.min(Math.max(palette.values.minWidth, emptyState.implicitWidth), palette.values.maxWidth)
    implicitHeight: column.implicitHeight + container.look.shown.borderWidth

    // Keys from a focused row reach the palette here; the search field's go through `logic` first.
    Keys.onPressed: (event) => { event.accepted = logic.handleKey(event.key) }

    CommandStyle {
        id: commandLook
        objectName: "varnel.vexa_kit.command.style"
        onValueChanged: {
            commandLook.styleContainer(container.look)
            commandLook.styleSearchField(field.fieldStyle)
        }
    }

    CommandPaletteController {
        id: logic
        objectName: "varnel.vexa_kit.command.logic"
        groups: palette.groups
        query: palette.query
        flickable: results
        onSelected: (value) => palette.select(value)
        onDismissed: palette.dismiss()
        onQueryEdited: (text) => palette.queryEdited(text)
    }

    OutlinedContainer {
        id: container
        objectName: "varnel.vexa_kit.command.container"
        width: Math.min(Math.max(palette.values.minWidth, palette.width), palette.values.maxWidth)
        height: palette.height
        Component.onCompleted: commandLook.styleContainer(container.look)

        // Inside the border, so the footer's fill never covers it.
        Column {
            id: column
            x: container.look.shown.borderWidth
            width: container.width - 2 * container.look.shown.borderWidth

            Item {
                objectName: "varnel.vexa_kit.command.header"
                width: column.width
                height: palette.values.headerHeight
                // Right to left the search icon leads from the right, the start padding with it.
                LayoutMirroring.enabled: palette.values.mirrored
                LayoutMirroring.childrenInherit: true

                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: palette.values.headerPadding.left
                    anchors.right: parent.right
                    anchors.rightMargin: palette.values.headerPadding.right
                    height: parent.height
                    spacing: palette.values.searchIconGap

                    Icon {
                        id: searchIcon
                        objectName: "varnel.vexa_kit.command.searchIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        name: "lucide:search"
                        size: palette.values.searchIconSize
                        color: palette.values.searchIconColor
                    }

                    // A shielding scope: the search field never reports to an enclosing form.
                    FormFieldHandleScope {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - searchIcon.width - parent.spacing
                        height: field.height

                        TextField {
                            id: field
                            objectName: "varnel.vexa_kit.command.search"
                            width: parent.width
                            variant: TextFieldStyle.Plain
                            size: TextFieldStyle.Md
                            hintText: palette.placeholder
                            autofocus: palette.autofocus
                            value: palette.query
                            onChanged: (text) => logic.typed(text)
                            onInputChanged: logic.filterKeysOf(field.input)
                            Component.onCompleted: {
                                commandLook.styleSearchField(field.fieldStyle)
                                logic.filterKeysOf(field.input)
                            }
                        }
                    }
                }
            }

            Divider {
                objectName: "varnel.vexa_kit.command.headerDivider"
                width: column.width
            }

            Item {
                id: resultsBox
                objectName: "varnel.vexa_kit.command.results"
                width: column.width
                height: palette.hasResults
                        ? Math.min(Math.max(list.implicitHeight + palette.values.resultsPadding.top + palette.values.resultsPadding.bottom,
                                            palette.values.resultsMinHeight), palette.values.resultsMaxHeight)
                        : Math.max(emptyState.implicitHeight, palette.values.resultsMinHeight)

                EmptyState {
                    id: emptyState
                    objectName: "varnel.vexa_kit.command.empty"
                    visible: !palette.hasResults
                    anchors.centerIn: parent
                    variant: EmptyStateStyle.Compact
                    tone: EmptyStateStyle.Neutral
                    title: palette.emptyTitle
                    description: palette.emptyDescription
                    width: Math.min(implicitWidth, parent.width)
                    height: implicitHeight
                    Component.onCompleted: commandLook.styleEmptyState(emptyState.look)
                }

                VexaFlickable {
                    id: results
                    objectName: "varnel.vexa_kit.command.list"
                    visible: palette.hasResults
                    anchors.fill: parent
                    clip: true
                    contentWidth: width
                    contentHeight: list.implicitHeight + palette.values.resultsPadding.top + palette.values.resultsPadding.bottom

                    CommandResults {
                        id: list
                        x: palette.values.resultsPadding.left
                        y: palette.values.resultsPadding.top
                        width: results.width - palette.values.resultsPadding.left - palette.values.resultsPadding.right
                        logic: logic
                        values: palette.values
                        rowPressStyle: commandLook.rowPressStyle
                        settled: commandLook.settled
                    }
                }
            }

            Divider {
                objectName: "varnel.vexa_kit.command.footerDivider"
                visible: palette.showFooter
                width: column.width
            }

            CommandFooter {
                objectName: "varnel.vexa_kit.command.footer"
                visible: palette.showFooter
                LayoutMirroring.enabled: palette.values.mirrored
                LayoutMirroring.childrenInherit: true
                width: column.width
                values: palette.values
                radius: Math.max(0, container.look.shown.borderRadius.bottomLeft - container.look.shown.borderWidth)
            }
        }
    }
}
