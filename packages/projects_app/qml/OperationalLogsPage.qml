import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.projects_app

// The main window's logs destination: the app menu and the export in the header, the environment,
// level and range chips with the search, the failure alert and the notice, and the results panel
// (spinner, event table, empty and partial texts, status with its details, refresh and connection
// settings), or the connect state without a connection. Every rule lives in the model.
FocusScope {
    id: root

    required property OperationalLogsPageModel model
    // The text scale times the theme's scaling, which the table's columns follow.
    readonly property real scale: Kit.TextScale.factor * (Kit.Theme.data ? Kit.Theme.data.scaling : 1)

    objectName: "operational.logs.page"
    focus: true
    Component.onCompleted: root.model.shown()
    // Made before it is placed: F5 reaches it once it is in its window.
    onParentChanged: {
        if (root.parent)
            root.forceActiveFocus()
    }
    Keys.onPressed: event => {
        if (event.key === Qt.Key_F5 && event.modifiers === Qt.NoModifier) {
            event.accepted = true
            root.model.refresh()
        }
    }

    component FilterChip: Kit.DropdownMenu {
        id: filter
        property string key
        property string name
        property string value
        signal hostReady(var host)
        Component.onCompleted: filter.hostReady(filter.host)

        Kit.Chip {
            objectName: filter.key
            prefix: filter.name
            label: filter.value
            color: Kit.ChipStyle.Neutral
            variant: Kit.ChipStyle.Outlined
            emphasis: Kit.ChipStyle.High
            size: Kit.ChipStyle.Md
            shape: Kit.ChipStyle.Rounded
            trailing: Component {
                Kit.Icon {
                    name: "lucide:chevron-down"
                    size: 14
                }
            }
            // The menu opens from the dropdown; the chip's own press does nothing.
            onPressed: {}
        }
    }

    Column {
        id: column
        x: 36
        y: 30
        width: root.width - 72
        spacing: 12

        Item {
            width: column.width
            height: Math.max(appMenu.height, header.height)

            Kit.DropdownMenu {
                id: appMenu
                anchors.verticalCenter: parent.verticalCenter
                Component.onCompleted: root.model.projectMenu = appMenu.host

                Kit.Button {
                    objectName: "operational.logs.project"
                    text: root.model.projectLabel
                    variant: Kit.ButtonStyle.Ghost
                    size: Kit.ButtonStyle.Sm
                    trailing: Component {
                        Kit.Icon {
                            name: "lucide:chevron-down"
                            size: 14
                        }
                    }
                    onPressed: {}
                }
            }
            Kit.PageHeader {
                id: header
                x: appMenu.width + 12
                width: parent.width - header.x
                anchors.verticalCenter: parent.verticalCenter
                title: "로그"

                VarnelButton {
                    id: exportButton
                    objectName: "operational.logs.export"
                    label: "내려받기"
                    height: 36
                    onPressed: root.model.exportLogs()
                    Component.onCompleted: exportButton.pressable = Qt.binding(() => root.model.exportEnabled)
                }
            }
        }

        Item {
            id: filters
            readonly property bool oneRow: root.model.oneRow(filters.width)
            width: column.width
            height: filters.oneRow ? Math.max(chips.height, search.height) : chips.height + 8 + search.height

            Flow {
                id: chips
                width: filters.oneRow ? Math.max(0, filters.width - search.width - 16) : filters.width
                spacing: 8

                FilterChip {
                    key: "operational.logs.environment"
                    name: "환경"
                    value: root.model.environmentValue
                    onHostReady: host => root.model.environmentMenu = host
                }
                FilterChip {
                    key: "operational.logs.levels"
                    name: "수준"
                    value: root.model.levelsValue
                    onHostReady: host => root.model.levelsMenu = host
                }
                FilterChip {
                    key: "operational.logs.range"
                    name: "기간"
                    value: root.model.rangeValue
                    onHostReady: host => root.model.rangeMenu = host
                }
            }
            Kit.TextField {
                id: search
                objectName: "operational.logs.search"
                width: Math.min(280, filters.width)
                x: filters.oneRow ? filters.width - search.width : 0
                y: filters.oneRow ? 0 : chips.height + 8
                controller: root.model.searchText
                hintText: "검색"
                prefix: Component {
                    Kit.Icon {
                        name: "lucide:search"
                        size: 16
                    }
                }
                onChanged: text => root.model.editSearch(text)
            }
        }

        VarnelAlert {
            objectName: "operational.logs.alert"
            visible: root.model.message.length > 0
            width: column.width
            tone: VarnelAlertStyle.Danger
            title: "로그를 확인해 주세요"
            message: root.model.message
            action: Component {
                VarnelButton {
                    id: retry
                    objectName: "operational.logs.retry"
                    label: "다시 확인"
                    height: 32
                    onPressed: root.model.refresh()
                    Component.onCompleted: retry.pressable = Qt.binding(() => !root.model.loading)
                }
            }
        }

        Kit.WrappedText {
            objectName: "operational.logs.notice"
            visible: root.model.notice.length > 0
            width: column.width
            wrapMode: Text.Wrap
            steps: ["bodySmall", "onSurfaceVariant"]
            text: root.model.notice
        }
    }

    Item {
        id: results
        objectName: "operational.logs.results"
        x: column.x
        y: column.y + column.height + 12
        width: column.width
        height: Math.max(0, root.height - results.y - 30)

        Kit.Card {
            objectName: "operational.logs.results.surface"
            anchors.fill: parent
            variant: Kit.CardStyle.Outlined
        }

        Kit.Loading {
            objectName: "operational.logs.loading"
            visible: root.model.loading
            anchors.centerIn: parent
            variant: Kit.LoadingStyle.Spinner
            tone: Kit.LoadingStyle.Primary
        }

        Item {
            id: connectedView
            visible: root.model.connected && !root.model.loading
            anchors.fill: parent
            anchors.margins: 8

            Flickable {
                id: across
                width: connectedView.width
                height: Math.max(0, connectedView.height - footer.height - (partial.visible ? partial.implicitHeight + 4 : 0) - 8)
                contentWidth: table.width
                contentHeight: across.height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                ListView {
                    id: table
                    objectName: "operational.logs.rows"
                    width: root.model.tableWidth(across.width, root.scale)
                    height: across.height
                    clip: true
                    // Only the rows in view are built.
                    cacheBuffer: 0
                    boundsBehavior: Flickable.StopAtBounds
                    model: root.model.rows
                    delegate: OperationalLogRow {
                        width: table.width
                        scale: root.scale
                    }
                }
                Kit.WrappedText {
                    objectName: "operational.logs.empty"
                    visible: table.count === 0
                    anchors.centerIn: parent
                    steps: ["bodySmall", "onSurfaceVariant"]
                    text: "조회한 기록에 맞는 로그가 없어요."
                }
            }

            Kit.WrappedText {
                id: partial
                objectName: "operational.logs.partial"
                visible: root.model.hasMore
                y: across.height + 4
                width: connectedView.width
                wrapMode: Text.Wrap
                steps: ["bodySmall", "onSurfaceVariant"]
                text: "조회량 제한으로 일부 기록을 가져왔어요. 기간을 줄여 다시 확인해 주세요."
            }

            Item {
                id: footer
                y: connectedView.height - footer.height
                width: connectedView.width
                height: Math.max(statusTip.height, buttons.height)

                Kit.Tooltip {
                    id: statusTip
                    width: Math.max(0, footer.width - buttons.width - 12)
                    height: status.implicitHeight
                    anchors.verticalCenter: parent.verticalCenter
                    message: root.model.detailsText
                    Kit.WrappedText {
                        id: status
                        objectName: "operational.logs.status"
                        width: parent.width
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        steps: ["bodySmall", "onSurfaceVariant"]
                        text: root.model.statusText
                    }
                }
                Row {
                    id: buttons
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4

                    Kit.Tooltip {
                        message: "새로고침 · F5"
                        width: refresh.width
                        height: refresh.height
                        Kit.Button {
                            id: refresh
                            objectName: "operational.logs.refresh"
                            size: Kit.ButtonStyle.Sm
                            shape: Kit.ButtonStyle.Square
                            variant: Kit.ButtonStyle.Ghost
                            interactive: root.model.remoteAllowed
                            onPressed: root.model.refresh()
                            child: Component {
                                Kit.Icon {
                                    name: "lucide:refresh-cw"
                                    size: 16
                                }
                            }
                        }
                    }
                    Kit.Tooltip {
                        message: "로그 연결 설정"
                        width: settings.width
                        height: settings.height
                        Kit.Button {
                            id: settings
                            objectName: "operational.logs.connection"
                            size: Kit.ButtonStyle.Sm
                            shape: Kit.ButtonStyle.Square
                            variant: Kit.ButtonStyle.Ghost
                            interactive: root.model.remoteAllowed
                            onPressed: root.model.openConnection()
                            child: Component {
                                Kit.Icon {
                                    name: "lucide:settings"
                                    size: 16
                                }
                            }
                        }
                    }
                }
            }
        }

        Column {
            objectName: "operational.logs.connect_state"
            visible: !root.model.connected && !root.model.loading
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            spacing: 12

            Kit.WrappedText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                steps: ["bodyMedium", "onSurfaceVariant"]
                text: "앱과 환경의 CloudWatch 로그를 연결해 주세요."
            }
            Item {
                width: parent.width
                height: connect.height
                VarnelButton {
                    id: connect
                    objectName: "operational.logs.connect"
                    anchors.horizontalCenter: parent.horizontalCenter
                    label: root.model.connectLabel
                    primary: true
                    height: 40
                    onPressed: root.model.connectOrChoose()
                    Component.onCompleted: connect.pressable = Qt.binding(() => root.model.connectEnabled)
                }
            }
        }
    }
}
