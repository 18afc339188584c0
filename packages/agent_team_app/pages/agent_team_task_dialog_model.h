#pragma once
// The task dialog's state: renaming a task, or cleaning it up with its worktree; a clean-up refused
// because the worktree still holds changes turns into the choice between backing them up and
// discarding them (through the force-worktree dialog). Results that arrive after the dialog closed
// are dropped; while an action runs the dialog cannot be dismissed.

#include "agent_team_app/run_engine/team_task_snapshot.h"

#include <QCoroTask>
#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

#include <QObject>
#include <QVariant>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::agent_team_app {

class ForceWorktreeDialogModel;

class AgentTeamTaskDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)
    QML_UNCREATABLE("made by the task actions")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(bool rename READ rename CONSTANT)
    Q_PROPERTY(bool backupView READ backupView NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString taskTitle READ taskTitle CONSTANT)
    Q_PROPERTY(QStringList explanation READ explanation CONSTANT)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY stateChanged)
    Q_PROPERTY(QString changesText READ changesText NOTIFY stateChanged)
    Q_PROPERTY(QString moreChanges READ moreChanges NOTIFY stateChanged)
    Q_PROPERTY(bool showBackupNote READ showBackupNote NOTIFY stateChanged)
    Q_PROPERTY(bool showConfirm READ showConfirm NOTIFY stateChanged)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY stateChanged)
    Q_PROPERTY(bool showBackup READ showBackup NOTIFY stateChanged)
    Q_PROPERTY(QString backupLabel READ backupLabel NOTIFY stateChanged)
    Q_PROPERTY(bool showForce READ showForce NOTIFY stateChanged)
    Q_PROPERTY(QStringList backupLines READ backupLines NOTIFY stateChanged)
    Q_PROPERTY(QString restoreCommand READ restoreCommand NOTIFY stateChanged)

public:
    // The panel's widest.
    static QVariant dialogStyle() { return QVariant::fromValue(vexa_core::CoreDialogStyle{.panelMaxWidth = 520}); }

    using Confirm = std::function<QCoro::Task<void>(QString)>;
    using Force = std::function<QCoro::Task<void>()>;
    using Preserve = std::function<QCoro::Task<std::optional<QString>>()>;
    // Shows the force-worktree dialog over this one; gives true after a completed forced clean-up.
    using ShowForce = std::function<QCoro::Task<bool>(ForceWorktreeDialogModel*)>;

    // How many changed files the dialogs list before "외 <n>개 항목".
    static constexpr int listedChanges = 12;

    AgentTeamTaskDialogModel(TeamTaskSnapshot task, Confirm onConfirm, Force onForce, Preserve onPreserve, bool rename,
                             QObject* parent = nullptr);

    // Where "강제 정리…" shows its dialog; without one it does nothing.
    void setShowForce(ShowForce show) { showForce_ = std::move(show); }

    QString name() const { return name_; }
    void setName(const QString& name);
    bool busy() const { return busy_; }
    bool rename() const { return rename_; }
    bool backupView() const { return backupRef_.has_value(); }
    QString title() const;
    QString taskTitle() const { return task_.spec.title; }
    QStringList explanation() const;
    QString message() const { return message_.value_or(QString()); }
    bool hasChanges() const { return changes_.has_value(); }
    QString changesText() const;
    QString moreChanges() const;
    bool showBackupNote() const { return hasChanges() && bool(onPreserve_); }
    bool showConfirm() const { return !hasChanges(); }
    QString confirmLabel() const;
    bool showBackup() const { return !rename_ && hasChanges() && bool(onPreserve_); }
    QString backupLabel() const { return busy_ ? QStringLiteral("보관 중…") : QStringLiteral("보관 후 정리"); }
    bool showForce() const { return !rename_ && hasChanges() && bool(onForce_); }
    QStringList backupLines() const;
    QString restoreCommand() const;
    bool isOpen() const { return open_; }

    // The first lines of a changes list as one text, and the line for the rest ("" when none).
    static QString listedText(const QList<QString>& lines);
    static QString moreText(const QList<QString>& lines);

    Q_INVOKABLE void confirm();
    Q_INVOKABLE void preserve();
    Q_INVOKABLE void force();
    // "취소", "닫기" and Escape; ignored while busy.
    Q_INVOKABLE bool dismiss();
    Q_INVOKABLE void copyRestoreCommand() const;
    // The view's route went away.
    Q_INVOKABLE void markClosed() { open_ = false; }

signals:
    void stateChanged();
    // The dialog should close now.
    void closeRequested();

private:
    QCoro::Task<void> runConfirm(QString name);
    QCoro::Task<void> runPreserve();
    QCoro::Task<void> runForce();
    void close();

    TeamTaskSnapshot task_;
    Confirm onConfirm_;
    Force onForce_;
    Preserve onPreserve_;
    ShowForce showForce_;
    bool rename_;
    QString name_;
    bool busy_ = false;
    bool open_ = true;
    std::optional<QString> message_;
    std::optional<QList<QString>> changes_;
    std::optional<QString> backupRef_;
};

} // namespace varnel::agent_team_app
