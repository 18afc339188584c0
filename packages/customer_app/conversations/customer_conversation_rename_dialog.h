#pragma once
// The dialog that asks for a conversation's new title: prefilled with the current one; saving trims
// the text and closes with it only when it has 1 to 120 UTF-16 units, else nothing happens.

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::customer_app {

// The title a save would return, or none when it is refused.
std::optional<QString> conversationRenameResult(const QString& text);

class CustomerConversationRenameModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showCustomerConversationRenameDialog")
    Q_PROPERTY(QString title READ title CONSTANT)
    // The dialog's content, which the route is found from; set by the view.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView)

public:
    explicit CustomerConversationRenameModel(QString title, QObject* parent = nullptr);

    const QString& title() const { return title_; }
    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view) { view_ = view; }

    Q_INVOKABLE void save(const QString& text);
    Q_INVOKABLE void cancel();

private:
    void close(const QVariant& result);

    QString title_;
    QPointer<QQuickItem> view_;
};

// Shows the dialog over `context`; the trimmed title, or none when it was cancelled.
QCoro::Task<std::optional<QString>> showCustomerConversationRenameDialog(QQuickItem* context, QString title);

} // namespace varnel::customer_app
