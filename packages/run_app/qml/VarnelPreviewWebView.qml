import QtQuick
import QtWebEngine
import varnel.run_app

// The running app's page at `url` in the one web view the page keeps for its life, loaded again for
// every new `reloadToken` and retry. The web view sits in the fold surface; a failed load shows the
// failure view in its place.
PreviewPage {
    id: page
    objectName: "run.preview.web_view"

    // The name the application's entry builds the view with.
    property alias address: page.url
    webView: web

    // Said when a page has finished loading, with the address it was asked for, so whoever placed the
    // view can wait for it without a listener above it in the item tree.
    signal previewLoaded(string address)

    onLoadRequested: (address) => {
        if (web.url.toString() === address.toString())
            web.reload();
        else
            web.url = address;
    }
    onEvaluateRequested: (ticket, script) => web.runJavaScript(script, (result) => page.evaluated(ticket, result))

    PreviewFoldWebSurface {
        id: surface
        objectName: "varnel.preview.fold_surface"
        anchors.fill: parent
        visible: !page.failed
        page: page
        projected: page.projected
        revision: page.loadCount
        browser: web
    }

    WebEngineView {
        id: web
        objectName: "varnel.preview.page"
        settings.javascriptEnabled: true
        onLoadingChanged: (info) => {
            if (info.status === WebEngineView.LoadSucceededStatus) {
                page.loadSucceeded();
                page.previewLoaded(page.url);
            }
            else if (info.status === WebEngineView.LoadFailedStatus)
                page.loadFailed(info.errorString, info.errorCode);
        }
        onNavigationRequested: (request) => {
            if (request.isMainFrame && !page.allowNavigation(request.url))
                request.action = WebEngineNavigationRequest.IgnoreRequest;
        }
        onNewWindowRequested: (request) => page.openNewWindow(request.requestedUrl)
    }

    Loader {
        objectName: "varnel.preview.load_failure_holder"
        anchors.fill: parent
        active: page.failed
        sourceComponent: PreviewLoadFailure {
            message: page.failureText
            onRetry: page.retry()
        }
    }
}
