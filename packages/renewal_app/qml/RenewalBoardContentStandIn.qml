import QtQuick
import varnel.vexa_kit as Kit

// Stands in for the session board until it lands: the shared search over the sessions, listed.
Item {
    id: content
    objectName: "renewal.boardContent"

    required property var shell

    Kit.TextField {
        id: search
        objectName: "renewal.board.search"
        width: Math.min(content.width, 280)
        hintText: "앱 이름, 세션 이름 검색"
        initialValue: content.shell.query
        onChanged: text => content.shell.setQuery(text)
    }
    Flickable {
        y: search.height + 16
        width: content.width
        height: content.height - y
        contentHeight: rows.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: rows
            width: parent.width
            Repeater {
                model: content.shell.sessionRows
                RenewalSessionRowView {
                    required property var modelData
                    width: rows.width
                    shell: content.shell
                    session: modelData
                }
            }
        }
    }
}
