import QtQuick
import QtWebEngine

// The page at `address`; every new `reloadToken` loads it again.
WebEngineView {
    id: view
    objectName: "run.preview.web_view"

    required property string address
    required property int reloadToken

    url: view.address
    onReloadTokenChanged: view.reload()
}
