import QtQuick
import varnel.vexa_kit as Kit
import varnel.varnel

// The connection badge of the workbench: a tonal warning label with its dot, shown only when the
// plan has one.
Item {
    id: holder

    required property DesktopConnectionNoticeModel model

    visible: holder.model.badgeShown
    implicitWidth: holder.model.badgeShown ? badge.implicitWidth : 0
    implicitHeight: badge.implicitHeight

    Kit.Badge {
        id: badge
        objectName: "desktop.connection.badge"
        label: holder.model.badgeText
        form: Kit.BadgeStyle.Label
        size: Kit.BadgeStyle.Md
        tone: Kit.BadgeStyle.Warning
        showDot: true
    }
}
