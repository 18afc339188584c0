import QtQuick
import varnel.customer_app

// The apps list: one scrolling column under the heading with the new-app button; on home the
// summary tiles and the apps panel beside (from 1050 wide) or above the revisions panel, on the
// apps page the card grid and the trailing view. Stateless: `model` (a CustomerProjectsModel its
// owner fills) decides every text and every size rule.
Flickable {
    id: page

    required property CustomerProjectsModel model
    readonly property real inset: page.model.inset(page.width)
    readonly property bool sideBySide: page.model.sideBySide(page.width)
    readonly property real panelMinHeight: page.sideBySide ? page.model.minHeight(page.height) : 0

    objectName: "customer.projects"
    contentWidth: page.width
    contentHeight: column.implicitHeight + 60
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    clip: true

    Column {
        id: column
        objectName: "customer.projects.column"
        x: page.inset
        y: 30
        width: page.width - 2 * page.inset
        spacing: 20

        Item {
            objectName: "customer.projects.heading"
            width: column.width
            height: Math.max(heading.implicitHeight, create.height)

            Column {
                id: heading
                width: parent.width - create.width - 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                CustomerText {
                    objectName: "customer.projects.overline"
                    width: parent.width
                    size: 14
                    color: CustomerPalette.label
                    text: page.model.overline
                }

                CustomerText {
                    objectName: "customer.projects.title"
                    width: parent.width
                    size: 28
                    weight: Font.Bold
                    lineHeight: 1.3
                    text: page.model.title
                }
            }

            CustomerButton {
                id: create
                objectName: "customer.projects.create"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: 40
                primary: true
                label: "새 앱 만들기"
                active: page.model.canCreate
                onPressed: page.model.create()
            }
        }

        CustomerProjectsSummary {
            visible: page.model.home
            width: column.width
            model: page.model
        }

        // Only the form of the page is made, so every card (and its live preview) is made once.
        Loader {
            objectName: "customer.projects.panels"
            active: page.model.home
            visible: active
            width: column.width
            sourceComponent: Item {
                id: panels
                width: column.width
                height: page.sideBySide ? Math.max(apps.height, revisions.height) : apps.height + 16 + revisions.height

                CustomerProjectsAppsPanel {
                    id: apps
                    width: page.sideBySide ? panels.width - 380 - 16 : panels.width
                    minHeight: page.panelMinHeight
                    model: page.model
                }

                CustomerProjectsRevisions {
                    id: revisions
                    x: page.sideBySide ? apps.width + 16 : 0
                    y: page.sideBySide ? 0 : apps.height + 16
                    width: page.sideBySide ? 380 : panels.width
                    minHeight: page.panelMinHeight
                    model: page.model
                }
            }
        }

        Loader {
            active: !page.model.home
            visible: active
            width: column.width
            sourceComponent: CustomerProjectsGrid {
                width: column.width
                model: page.model
            }
        }

        Loader {
            objectName: "customer.projects.trailing"
            active: !page.model.home && page.model.hasTrailing
            visible: active
            width: column.width
            sourceComponent: Item {
                id: area
                width: column.width
                // The view placed here decides its own height.
                height: area.children.length > 0 ? area.children[0].implicitHeight : 0
                Component.onCompleted: page.model.fillTrailing(area)
            }
        }
    }
}
