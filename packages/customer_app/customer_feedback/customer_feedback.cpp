/*
 * Hosts the feedback board and its QML view as one item. Entering a window builds the view and
 * shows the board, which starts loading; leaving hides the board but keeps the view for the next
 * time.
 */
#include "customer_app/customer_feedback/customer_feedback.h"

#include "customer_app/customer_issue_form/customer_issue_form.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace varnel::customer_app {

CustomerFeedback::CustomerFeedback(CustomerServerService* service, QQuickItem* parent)
    : QQuickItem(parent),
      board_(service, {}, this)
{
    QPointer<CustomerFeedback> self(this);
    // The board calls this to file an issue and receives the new issue's id, or nothing if this
    // item is already gone.
    board_.setFormOpener([self](QString kind) -> QCoro::Task<std::optional<qint64>> {
        if (!self)
            co_return std::nullopt;
        co_return co_await showCustomerIssueForm(self, self->board_.service(), std::move(kind));
    });
}

CustomerFeedback::~CustomerFeedback()
{
    // Before the board goes, so no binding of the view reads it half destroyed.
    delete view_;
}

void CustomerFeedback::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    // Built before the board is shown, so the view is there for the first load's announcements. If
    // building failed, `view_` is still null and the next window entry tries again.
    if (value.window && !view_)
        buildView();
    board_.setShown(value.window != nullptr);
}

void CustomerFeedback::buildView()
{
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerFeedbackView.qml")));
    if (component.isError()) {
        qWarning().noquote() << component.errorString();
        return;
    }
    // Passed as an initial property so that bindings find the board from their first evaluation.
    QObject* made = component.createWithInitialProperties({{QStringLiteral("board"), QVariant::fromValue<QObject*>(&board_)}},
                                                          qmlContext(this));
    view_ = qobject_cast<QQuickItem*>(made);
    if (!view_) {
        qWarning().noquote() << component.errorString();
        delete made;
        return;
    }
    // `setParent` settles ownership, while `setParentItem` makes it draw inside this item; neither
    // implies the other.
    view_->setParent(this);
    view_->setParentItem(this);
    const auto fit = [this] { view_->setSize(size()); };
    connect(this, &QQuickItem::widthChanged, view_, fit);
    connect(this, &QQuickItem::heightChanged, view_, fit);
    fit();
}

} // namespace varnel::customer_app
