#include "renewal_app/knowledge/page/knowledge_page.h"

#include "renewal_app/knowledge/page/knowledge_page_model.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::renewal_app {

namespace {

// The nearest item above (or at) `item` that a QML engine made: the page may sit under items made
// in C++.
QQuickItem* engineItemAbove(QQuickItem* item)
{
    for (; item; item = item->parentItem())
        if (qmlEngine(item))
            return item;
    return nullptr;
}

} // namespace

KnowledgePage::KnowledgePage(KnowledgePageInputs inputs, QQuickItem* parent, KnowledgePageEnvironment environment)
    : QQuickItem(parent), inputs_(std::move(inputs)), environment_(std::move(environment))
{
    setObjectName(QStringLiteral("varnel.knowledge.page"));
    build();
}

KnowledgePage::~KnowledgePage()
{
    if (!view_) {
        delete model_;
        return;
    }
    // The view goes on its own turn of the event loop, taking the model and the controller its
    // bindings read with it: torn down inside the window's own teardown, its items would leave
    // their parents while their bindings still read them and the names of items already gone.
    model_->setParent(view_);
    controller_.release()->setParent(model_);
    view_->setParentItem(nullptr);
    view_->setParent(nullptr);
    view_->deleteLater();
}

KnowledgePageModel* KnowledgePage::model() const { return model_; }

void KnowledgePage::setInputs(KnowledgePageInputs inputs)
{
    inputs_ = inputs;
    if (controller_)
        controller_->setInputs(std::move(inputs));
}

void KnowledgePage::build()
{
    if (controller_)
        return;
    QQuickItem* holder = engineItemAbove(parentItem());
    QQmlEngine* engine = holder ? qmlEngine(holder) : nullptr;
    if (!engine)
        return;
    const vexa_kit::VexaKitServices& services = vexa_kit::VexaKitServices::of(holder);
    KnowledgePageEnvironment environment = environment_;
    if (!environment.scheduler)
        environment.scheduler = services.frameScheduler();
    if (!environment.clock || environment.clock == &SystemClock::instance())
        environment.clock = &services.clock();
    controller_ = std::make_unique<KnowledgePageController>(inputs_, std::move(environment));
    model_ = new KnowledgePageModel(*controller_, this);

    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/varnel/renewal_app/KnowledgePageView.qml")));
    QObject* made = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue<QObject*>(model_.data())}},
                                                          qmlContext(holder));
    view_ = qobject_cast<QQuickItem*>(made);
    if (!view_) {
        if (!component.errors().isEmpty())
            qWarning().noquote() << component.errorString();
        delete made;
    } else {
        view_->setParent(this);
        view_->setParentItem(this);
        view_->setSize(size());
    }
    controller_->setVisible(isVisible());
    controller_->start();
}

void KnowledgePage::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemParentHasChanged || change == ItemSceneChange)
        build();
    // Followed on the next turn of the event loop: the window hides its items as it is taken down,
    // and the page must not redraw from inside that.
    if (change == ItemVisibleHasChanged && controller_)
        QMetaObject::invokeMethod(this, [this] {
            if (controller_)
                controller_->setVisible(isVisible());
        }, Qt::QueuedConnection);
    QQuickItem::itemChange(change, value);
}

void KnowledgePage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (view_)
        view_->setSize(newGeometry.size());
}

} // namespace varnel::renewal_app
