#pragma once
// The connection banner's and badge's QML face: what the customer controller says of the connection
// as properties, the plan for this width and text scale as read-only ones, and the buttons' actions
// reported as signals that the owner wires to the controller and the documents.

#include "varnel/shell_views/desktop_connection_notice.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace varnel::app {

class DesktopConnectionNoticeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "online", "reconnected", "offline" or "requiresAuthentication"; anything else reads as online.
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY inputsChanged)
    Q_PROPERTY(bool checking READ checking WRITE setChecking NOTIFY inputsChanged)
    // The controller's message; empty for none.
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY inputsChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY inputsChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY inputsChanged)

    Q_PROPERTY(bool shown READ shown NOTIFY planChanged)
    // "danger", "success" or "warning".
    Q_PROPERTY(QString tone READ tone NOTIFY planChanged)
    Q_PROPERTY(QString noticeKey READ noticeKey NOTIFY planChanged)
    Q_PROPERTY(QString title READ title NOTIFY planChanged)
    Q_PROPERTY(QString messageText READ messageText NOTIFY planChanged)
    // One map per button: action, key, text, enabled.
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY planChanged)
    Q_PROPERTY(double buttonGap READ buttonGap NOTIFY planChanged)
    Q_PROPERTY(bool compact READ compact NOTIFY planChanged)
    Q_PROPERTY(bool hasErrorLine READ hasErrorLine NOTIFY planChanged)
    Q_PROPERTY(QString errorLine READ errorLine NOTIFY planChanged)
    Q_PROPERTY(QString errorLineKey READ errorLineKey NOTIFY planChanged)
    Q_PROPERTY(double errorLineGap READ errorLineGap NOTIFY planChanged)
    Q_PROPERTY(bool badgeShown READ badgeShown NOTIFY planChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY planChanged)

public:
    explicit DesktopConnectionNoticeModel(QObject* parent = nullptr);

    QString status() const;
    void setStatus(const QString& status);
    bool checking() const { return state_.checking; }
    void setChecking(bool checking);
    QString message() const { return state_.message.value_or(QString()); }
    void setMessage(const QString& message);
    double width() const { return width_; }
    void setWidth(double width);
    double textScale() const { return textScale_; }
    void setTextScale(double scale);
    void setState(const DesktopConnectionState& state);

    bool shown() const { return plan_.has_value(); }
    QString tone() const;
    QString noticeKey() const { return plan_ ? plan_->key : QString(); }
    QString title() const { return plan_ ? plan_->title : QString(); }
    QString messageText() const { return plan_ ? plan_->message : QString(); }
    QVariantList buttons() const;
    double buttonGap() const { return plan_ ? plan_->buttonGap : 0; }
    bool compact() const { return plan_ && plan_->compact; }
    bool hasErrorLine() const { return plan_ && plan_->errorLine; }
    QString errorLine() const { return plan_ ? plan_->errorLine.value_or(QString()) : QString(); }
    QString errorLineKey() const { return DesktopConnectionNoticePlan{}.errorLineKey; }
    double errorLineGap() const { return DesktopConnectionNoticePlan{}.errorLineGap; }
    bool badgeShown() const { return badge_.has_value(); }
    QString badgeText() const { return badge_ ? badge_->text : QString(); }

    // A button pressed: its action, from the button item (the sessions request walks up from it).
    Q_INVOKABLE void press(int action, QQuickItem* button);

signals:
    void inputsChanged();
    void planChanged();
    void retryRequested();
    void signInRequested();
    void saveAllRequested();

private:
    void replan();

    DesktopConnectionState state_;
    double width_ = 0;
    double textScale_ = 1;
    std::optional<DesktopConnectionNoticePlan> plan_;
    std::optional<DesktopConnectionBadgePlan> badge_;
};

} // namespace varnel::app
