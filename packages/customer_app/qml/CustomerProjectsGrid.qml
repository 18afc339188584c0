import QtQuick
import varnel.customer_app

// The app cards in rows 16 apart, followed on the apps page by the new-app card; the columns and
// the widths follow the model's grid rule for this width.
Grid {
    id: grid

    required property CustomerProjectsModel model
    readonly property var cells: grid.model.grid(grid.width)

    objectName: "customer.projects.grid"
    columns: grid.cells.columns
    columnSpacing: 16
    rowSpacing: 16

    Repeater {
        model: grid.model.cards

        CustomerProjectsCard {
            width: grid.cells.appCard
            projects: grid.model
        }
    }

    CustomerProjectsNewCard {
        visible: !grid.model.home
        width: grid.cells.newCard
        height: 314
        canCreate: grid.model.canCreate
        onPressed: grid.model.create()
    }
}
