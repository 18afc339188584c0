import QtQuick
import varnel.customer_app

// The small example app the guest tour runs in its device frame: the business name, a subtitle said
// aloud when it changes, the three options or the summary, and the buttons at the bottom. It fills
// the space it gets and scrolls when that is too short; a change of example starts it over.
Rectangle {
    id: root
    objectName: "browse.preview"

    property int exampleIndex: 0
    readonly property alias model: preview

    color: CustomerBrowsePalette.frameBody

    CustomerExamplePreviewModel {
        id: preview
        exampleIndex: root.exampleIndex
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, upper.height + lower.height + 56)
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true

        Item {
            x: 20
            y: 20
            width: scroller.width - 40
            height: scroller.contentHeight - 40

            Column {
                id: upper
                width: parent.width
                spacing: 6

                CustomerText {
                    objectName: "browse.preview.title"
                    width: parent.width
                    text: preview.title
                    size: 20
                    weight: 700
                    lineHeight: 1.3
                    color: CustomerBrowsePalette.ink
                }

                CustomerText {
                    objectName: "browse.preview.subtitle"
                    width: parent.width
                    text: preview.subtitle
                    size: 14
                    color: CustomerBrowsePalette.inkMuted

                    CustomerLiveRegion { text: preview.subtitle }
                }

                Item {
                    width: 1
                    height: 10
                }

                Column {
                    id: optionList
                    objectName: "browse.preview.options"
                    visible: preview.step === CustomerExamplePreviewModel.Select
                    width: parent.width
                    spacing: 8

                    Repeater {
                        model: preview.options

                        CustomerExamplePreviewOption {
                            required property int index
                            required property string modelData
                            objectName: "browse.preview.option." + index
                            width: optionList.width
                            text: modelData
                            selected: preview.selection === index
                            onPressed: preview.choose(index)
                        }
                    }
                }

                CustomerExamplePreviewSummary {
                    visible: preview.step !== CustomerExamplePreviewModel.Select
                    width: parent.width
                    selection: preview.summarySelection
                    message: preview.summaryText
                }
            }

            Column {
                id: lower
                anchors.bottom: parent.bottom
                width: parent.width
                spacing: 8

                CustomerExamplePreviewButton {
                    objectName: "browse.preview.back"
                    visible: preview.step === CustomerExamplePreviewModel.Review
                    width: parent.width
                    label: "다시 고르기"
                    primary: false
                    onPressed: preview.chooseAgain()
                }

                CustomerExamplePreviewButton {
                    objectName: "browse.preview.main"
                    width: parent.width
                    label: preview.mainLabel
                    enabled: preview.mainEnabled
                    onPressed: preview.advance()
                }
            }
        }
    }
}
