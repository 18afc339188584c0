#pragma once
// The update check the Help menu opens: the update session's status, and what updating now would
// interrupt (unsaved documents, running terminal sessions), counted when the dialog opens.

#include "update_app/session/varnel_update_session.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::app {

using UpdateCount = std::function<int()>;
using UpdateDialog = std::function<void(UpdateCount unsavedDocuments, UpdateCount runningSessions)>;

// What the dialog shows, kept in step with the session's status.
class VarnelUpdateDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The update dialog's model is made in C++.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    // Empty when updating would interrupt nothing.
    Q_PROPERTY(QString interruptionText READ interruptionText CONSTANT)

public:
    // `session` may be null: the status then reads as idle.
    VarnelUpdateDialogModel(update_app::VarnelUpdateSession* session, int unsavedDocuments, int runningSessions,
                            QObject* parent = nullptr);

    QString title() const { return QStringLiteral("업데이트 확인"); }
    QString statusText() const;
    QString interruptionText() const;

signals:
    void changed();

private:
    QPointer<update_app::VarnelUpdateSession> session_;
    int unsavedDocuments_;
    int runningSessions_;
};

// The status as one line.
QString updateStatusText(const update_app::VarnelUpdateStatus& status);

// Opens the dialog over `context`'s window; without a context it shows nothing. The counts are read
// once, now.
void showVarnelUpdateDialog(QQuickItem* context, update_app::VarnelUpdateSession* session, const UpdateCount& unsavedDocuments,
                            const UpdateCount& runningSessions);

} // namespace varnel::app
