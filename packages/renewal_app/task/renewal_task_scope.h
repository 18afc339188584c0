#pragma once
// The main window's task slot: at most one task (an agent terminal, a review) opened over the current
// destination, with the label the navigation shows for it. The host above the frame owns the one
// controller; views below find it by walking up the item tree to the item that provides it.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtPlugin>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::renewal_app {

// Builds the task's view for a context inside the window.
using RenewalTaskBuilder = std::function<std::shared_ptr<QObject>(QQuickItem* context)>;

struct RenewalTaskSelection {
    // The window keys the task's view by it: another id builds a fresh view.
    QString id;
    RenewalTaskBuilder builder;
    QString navigationLabel;
};

class RenewalTaskController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the task host")
    Q_PROPERTY(QString openId READ openIdText NOTIFY changed)
    Q_PROPERTY(QString navigationLabel READ navigationLabel NOTIFY changed)

public:
    using PageBuilder = std::function<std::shared_ptr<QObject>()>;

    using QObject::QObject;

    static QString defaultNavigationLabel() { return QStringLiteral("에이전트 터미널"); }

    // Replaces whatever task was open (tasks are never stacked) and returns the new selection.
    RenewalTaskSelection open(QString id, RenewalTaskBuilder builder, std::optional<QString> navigationLabel = std::nullopt);
    // The same for a view that needs no context.
    RenewalTaskSelection open(QString id, const PageBuilder& page, std::optional<QString> navigationLabel = std::nullopt);
    // Notifies only when a task was open.
    Q_INVOKABLE void close();
    // `close` as a value, for views that close themselves; does nothing once the controller is gone.
    std::function<void()> closer();

    const std::optional<RenewalTaskSelection>& selection() const { return selection_; }
    std::optional<QString> openId() const { return selection_ ? std::optional(selection_->id) : std::nullopt; }
    QString openIdText() const { return selection_ ? selection_->id : QString(); }
    QString navigationLabel() const { return selection_ ? selection_->navigationLabel : QString(); }
    // The open task's view, built on first ask for `context` and kept while a task of the same id
    // stays open.
    QObject* page(QQuickItem* context = nullptr);

signals:
    void changed();

private:
    std::optional<RenewalTaskSelection> selection_;
    std::shared_ptr<QObject> page_;
};

// Implemented by the item that holds the window's task slot.
class RenewalTaskScope {
public:
    virtual ~RenewalTaskScope() = default;
    virtual RenewalTaskController* renewalTaskController() = 0;

    // The nearest task controller above `context`, or none.
    static RenewalTaskController* maybeOf(QQuickItem* context);
};

} // namespace varnel::renewal_app

#define VarnelRenewalTaskScope_iid "varnel.renewal_app.RenewalTaskScope"
Q_DECLARE_INTERFACE(varnel::renewal_app::RenewalTaskScope, VarnelRenewalTaskScope_iid)
