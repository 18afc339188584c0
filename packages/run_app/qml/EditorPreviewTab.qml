import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.run_app

// The live preview tab: the toolbar under the app's own theme, the inspect notice, the page of the
// selected app in its device, or the plain-words state of its run, and under it the annotation card
// or list with the reload badge. Everything below the toolbar follows the preview theme once one is
// chosen. Its state lives in `tab` and goes with the view.
Item {
    id: root
    objectName: "varnel.preview.panel"

    property EditorPreviewTabInputs inputs: null
    // The live surface, made with the page address; the preview's web view unless one is given.
    property Component webView: defaultWebView
    readonly property alias tab: tab
    readonly property QtObject controller: tab.controller
    readonly property Kit.ThemeObject appTheme: Kit.Theme.data

    EditorPreviewTabState {
        id: tab
        inputs: root.inputs
        themeSource: root
        appDark: root.appTheme ? root.appTheme.dark : false
    }

    Component {
        id: defaultWebView
        VarnelPreviewWebView {
            reloadToken: tab.reloadToken
            Component.onCompleted: tab.bindPage(this)
        }
    }

    Kit.ThemeScope {
        anchors.fill: parent
        theme: tab.previewThemeObject ? tab.previewThemeObject : root.appTheme

        VarnelPreviewPane {
            anchors.fill: parent
            deviceKey: tab.deviceKey
            url: tab.pageUrl
            surface: root.webView
            background: tab.background
            mockupScale: tab.mockupScale
            scaling: tab.adaptiveScaling
            mockupStyle: tab.phoneFrame ? "phone" : undefined
            header: header
            notice: notice
            placeholder: placeholder
            footer: footer
        }
    }

    Item {
        id: header
        implicitHeight: toolbar.implicitHeight

        Kit.ThemeScope {
            anchors.fill: parent
            theme: root.appTheme

            PreviewToolbar {
                id: toolbar
                width: header.width
                layout: tab.toolbarLayout
                deviceId: tab.deviceKey
                canReload: tab.canReload
                optionsMaxHeight: root.height / 2
                themePicker: PreviewThemePickerButton {
                    controls: tab.themeControls
                }
                inspectToggle: Item {
                    visible: tab.hasInspectorFactory
                    width: tab.hasInspectorFactory ? toggle.width : 0
                    height: toggle.height

                    PreviewInspectToggle {
                        id: toggle
                        mode: root.controller ? root.controller.modeName : "off"
                        cause: root.controller ? root.controller.cause : ""
                        attached: root.controller ? root.controller.attached : false
                        onPressed: tab.toggleInspect()
                    }
                }
                options: [
                    Kit.Select {
                        objectName: "varnel.preview.app_selector"
                        visible: tab.showAppSelector
                        size: Kit.SelectStyle.Sm
                        placeholder: "미리보기할 앱 선택"
                        options: tab.appOptions
                        value: tab.selectedTargetId
                        onChanged: (value) => tab.selectTarget(value)
                    },
                    PreviewThemeBrightness {
                        controls: tab.themeControls
                    },
                    PreviewThemeCustomize {
                        controls: tab.themeControls
                    },
                    Kit.Button {
                        objectName: "varnel.preview.show_dock"
                        visible: tab.hasShowDocked
                        text: "오른쪽에서 보기"
                        variant: Kit.ButtonStyle.Ghost
                        size: Kit.ButtonStyle.Sm
                        onPressed: tab.showDocked()
                    },
                    Kit.Button {
                        objectName: "varnel.preview.show_tab"
                        visible: tab.hasShowTab
                        text: "탭으로 보기"
                        variant: Kit.ButtonStyle.Ghost
                        size: Kit.ButtonStyle.Sm
                        onPressed: tab.showTab()
                    },
                    Kit.Button {
                        objectName: "varnel.preview.hide"
                        text: "미리보기 접기"
                        variant: Kit.ButtonStyle.Ghost
                        size: Kit.ButtonStyle.Sm
                        onPressed: tab.hide()
                    }
                ]
                onDevicePicked: (id) => tab.chooseDevice(id)
                onReload: tab.reload()
                onClosePopovers: tab.themeControls.closePopovers()
            }
        }
    }

    Item {
        id: notice
        readonly property string kind: tab.noticeKind
        visible: notice.kind !== ""
        implicitHeight: notice.kind === "unavailable" ? unavailable.implicitHeight
            : notice.kind === "handoff" ? handoff.implicitHeight
            : notice.kind === "inspect" ? inspectNotice.implicitHeight : 0

        Kit.Alert {
            id: unavailable
            objectName: "varnel.preview.inspect.unavailable"
            visible: notice.kind === "unavailable"
            width: notice.width
            variant: Kit.AlertStyle.Warning
            title: "요소 선택을 쓸 수 없어요"
            description: tab.unavailableText
            action: tab.hasRun ? runAgain : null
        }
        Component {
            id: runAgain
            Kit.Button {
                objectName: "varnel.preview.inspect.unavailable.run"
                text: "다시 실행"
                variant: Kit.ButtonStyle.Outline
                size: Kit.ButtonStyle.Sm
                onPressed: tab.run()
            }
        }
        Kit.Alert {
            id: handoff
            objectName: "varnel.preview.inspect.handoff_error"
            visible: notice.kind === "handoff"
            width: notice.width
            variant: Kit.AlertStyle.Warning
            title: "채팅에 담지 못했어요"
            description: tab.handoffError
            action: Component {
                Kit.Button {
                    objectName: "varnel.preview.inspect.handoff_error.dismiss"
                    text: "닫기"
                    variant: Kit.ButtonStyle.Outline
                    size: Kit.ButtonStyle.Sm
                    onPressed: tab.dismissHandoffError()
                }
            }
        }
        PreviewInspectNotice {
            id: inspectNotice
            visible: notice.kind === "inspect"
            width: notice.width
            mode: root.controller ? root.controller.modeName : "off"
            hasDraft: root.controller ? root.controller.hasDraft : false
            requestCount: root.controller ? root.controller.annotationCount : 0
            sentCount: tab.sentCount
            onTurnOff: root.controller.startDisable()
            onReenable: root.controller.startEnable()
        }
    }

    PreviewEmptyState {
        id: placeholder
        look: tab.emptyLook
        onRun: tab.run()
        onShowOutput: tab.showOutput()
        onStop: tab.stop()
    }

    Column {
        id: footer
        objectName: "varnel.preview.footer"
        spacing: 8

        Repeater {
            // One card per picked widget: a new pick starts a fresh request.
            model: tab.panelKind === "card" ? [tab.cardKey] : []
            delegate: PreviewAnnotationCard {
                width: footer.width
                selection: root.controller.draftData
                path: root.controller.draftPathData
                onChangeTarget: (valueId) => root.controller.startChangeTarget(valueId)
                onCancel: root.controller.cancelDraft()
                onAdd: (request, intent) => root.controller.add(intent, request)
                onOpenSource: (location) => tab.openSource(location)
            }
        }
        PreviewAnnotationList {
            width: footer.width
            visible: tab.panelKind === "list"
            annotations: root.controller ? root.controller.annotationData : []
            hoveredNumber: root.controller ? root.controller.hoveredNumber : undefined
            onHover: (number) => root.controller.hoverNumber(number)
            onRemove: (number) => root.controller.removeAnnotation(number)
            onClear: root.controller.clearAnnotations()
            onRecheck: root.controller.startRecheck()
            onSend: tab.send()
            onCopy: tab.copy()
        }
        Item {
            id: badgeHolder
            width: footer.width
            height: tab.badgeLook.shown ? badge.height : 0
            visible: tab.badgeLook.shown

            PreviewReflectBadge {
                id: badge
                anchors.horizontalCenter: parent.horizontalCenter
                badge: tab.badgeLook
            }
        }
    }
}
