import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The command search over the kit's palette: the search's groups, its query, and the chosen value
// as the dialog's answer. Escape closes it without one.
CustomerDialog {
    id: dialog
    objectName: "customer.command-search"

    // The CustomerCommandSearch that the shell made.
    required property var search

    maximumWidth: 520
    fill: true
    shadow: true
    width: 520
    height: dialog.implicitHeight

    Kit.Command {
        id: palette
        objectName: "customer.command-search.palette"
        width: parent.width
        groups: dialog.search.groups
        query: dialog.search.query
        placeholder: "앱 검색 · 메뉴 이동"
        emptyTitle: "검색 결과가 없어요"
        emptyDescription: "다른 이름으로 찾아보세요."
        autofocus: true
        onQueryEdited: (text) => dialog.search.query = text
        onSelect: (value) => CustomerDialogRoute.close(dialog, value)
        onDismiss: CustomerDialogRoute.close(dialog)
    }
}
