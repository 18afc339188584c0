import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The body of the live preview: the header row, an optional notice, and the content region with the
// device frame round the live surface, or the placeholder while there is no page address, and the
// footer under the device. The surface is made by `surface` with a `url` property, once per page
// address being present, and moved between the frames and the recovery box (while the page shows a
// load failure) without being made again, so the page keeps its state. The header, notice,
// placeholder and footer are the caller's items, placed here.
Item {
    id: root
    objectName: "varnel.preview.pane"

    property string deviceKey: "desktop"
    // Empty while nothing runs.
    property string url: ""
    property Component surface: null
    // The screen's colour until the page reports its own; undefined for none.
    property var background: undefined
    property Item header: null
    property Item notice: null
    property Item placeholder: null
    property Item footer: null
    // The cap on the drawn device as a share of its logical size; undefined for none.
    // `mockupScale` is the preview tab's name for the same cap.
    property var maxDeviceScale: undefined
    property var mockupScale: undefined
    // An AdaptiveScaling or its three factors, round the frame.
    property var scaling: undefined
    // A CoreMockupDeviceStyle over the phone and tablet; anything else for the stock look.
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
        // The page's colour and failures end at the pane that shows it; its loads travel on.
        absorbsBackground: true
        absorbsRecovery: true
        onBackground: (url, colour) => paneState.takeBackground(url, colour)
        onRecovery: (url, failed) => paneState.takeRecovery(url, failed)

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
                readonly property real deviceHeight: paneState.recovering || paneState.measured
                                                     ? paneState.room.height
                                                     : Math.min(paneState.room.height, framedSurface.framedState.box.height)
                height: framed.deviceHeight + (root.footerHeight > 0 ? root.gap + root.footerHeight : 0)
                y: Math.max(0, (parent.height - height) / 2)

                // The frame round the one live surface, sized to the room and centred in its row.
                VarnelPreviewFramedSurface {
                    id: framedSurface
                    visible: !paneState.recovering
                    width: framed.width
                    height: paneState.room.height
                    y: (framed.deviceHeight - height) / 2
                    deviceKey: paneState.deviceKey
                    background: paneState.screenColor
                    maxDeviceScale: root.maxDeviceScale !== undefined ? root.maxDeviceScale : root.mockupScale
                    scaling: root.scaling
                    mockupStyle: root.mockupStyle
                    surface: paneState.recovering ? null : viewport
                }

                // While the page shows a load failure: the bare surface at the full size, outside
                // any viewport, so the page shows unzoomed.
                Item {
                    id: recoveryBox
                    objectName: "varnel.preview.recovery.surface"
                    visible: paneState.recovering
                    width: framed.width
                    height: framed.deviceHeight
                }

                VarnelPreviewViewport {
                    id: viewport
                    objectName: "varnel.preview.viewport"
                    anchors.fill: parent
                    deviceKey: paneState.deviceKey
                    clip: true

                    VarnelPreviewSafeAreaGuide {
                        anchors.fill: parent
                        guideVisible: framedSurface.framedState.safeAreaGuide

                        Item {
                            id: surfaceSlot
                            anchors.fill: parent
                        }
                    }
                }

                Loader {
                    id: surfaceLoader
                    objectName: "varnel.preview.surface"
                    parent: paneState.recovering ? recoveryBox : surfaceSlot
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
