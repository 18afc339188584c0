import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The count pill at the end of a side-bar row: the kit's neutral count badge in the side bar's look.
Item {
    id: root

    property int count: 0

    implicitWidth: badge.implicitWidth
    implicitHeight: badge.implicitHeight

    Kit.Badge {
        id: badge
        objectName: "varnel.ui.navigationCount.badge"
        label: root.count.toString()
        form: Kit.BadgeStyle.Count
        size: Kit.BadgeStyle.Xs
        tone: Kit.BadgeStyle.Neutral
    }

    VarnelNavigationLook {
        badge: badge.look
    }
}
