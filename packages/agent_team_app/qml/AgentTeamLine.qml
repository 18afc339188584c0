import QtQuick
import varnel.renewal_app

// A wrapped line of the page that takes no room while it has no text.
RenewalText {
    visible: text.length > 0
    maxLines: null
}
