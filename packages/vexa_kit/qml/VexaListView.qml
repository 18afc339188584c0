import QtQuick
import varnel.vexa_kit

// The kit's list: bounces at its ends and gets the kit scrollbar while it runs vertically
// (VexaScrollBehavior). Its delegates are made straight into the list's content item, so they sit in
// no selection scope of the list's own.
ListView {
    id: view

    boundsBehavior: Flickable.DragAndOvershootBounds

    // Not content: it stays over the list while the rows move.
    property Item kitScrollbar: ScrollbarHost {
        view: view
    }
}
