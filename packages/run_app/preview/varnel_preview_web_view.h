#pragma once
// The live preview's web view: the page at an address in QtWebEngine, loaded again whenever its
// reload token changes. The run subsystem's preview, with its device frames and inspector, replaces
// it.

#include <QQuickItem>
#include <QString>

class QQmlComponent;
class QQmlContext;
class QQmlEngine;

namespace varnel::run_app {

// The component, with the required properties `address` (text) and `reloadToken` (int), owned by
// `owner`.
QQmlComponent* varnelPreviewWebViewComponent(QQmlEngine* engine, QObject* owner);

// The view of `address` made in `context` (null: the engine's root context); null when QtWebEngine
// cannot make it.
QQuickItem* makeVarnelPreviewWebView(QQmlEngine& engine, const QString& address, int reloadToken, QQmlContext* context = nullptr);

} // namespace varnel::run_app
