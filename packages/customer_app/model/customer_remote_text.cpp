// Text forms of the remote-app records, for test failures and logs.

#include "customer_app/model/customer_remote.h"

#include <ostream>

namespace varnel::customer_app {

namespace {

// Turns each remote-app record into one line of the form Name(field: value, ...) and streams that
// line for test output. The forms nest: a snapshot or history prints its projects, conversations
// and turns through their own toString, a turn its events, a project its session, so a change to
// one form shows inside the others. An optional text is printed in quotes and an absent one as
// bare null, which keeps an empty text and the text "null" apart from no value. Required texts are
// written without quotes or escaping.
QString remoteText(const std::optional<QString>& text) { return text ? u'"' + *text + u'"' : QStringLiteral("null"); }

QString remoteFlag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Works for any record type with a toString. An empty list gives [], and records are parted by a
// comma and a space.
template <class Record>
QString remoteList(const QList<Record>& records)
{
    QStringList texts;
    for (const Record& record : records)
        texts << record.toString();
    return u'[' + texts.join(QStringLiteral(", ")) + u']';
}

} // namespace

QString CustomerRemoteSession::toString() const
{
    // One arg call with all values fills the markers in a single pass, so a value that itself
    // contains "%2" is not filled again. That overload takes strings only, hence the number is
    // converted first.
    return QStringLiteral("CustomerRemoteSession(id: %1, projectId: %2, state: %3, waitCode: %4, queuePosition: %5, previewUrl: %6, "
                          "errorCode: %7)")
        .arg(id, projectId, state, remoteText(waitCode), queuePosition ? QString::number(*queuePosition) : QStringLiteral("null"),
             remoteText(previewUrl), remoteText(errorCode));
}

QString CustomerRemoteProject::toString() const
{
    return QStringLiteral("CustomerRemoteProject(id: %1, name: %2, state: %3, headCommit: %4, session: %5)")
        .arg(id, name, state, remoteText(headCommit), session ? session->toString() : QStringLiteral("null"));
}

QString CustomerRemoteTurnEvent::toString() const
{
    return QStringLiteral("CustomerRemoteTurnEvent(seq: %1, kind: %2, payload: %3)").arg(QString::number(seq), kind, payload);
}

QString CustomerRemoteTurn::toString() const
{
    // Thirteen markers are filled in two steps: the first call has nine values for %1 to %9, the
    // second fills the lowest markers left, %10 to %13. Values must stay in marker order across
    // both calls.
    return QStringLiteral("CustomerRemoteTurn(id: %1, projectId: %2, conversationId: %3, kind: %4, state: %5, instruction: %6, "
                          "cancelRequested: %7, errorCode: %8, resultCommit: %9, resultText: %10, lastSeq: %11, events: %12, "
                          "createdAt: %13)")
        .arg(id, projectId, remoteText(conversationId), kind, state, instruction, remoteFlag(cancelRequested), remoteText(errorCode),
             remoteText(resultCommit))
        .arg(remoteText(resultText), QString::number(lastSeq), remoteList(events), formatIsoUtc(createdAt));
}

QString CustomerRemoteSnapshot::toString() const
{
    return QStringLiteral("CustomerRemoteSnapshot(projects: %1, activeTurn: %2, dailyTurnLimit: %3, dailyTurnsUsed: %4, "
                          "unavailableCode: %5)")
        .arg(remoteList(projects), activeTurn ? activeTurn->toString() : QStringLiteral("null"), QString::number(dailyTurnLimit),
             QString::number(dailyTurnsUsed), remoteText(unavailableCode));
}

QString CustomerRemoteConversation::toString() const
{
    return QStringLiteral("CustomerRemoteConversation(id: %1, title: %2)").arg(id, title);
}

QString CustomerRemoteHistory::toString() const
{
    return QStringLiteral("CustomerRemoteHistory(conversations: %1, turns: %2)").arg(remoteList(conversations), remoteList(turns));
}

// GoogleTest finds PrintTo through the namespace of the record, so these overloads have to stay in
// the same namespace as the structs.
void PrintTo(const CustomerRemoteSession& session, std::ostream* out) { *out << session.toString().toStdString(); }
void PrintTo(const CustomerRemoteProject& project, std::ostream* out) { *out << project.toString().toStdString(); }
void PrintTo(const CustomerRemoteTurnEvent& event, std::ostream* out) { *out << event.toString().toStdString(); }
void PrintTo(const CustomerRemoteTurn& turn, std::ostream* out) { *out << turn.toString().toStdString(); }
void PrintTo(const CustomerRemoteSnapshot& snapshot, std::ostream* out) { *out << snapshot.toString().toStdString(); }
void PrintTo(const CustomerRemoteConversation& conversation, std::ostream* out) { *out << conversation.toString().toStdString(); }
void PrintTo(const CustomerRemoteHistory& history, std::ostream* out) { *out << history.toString().toStdString(); }

} // namespace varnel::customer_app
