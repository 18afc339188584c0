import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app
import varnel.store_screenshots_app

// Step ③: the options a run is told, every one optional. The fields keep their own text and report
// each change to the draft.
RenewalPanel {
    id: root

    required property StoreScreenshotsPageModel model

    objectName: "store.optionsCard"
    padding: 16
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        width: root.width - 32
        spacing: 10

        StoreScreenshotsStepTitle {
            width: column.width
            title: "③ 옵션"
        }
        StoreScreenshotsNote {
            width: column.width
            text: "모두 비워 둬도 돼요. 비워 둔 항목은 화면을 보고 정한 뒤 무엇을 썼는지 알려 줘요."
        }
        RenewalText {
            text: "앱 이름"
            size: 13
            weight: Font.DemiBold
        }
        Kit.TextField {
            objectName: "store.appName"
            width: column.width
            initialValue: root.model.appName
            hintText: root.model.appNamePlaceholder
            maxLength: 60
            errorText: root.model.appNameProblem
            onChanged: (text) => root.model.setAppName(text)
        }
        RenewalText {
            text: "브랜드 색"
            size: 13
            weight: Font.DemiBold
        }
        Row {
            width: column.width
            spacing: 12

            Kit.TextField {
                objectName: "store.brandColor"
                width: Math.min(240, column.width - 44)
                initialValue: root.model.brandColor
                hintText: root.model.brandColorHint
                maxLength: 7
                errorText: root.model.brandColorProblem
                onChanged: (text) => root.model.setBrandColor(text)
            }
            Rectangle {
                objectName: "store.brandSwatch"
                width: 32
                height: 32
                radius: 8
                color: root.model.swatch
                border.width: 1
                border.color: RenewalLook.border
            }
        }
        RenewalText {
            text: "대상 스토어"
            size: 13
            weight: Font.DemiBold
        }
        StoreScreenshotsChoices {
            width: column.width
            prefix: "store.target."
            choices: root.model.targets
            onPicked: (key) => root.model.toggleTarget(key)
        }
        StoreScreenshotsNote {
            objectName: "store.targetLines"
            width: column.width
            size: 12
            text: root.model.targetLines
        }
        RenewalText {
            text: "문구"
            size: 13
            weight: Font.DemiBold
        }
        Kit.TextArea {
            objectName: "store.copy"
            width: column.width
            maxLength: 2000
            lines: 4
            placeholder: "장마다 메인 2줄 + 서브 1줄. 첫 장은 앱 전체 소개, 나머지는 기능 하나씩. 비워 두면 화면을 보고 초안을 써서 확인받아요."
            initialValue: root.model.copy
            onChanged: (text) => root.model.setCopy(text)
        }
        StoreScreenshotsButton {
            objectName: "store.exportJpg"
            label: (root.model.exportJpg ? "✓ " : "") + "로컬 JPG로도 내보내기"
            primary: root.model.exportJpg
            onPressed: root.model.toggleExportJpg()
        }
        StoreScreenshotsNote {
            objectName: "store.exportNote"
            width: column.width
            size: 12
            text: root.model.exportJpg ? "store-assets/<앱 이름>/<플랫폼>/01.jpg 로 저장해요. 규격과 크기가 다르면 그 파일은 버리고 Figma 내보내기를 안내해요." : ""
        }
    }
}
