#pragma once
// The live preview's web view (a PreviewPage): the page at an address in QtWebEngine, loaded again
// whenever its reload token changes, with its bridges to the page and its failure view.

#include <QQuickItem>
#include <QString>

class QQmlComponent;
class QQmlContext;
class QQmlEngine;

namespace varnel::run_app {

// The component, with the properties `url` (text) and `reloadToken` (int), owned by `owner`.
QQmlComponent* varnelPreviewWebViewComponent(QQmlEngine* engine, QObject* owner);

// The view of `address` made in `context` (null: the engine's root context); null when QtWebEngine
// cannot make it.
QQuickItem* makeVarnelPreviewWebView(QQmlEngine& engine, const QString& address, int reloadToken, QQmlContext* context = nullptr);
// The same view for a page of the hosted service, kept on that page's origin (PreviewPage::confined).
QQuickItem* makeConfinedPreviewWebView(QQmlEngine& engine, const QString& address, int reloadToken);

} // namespace varnel::run_app
