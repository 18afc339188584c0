/*
 * Turns each journal operation into an action on the parsed request list and runs it inside one
 * read-change-write transaction. The public methods hand a lambda to `transact`, which queues it
 * per project; `lockedSection` then takes the file lock, reads and validates the file, runs the
 * lambda, and writes the list back only when the lambda answers true. A failed check throws before
 * the write, so changes made to the list in memory are simply dropped. The reader enforces the
 * same rules the lambdas keep, so a state that one operation saves must also pass `readRequests`
 * at the next.
 */
#include "projects_app/deployment/project_deployment_journal.h"

#include "base/async.h"
#include "base/failures.h"
#include "base/posix_file.h"
#include "projects_app/deployment/deployment_failure.h"
#include "workspace/human_edit/human_edit_writer.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnel::projects_app {
namespace {

using namespace std::chrono_literals;

// A request moves from pending to accepted to verified, or from pending to rejected. The last two
// are final: no operation leads out of them.
enum class RequestState { pending, accepted, rejected, verified };

constexpr std::array<std::pair<RequestState, const char*>, 4> kStateNames{{
    {RequestState::pending, "pending"},
    {RequestState::accepted, "accepted"},
    {RequestState::rejected, "rejected"},
    {RequestState::verified, "verified"},
}};

// One journal entry in two forms, the JSON for comparing and writing back, the parsed intent for
// reading its id and environment.
struct StoredRequest {
    // As the file holds it: its compact text is what an intent given to an operation must equal.
    Json intent;
    DeploymentIntent parsed;
    RequestState state;
    std::optional<qint64> runId;

    // An unresolved request blocks its environment for new ones and is not dropped to make room.
    bool unresolved() const { return state == RequestState::pending || state == RequestState::accepted; }
};

using Requests = std::vector<StoredRequest>;
// Acts on the requests read from the file; answers whether they are to be saved.
using Action = std::function<bool(Requests&)>;

[[noreturn]] void failJournal() { throw DeploymentFailure(DeploymentFailureKind::journal); }

void requireJournal(bool holds)
{
    if (!holds)
        failJournal();
}

QString stateName(RequestState state)
{
    for (const auto& [value, name] : kStateNames) {
        if (value == state)
            return QString::fromLatin1(name);
    }
    return {};
}

// An unknown name or a value that is not a string gives none, which `readRequests` treats as a
// broken journal.
std::optional<RequestState> stateNamed(const Json& json)
{
    if (!json.is_string())
        return std::nullopt;
    for (const auto& [value, name] : kStateNames) {
        if (json.get<std::string>() == name)
            return value;
    }
    return std::nullopt;
}

// Null means that no run is known; anything else must be a whole number from 1 up, or the journal
// fails.
std::optional<qint64> runIdOf(const Json& json)
{
    if (json.is_null())
        return std::nullopt;
    requireJournal(json.is_number_integer());
    // Checked while still unsigned, because 9223372036854775808, one above the signed maximum,
    // would not survive the conversion below.
    if (json.is_number_unsigned())
        requireJournal(json.get<quint64>() <= quint64(std::numeric_limits<qint64>::max()));
    const qint64 id = json.get<qint64>();
    requireJournal(id >= 1);
    return id;
}

// Every rule the file must keep; any breach makes the whole journal unusable.
Requests readRequests(const QByteArray& bytes)
{
    const Json json = parseJson(bytes, QString::fromLatin1(kDeploymentJournalPath));
    requireJournal(json.is_object());
    const auto schema = json.find("schema");
    requireJournal(schema != json.end() && schema->is_number() && *schema == 1);
    const auto list = json.find("requests");
    // The count limit is the one `begin` keeps when it saves, so a longer list was not written by
    // this code.
    requireJournal(list != json.end() && list->is_array() && list->size() <= kMaxDeploymentJournalRequests);
    Requests requests;
    QSet<QString> ids;
    std::set<DeploymentEnvironment> unresolved;
    for (const Json& entry : *list) {
        requireJournal(entry.is_object());
        const auto intent = entry.find("intent");
        const auto state = entry.find("state");
        const auto runId = entry.find("runId");
        // The `runId` key must be present even when there is no run; `encodeRequests` writes null
        // for that case.
        requireJournal(intent != entry.end() && intent->is_object() && state != entry.end() && runId != entry.end());
        // Pending is only a placeholder here until the state's name has been checked.
        StoredRequest request{*intent, DeploymentIntent::fromJson(*intent), RequestState::pending, runIdOf(*runId)};
        const std::optional<RequestState> named = stateNamed(*state);
        requireJournal(named.has_value());
        request.state = *named;
        requireJournal(!ids.contains(request.parsed.requestId()));
        ids.insert(request.parsed.requestId());
        // State and run id must agree: pending has no run, accepted and verified have one. A
        // rejected entry is not checked for either.
        if (request.state == RequestState::pending)
            requireJournal(!request.runId);
        if (request.state == RequestState::accepted || request.state == RequestState::verified)
            requireJournal(request.runId.has_value());
        // The insert reports false for an environment already in the set, so a second unresolved
        // request there breaks the journal, while resolved ones may repeat.
        if (request.unresolved())
            requireJournal(unresolved.insert(request.parsed.environment()).second);
        requests.push_back(std::move(request));
    }
    return requests;
}

QByteArray encodeRequests(const Requests& requests)
{
    Json list = Json::array();
    for (const StoredRequest& request : requests) {
        Json entry = Json::object();
        // The intent goes back as it was read rather than rebuilt from the parsed form, so the
        // text that `requestOf` compares does not change between saves.
        entry["intent"] = request.intent;
        entry["state"] = toStd(stateName(request.state));
        entry["runId"] = request.runId ? Json(*request.runId) : Json(nullptr);
        list.push_back(std::move(entry));
    }
    Json json = Json::object();
    json["schema"] = 1;
    json["requests"] = std::move(list);
    return dumpJson(json);
}

Requests readJournal(const QString& path)
{
    const posix::FileStatus status = posix::statNoFollow(path);
    // A missing file is an empty journal, which lets the first `begin` create it.
    if (!status.exists())
        return {};
    requireJournal(status.type == posix::EntryType::file && status.size <= kMaxDeploymentJournalBytes);
    // The path may have changed since the status check: a link is refused, and a named pipe cannot
    // block the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    requireJournal(fd >= 0);
    QByteArray bytes;
    try {
        bytes = posix::readAllAndClose(fd, path);
        // Checked again on the bytes really read, since the file may have grown after its status
        // was taken.
        requireJournal(bytes.size() <= kMaxDeploymentJournalBytes);
        return readRequests(bytes);
    } catch (...) {
        // An intent that does not read is a broken journal too, whatever the intent's own kind says.
        failJournal();
    }
}

// Makes sure the entry is a folder, making it when absent; any other entry, a link included, fails.
void ensureFolder(const QString& path)
{
    posix::FileStatus status = posix::statNoFollow(path);
    if (!status.exists()) {
        // EEXIST is no failure, as another process may have made the entry in between; the second
        // status check decides whether it is a folder.
        if (::mkdir(QFile::encodeName(path).constData(), 0755) != 0 && errno != EEXIST)
            throw FileSystemError::fromErrno(QStringLiteral("Could not create the folder"), path, errno);
        status = posix::statNoFollow(path);
    }
    requireJournal(status.type == posix::EntryType::directory);
}

// The exclusive lock on the lock file, released by closing it however the transaction ends.
class JournalLock {
public:
    explicit JournalLock(const QString& path)
    {
        const posix::FileStatus status = posix::statNoFollow(path);
        requireJournal(!status.exists() || status.type == posix::EntryType::file);
        // Not following a link and not blocking on a named pipe that raced into the path.
        fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                     0644);
        if (fd_ < 0) {
            if (errno == ELOOP || errno == ENXIO || errno == EISDIR)
                failJournal();
            throw FileSystemError::fromErrno(QStringLiteral("Could not open the lock file"), path, errno);
        }
        struct ::stat opened{};
        // Checks the opened descriptor itself, because the path could have been replaced after the
        // earlier check. Each failing branch closes by hand, since the destructor does not run
        // when the constructor throws.
        if (::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd_);
            failJournal();
        }
        // Another instance holding the lock makes this transaction fail at once rather than wait.
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            // Saved first, because closing may overwrite `errno`.
            const int error = errno;
            ::close(fd_);
            if (error == EWOULDBLOCK)
                failJournal();
            throw FileSystemError::fromErrno(QStringLiteral("Could not lock the journal"), path, error);
        }
    }
    ~JournalLock() { ::close(fd_); }
    JournalLock(const JournalLock&) = delete;
    JournalLock& operator=(const JournalLock&) = delete;

private:
    int fd_ = -1;
};

QCoro::Task<void> lockedSection(QString root, QString canonical, Action action)
{
    // The outer folder comes first, since `mkdir` makes one level only, and both must exist before
    // the lock file can be created.
    ensureFolder(canonical + QStringLiteral("/.varnel"));
    ensureFolder(canonical + QStringLiteral("/.varnel/editor"));
    // Taken before the read and held in the coroutine's frame across the awaited write, so no
    // other instance can change the file between the two.
    const JournalLock lock(canonical + QLatin1Char('/') + QLatin1String(kDeploymentJournalLockPath));
    Requests requests = readJournal(canonical + QLatin1Char('/') + QLatin1String(kDeploymentJournalPath));
    // False means nothing to save, as for `pending` or a repeated `reject`; the file is then not
    // touched.
    if (!action(requests))
        co_return;
    const QByteArray bytes = encodeRequests(requests);
    // Without this check a journal could be saved that the next `readJournal` would refuse as too
    // large.
    requireJournal(bytes.size() <= kMaxDeploymentJournalBytes);
    // No expected hash: the queue and the lock are what keep writers apart.
    workspace::HumanEditWriter writer(root);
    const QString path = QString::fromLatin1(kDeploymentJournalPath);
    const core::HumanWriteResult result = co_await writer.write(path, bytes);
    requireJournal(std::holds_alternative<core::HumanWriteApplied>(result));
}

// One queue per canonical project folder, kept only while transactions of that project are queued.
std::map<QString, std::shared_ptr<SerialQueue>>& journalQueues()
{
    static std::map<QString, std::shared_ptr<SerialQueue>> queues;
    return queues;
}

// Keys the queue by the real path, so two spellings of one folder, such as one through a link,
// share a queue.
QCoro::Task<void> transact(QString root, Action action)
{
    const QString canonical = posix::realPath(root);
    auto& queues = journalQueues();
    std::shared_ptr<SerialQueue>& slot = queues[canonical];
    if (!slot)
        slot = std::make_shared<SerialQueue>(QStringLiteral("the deployment journal"));
    // Keeps the queue alive by itself: `slot` refers into the table, and another transaction may
    // erase that entry while this one waits.
    const std::shared_ptr<SerialQueue> queue = slot;
    struct Forget {
        QString canonical;
        std::shared_ptr<SerialQueue> queue;
        ~Forget()
        {
            auto& table = journalQueues();
            const auto found = table.find(canonical);
            // Erases only this transaction's own queue and only when idle. Dropping a busy one
            // would let a newcomer create a second queue and run beside the waiting work.
            if (found != table.end() && found->second == queue && queue->isIdle())
                table.erase(found);
        }
    } forget{canonical, queue};
    // Named first: GCC 12 destroys a temporary argument of a co_await expression twice.
    std::function<QCoro::Task<void>()> step = [root, canonical, action]() { return lockedSection(root, canonical, action); };
    co_await queue->run<void>(std::move(step));
}

// The one request of the intent's id whose stored intent is the same text; otherwise the journal
// refuses, so an entry is never advanced by an intent that differs in any field.
StoredRequest& requestOf(Requests& requests, const DeploymentIntent& intent)
{
    StoredRequest* found = nullptr;
    for (StoredRequest& request : requests) {
        if (request.parsed.requestId() != intent.requestId())
            continue;
        requireJournal(found == nullptr);
        found = &request;
    }
    // Same id but different text fails, as does an id that is not in the journal.
    requireJournal(found != nullptr && dumpJson(found->intent) == intent.identity());
    return *found;
}

} // namespace

ProjectDeploymentJournal::ProjectDeploymentJournal(QString root, const Clock& clock)
    : root_(QDir::cleanPath(QDir(root).absolutePath())), clock_(clock)
{
}

QCoro::Task<void> ProjectDeploymentJournal::begin(DeploymentIntent intent)
{
    return transact(root_, [intent](Requests& requests) {
        for (const StoredRequest& request : requests) {
            requireJournal(request.parsed.requestId() != intent.requestId());
            requireJournal(!(request.unresolved() && request.parsed.environment() == intent.environment()));
        }
        requests.push_back(StoredRequest{intent.toJson(), intent, RequestState::pending, std::nullopt});
        // With 100 stored, the new entry makes 101 and the first resolved one, the oldest because
        // entries are appended, is removed. The new entry is pending and so is never the one
        // chosen. If all are unresolved, the request is refused.
        if (requests.size() > size_t(kMaxDeploymentJournalRequests)) {
            const auto resolved = std::find_if(requests.begin(), requests.end(), [](const StoredRequest& r) { return !r.unresolved(); });
            requireJournal(resolved != requests.end());
            requests.erase(resolved);
        }
        return true;
    });
}

QCoro::Task<void> ProjectDeploymentJournal::attachRun(DeploymentIntent intent, qint64 runId)
{
    return transact(root_, [intent, runId](Requests& requests) {
        requireJournal(runId >= 1);
        StoredRequest& request = requestOf(requests, intent);
        // An accepted request with run 7 takes 7 again but refuses 8; verified and rejected
        // requests refuse both.
        requireJournal(request.unresolved() && (!request.runId || *request.runId == runId));
        request.runId = runId;
        request.state = RequestState::accepted;
        return true;
    });
}

QCoro::Task<void> ProjectDeploymentJournal::acknowledge(DeploymentObservation observation)
{
    // Taken before queueing, so time spent waiting behind other transactions does not age the
    // observation.
    const Timestamp now = clock_.now();
    return transact(root_, [observation, now](Requests& requests) {
        const DeploymentOutcome outcome = observation.outcome();
        requireJournal(outcome == DeploymentOutcome::succeeded || outcome == DeploymentOutcome::rolledBack);
        // An observation of exactly 30 s passes, one of 31 s fails, and so does one dated after
        // `now`.
        requireJournal(observation.observedAt() <= now && now - observation.observedAt() <= 30s);
        StoredRequest& request = requestOf(requests, observation.intent());
        // A run id of another run fails here, so an observation cannot verify a request it does
        // not belong to.
        requireJournal(request.state == RequestState::accepted && request.runId == observation.run().id);
        request.state = RequestState::verified;
        return true;
    });
}

QCoro::Task<void> ProjectDeploymentJournal::reject(DeploymentIntent intent)
{
    return transact(root_, [intent](Requests& requests) {
        StoredRequest& request = requestOf(requests, intent);
        if (request.state == RequestState::rejected)
            return false;
        // Once a run is attached the request was evidently dispatched, so it can no longer be
        // rejected.
        requireJournal(request.state == RequestState::pending && !request.runId);
        request.state = RequestState::rejected;
        return true;
    });
}

QCoro::Task<std::vector<PendingDeployment>> ProjectDeploymentJournal::pending()
{
    // Reads nothing without a journal file, so it needs neither the queue nor the lock.
    if (!posix::statNoFollow(root_ + QLatin1Char('/') + QLatin1String(kDeploymentJournalPath)).exists())
        co_return std::vector<PendingDeployment>{};
    // Shared because the action is copied on its way through the queue; each copy must fill the
    // same list.
    auto found = std::make_shared<std::vector<PendingDeployment>>();
    Action collect = [found](Requests& requests) {
        for (const StoredRequest& request : requests) {
            if (request.unresolved())
                found->push_back(PendingDeployment{request.parsed, request.runId});
        }
        return false;
    };
    const QString root = root_;
    // With a journal file present this waits for its turn like a writer and fails while another
    // instance holds the lock.
    co_await transact(root, std::move(collect));
    co_return std::move(*found);
}

} // namespace varnel::projects_app
