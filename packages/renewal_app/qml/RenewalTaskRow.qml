import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// One session of the task panel: the application kit's task row in the panel's tone for the status,
// with the title, status and detail in a tooltip above it.
Kit.Tooltip {
    id: row

    required property RenewalSessionItem session
    property bool selected: false
    signal tapped()

    objectName: "renewal.tasks.row." + (row.session?.rowKey ?? "")
    position: "top"
    message: row.session ? row.session.title + "\n" + row.session.status + (row.session.detail.length > 0 ? "\n" + row.session.detail : "") : ""

    VarnelTaskListRow {
        width: row.width
        title: row.session?.title ?? ""
        status: row.session?.status ?? ""
        subtitle: row.session?.detail.length > 0 ? row.session.detail : undefined
        agentLogo: row.session?.agentLogo ?? null
        tone: row.session?.rowTone ?? Kit.BadgeStyle.Neutral
        selected: row.selected
        openKey: "renewal.tasks.row.open." + (row.session?.rowKey ?? "")
        onOpen: row.tapped()
    }
}
