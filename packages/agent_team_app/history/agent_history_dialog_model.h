#pragma once
// The history dialog's state: the recorded events of one task (or of every task), newest generation
// first, the selected event's text, and the two actions on checkpoints. Every action and the first
// load go through one guard: nothing starts while another runs or once the dialog is gone, and a
// failure becomes the error text while the list keeps what it showed.

#include "agent_team_app/history/agent_history_event.h"

#include <QCoroTask>
#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

#include <QObject>
#include <QVariant>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::agent_team_app {

class AgentTeamController;
struct TeamTaskSnapshot;

class AgentHistoryDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)
    QML_UNCREATABLE("made by showAgentHistory")
    Q_PROPERTY(QString notice READ notice CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool showCheckpoint READ showCheckpoint NOTIFY changed)
    Q_PROPERTY(bool checkpointEnabled READ checkpointEnabled NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // {label, selected}, in the shown order.
    Q_PROPERTY(QVariantList events READ eventRows NOTIFY changed)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY changed)
    Q_PROPERTY(QString checkpointError READ checkpointError NOTIFY changed)
    Q_PROPERTY(bool canRestore READ canRestore NOTIFY changed)

public:
    // The panel's widest.
    static QVariant dialogStyle() { return QVariant::fromValue(vexa_core::CoreDialogStyle{.panelMaxWidth = 760}); }

    static QString notice();

    // Both ids none for the whole history.
    AgentHistoryDialogModel(AgentTeamController* controller, std::optional<QString> runId, std::optional<QString> taskId,
                            QObject* parent = nullptr);

    // Two lines: title (or task id) · label, then local time with microseconds · "<n>개 파일" or "실행 기록".
    static QString eventLabel(const AgentHistoryEvent& event);

    bool busy() const { return busy_; }
    bool loaded() const { return loaded_; }
    QString message() const { return message_.value_or(QString()); }
    QString error() const { return error_.value_or(QString()); }
    bool showCheckpoint() const;
    bool checkpointEnabled() const;
    bool empty() const { return events_.isEmpty() && !busy_; }
    const QList<AgentHistoryEvent>& events() const { return events_; }
    QVariantList eventRows() const;
    QString selectedText() const;
    QString checkpointError() const;
    bool canRestore() const;

    // Once, after the dialog is first shown.
    Q_INVOKABLE void shown();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void checkpoint();
    Q_INVOKABLE void select(int index);
    Q_INVOKABLE void restore();
    Q_INVOKABLE void markClosed() { open_ = false; }

signals:
    void changed();

private:
    std::optional<TeamTaskSnapshot> task() const;
    const AgentHistoryEvent* selected() const;
    void guarded(std::function<QCoro::Task<void>()> action);
    QCoro::Task<void> runGuarded(std::function<QCoro::Task<void>()> action);
    QCoro::Task<void> load();

    QPointer<AgentTeamController> controller_;
    std::optional<QString> runId_;
    std::optional<QString> taskId_;
    QList<AgentHistoryEvent> events_;
    std::optional<QString> selectedId_;
    bool busy_ = false;
    bool open_ = true;
    bool loaded_ = false;
    bool firstShown_ = false;
    std::optional<QString> message_;
    std::optional<QString> error_;
};

} // namespace varnel::agent_team_app
