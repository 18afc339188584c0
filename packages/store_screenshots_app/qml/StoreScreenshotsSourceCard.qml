import QtQuick
import varnel.renewal_app
import varnel.store_screenshots_app

// Step ②: where the screens come from; for a simulator, the devices, the kind of the next capture
// and the screens taken so far.
RenewalPanel {
    id: root

    required property StoreScreenshotsPageModel model

    objectName: "store.sourceCard"
    padding: 16
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        width: root.width - 32
        spacing: 10

        StoreScreenshotsStepTitle {
            width: column.width
            title: "② 화면"
        }
        StoreScreenshotsChoices {
            width: column.width
            prefix: "store.source."
            choices: root.model.sources
            onPicked: (key) => root.model.selectSource(key)
        }
        Column {
            objectName: "store.simulatorSource"
            visible: root.model.source === "simulator"
            width: column.width
            spacing: 10

            StoreScreenshotsNote {
                width: column.width
                text: "시뮬레이터 · 에뮬레이터에서 화면을 넘기며 「찍기」를 누르세요. iOS 는 상태바를 9:41 · 배터리 100% 로 맞춰 찍고, 「촬영 끝」을 누르면 되돌려요."
            }
            StoreScreenshotsNote {
                objectName: "store.devicesNote"
                width: column.width
                text: root.model.devicesNote
            }
            StoreScreenshotsChoices {
                width: column.width
                visible: root.model.devices.length > 0
                prefix: "store.device."
                choices: root.model.devices
                active: !root.model.capturing
                onPicked: (key) => root.model.selectDevice(key)
            }
            Repeater {
                model: root.model.deviceProblems

                StoreScreenshotsNote {
                    required property string modelData
                    width: column.width
                    size: 12
                    color: StoreScreenshotsLook.warning
                    text: modelData
                }
            }
            Row {
                spacing: 8

                RenewalText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "종류"
                    size: 13
                    weight: Font.DemiBold
                }
                StoreScreenshotsChoices {
                    width: column.width - 60
                    prefix: "store.kind."
                    choices: root.model.kinds
                    onPicked: (key) => root.model.selectKind(key)
                }
            }
            Flow {
                width: column.width
                spacing: 8

                StoreScreenshotsButton {
                    objectName: "store.capture"
                    label: root.model.capturing ? "찍는 중…" : "찍기"
                    primary: true
                    active: root.model.captureEnabled
                    onPressed: root.model.capture()
                }
                StoreScreenshotsButton {
                    objectName: "store.finishCapture"
                    label: "촬영 끝"
                    active: root.model.finishEnabled
                    onPressed: root.model.finishCapture()
                }
                StoreScreenshotsButton {
                    objectName: "store.refreshDevices"
                    label: "기기 새로고침"
                    quiet: true
                    active: root.model.refreshDevicesEnabled
                    onPressed: root.model.refreshDevices()
                }
            }
            StoreScreenshotsNote {
                objectName: "store.captureError"
                width: column.width
                color: StoreScreenshotsLook.failure
                text: root.model.captureError
            }
            StoreScreenshotsNote {
                objectName: "store.captureNotice"
                width: column.width
                color: StoreScreenshotsLook.warning
                text: root.model.captureNotice
            }
            Flow {
                width: column.width
                spacing: 8

                RenewalText {
                    objectName: "store.capturesLine"
                    height: 32
                    verticalAlignment: Text.AlignVCenter
                    text: root.model.capturesLine
                    size: 12
                    color: RenewalLook.muted
                }
                StoreScreenshotsButton {
                    objectName: "store.openCaptures"
                    label: "폴더 열기"
                    quiet: true
                    active: root.model.captures.length > 0
                    onPressed: root.model.openCaptures()
                }
                StoreScreenshotsButton {
                    objectName: "store.refreshCaptures"
                    label: "새로고침"
                    quiet: true
                    onPressed: root.model.refreshCaptures()
                }
            }
            Flow {
                visible: root.model.captures.length > 0
                width: column.width
                spacing: 8

                Repeater {
                    model: root.model.captures

                    Column {
                        id: thumbnail
                        required property var modelData
                        objectName: "store.captured." + modelData.name
                        width: 96
                        spacing: 4

                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 72
                            height: 128
                            radius: 8
                            clip: true
                            color: StoreScreenshotsLook.box

                            Image {
                                objectName: "store.captured.image"
                                anchors.fill: parent
                                fillMode: Image.PreserveAspectFit
                                asynchronous: true
                                // Read at most 256 pixels across; the address carries the file's
                                // modification time, so a rewritten file is read again.
                                sourceSize.width: 256
                                sourceSize.height: 256
                                cache: false
                                source: thumbnail.modelData.source
                            }
                        }
                        RenewalText {
                            width: 96
                            horizontalAlignment: Text.AlignHCenter
                            text: thumbnail.modelData.title
                            size: 11
                            color: RenewalLook.muted
                        }
                    }
                }
            }
        }
        Column {
            objectName: "store.folderSource"
            visible: root.model.source === "folder"
            width: column.width
            spacing: 10

            StoreScreenshotsNote {
                width: column.width
                text: "이미 가진 PNG · JPG 화면 폴더를 고르세요. 이름이 01_phone_store.png 처럼 「순서_종류_설명」이면 종류(phone · tablet · landscape)를 그대로 써요."
            }
            StoreScreenshotsButton {
                objectName: "store.pickFolder"
                label: root.model.folderPath.length > 0 ? "다른 폴더 선택" : "폴더 선택"
                primary: root.model.folderPath.length === 0
                onPressed: root.model.pickFolder()
            }
            StoreScreenshotsNote {
                objectName: "store.folderPath"
                width: column.width
                color: RenewalLook.text
                text: root.model.folderPath
            }
            StoreScreenshotsNote {
                objectName: "store.folderSummary"
                width: column.width
                color: root.model.folderEmpty ? StoreScreenshotsLook.warning : RenewalLook.muted
                text: root.model.folderSummary
            }
        }
        Column {
            objectName: "store.figmaSource"
            visible: root.model.source === "figma"
            width: column.width
            spacing: 10

            StoreScreenshotsNote {
                width: column.width
                text: "Figma 프레임은 파일 사이에 자동으로 복사할 수 없어요. 키트를 열고 Inputs 페이지에 앱 화면 프레임을 붙여넣은 뒤 만들기를 누르세요. 프레임 이름을 01_phone_store 처럼 지으면 종류를 더 정확히 알아봐요."
            }
            StoreScreenshotsButton {
                objectName: "store.openKitInputs"
                label: "Figma 키트 열기 — Inputs 페이지"
                active: root.model.hasKit
                onPressed: root.model.openKit()
            }
        }
    }
}
