import QtQuick
import varnel.renewal_app

// A wrapped line of the page in a given size and colour, hidden while it has no text.
RenewalText {
    size: 13
    color: RenewalLook.muted
    maxLines: null
    visible: text.length > 0
}
