import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The body of the live preview: the header row, an optional notice, and the content region with the
// device and its live surface, or the placeholder while there is no page address, and the footer
// under the device. The surface is made by `surface` with a `url` property, once per page address
// being present, inside the one frame that a device change only resizes, so the page is kept.
// The header, notice, placeholder and footer are the caller's items, placed here.
Item {
    id: root
    objectName: "varnel.preview.pane"

    property string deviceKey: "desktop"
    // Empty while nothing runs.
    property string url: ""
    property Component surface: null
    property bool fit: false
    // The screen's colour until the page reports its own; undefined for none.
    property var background: undefined
    property Item header: null
    property Item notice: null
    property Item placeholder: null
    property Item footer: null
    // Taken for the device frames; the plain frame does not read them.
    property var mockupScale: undefined
    property var scaling: undefined
    property var mockupStyle: undefined

    readonly property alias state: paneState
    readonly property Item surfaceItem: surfaceLoader.item

    readonly property real padX: 14
    readonly property real padY: 12
    readonly property real gap: 12
    // A caller's item that has nothing to show gives itself no height.
    readonly property bool noticeShown: root.notice !== null && root.notice.implicitHeight > 0
    readonly property real footerHeight: root.footer !== null ? Math.min(root.footer.implicitHeight, content.height / 2) : 0

    VarnelPreviewPaneState {
        id: paneState
        deviceKey: root.deviceKey
        url: root.url
        background: root.background
        room: Qt.size(content.width, Math.max(0, content.height - (root.footerHeight > 0 ? root.footerHeight + root.gap : 0)))
        mockupScale: root.mockupScale
        scaling: root.scaling
        mockupStyle: root.mockupStyle
    }
    VarnelPreviewPaneStyle {
        id: look
    }

    // Moves the caller's item into its slot; one that was replaced leaves the slot.
    function place(slot, item) {
        for (let i = slot.children.length - 1; i >= 0; --i) {
            if (slot.children[i] !== item)
                slot.children[i].parent = null
        }
        if (item)
            item.parent = slot
    }
    onHeaderChanged: root.place(headerSlot, root.header)
    onNoticeChanged: root.place(noticeSlot, root.notice)
    onPlaceholderChanged: root.place(placeholderSlot, root.placeholder)
    onFooterChanged: root.place(footerColumn, root.footer)
    Component.onCompleted: {
        root.place(headerSlot, root.header)
        root.place(noticeSlot, root.notice)
        root.place(placeholderSlot, root.placeholder)
        root.place(footerColumn, root.footer)
    }

    VarnelPreviewNotificationListener {
        objectName: "varnel.preview.pane.listener"
        anchors.fill: parent
        // The page's colour ends at the pane that shows it; its loads travel on.
        absorbsBackground: true
        onBackground: (url, colour) => paneState.takeBackground(url, colour)

        Item {
            id: headerSlot
            objectName: "varnel.preview.pane.header"
            width: root.width
            height: root.header ? root.header.implicitHeight : 0
            onChildrenChanged: if (root.header) root.header.width = Qt.binding(() => headerSlot.width)
        }

        Item {
            id: noticeSlot
            objectName: "varnel.preview.pane.notice"
            x: 8
            y: headerSlot.height + 4
            width: root.width - 16
            height: root.noticeShown ? root.notice.implicitHeight : 0
            onChildrenChanged: if (root.notice) root.notice.width = Qt.binding(() => noticeSlot.width)
        }

        Item {
            id: content
            objectName: "varnel.preview.pane.content"
            x: root.padX
            y: headerSlot.height + (root.noticeShown ? noticeSlot.height + 8 : 0) + root.padY
            width: Math.max(0, root.width - 2 * root.padX)
            height: Math.max(0, root.height - y - root.padY)

            Item {
                id: placeholderSlot
                objectName: "varnel.preview.pane.placeholder"
                anchors.fill: parent
                visible: !paneState.hasUrl
                onChildrenChanged: {
                    if (root.placeholder) {
                        root.placeholder.width = Qt.binding(() => placeholderSlot.width)
                        root.placeholder.height = Qt.binding(() => placeholderSlot.height)
                    }
                }
            }

            Item {
                id: framed
                visible: paneState.hasUrl
                width: parent.width
                readonly property real deviceHeight: paneState.measured ? paneState.room.height : paneState.frameSize.height
                height: framed.deviceHeight + (root.footerHeight > 0 ? root.gap + root.footerHeight : 0)
                y: Math.max(0, (parent.height - height) / 2)

                // A device with a measured profile: its body round the same live surface, which
                // moves here and back without being made again.
                VarnelPreviewMeasuredFrame {
                    id: measuredFrame
                    objectName: "varnel.preview.viewport_transition"
                    visible: paneState.measured
                    width: framed.width
                    height: framed.deviceHeight
                    deviceKey: paneState.measured ? paneState.deviceKey : ""
                    surface: paneState.measured ? viewport : null
                }

                Rectangle {
                    id: frame
                    objectName: "varnel.preview.frame"
                    visible: !paneState.measured
                    x: (framed.width - width) / 2
                    width: paneState.frameSize.width
                    height: paneState.frameSize.height
                    color: paneState.screenColor
                    border.color: look.value.outline
                    border.width: look.value.outlineWidth

                    VarnelPreviewViewport {
                        id: viewport
                        objectName: "varnel.preview.viewport"
                        anchors.fill: parent
                        anchors.margins: paneState.measured ? 0 : frame.border.width
                        deviceKey: paneState.deviceKey
                        // Back in the plain frame when the measured one lets go of it.
                        onParentChanged: if (parent === null) viewport.parent = frame
                        clip: true

                        Loader {
                            id: surfaceLoader
                            objectName: "varnel.preview.surface"
                            anchors.fill: parent
                            active: paneState.hasUrl && root.surface !== null
                            sourceComponent: root.surface
                        }
                        Binding {
                            target: surfaceLoader.item
                            property: "url"
                            value: paneState.url
                            when: surfaceLoader.item !== null
                            restoreMode: Binding.RestoreNone
                        }
                    }
                }

                Flickable {
                    id: footerFlick
                    objectName: "varnel.preview.pane.footer"
                    y: framed.deviceHeight + root.gap
                    width: framed.width
                    height: root.footerHeight
                    visible: root.footerHeight > 0
                    contentWidth: width
                    contentHeight: footerColumn.height
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Item {
                        id: footerColumn
                        width: footerFlick.width
                        height: root.footer ? root.footer.implicitHeight : 0
                        onChildrenChanged: if (root.footer) root.footer.width = Qt.binding(() => footerColumn.width)
                    }
                }
            }
        }
    }
}
