import QtQuick
import varnel.vexa_kit
import varnel.flexi_board

// A board's tab: its title in the large label style, bold while active, on the primary container
// colour while active, the high surface container colour otherwise, and the see-through primary
// colour while it is the drop target. Its shape changes animate.
Rectangle {
    id: tab

    required property var board
    required property bool isActive
    required property bool isDropTarget
    property var theme

    implicitWidth: title.implicitWidth + 28
    implicitHeight: title.implicitHeight + 20
    radius: style.value.cardRadius
    color: isDropTarget ? style.value.tabDropTarget : isActive ? style.value.tabActive : style.value.tabIdle

    Behavior on implicitWidth {
        enabled: style.settled
        NumberAnimation { duration: style.tabDuration }
    }

    Behavior on color {
        enabled: style.settled
        ColorAnimation { duration: style.tabDuration }
    }

    FlexiBoardStyle {
        id: style
        theme: tab.theme
    }

    WrappedText {
        id: title
        anchors.centerIn: parent
        steps: tab.isActive ? ["labelLarge", "bold"] : ["labelLarge"]
        text: tab.board.title
    }
}
