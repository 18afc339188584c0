#pragma once
// The hand-off notice above a managed conversation's messages, and the composer's hint while a
// hand-off is under way. Both are read again from the conversation's hand-off on every change of the
// host or the bridge; the notice keeps nothing of its own.

#include "project_builder_app/managed/managed_handoff_dialog.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::project_builder_app {

// "쓰기를 멈춘 세션이에요" on the handing side once it shuts down, "인수인계 요약을 먼저 확인해
// 주세요" while the hand-off is received or reviewed, else none.
std::optional<QString> managedHandoffPlaceholder(const ManagedAgentConversation& conversation);

// What the notice shows of its conversation's hand-off, part by part: the receiving alert, the failed
// alert with its two actions, the review or ready alert with its navigation, and the summary with the
// review buttons. ManagedHandoffNoticeModel.qml draws it; place it above the messages while `shown`.
class ManagedHandoffNoticeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The hand-off notice's model is made in C++.")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool receiving READ receiving NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool failureActions READ failureActions NOTIFY changed)
    Q_PROPERTY(bool retryEnabled READ retryEnabled NOTIFY changed)
    Q_PROPERTY(bool originalEnabled READ originalEnabled NOTIFY changed)
    Q_PROPERTY(bool navigation READ navigation NOTIFY changed)
    Q_PROPERTY(QString navigateLabel READ navigateLabel NOTIFY changed)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY changed)
    Q_PROPERTY(QString alertBody READ alertBody NOTIFY changed)
    Q_PROPERTY(bool summaryShown READ summaryShown NOTIFY changed)
    // completed, remaining, rules and files, in the panel's order.
    Q_PROPERTY(QStringList summaryTexts READ summaryTexts NOTIFY changed)
    Q_PROPERTY(bool reviewButtons READ reviewButtons NOTIFY changed)
    Q_PROPERTY(bool reviewEnabled READ reviewEnabled NOTIFY changed)

public:
    explicit ManagedHandoffNoticeModel(QObject* parent = nullptr);

    // The chat view's host, conversation, bridge and session selection, given again on every redraw.
    void setSource(ManagedHandoffSource source);

    bool shown() const { return handoff() != nullptr; }
    bool receiving() const;
    bool failed() const;
    // Only the handing side, while it has not shut down, may retry or go back.
    bool failureActions() const;
    bool retryEnabled() const;
    bool originalEnabled() const;
    bool navigation() const;
    QString navigateLabel() const;
    // The title and body of the one alert the hand-off's phase shows.
    QString alertTitle() const;
    QString alertBody() const;
    bool summaryShown() const;
    QStringList summaryTexts() const;
    bool reviewButtons() const;
    bool reviewEnabled() const;

    // "다시 시도": the hand-off dialog again, over `context`.
    Q_INVOKABLE void retry(QQuickItem* context);
    // "원래 세션으로": the failure dismissed, then this conversation selected.
    Q_INVOKABLE void original();
    // "이어받은 세션으로" / "원래 세션 열기".
    Q_INVOKABLE void navigate();
    // "맞아요, 계속".
    Q_INVOKABLE void continueHandoff();
    // "고칠게요": the dialog in revising mode.
    Q_INVOKABLE void revise(QQuickItem* context);

signals:
    void changed();

private:
    std::shared_ptr<const ManagedHandoff> handoff() const;
    // The source with its host only while the host lives.
    ManagedHandoffSource current() const;
    bool isSource() const;
    bool shutDown() const;
    bool hostStarting() const;

    ManagedHandoffSource source_;
    // The source's host, for as long as it lives.
    QPointer<ManagedAgentHost> host_;
    QMetaObject::Connection hostConnection_;
    QMetaObject::Connection bridgeConnection_;
};

} // namespace varnel::project_builder_app
