#pragma once
// The history of agent-team tasks under one folder H: one event file per event in H/events, the
// checkpointed file contents as blobs under H/.varnel/history/objects, and restored copies of
// checkpoints in H/restored. Records and restores run one after another in call order; reads list
// the folder anew each time and never see a half-written event.

#include "agent_team_app/history/agent_history_event.h"
#include "base/clock.h"
#include "base/json.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::agent_team_app {

class AgentHistoryStore {
public:
    // A checkpoint holds at most this many files and bytes, on capture and on restore.
    static constexpr int maxFiles = 2000;
    static constexpr qint64 maxBytes = 8388608;

    struct Options {
        const Clock* clock = &SystemClock::instance();
        // A new lower-case version-4 UUID per event; replaceable so tests can meet an existing file.
        std::function<QString()> newId;
    };

    struct Record {
        Json details = Json::object();
        std::optional<QMap<QString, QString>> files;
        QString kind;
        QString label;
        QString runId;
        QString taskId;
    };

    // Touches nothing on disk until used.
    explicit AgentHistoryStore(QString folder);
    AgentHistoryStore(QString folder, Options options);
    ~AgentHistoryStore();
    AgentHistoryStore(const AgentHistoryStore&) = delete;
    AgentHistoryStore& operator=(const AgentHistoryStore&) = delete;

    const QString& folder() const;

    // Links the new event to the latest events of its run and task, and writes it once: an existing
    // file with the same id must hold the same canonical document ("동일 ID의 이력이 서로 다릅니다: <id>").
    QCoro::Task<AgentHistoryEvent> record(Record event);
    // Every event, generation after generation, each generation in time order (ties by id). Any
    // unreadable event fails the whole read.
    QCoro::Task<QList<AgentHistoryEvent>> read() const;
    // Copies the event's checkpoint into a new H/restored/checkpoint-… folder and returns it. Every
    // blob is read and checked before anything is written; on a failure the folder is removed again.
    QCoro::Task<QString> restoreCopy(AgentHistoryEvent event);
    // Completes, never with a failure, once every record and restore queued so far has finished.
    QCoro::Task<void> pending() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace varnel::agent_team_app
