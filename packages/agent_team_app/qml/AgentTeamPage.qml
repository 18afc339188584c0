import QtQuick
import varnel.renewal_app
import varnel.agent_team_app

// The agent-team page: the header, then the composer and the run list, side by side when the page is
// wide enough and one above the other otherwise.
Item {
    id: root

    required property AgentTeamPageModel model

    readonly property real padding: root.model.paddingFor(root.width)
    readonly property bool twoColumns: root.model.twoColumnsFor(root.width)
    readonly property real inner: Math.max(0, root.width - 2 * root.padding)
    readonly property real columnWidth: root.twoColumns ? (root.inner - 24) / 2 : root.inner

    objectName: "team.page"

    Flickable {
        objectName: "team.scroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: page.implicitHeight + 2 * root.padding
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: page
            x: root.padding
            y: root.padding
            width: root.inner
            spacing: 20

            AgentTeamHeader {
                width: page.width
                model: root.model
            }
            Item {
                width: page.width
                height: root.twoColumns ? Math.max(composer.height, runs.height) : composer.height + 20 + runs.height

                TeamComposer {
                    id: composer
                    width: root.columnWidth
                    model: root.model
                }
                TeamRunList {
                    id: runs
                    x: root.twoColumns ? root.columnWidth + 24 : 0
                    y: root.twoColumns ? 0 : composer.height + 20
                    width: root.columnWidth
                    model: root.model
                }
            }
        }
    }
}
