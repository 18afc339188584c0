import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The raised bar beside the last selected line: how many lines are selected and the request button.
Item {
    id: bar
    objectName: "source.selection"

    required property CustomerSourceViewState viewState

    width: row.implicitWidth + 12
    height: row.implicitHeight + 12

    Kit.InjectedCast {
        anchors.fill: parent
        shadows: bar.viewState.barShadows
        borderRadius: bar.viewState.barCorners
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: CustomerPalette.divider
    }

    Row {
        id: row
        x: 6
        y: 6
        spacing: 8

        CustomerText {
            objectName: "source.selection.count"
            anchors.verticalCenter: parent.verticalCenter
            size: 12
            color: CustomerPalette.label
            wrapMode: Text.NoWrap
            text: bar.viewState.selectionText
        }

        VarnelButton {
            objectName: "source.selection.ask"
            height: 32
            primary: true
            label: "이 부분 고쳐 줘"
            leading: Component { Kit.Icon { name: "lucide:sparkles"; size: 14 } }
            onPressed: bar.viewState.ask()
        }
    }
}
