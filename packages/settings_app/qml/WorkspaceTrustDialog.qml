import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.settings_app

// Whether to trust a repository: the trust button closes the route with "trusted", the restricted
// mode with "untrusted"; 취소, Escape and the route going leave it without a value.
Kit.Dialog {
    id: dialog
    objectName: "varnel.workspace_trust.dialog"

    property string path
    property string remoteUrl
    property string restrictedNote
    property bool allowRestrict: true
    property string trustLabel: "신뢰하고 계속"

    function answer(value) {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(value)
    }

    open: true

    // Not items, so kept out of the dialog's content list. Enter never trusts by accident: the
    // safe choice takes the focus once the dialog has drawn its first frame.
    readonly property Kit.FocusNode safeFocus: Kit.FocusNode {
        objectName: "varnel.workspace_trust.dialog.safe"
    }
    readonly property Connections firstFrame: Connections {
        target: dialog.Window.window
        function onFrameSwapped() {
            dialog.firstFrame.enabled = false
            if (dialog.safeFocus.target)
                dialog.safeFocus.requestFocus()
        }
    }

    Flickable {
        id: scroll
        objectName: "varnel.workspace_trust.dialog.scroll"
        Layout.fillWidth: true
        // The panel stops at its own maximum; the card asks for all of it.
        Layout.preferredWidth: 560
        // At most three quarters of the window's height.
        Layout.preferredHeight: Math.min(card.implicitHeight,
                                         Math.round((dialog.Window.height > 0 ? dialog.Window.height : 0) * 0.75))
        contentHeight: card.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        WorkspaceTrustCard {
            id: card
            width: scroll.width
            path: dialog.path
            remoteUrl: dialog.remoteUrl
            offerRestrict: dialog.allowRestrict
            restrictedNote: dialog.restrictedNote
            trustLabel: dialog.trustLabel
            focusNode: dialog.safeFocus
            onTrust: dialog.answer("trusted")
            onRestrict: dialog.answer("untrusted")
            onCancel: dialog.answer(undefined)
        }
    }
}
