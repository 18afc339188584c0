/*
 * Builds the QML page over a fresh model and ties both to the parent item, or cleans up and gives
 * null.
 */
#include "store_screenshots_app/page/store_screenshots_page.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace varnel::store_screenshots_app {

QQuickItem* createStoreScreenshotsPage(StoreScreenshotsPageInputs inputs, QQuickItem* parent)
{
    QQmlEngine* engine = parent ? qmlEngine(parent) : nullptr;
    if (!engine || !inputs.controller)
        return nullptr;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/varnel/store_screenshots_app/StoreScreenshotsPage.qml")));
    auto* model = new StoreScreenshotsPageModel(std::move(inputs));
    // Passed as an initial property, so the page's first bindings already find the model.
    QObject* made = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(model)}}, qmlContext(parent));
    auto* page = qobject_cast<QQuickItem*>(made);
    if (!page) {
        if (!component.errors().isEmpty())
            qWarning().noquote() << component.errorString();
        // Neither object has an owner yet, so both are deleted by hand.
        delete made;
        delete model;
        return nullptr;
    }
    // From here the page owns its model.
    model->setParent(page);
    model->setDialogContext(page);
    page->setParentItem(parent);
    page->setParent(parent);
    return page;
}

} // namespace varnel::store_screenshots_app
