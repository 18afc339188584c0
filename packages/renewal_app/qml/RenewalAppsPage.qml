import QtQuick
import varnel.vexa_kit as Kit

// The page of `apps`: the registered projects under the shared search, or the invitation to add
// the first one; a chosen project's detail in its place.
Item {
    id: page
    objectName: "renewal.apps"

    required property var shell
    readonly property int count: shell.projectCount
    readonly property bool searchInHeader: page.count >= 1 && page.width >= 1000

    Column {
        id: column
        x: 36
        y: 30
        width: page.width - 72
        spacing: 24
        visible: page.shell.detailPath.length === 0

        RenewalPageHeader {
            width: column.width
            shell: page.shell
            title: "앱"
            subtitle: (page.shell.businessName.length > 0 ? page.shell.businessName : "로컬 워크스페이스") + " · " + page.count + "개"

            Loader {
                active: page.searchInHeader
                visible: active
                width: 280
                sourceComponent: searchField
            }
            Kit.Button {
                objectName: "renewal.apps.addFolder"
                text: "폴더 추가"
                variant: Kit.ButtonStyle.Secondary
                onPressed: page.shell.addProject()
            }
            Kit.Button {
                objectName: "renewal.apps.newApp"
                text: "새 앱 만들기"
                variant: Kit.ButtonStyle.Primary
                onPressed: page.shell.newApp()
            }
        }
        Loader {
            active: page.count >= 1 && !page.searchInHeader
            visible: active
            width: column.width
            sourceComponent: searchField
        }
        RenewalProjectsTable {
            visible: page.count >= 1
            width: column.width
            model: page.shell.projectsTable
        }
    }

    RenewalEmptyApps {
        visible: page.count === 0 && page.shell.detailPath.length === 0
        x: 36
        y: column.y + column.children[0].height + 24
        width: page.width - 72
        height: page.height - y - 30
        shell: page.shell
        emptyKey: "renewal.apps.empty"
        addKey: "renewal.apps.empty.add"
        createKey: "renewal.apps.empty.create"
        description: "폴더를 열거나, URL 에서 복제하거나, 말로 새로 만들 수 있어요"
    }

    RenewalProjectDetailStandIn {
        visible: page.shell.detailPath.length > 0
        anchors.fill: parent
        shell: page.shell
    }

    Component {
        id: searchField
        Kit.TextField {
            objectName: "renewal.apps.search"
            hintText: "앱 이름, 세션 이름 검색"
            initialValue: page.shell.query
            onChanged: text => page.shell.setQuery(text)
        }
    }
}
