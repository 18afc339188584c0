import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The sample app's bottom bar: "홈", "서비스", "내 예약", "마이"; choosing any item, the current one
// too, selects its tab and closes the open page. `tablet` takes the tablet's drawings.
Item {
    id: root

    required property CustomerBasePreviewModel model
    property bool tablet: false
    readonly property string prefix: root.tablet ? "tablet-" : ""

    implicitHeight: 64

    CustomerBasePreviewLook { id: sampleLook }

    Kit.NavigationBar {
        id: bar
        objectName: "base.preview.navigation"
        anchors.fill: parent
        selectedIndex: root.model.selectedTab
        alignment: Kit.NavigationBarStyle.Center
        compact: Kit.NavigationBarStyle.Never
        items: [
            Kit.NavigationBarEntry { label: "홈"; icon: Component { CustomerBasePreviewIcon { name: root.prefix + "home" } } },
            Kit.NavigationBarEntry { label: "서비스"; icon: Component { CustomerBasePreviewIcon { name: root.prefix + "services" } } },
            Kit.NavigationBarEntry { label: "내 예약"; icon: Component { CustomerBasePreviewIcon { name: root.prefix + "calendar" } } },
            Kit.NavigationBarEntry { label: "마이"; icon: Component { CustomerBasePreviewIcon { name: root.prefix + "user" } } }
        ]
        onSelected: index => root.model.chooseTab(index)
        Component.onCompleted: sampleLook.styleNavigationBar(bar.barStyle)
    }
}
