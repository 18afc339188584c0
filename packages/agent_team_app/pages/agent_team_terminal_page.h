#pragma once
// The task terminal page's state over the controller: the selected task of one run, the cancel in
// progress and its failure. Everything the view shows is derived anew on each controller change, so a
// run removed while the page is open shows as not found. Leaving the page never stops the tool: the
// session stays with the controller.

#include "terminal/session/varnel_xterm_session.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::agent_team_app {

class AgentTeamController;
struct TeamRunSnapshot;
struct TeamTaskSnapshot;

class AgentTeamTerminalPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showAgentTeamTerminal")
    Q_PROPERTY(bool embedded READ embedded CONSTANT)
    Q_PROPERTY(QString taskId READ taskId NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool showCancel READ showCancel NOTIFY changed)
    Q_PROPERTY(bool cancelling READ cancelling NOTIFY changed)
    Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY changed)
    Q_PROPERTY(QString cancelError READ cancelError NOTIFY changed)
    Q_PROPERTY(QString errorLine READ errorLine NOTIFY changed)
    // {taskId, label, selected, key, agent}; empty when embedded or the run is gone.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(varnel::terminal::VarnelXtermSession* session READ session NOTIFY changed)
    Q_PROPERTY(QString terminalKey READ terminalKey NOTIFY changed)
    Q_PROPERTY(QString storedText READ storedText NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)

public:
    AgentTeamTerminalPage(AgentTeamController* controller, QString runId, QString taskId, bool embedded,
                          std::function<void()> onClose, QObject* parent = nullptr);

    static QString runningFooter();

    bool embedded() const { return embedded_; }
    QString taskId() const { return taskId_; }
    QString title() const;
    QString subtitle() const;
    bool showCancel() const;
    bool cancelling() const { return cancelling_; }
    QString cancelLabel() const { return cancelling_ ? QStringLiteral("취소 중…") : QStringLiteral("작업 취소"); }
    QString cancelError() const { return cancelError_.value_or(QString()); }
    QString errorLine() const;
    QVariantList tabs() const;
    terminal::VarnelXtermSession* session() const;
    QString terminalKey() const;
    QString storedText() const;
    QString footer() const;

    Q_INVOKABLE void selectTask(const QString& taskId);
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void close();
    // The view went away (the route was popped, the slot cleared): results after it are dropped.
    void markGone() { shown_ = false; }

signals:
    void changed();

private:
    std::optional<TeamRunSnapshot> run() const;
    std::optional<TeamTaskSnapshot> task() const;
    void follow(terminal::VarnelXtermSession* session);

    QPointer<AgentTeamController> controller_;
    QString runId_;
    QString taskId_;
    bool embedded_;
    std::function<void()> onClose_;
    bool shown_ = true;
    bool cancelling_ = false;
    std::optional<QString> cancelError_;
    QPointer<terminal::VarnelXtermSession> followed_;
};

} // namespace varnel::agent_team_app
