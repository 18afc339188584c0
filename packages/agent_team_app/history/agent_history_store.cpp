/*
 * Keeps each history event in its own JSON file and restores checkpoints from a blob store into
 * new folders. record and restoreCopy go through one shared queue; recording relies on this,
 * because it reads the existing events, picks the parents and then writes. read bypasses the queue
 * and depends on files being renamed into place complete. Reading is strict: one malformed event
 * or broken parent link fails the whole read, and with it any new recording.
 */
#include "agent_team_app/history/agent_history_store.h"

#include "base/async.h"
#include "base/failures.h"
#include "base/posix_file.h"
#include "core/domain/content_hash.h"
#include "workspace/history/blob_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnel::agent_team_app {

struct AgentHistoryStore::State {
    QString folder;
    Options options;
    workspace::BlobStore blobs;
    SerialQueue queue{QStringLiteral("AgentHistoryStore")};

    // Members are initialised in declaration order, so folder must stay declared before blobs: it
    // copies h, which blobs then moves from.
    State(QString h, Options o) : folder(h), options(std::move(o)), blobs(workspace::VarnelLayout(std::move(h))) {}
    QString eventsFolder() const { return folder + QStringLiteral("/events"); }
};

namespace {

// Removing the braces and lowering the case gives the form that fromJson demands of an id.
QString newHistoryEventId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(); }

// Loads every event and orders them by generation, so that parents come before children whatever
// their timestamps say. A folder that does not exist yet is an empty history.
QList<AgentHistoryEvent> readHistoryEvents(const QString& eventsFolder)
{
    if (!posix::statNoFollow(eventsFolder).exists())
        return {};
    QList<AgentHistoryEvent> events;
    for (const posix::NamedEntry& entry : posix::listEntries(eventsFolder)) {
        // Other entries are skipped, including a ".json.tmp" file left behind by an interrupted
        // publish.
        if (entry.type != posix::EntryType::file || !entry.name.endsWith(QLatin1String(".json")))
            continue;
        const QString path = eventsFolder + QLatin1Char('/') + entry.name;
        const Json document = parseJson(posix::readFile(path), path);
        if (!document.is_object())
            throw FormatError::at(path, QStringLiteral("이력 문서가 객체가 아니다"));
        AgentHistoryEvent event = AgentHistoryEvent::fromJson(document);
        // Tying the name to the id also keeps ids unique in the list, since a copy under another
        // name is refused.
        if (entry.name != event.id + QStringLiteral(".json"))
            throw FormatError(QStringLiteral("이력 ID 불일치"));
        events.append(std::move(event));
    }

    // Directory order is arbitrary. Time, with the id to break ties, gives events of one
    // generation the same order on every read.
    std::sort(events.begin(), events.end(), [](const AgentHistoryEvent& a, const AgentHistoryEvent& b) {
        return a.timestamp != b.timestamp ? a.timestamp < b.timestamp : a.id < b.id;
    });
    // The map and the lists below hold pointers into events, so that list must not change from
    // here on.
    QHash<QString, const AgentHistoryEvent*> byId;
    for (const AgentHistoryEvent& event : events)
        byId.insert(event.id, &event);

    // A generation waits for the whole previous one, so events that become ready during a pass are
    // taken in the next one.
    QList<AgentHistoryEvent> ordered;
    QSet<QString> placed;
    QList<const AgentHistoryEvent*> remaining;
    for (const AgentHistoryEvent& event : events)
        remaining.append(&event);
    // With A as root, B and C following A, and D following both, the passes yield A, then B and C,
    // then D. Each pass places at least one event or throws, so the loop ends.
    while (!remaining.isEmpty()) {
        QList<const AgentHistoryEvent*> ready, waiting;
        for (const AgentHistoryEvent* event : remaining) {
            const bool parentsPlaced =
                std::all_of(event->parents.begin(), event->parents.end(), [&](const QString& parent) { return placed.contains(parent); });
            (parentsPlaced ? ready : waiting).append(event);
        }
        // Nothing can be placed when a parent is absent from the folder or when events follow each
        // other in a circle.
        if (ready.isEmpty())
            throw FormatError(QStringLiteral("부모 이력이 없거나 순환 관계입니다."));
        for (const AgentHistoryEvent* event : ready) {
            for (const QString& parent : event->parents) {
                // The lookup cannot give null: all parents of a ready event are already placed, so
                // they are in the map.
                const AgentHistoryEvent* other = byId.value(parent);
                if (other->runId != event->runId || other->taskId != event->taskId)
                    throw FormatError(QStringLiteral("다른 작업의 부모 이력입니다."));
            }
        }
        for (const AgentHistoryEvent* event : ready) {
            placed.insert(event->id);
            ordered.append(*event);
        }
        remaining = waiting;
    }
    return ordered;
}

void publishHistoryEvent(const QString& eventsFolder, const AgentHistoryEvent& event)
{
    posix::createDirectories(eventsFolder);
    const QString target = eventsFolder + QLatin1Char('/') + event.id + QStringLiteral(".json");
    const QByteArray text = canonical(event.toJson());
    // Publishing the same event twice is harmless and writes nothing. The stored document is
    // compared in canonical form, so its spacing or key order does not matter, but different
    // content under the same id is refused.
    if (posix::statNoFollow(target).exists()) {
        const Json existing = parseJson(posix::readFile(target), target);
        if (canonical(existing) != text)
            throw StateError(QStringLiteral("동일 ID의 이력이 서로 다릅니다: ") + event.id);
        return;
    }
    // The text is written in full under a name that readers ignore and then renamed within the
    // same folder, so a reader finds either no event or a complete one.
    const QString temporary = target + QStringLiteral(".tmp");
    posix::writeFileSynced(temporary, text);
    posix::renamePath(temporary, target);
}

// Makes H/restored/checkpoint-<suffix> that did not exist before.
QString makeCheckpointFolder(const QString& historyFolder)
{
    const QString restored = historyFolder + QStringLiteral("/restored");
    posix::createDirectories(restored);
    for (;;) {
        const QString folder = restored + QStringLiteral("/checkpoint-") + QString::number(epochMicros(nowTimestamp())) + QLatin1Char('-') +
                               QString::number(QRandomGenerator::global()->generate(), 16);
        // mkdir itself decides whether the name is free, which leaves no gap between a test and
        // the creation. On EEXIST the loop tries again with a new time and random number; any
        // other error is thrown.
        if (::mkdir(QFile::encodeName(folder).constData(), 0755) == 0)
            return folder;
        if (errno != EEXIST)
            throw FileSystemError::fromErrno(QStringLiteral("Creation failed"), folder, errno);
    }
}

void writeRestoredFile(const QString& path, const QByteArray& bytes)
{
    posix::createDirectories(QFileInfo(path).path());
    // O_EXCL makes an existing file an error instead of overwriting it. This catches two
    // checkpoint paths that the file system treats as one, such as names differing only in case
    // where case is ignored.
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            throw FormatError(QStringLiteral("복원 경로가 중복됩니다."));
        throw FileSystemError::fromErrno(QStringLiteral("Cannot open file"), path, errno);
    }
    posix::writeAllSyncedAndClose(fd, bytes, path);
}

QCoro::Task<QString> restoreHistoryCopy(std::shared_ptr<AgentHistoryStore::State> state, AgentHistoryEvent event)
{
    if (!event.files)
        throw StateError(QStringLiteral("파일 체크포인트가 없는 이력입니다."));
    if (event.files->size() > AgentHistoryStore::maxFiles)
        throw StateError(QStringLiteral("체크포인트 파일 수 제한 초과"));
    // All contents are gathered in memory before any folder is made, so an unreadable blob or an
    // exceeded limit leaves nothing on disk.
    QList<std::pair<QString, QByteArray>> contents;
    qint64 total = 0;
    for (auto it = event.files->begin(); it != event.files->end(); ++it) {
        // Checked again although fromJson does the same, because the caller passes in the event
        // and it need not have been read from a file.
        validateHistoryPath(it.key());
        if (!it.value().startsWith(QLatin1String("sha256:")))
            throw InvalidArgumentError(QStringLiteral("files"), it.value(), QStringLiteral("`sha256:` 접두사가 필요하다"));
        const core::ContentHash hash = core::ContentHash::fromHex(it.value().mid(7));
        QByteArray bytes;
        bytes = co_await state->blobs.read(hash);
        total += bytes.size();
        // The running sum is tested after each blob: a total equal to the limit is accepted, and
        // the first blob that goes beyond it stops the restore.
        if (total > AgentHistoryStore::maxBytes)
            throw StateError(QStringLiteral("체크포인트 용량 제한 초과"));
        contents.append({it.key(), std::move(bytes)});
    }

    const QString folder = makeCheckpointFolder(state->folder);
    try {
        for (const auto& [path, bytes] : contents)
            writeRestoredFile(folder + QLatin1Char('/') + path, bytes);
    } catch (...) {
        // A failure halfway removes the new folder, so that a partial copy is not mistaken for a
        // complete one, and the original error goes on to the caller.
        QDir(folder).removeRecursively();
        throw;
    }
    co_return folder;
}

QCoro::Task<AgentHistoryEvent> recordHistoryEvent(std::shared_ptr<AgentHistoryStore::State> state, AgentHistoryStore::Record record)
{
    const QList<AgentHistoryEvent> events = readHistoryEvents(state->eventsFolder());
    QList<const AgentHistoryEvent*> sameTask;
    // Ids that some event of this task already names as a parent. The rest are the open ends: if B
    // and C both follow A, only A is in the set and the new event gets B and C as parents, joining
    // the branches. A task's first event has none.
    QSet<QString> followed;
    for (const AgentHistoryEvent& event : events) {
        if (event.runId != record.runId || event.taskId != record.taskId)
            continue;
        sameTask.append(&event);
        for (const QString& parent : event.parents)
            followed.insert(parent);
    }
    AgentHistoryEvent event;
    for (const AgentHistoryEvent* candidate : sameTask) {
        if (!followed.contains(candidate->id))
            event.parents.append(candidate->id);
    }
    event.id = state->options.newId ? state->options.newId() : newHistoryEventId();
    event.runId = record.runId;
    event.taskId = record.taskId;
    event.kind = record.kind;
    event.label = record.label;
    // The clock may step backwards without harm to the order, since reading places events by their
    // parents first.
    event.timestamp = state->options.clock->now();
    event.details = record.details;
    event.files = record.files;
    // Read back before anything is written, so an event that could not be read later is never stored.
    const AgentHistoryEvent checked = AgentHistoryEvent::fromJson(event.toJson());
    publishHistoryEvent(state->eventsFolder(), checked);
    // The caller gets the event as read back from its JSON form, not the one assembled above.
    co_return checked;
}

} // namespace

AgentHistoryStore::AgentHistoryStore(QString folder) : AgentHistoryStore(std::move(folder), Options{}) {}

AgentHistoryStore::AgentHistoryStore(QString folder, Options options)
    : state_(std::make_shared<State>(std::move(folder), std::move(options)))
{
}

AgentHistoryStore::~AgentHistoryStore() = default;

const QString& AgentHistoryStore::folder() const { return state_->folder; }

QCoro::Task<AgentHistoryEvent> AgentHistoryStore::record(Record event)
{
    const std::shared_ptr<State> state = state_;
    // The step holds its own copies of the state and the event and never uses this, so it does not
    // depend on the store object staying alive.
    std::function<QCoro::Task<AgentHistoryEvent>()> step = [state, event]() { return recordHistoryEvent(state, event); };
    co_return co_await state->queue.run(std::move(step));
}

QCoro::Task<QList<AgentHistoryEvent>> AgentHistoryStore::read() const
{
    co_return readHistoryEvents(state_->eventsFolder());
}

QCoro::Task<QString> AgentHistoryStore::restoreCopy(AgentHistoryEvent event)
{
    const std::shared_ptr<State> state = state_;
    std::function<QCoro::Task<QString>()> step = [state, event]() { return restoreHistoryCopy(state, event); };
    co_return co_await state->queue.run(std::move(step));
}

QCoro::Task<void> AgentHistoryStore::pending() const { return state_->queue.drain(); }

} // namespace varnel::agent_team_app
