#pragma once
// The check-for-updates dialog over the process's update session: opening it starts a check; it
// shows the running version, the session's status and the one step that status allows. Restarting
// to install is refused while documents are unsaved or sessions run, counted when it is pressed.

#include "update_app/session/varnel_update_session.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::update_app {

using UpdateCount = std::function<int()>;

struct VarnelUpdateDialogOptions {
    // The running sessions that a restart would end; empty: nothing of that kind holds it back.
    UpdateCount runningSessionCount;
    // The session shown; null: the shared service's, opened when the dialog opens.
    VarnelUpdateSession* session = nullptr;
};

// What the dialog shows, kept in step with the session.
class VarnelUpdateDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The update dialog's model is made in C++.")
    Q_PROPERTY(QString versionText READ versionText NOTIFY changed)
    Q_PROPERTY(QString statusTitle READ statusTitle NOTIFY changed)
    Q_PROPERTY(QStringList statusLines READ statusLines NOTIFY changed)
    Q_PROPERTY(bool progressShown READ progressShown NOTIFY changed)
    // 0..1, or undefined for a bar without a known end.
    Q_PROPERTY(QVariant progress READ progress NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(QString closeLabel READ closeLabel NOTIFY changed)
    // The primary button's key ("varnel.update.install" …); empty when the status has none.
    Q_PROPERTY(QString primaryKey READ primaryKey NOTIFY changed)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY changed)

public:
    explicit VarnelUpdateDialogModel(UpdateCount unsavedCount, UpdateCount runningSessionCount = {}, QObject* parent = nullptr);

    // Shows `session` from now on and starts its check.
    void setSession(VarnelUpdateSession* session);
    VarnelUpdateSession* session() const { return session_; }
    // None once read: the version is unknown.
    void setVersionLabel(std::optional<QString> label);

    // The session's status; checking while there is no session yet.
    VarnelUpdateStatus shownStatus() const;
    QString versionText() const;
    QString statusTitle() const;
    QStringList statusLines() const;
    bool progressShown() const;
    QVariant progress() const;
    const QString& notice() const { return notice_; }
    QString closeLabel() const;
    QString primaryKey() const;
    QString primaryLabel() const;

    // The primary button's step for the status shown.
    Q_INVOKABLE void primary();
    // Restarts into the downloaded version unless unsaved documents or running sessions hold it back.
    void install();

signals:
    void changed();

private:
    UpdateCount unsavedCount_;
    UpdateCount runningSessionCount_;
    QPointer<VarnelUpdateSession> session_;
    bool versionRead_ = false;
    std::optional<QString> versionLabel_;
    QString notice_;
};

// Sizes as the download line says them: "1023 B", "2 KB", "5.0 MB".
QString formatUpdateBytes(qint64 bytes);
// "50% · 5.0 MB / 10.0 MB", or "5.0 MB 받음" without a total.
QString updateDownloadLine(qint64 received, qint64 total);
// White space runs as one space, trimmed, at most 240 characters and "…".
QString briefUpdateMessage(const QString& message);

// Shows the dialog over `context` and completes when it is closed; without a context it shows
// nothing and counts nothing.
QCoro::Task<void> showVarnelUpdateDialog(QQuickItem* context, UpdateCount unsavedCount, VarnelUpdateDialogOptions options = {});

} // namespace varnel::update_app
