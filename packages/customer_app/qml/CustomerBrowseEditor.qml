import QtQuick
import varnel.customer_app

// The guest tour's editor page: the app bar over the left column, the stage with the running
// example app and the change history, side by side from 850 wide (the history only from 1100),
// else one scrolling column. Nothing is sent anywhere: every action that needs an account is
// `signUp`, and a newly chosen example's name goes to the shell's breadcrumb as `exampleReported`.
Rectangle {
    id: root
    objectName: "browse.editor"

    signal signUp()
    signal exampleReported(string name)

    readonly property alias tour: tour

    color: CustomerPalette.windowBackground

    CustomerBrowseEditorState {
        id: tour
        width: root.width
        onExampleReported: (name) => root.exampleReported(name)
    }

    CustomerBrowseAppBar {
        id: appBar
        width: root.width
        tour: tour
        onSignUp: root.signUp()
    }

    Flickable {
        id: body
        objectName: "browse.body"
        y: appBar.height
        width: root.width
        height: Math.max(0, root.height - appBar.height)
        contentWidth: width
        contentHeight: tour.columns ? height : conversation.height + stage.height + history.height
        interactive: !tour.columns
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        CustomerBrowseConversation {
            id: conversation
            width: tour.columns ? 400 : body.width
            height: tour.columns ? body.height : 420
            tour: tour
            onSignUp: root.signUp()
        }

        CustomerBrowseStage {
            id: stage
            x: tour.columns ? conversation.width : 0
            y: tour.columns ? 0 : conversation.height
            width: tour.columns ? body.width - conversation.width - (tour.historyBeside ? history.width : 0) : body.width
            height: tour.columns ? body.height : 600
            tour: tour
        }

        CustomerBrowseHistory {
            id: history
            visible: tour.historyShown
            beside: tour.historyBeside
            x: tour.columns ? body.width - history.width : 0
            y: tour.columns ? 0 : stage.y + stage.height
            width: tour.columns ? 280 : body.width
            height: tour.columns ? body.height : implicitHeight
            tour: tour
            onSignUp: root.signUp()
        }
    }
}
