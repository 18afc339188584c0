#pragma once
// The issue form: a bug report or an improvement with an optional screenshot, sent with
// `customerFeedback/create`. Fields are checked only on submit. While an attach or a submit runs
// nothing can be changed and the form cannot be closed; a failure keeps everything entered.

#include "base/lifetime.h"
#include "customer_app/customer_feedback/customer_feedback_board.h"
#include "customer_app/data/customer_server_service.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::customer_app {

class CustomerIssueFormModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showCustomerIssueForm")
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QVariantList fields READ fieldRows NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureTextValue NOTIFY changed)
    Q_PROPERTY(bool hasScreenshot READ hasScreenshot NOTIFY changed)
    Q_PROPERTY(bool previewShown READ previewShown NOTIFY changed)
    Q_PROPERTY(QImage preview READ preview NOTIFY changed)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY changed)
    Q_PROPERTY(QColor failureColor READ failureColor CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* title READ title CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* description READ description CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* reason READ reason CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* steps READ steps CONSTANT)
    // The form's content, which the route is found from; set by the view.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY changed)

public:
    // The picker answers one file of the group "PNG / JPEG"; without one nothing can be attached.
    CustomerIssueFormModel(CustomerServerService* service, QString kind, CustomerFilePicker picker = {}, QObject* parent = nullptr);

    const QString& kind() const { return kind_; }
    QVariantList fieldRows() const;
    bool busy() const { return busy_; }
    const std::optional<QString>& failureText() const { return failureText_; }
    QString failureTextValue() const { return failureText_.value_or(QString()); }
    const std::optional<QByteArray>& screenshot() const { return screenshot_; }
    bool hasScreenshot() const { return screenshot_.has_value(); }
    // The attachment shown as a picture; false with one that cannot be.
    bool previewShown() const { return preview_.has_value(); }
    QImage preview() const { return preview_.value_or(QImage()); }
    QString submitLabel() const;
    static QColor failureColor() { return CustomerFeedbackBoard::failureColor(); }
    Q_INVOKABLE static int characterCount(const QString& text) { return CustomerFeedbackBoard::characterCount(text); }
    // The keys of the fields whose error shows, from the last submit.
    const QStringList& fieldErrors() const { return fieldErrors_; }
    // The id the form closed with; none while open or after a cancel.
    const std::optional<qint64>& result() const { return result_; }
    bool closed() const { return closed_; }
    vexa_kit::TextEditingController* title() { return &title_; }
    vexa_kit::TextEditingController* description() { return &description_; }
    vexa_kit::TextEditingController* reason() { return &reason_; }
    vexa_kit::TextEditingController* steps() { return &steps_; }
    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view);

    QCoro::Task<void> attach();
    QCoro::Task<void> submit();
    Q_INVOKABLE void chooseKind(const QString& kind);
    Q_INVOKABLE void startAttach();
    Q_INVOKABLE void removeScreenshot();
    Q_INVOKABLE void startSubmit();
    Q_INVOKABLE void cancel();

signals:
    void changed();

private:
    void setBusy(bool busy);
    void close(std::optional<qint64> id);
    vexa_kit::TextEditingController* fieldText(const QString& key);

    CustomerServerService* service_;
    QString kind_;
    CustomerFilePicker picker_;
    vexa_kit::TextEditingController title_;
    vexa_kit::TextEditingController description_;
    vexa_kit::TextEditingController reason_;
    vexa_kit::TextEditingController steps_;
    std::optional<QByteArray> screenshot_;
    std::optional<QImage> preview_;
    bool busy_ = false;
    std::optional<QString> failureText_;
    QStringList fieldErrors_;
    std::optional<qint64> result_;
    bool closed_ = false;
    QPointer<QQuickItem> view_;
    Lifetime lifetime_{QStringLiteral("the issue form")};
};

// Shows the form over `context` as a dialog a click beside it does not close, and answers the new
// issue's id, or none when it was cancelled. The picker comes from the service.
QCoro::Task<std::optional<qint64>> showCustomerIssueForm(QQuickItem* context, CustomerServerService* service, QString kind);

} // namespace varnel::customer_app
