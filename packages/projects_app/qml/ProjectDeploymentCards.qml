import QtQuick
import varnel.projects_app

// The compact environment cards of a project's overview.
Item {
    id: root

    required property DeploymentProjectPanelModel model

    objectName: "deployment.project.cards"
    implicitHeight: cards.implicitHeight

    DeploymentEnvironmentCards {
        id: cards
        width: root.width
        compact: true
        cards: root.model.compactCards
    }
}
