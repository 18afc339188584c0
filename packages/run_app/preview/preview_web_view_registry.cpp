/*
 * Hands out process-wide integer ids for web views and maps them back through one shared table of
 * guarded pointers.
 */
#include "run_app/preview/preview_web_view_registry.h"

#include <QHash>
#include <QPointer>

namespace varnel::run_app {

namespace {

struct RegisteredViews {
    int lastId = 0;
    QHash<int, QPointer<QQuickItem>> views;
};

RegisteredViews& registeredViews()
{
    static RegisteredViews registered;
    return registered;
}

} // namespace

int PreviewWebViewRegistry::add(QQuickItem* webView)
{
    RegisteredViews& registered = registeredViews();
    // Incremented before use, so the first id is 1.
    registered.views.insert(++registered.lastId, webView);
    return registered.lastId;
}

void PreviewWebViewRegistry::remove(int id)
{
    registeredViews().views.remove(id);
}

QQuickItem* PreviewWebViewRegistry::find(int id)
{
    // A destroyed view leaves a null QPointer here until remove is called.
    return registeredViews().views.value(id);
}

} // namespace varnel::run_app
