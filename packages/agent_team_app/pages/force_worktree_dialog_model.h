#pragma once
// The last barrier before a worktree's changes are discarded: it lists the changed files and lets the
// clean-up run only once "삭제" is typed; a failure empties the field, so it must be typed again.

#include <QCoroTask>
#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

#include <QObject>
#include <QVariant>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::agent_team_app {

class ForceWorktreeDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)
    QML_UNCREATABLE("made by the task dialog and the resource manager")
    Q_PROPERTY(QString typed READ typed WRITE setTyped NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString path READ path CONSTANT)
    Q_PROPERTY(QString changesText READ changesText CONSTANT)
    Q_PROPERTY(QString moreChanges READ moreChanges CONSTANT)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY stateChanged)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY stateChanged)

public:
    // The panel's widest.
    static QVariant dialogStyle() { return QVariant::fromValue(vexa_core::CoreDialogStyle{.panelMaxWidth = 560}); }

    ForceWorktreeDialogModel(QString title, QString path, QList<QString> changes, std::function<QCoro::Task<void>()> onConfirm,
                             QObject* parent = nullptr);

    QString typed() const { return typed_; }
    void setTyped(const QString& typed);
    bool busy() const { return busy_; }
    QString title() const { return title_; }
    QString path() const { return path_; }
    QString changesText() const;
    QString moreChanges() const;
    QString message() const { return message_.value_or(QString()); }
    bool canConfirm() const { return !busy_ && typed_.trimmed() == QStringLiteral("삭제"); }
    QString confirmLabel() const { return busy_ ? QStringLiteral("정리 중…") : QStringLiteral("변경 사항 삭제 및 정리"); }
    bool isOpen() const { return open_; }

    Q_INVOKABLE void confirm();
    // "취소" and Escape: answers false; ignored while busy.
    Q_INVOKABLE bool dismiss();
    Q_INVOKABLE void markClosed() { open_ = false; }

signals:
    void stateChanged();
    // The dialog's answer: true after a completed forced clean-up.
    void answered(bool done);

private:
    QCoro::Task<void> run();

    QString title_;
    QString path_;
    QList<QString> changes_;
    std::function<QCoro::Task<void>()> onConfirm_;
    QString typed_;
    bool busy_ = false;
    bool open_ = true;
    std::optional<QString> message_;
};

} // namespace varnel::agent_team_app
