import QtQuick
import varnel.vexa_kit

// The row of navigation destinations (mode bar): `items` are NavigationBarEntry objects (items,
// section labels, divider lines and gaps); `selectedIndex` counts items only (-1 for none) and the
// owner keeps it from `selected(index)`. The entries fit the width (equal shares, or capped widths)
// or scroll sideways. On a glass surface a fitted row of items carries the glass track, whose lens
// can be dragged to another item. With `compact` the bar shrinks while `scrollObserver`'s content
// scrolls (OnScroll) or always (Always).
Item {
    id: root

    signal selected(int index)

    property alias items: style.entries
    property int selectedIndex: -1
    property alias indicator: style.indicator
    property alias compact: style.compact
    property alias scrollObserver: style.scrollObserver
    property alias alignment: style.alignment
    readonly property alias barStyle: style
    readonly property alias swell: swell
    readonly property var look: style.value
    readonly property var row: style.row
    readonly property bool compacted: style.compacted
    // A glass bar keeps out of the window's safe area at the sides and the bottom.
    readonly property var safe: root.look.glassSurface ? MediaData.padding : null

    // The track's box moves with its position and activation; taking both as arguments keeps a
    // binding that calls this following them, where reads thrown away in a comma expression did not
    // once the module was compiled ahead of time.
    function trackBox(position, activation, height, lifted) {
        return glassTrack.indicatorBox(height, lifted)
    }

    implicitWidth: capsule.implicitWidth + root.look.marginLeft + root.look.marginRight
                   + (root.safe ? root.safe.left + root.safe.right : 0)
    implicitHeight: capsule.implicitHeight + root.look.marginTop + root.look.marginBottom
                    + (root.safe ? root.safe.bottom : 0)
    Accessible.role: Accessible.Grouping
    Accessible.name: VexaLocalizations.navigationLabel

    NavigationBarStyle {
        id: style
        objectName: "varnel.vexa_kit.navigationBar.style"
        selectedIndex: root.selectedIndex
        maxWidth: Math.max(0, root.width - root.look.marginLeft - root.look.marginRight
                           - (root.safe ? root.safe.left + root.safe.right : 0))
    }

    GlassBarSwell {
        id: swell
    }

    Item {
        id: compactBox
        objectName: "varnel.vexa_kit.navigationBar.compact"
        x: root.look.marginLeft + (root.safe ? root.safe.left : 0)
        y: root.look.marginTop
        width: root.width - x - root.look.marginRight - (root.safe ? root.safe.right : 0)
        height: capsule.implicitHeight
        transform: Scale {
            origin.x: compactBox.width / 2
            origin.y: compactBox.height
            xScale: compactBox.shown
            yScale: compactBox.shown
        }
        property real shown: root.compacted ? root.look.compactScale : 1
        Behavior on shown {
            enabled: style.settled && root.look.compactDurationMs > 0
            NumberAnimation { duration: root.look.compactDurationMs; easing.type: Easing.InOutCubic }
        }

        // The bar's surface; on a glass track it swells toward the lens.
        Item {
            id: capsule
            objectName: "varnel.vexa_kit.navigationBar.capsule"
            width: parent.width
            height: implicitHeight
            implicitWidth: rowArea.implicitWidth + root.look.paddingLeft + root.look.paddingRight
            implicitHeight: rowArea.implicitHeight + root.look.paddingTop + root.look.paddingBottom
            transform: Scale {
                origin.x: swell.origin * capsule.width
                origin.y: capsule.height / 2
                xScale: root.row.track ? swell.scale : 1
                yScale: root.row.track ? swell.scale : 1
            }

            SurfaceBlur {
                objectName: "varnel.vexa_kit.navigationBar.surface"
                anchors.fill: parent
                borderRadius: root.look.corners
                blur: root.look.surfaceBlurValue
                sheen: root.look.sheenValue

                Rectangle {
                    objectName: "varnel.vexa_kit.navigationBar.box"
                    width: capsule.width
                    height: capsule.height
                    radius: Math.min(root.look.radius, width / 2, height / 2)
                    color: root.look.backgroundColor

                    Rectangle {
                        objectName: "varnel.vexa_kit.navigationBar.sideBorder"
                        visible: root.look.hasSideBorder
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        // On the end edge: the left one right to left.
                        x: Qt.application.layoutDirection === Qt.RightToLeft ? 0 : parent.width - width
                        width: root.look.sideBorderWidth
                        color: root.look.sideBorderColor
                    }
                }
            }

            // Presses and drags on a glass track move the lens; taps still reach the items.
            GlassTrackArea {
                id: rowArea
                objectName: "varnel.vexa_kit.navigationBar.rowArea"
                track: root.row.track ? glassTrack : null
                x: root.look.paddingLeft
                y: root.look.paddingTop
                width: capsule.width - root.look.paddingLeft - root.look.paddingRight
                height: implicitHeight
                implicitWidth: root.row.naturalWidth
                implicitHeight: Math.max(root.look.touchTargetSize, entries.tallest)

                GlassNavigationTrack {
                    id: glassTrack
                    objectName: "varnel.vexa_kit.navigationBar.track"
                    itemCount: root.row.track ? root.row.widths.length : 0
                    selectedIndex: root.selectedIndex
                    itemSpacing: root.row.spacing
                    extent: rowArea.width
                    rightToLeft: Qt.application.layoutDirection === Qt.RightToLeft
                    reducedMotion: root.look.stateDurationMs === 0
                    swell: swell
                    capsuleOffset: root.look.paddingLeft
                    capsuleExtent: capsule.width
                    onSelected: index => root.selected(index)
                }

                // The pill sits behind the items.
                Rectangle {
                    objectName: "vexa-navigation-selection"
                    readonly property var box: root.trackBox(glassTrack.position, glassTrack.activation, rowArea.height, false)
                    visible: root.row.track && glassTrack.indicatorsShown
                    x: box.x
                    y: box.y
                    width: box.width
                    height: box.height
                    radius: Math.min(root.look.itemRadius, height / 2, width / 2)
                    color: glassTrack.position, glassTrack.pillColor(root.look.indicatorColor)
                }

                Item {
                    id: fittedRow
                    visible: root.row.fitted
                    width: rowArea.width
                    height: rowArea.height
                    implicitWidth: entries.implicitWidth
                }

                Flickable {
                    id: scroller
                    objectName: "varnel.vexa_kit.navigationBar.scroller"
                    visible: !root.row.fitted
                    anchors.fill: parent
                    clip: true
                    flickableDirection: Flickable.HorizontalFlick
                    contentWidth: Math.max(entries.implicitWidth, root.row.minRowWidth)
                    contentHeight: height
                }

                Item {
                    id: entries
                    objectName: "varnel.vexa_kit.navigationBar.row"
                    parent: root.row.fitted ? fittedRow : scroller.contentItem
                    // Every entry stretches to the tallest one.
                    readonly property real tallest: {
                        let tallest = 0
                        for (let i = 0; i < entries.children.length; ++i)
                            tallest = Math.max(tallest, entries.children[i].implicitHeight)
                        return tallest
                    }
                    width: root.row.rowWidth
                    height: rowArea.height
                    implicitWidth: root.row.rowWidth

                    Repeater {
                        model: style.entries

                        Loader {
                            id: entry
                            required property int index
                            required property var modelData
                            readonly property int kind: root.row.kinds[entry.index] ?? 0
                            readonly property int itemIndex: root.row.itemIndexes[entry.index] ?? -1
                            objectName: "varnel.vexa_kit.navigationBar.entry." + entry.index
                            x: root.row.starts[entry.index] ?? 0
                            width: root.row.widths[entry.index] ?? 0
                            height: entries.height
                            sourceComponent: entry.kind === NavigationBarEntry.Item ? itemEntry
                                           : entry.kind === NavigationBarEntry.Section ? sectionEntry
                                           : entry.kind === NavigationBarEntry.Divider ? dividerEntry : gapEntry

                            Component {
                                id: itemEntry

                                NavigationBarItem {
                                    objectName: "varnel.vexa_kit.navigationBar.item." + entry.itemIndex
                                    icon: entry.modelData.icon
                                    label: entry.modelData.label
                                    selected: entry.itemIndex === root.selectedIndex
                                    itemEnabled: true
                                    bar: style
                                    index: entry.itemIndex
                                    track: root.row.track ? glassTrack : null
                                    captionFolded: root.look.compactScale !== 1 ? root.compacted : undefined
                                    unboundedRow: !root.row.fitted
                                    onPressed: root.selected(entry.itemIndex)
                                }
                            }

                            Component {
                                id: sectionEntry

                                Text {
                                    objectName: "varnel.vexa_kit.navigationBar.section"
                                    leftPadding: root.look.sectionPaddingLeft
                                    topPadding: root.look.sectionPaddingTop
                                    rightPadding: root.look.sectionPaddingRight
                                    bottomPadding: root.look.sectionPaddingBottom
                                    text: entry.modelData.label
                                    textFormat: Text.PlainText
                                    font: root.look.sectionLabel.font
                                    color: root.look.sectionLabel.color
                                }
                            }

                            Component {
                                id: dividerEntry

                                Item {
                                    objectName: "varnel.vexa_kit.navigationBar.divider"

                                    Rectangle {
                                        anchors.centerIn: parent
                                        width: root.look.dividerThickness
                                        height: parent.height
                                        color: root.look.dividerColor
                                    }
                                }
                            }

                            Component {
                                id: gapEntry

                                Item {
                                    objectName: "varnel.vexa_kit.navigationBar.gap"
                                }
                            }
                        }
                    }
                }

                // A refracting lens bends the items under it: a backdrop pass of the row (no blur, no
                // colour change) under the lens's edge and sheen, clipped to the lens's corners.
                Loader {
                    active: root.look.lensRefracts && lens.visible
                    x: lens.x
                    y: lens.y
                    width: lens.width
                    height: lens.height
                    sourceComponent: BackdropPass {
                        objectName: "vexa-navigation-optical-lens"
                        source: fittedRow
                        program: root.look.lensProgram
                        refraction: root.look.lensPassRefraction(glassTrack.activation)
                        bodyShade: 0
                        cornerRadius: lens.radius
                        radius: lens.radius
                    }
                }

                // The lens rides over the items; it takes no pointer.
                Rectangle {
                    id: lens
                    objectName: "vexa-navigation-lens"
                    readonly property var box: root.trackBox(glassTrack.position, glassTrack.activation, rowArea.height, true)
                    visible: root.row.track && glassTrack.indicatorsShown && glassTrack.activation > 0
                    x: box.x
                    y: box.y
                    width: box.width
                    height: box.height
                    radius: Math.min(root.look.itemRadius, height / 2, width / 2)
                    border.width: 1
                    border.color: glassTrack.activation, glassTrack.lensBorderColor(root.look.lensEdgeColor, root.look.highContrast)
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: glassTrack.activation, glassTrack.lensSheenColor(0) }
                        GradientStop { position: 1; color: glassTrack.activation, glassTrack.lensSheenColor(1) }
                    }
                }

            }

            Rectangle {
                objectName: "varnel.vexa_kit.navigationBar.topBorder"
                visible: root.look.hasTopBorder
                width: capsule.width
                height: root.look.topBorderWidth
                color: root.look.topBorderColor
            }
        }
    }
}
