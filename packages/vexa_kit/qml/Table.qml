import QtQuick
import varnel.vexa_kit

// The kit's table: header and body rows of cells in a rounded box. Each row is
// { header: bool, selected: bool, cells: [{ text, content (a Component), tap (a function) }] };
// a cell shows its `content` when it has one, else its `text`. The row under the pointer is
// washed, a selected row keeps its colour, every row but the last has a line under it, and a cell
// with `tap` is clickable. Column and row sizes are rules ({"flex": 1}, {"fixed": 39},
// {"intrinsic": true}) by index, with defaults for the rest. The table fills the width it is given.
Item {
    id: table

    property var rows: []
    property var columnWidths: ({})
    property var rowHeights: ({})
    property var defaultColumnWidth: ({ "flex": 1 })
    property var defaultRowHeight: ({ "intrinsic": true })
    readonly property alias tableStyle: style
    readonly property var look: style.value
    // The cell under the pointer; -1 when none.
    property int hoveredColumn: -1
    property int hoveredRow: -1

    readonly property var flattened: {
        const out = [];
        for (let i = 0; i < table.rows.length; ++i) {
            const row = table.rows[i];
            const cells = row.cells || [];
            for (let j = 0; j < cells.length; ++j)
                out.push({ "row": i, "column": j, "header": !!row.header, "selected": !!row.selected,
                           "last": i === table.rows.length - 1, "cell": cells[j] });
        }
        return out;
    }
    readonly property int columnCount: {
        let most = 0;
        for (let i = 0; i < table.rows.length; ++i)
            most = Math.max(most, (table.rows[i].cells || []).length);
        return most;
    }

    implicitWidth: grid.implicitWidth + 2 * table.look.borderWidth
    // With no rows the grid still has a row 0; the table shows none of it.
    implicitHeight: (table.rows.length > 0 ? grid.implicitHeight : 0) + 2 * table.look.borderWidth

    TableStyle {
        id: style
        objectName: "varnel.vexa_kit.table.style"
    }

    InjectedCast {
        objectName: "varnel.vexa_kit.table.cast"
        anchors.fill: parent
        shadows: table.look.castShadows
        borderRadius: table.look.borderRadius
        active: true

        SurfaceBlur {
            objectName: "varnel.vexa_kit.table.glass"
            anchors.fill: parent
            active: table.look.glass
            blur: table.look.blur
            sheen: table.look.sheen
            borderRadius: table.look.borderRadius

            Rectangle {
                id: frame
                objectName: "varnel.vexa_kit.table.box"
                anchors.fill: parent
                radius: table.look.radius
                color: table.look.background
                border.width: table.look.borderWidth
                border.color: table.look.dividerColor

                // The cells are clipped to the box inside the border, rounded by `clipRadius`.
                RoundedClip {
                    id: inner
                    objectName: "varnel.vexa_kit.table.clip"
                    readonly property real clipRadius: table.look.clipRadius
                    x: table.look.borderWidth
                    y: table.look.borderWidth
                    width: Math.max(0, frame.width - 2 * table.look.borderWidth)
                    height: Math.max(0, frame.height - 2 * table.look.borderWidth)
                    radius: inner.clipRadius

                    TableLayoutBox {
                        id: grid
                        objectName: "varnel.vexa_kit.table.layout"
                        width: table.columnCount > 0 ? inner.width : 0
                        columnSizes: table.columnWidths
                        rowSizes: table.rowHeights
                        defaultColumnSize: table.defaultColumnWidth
                        defaultRowSize: table.defaultRowHeight
                        // A node of its own, so its row nodes group the cells.
                        Accessible.role: Accessible.Table

                        Repeater {
                            model: table.flattened

                            delegate: Item {
                                id: cell
                                objectName: "varnel.vexa_kit.table.cell"

                                required property var modelData
                                readonly property int rowIndex: cell.modelData.row
                                readonly property int columnIndex: cell.modelData.column
                                readonly property bool header: cell.modelData.header
                                readonly property var data_: cell.modelData.cell
                                readonly property bool tappable: typeof cell.data_.tap === "function"
                                // Both spans are 1, so a hovered cell intersects exactly its own row.
                                readonly property bool washed: table.hoveredRow === cell.rowIndex
                                readonly property var textStyle: cell.header ? table.look.headerText : table.look.bodyText
                                readonly property real padLeft: cell.header ? table.look.headerPaddingLeft : table.look.cellPaddingLeft
                                readonly property real padTop: cell.header ? table.look.headerPaddingTop : table.look.cellPaddingTop
                                readonly property real padRight: cell.header ? table.look.headerPaddingRight : table.look.cellPaddingRight
                                readonly property real padBottom: cell.header ? table.look.headerPaddingBottom : table.look.cellPaddingBottom
                                readonly property color fill: cell.modelData.selected ? table.look.selectedRowColor
                                                            : cell.washed ? table.look.hoverColor
                                                            : cell.header ? table.look.background : table.look.rowColor

                                TableLayoutCell.column: cell.columnIndex
                                TableLayoutCell.row: cell.rowIndex
                                TableLayoutCell.columnSpan: 1
                                TableLayoutCell.rowSpan: 1
                                implicitWidth: body.implicitContentWidth + cell.padLeft + cell.padRight
                                implicitHeight: body.implicitContentHeight + cell.padTop + cell.padBottom

                                Accessible.role: cell.header ? Accessible.ColumnHeader : Accessible.Cell
                                Accessible.name: typeof cell.data_.text === "string" ? cell.data_.text : ""

                                Rectangle {
                                    objectName: "varnel.vexa_kit.table.fill"
                                    anchors.fill: parent
                                    color: cell.fill
                                }

                                Rectangle {
                                    objectName: "varnel.vexa_kit.table.divider"
                                    visible: !cell.modelData.last && table.look.dividerWidth > 0
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    anchors.bottom: parent.bottom
                                    height: table.look.dividerWidth
                                    color: table.look.dividerColor
                                }

                                DefaultTextStyle {
                                    id: body
                                    readonly property real implicitContentWidth: loader.item ? loader.item.implicitWidth : 0
                                    readonly property real implicitContentHeight: loader.item ? loader.item.implicitHeight : 0
                                    x: cell.padLeft
                                    y: cell.padTop
                                    width: Math.max(0, cell.width - cell.padLeft - cell.padRight)
                                    height: Math.max(0, cell.height - cell.padTop - cell.padBottom)
                                    font: cell.textStyle.font
                                    color: cell.textStyle.color
                                    lineHeight: cell.textStyle.lineHeight

                                    Loader {
                                        id: loader
                                        objectName: "varnel.vexa_kit.table.content"
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: item && cell.data_.content ? item.implicitWidth : body.width
                                        sourceComponent: cell.data_.content ? cell.data_.content : textContent
                                    }

                                    Component {
                                        id: textContent

                                        WrappedText {
                                            text: typeof cell.data_.text === "string" ? cell.data_.text : ""
                                            wrapMode: Text.Wrap
                                        }
                                    }
                                }

                                // Hover for the wash, the cursor, and the tap of a cell that has one; a
                                // cell without a tap takes no button, so clicks pass to what lies below.
                                MouseArea {
                                    objectName: "varnel.vexa_kit.table.pointer"
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    acceptedButtons: cell.tappable ? Qt.LeftButton : Qt.NoButton
                                    cursorShape: cell.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
                                    onEntered: {
                                        table.hoveredColumn = cell.columnIndex;
                                        table.hoveredRow = cell.rowIndex;
                                    }
                                    onExited: {
                                        // An exit clears only its own cell, so the next cell's enter stands.
                                        if (table.hoveredColumn === cell.columnIndex && table.hoveredRow === cell.rowIndex) {
                                            table.hoveredColumn = -1;
                                            table.hoveredRow = -1;
                                        }
                                    }
                                    onClicked: cell.data_.tap()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
