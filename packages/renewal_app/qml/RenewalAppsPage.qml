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

    // One page per project: a new model, a new page.
    Repeater {
        model: page.shell.projectDetail ? [page.shell.projectDetail] : []
        delegate: Item {
            id: holder
            required property var modelData
            width: page.width
            height: page.height

            RenewalProjectDetail {
                anchors.fill: parent
                model: holder.modelData
                screenGallery: galleryView
                screenPreview: previewView
                environmentPage: environmentView
                deploymentPanel: deploymentPanelView
                deploymentCards: deploymentCardsView
            }
        }
    }

    Component {
        id: galleryView
        Item {
            id: slot
            property Item view: null
            implicitHeight: slot.view ? slot.view.implicitHeight : 0
            Component.onCompleted: slot.view = page.shell.buildScreenGallery(slot)
            Binding {
                when: slot.view !== null
                target: slot.view
                property: "width"
                value: slot.width
            }
        }
    }
    Component {
        id: environmentView
        Item {
            id: slot
            property Item view: null
            implicitHeight: slot.view ? slot.view.implicitHeight : 0
            Component.onCompleted: slot.view = page.shell.buildEnvironmentPage(slot)
            Binding {
                when: slot.view !== null
                target: slot.view
                property: "width"
                value: slot.width
            }
        }
    }
    Component {
        id: deploymentPanelView
        Item {
            id: slot
            property Item view: null
            implicitHeight: slot.view ? slot.view.implicitHeight : 0
            Component.onCompleted: slot.view = page.shell.buildDeploymentPanel(slot)
            Binding {
                when: slot.view !== null
                target: slot.view
                property: "width"
                value: slot.width
            }
        }
    }
    Component {
        id: deploymentCardsView
        Item {
            id: slot
            property Item view: null
            implicitHeight: slot.view ? slot.view.implicitHeight : 0
            Component.onCompleted: slot.view = page.shell.buildDeploymentCards(slot)
            Binding {
                when: slot.view !== null
                target: slot.view
                property: "width"
                value: slot.width
            }
        }
    }
    Component {
        id: previewView
        Item {
            id: slot
            property Item view: null
            Component.onCompleted: slot.view = page.shell.buildScreenPreview(slot)
            Binding {
                when: slot.view !== null
                target: slot.view
                property: "width"
                value: slot.width
            }
            Binding {
                when: slot.view !== null
                target: slot.view
                property: "height"
                value: slot.height
            }
        }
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
