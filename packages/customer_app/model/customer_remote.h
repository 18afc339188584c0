#pragma once
// Remote (full-stack) apps: the account's apps with their hosted work sessions, the chat turns that
// change them with their numbered progress events, and their conversations. Read strictly as the
// conversation records are; members that are only checked are not kept.

#include "base/iso_time.h"
#include "base/json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <iosfwd>
#include <optional>

namespace varnel::customer_app {

struct CustomerRemoteSession {
    QString id;
    QString projectId;
    QString state;
    // Why it waits, for example "CAPACITY_FULL" with its place in the queue.
    std::optional<QString> waitCode;
    std::optional<qint64> queuePosition;
    std::optional<QString> previewUrl;
    std::optional<QString> errorCode;

    static CustomerRemoteSession fromJson(const Json& object);
    bool starting() const { return state == u"requested" || state == u"provisioning"; }
    bool ready() const { return state == u"ready"; }
    bool suspended() const { return state == u"suspended"; }
    bool ended() const { return state == u"stopping" || state == u"stopped" || state == u"failed"; }
    QString toString() const;
    bool operator==(const CustomerRemoteSession&) const = default;
};

struct CustomerRemoteProject {
    QString id;
    QString name;
    QString state;
    std::optional<QString> headCommit;
    std::optional<CustomerRemoteSession> session;

    static CustomerRemoteProject fromJson(const Json& object);
    bool creating() const { return state == u"creating"; }
    QString toString() const;
    bool operator==(const CustomerRemoteProject&) const = default;
};

struct CustomerRemoteTurnEvent {
    qint64 seq = 0;
    // "status" and "text" carry meaning.
    QString kind;
    QString payload;

    static CustomerRemoteTurnEvent fromJson(const Json& object);
    QString toString() const;
    bool operator==(const CustomerRemoteTurnEvent&) const = default;
};

// One chat turn; also what creating, reverting and cancelling answer.
struct CustomerRemoteTurn {
    QString id;
    QString projectId;
    std::optional<QString> conversationId;
    // "create" and "revert" are told apart from chat turns.
    QString kind;
    QString state;
    QString instruction;
    bool cancelRequested = false;
    std::optional<QString> errorCode;
    std::optional<QString> resultCommit;
    std::optional<QString> resultText;
    qint64 lastSeq = 0;
    QList<CustomerRemoteTurnEvent> events;
    Timestamp createdAt;

    static CustomerRemoteTurn fromJson(const Json& object);
    // This turn brought up to date by a newer poll result of it: every field from `newer`, the held
    // events kept and the newer ones added once per sequence number, ascending.
    CustomerRemoteTurn merged(const CustomerRemoteTurn& newer) const;
    // The trimmed result text, else the trimmed payload of the last non-blank "text" event.
    std::optional<QString> answer() const;
    // The payloads of the "status" events, in order.
    QStringList progress() const;
    bool active() const { return state == u"queued" || state == u"running"; }
    bool succeeded() const { return state == u"succeeded"; }
    bool failed() const { return state == u"failed"; }
    bool cancelled() const { return state == u"cancelled"; }
    QString toString() const;
    bool operator==(const CustomerRemoteTurn&) const = default;
};

struct CustomerRemoteSnapshot {
    QList<CustomerRemoteProject> projects;
    std::optional<CustomerRemoteTurn> activeTurn;
    qint64 dailyTurnLimit = 0;
    qint64 dailyTurnsUsed = 0;
    // When set, the service refuses the feature with this code.
    std::optional<QString> unavailableCode;

    static CustomerRemoteSnapshot fromJson(const Json& object);
    // The limit less what was used, never below 0 nor above the limit.
    qint64 dailyTurnsLeft() const;
    QString toString() const;
    bool operator==(const CustomerRemoteSnapshot&) const = default;
};

struct CustomerRemoteConversation {
    QString id;
    QString title;

    static CustomerRemoteConversation fromJson(const Json& object);
    QString toString() const;
    bool operator==(const CustomerRemoteConversation&) const = default;
};

struct CustomerRemoteHistory {
    QList<CustomerRemoteConversation> conversations;
    QList<CustomerRemoteTurn> turns;

    static CustomerRemoteHistory fromJson(const Json& object);
    QString toString() const;
    bool operator==(const CustomerRemoteHistory&) const = default;
};

void PrintTo(const CustomerRemoteSession& session, std::ostream* out);
void PrintTo(const CustomerRemoteProject& project, std::ostream* out);
void PrintTo(const CustomerRemoteTurnEvent& event, std::ostream* out);
void PrintTo(const CustomerRemoteTurn& turn, std::ostream* out);
void PrintTo(const CustomerRemoteSnapshot& snapshot, std::ostream* out);
void PrintTo(const CustomerRemoteConversation& conversation, std::ostream* out);
void PrintTo(const CustomerRemoteHistory& history, std::ostream* out);

} // namespace varnel::customer_app
