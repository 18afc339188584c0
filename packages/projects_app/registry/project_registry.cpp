/*
 * Holds one scope's project list in memory and rewrites it to the preferences as a single JSON
 * text when it changes. A lookup by normalised path yields an index into entries_, the entry there
 * is replaced by an altered copy, and save() queues a snapshot of the whole list. Other calls can
 * change the list while a save is awaited, so code that needs its entry afterwards looks it up
 * again. Renames are locked per path through renaming_, and identity requests for one path join a
 * shared operation through identities_.
 */
#include "projects_app/registry/project_registry.h"

#include "base/failures.h"
#include "projects_app/registry/project_paths.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace varnel::projects_app {

namespace {

bool isProjectFolder(const QString& path) { return QFileInfo(path).isDir(); }

// Turns a failed write into false, so that callers of save() deal with one kind of failure. Key
// and text are taken by value because the coroutine outlives the call that started it.
QCoro::Task<bool> writeRegistryText(core::PreferencesStore* preferences, QString key, QString text)
{
    bool confirmed = false;
    try {
        QCoro::Task<bool> writing = preferences->setString(std::move(key), std::move(text));
        confirmed = co_await std::move(writing);
    } catch (const std::exception&) {
        confirmed = false;
    }
    co_return confirmed;
}

// Length is counted in code points, not UTF-16 units, so an emoji stored as a surrogate pair
// counts once: 80 such characters pass although QString::size() would say 160. The caller trims
// first, so a name of blanks arrives empty and is refused.
bool isAcceptableDisplayName(const QString& name)
{
    const QList<uint> codePoints = name.toUcs4();
    if (codePoints.isEmpty() || codePoints.size() > 80)
        return false;
    for (const uint c : codePoints) {
        if (c <= 0x1F || c == 0x7F)
            return false;
    }
    return true;
}

QString newProjectIdentity()
{
    // The 24 bytes are filled as six 32-bit words, and two hex digits per byte give the 48 digits
    // of an identity. Changing the size means changing the word count with it.
    QByteArray bytes(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 6);
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

QString ProjectRegistry::keyFor(const QString& scope) { return QStringLiteral("varnel.projects.v1.") + scope; }

ProjectRegistry::ProjectRegistry(QString key, Environment environment, QList<ProjectEntry> entries)
    : key_(std::move(key)), environment_(std::move(environment)), entries_(std::move(entries))
{
    // Availability is read from the disk for each entry at construction, so whatever the stored
    // list says about it does not matter.
    for (ProjectEntry& entry : entries_)
        entry.missing = !isProjectFolder(entry.path);
}

ProjectRegistry::~ProjectRegistry() = default;

QCoro::Task<std::shared_ptr<ProjectRegistry>> ProjectRegistry::load(QString scope, Environment environment)
{
    static const QRegularExpression scopePattern(QStringLiteral("^[a-f0-9]{64}$"));
    if (!scopePattern.match(scope).hasMatch())
        throw InvalidArgumentError(QStringLiteral("scope"), scope, QStringLiteral("Invalid project registry scope"));
    const QString key = keyFor(scope);
    const std::optional<QString> stored = environment.preferences->getString(key);
    if (!stored) {
        // The constructor is private, which rules out std::make_shared here.
        std::shared_ptr<ProjectRegistry> registry(new ProjectRegistry(key, environment, {}));
        std::optional<QString> last;
        if (environment.lastWorkspace) {
            QCoro::Task<std::optional<QString>> looking = environment.lastWorkspace(scope);
            last = co_await std::move(looking);
        }
        // Marking the folder as opened both adds it and saves the list. Without a last folder
        // nothing is written, so the next load takes this branch again.
        if (last) {
            QCoro::Task<void> marking = registry->markOpened(*last);
            co_await std::move(marking);
        }
        co_return registry;
    }
    const Json decoded = parseJson(stored->toUtf8(), key);
    QList<ProjectEntry> entries;
    if (decoded.is_array()) {
        for (const Json& item : decoded) {
            const std::optional<ProjectEntry> entry = ProjectEntry::fromJson(item);
            // Two stored paths that name the same project would make lookups by path ambiguous, so
            // the second one is not taken.
            const bool repeated = entry && std::any_of(entries.cbegin(), entries.cend(), [&](const ProjectEntry& kept) {
                                      return isSameProjectPath(kept.path, entry->path);
                                  });
            if (entry && !repeated)
                entries.append(*entry);
        }
    }
    // The sizes differ as soon as one item was dropped: three items of which one is unreadable or
    // repeated leave two entries, and 2 != 3 refuses the list. Accepting the two would let the
    // next save overwrite the stored third.
    if (!decoded.is_array() || entries.size() != qsizetype(decoded.size()))
        throw FormatError(QStringLiteral("Invalid scoped project registry"));
    co_return std::shared_ptr<ProjectRegistry>(new ProjectRegistry(key, environment, std::move(entries)));
}

Timestamp ProjectRegistry::now() const { return environment_.clock ? environment_.clock->now() : nowTimestamp(); }

// Returns the position of the first match or -1. The index holds only until the list changes, so
// it must not be kept across a co_await.
int ProjectRegistry::indexOf(const QString& path) const
{
    const QString normalized = normalizeProjectPath(path);
    for (int i = 0; i < entries_.size(); ++i) {
        if (isSameProjectPath(entries_[i].path, normalized))
            return i;
    }
    return -1;
}

std::optional<ProjectEntry> ProjectRegistry::find(const QString& path) const
{
    const int index = indexOf(path);
    return index < 0 ? std::nullopt : std::optional<ProjectEntry>(entries_[index]);
}

QCoro::Task<bool> ProjectRegistry::save()
{
    // The text is built before queueing, so each write carries the list as it was at this call,
    // even if entries_ changes while earlier writes are running.
    Json list = Json::array();
    for (const ProjectEntry& entry : std::as_const(entries_))
        list.push_back(entry.toJson());
    const QString text = QString::fromUtf8(dumpJson(list));
    core::PreferencesStore* preferences = environment_.preferences;
    // The step captures the store pointer, key and text by value and not the registry, so a queued
    // write does not depend on this object's members.
    std::function<QCoro::Task<bool>()> step = [preferences, key = key_, text] {
        return writeRegistryText(preferences, key, text);
    };
    QCoro::Task<bool> writing = saves_.run<bool>(std::move(step));
    const bool saved = co_await std::move(writing);
    co_return saved;
}

QCoro::Task<void> ProjectRegistry::markOpened(QString path)
{
    // One reading of the clock serves both times, so a project first seen by being opened has
    // equal addedAt and lastOpenedAt.
    const Timestamp at = now();
    const int index = indexOf(path);
    if (index < 0) {
        const QString normalized = normalizeProjectPath(path);
        entries_.append(ProjectEntry{.path = normalized,
                                     .name = projectNameOf(normalized),
                                     .source = ProjectSource::local,
                                     .addedAt = at,
                                     .lastOpenedAt = at,
                                     .missing = !isProjectFolder(normalized)});
    } else {
        // The arguments stand for identity, name, last opening and missing; an empty one leaves
        // the field as it is. Opening clears the missing mark without asking the disk.
        entries_[index] = entries_[index].copyWith(std::nullopt, std::nullopt, at, false);
    }
    emit changed();
    // The new state is already announced, and it stays in memory whether or not the write
    // succeeds; the result is not passed on.
    QCoro::Task<bool> saving = save();
    co_await std::move(saving);
}

QCoro::Task<ProjectEntry> ProjectRegistry::add(QString path, ProjectSource source)
{
    // A known project comes back unchanged: the given source is ignored, and nothing is announced
    // or written.
    if (const std::optional<ProjectEntry> known = find(path))
        co_return *known;
    const QString normalized = normalizeProjectPath(path);
    const ProjectEntry entry{.path = normalized,
                             .name = projectNameOf(normalized),
                             .source = source,
                             .addedAt = now(),
                             .missing = !isProjectFolder(normalized)};
    entries_.append(entry);
    emit changed();
    QCoro::Task<bool> saving = save();
    co_await std::move(saving);
    // This is the entry as it was added. The list is not consulted again, since it may have
    // changed during the save.
    co_return entry;
}

// False means the path was not in the list. True tells that the entry left the list in memory, not
// that the write was confirmed.
QCoro::Task<bool> ProjectRegistry::remove(QString path)
{
    const int index = indexOf(path);
    if (index < 0)
        co_return false;
    entries_.removeAt(index);
    emit changed();
    QCoro::Task<bool> saving = save();
    co_await std::move(saving);
    co_return true;
}

bool ProjectRegistry::refreshAvailability(const QString& path)
{
    const int index = indexOf(path);
    // A path outside the list still gets an answer from the disk, but there is no entry to update.
    if (index < 0)
        return isProjectFolder(normalizeProjectPath(path));
    const bool exists = isProjectFolder(entries_[index].path);
    // The two flags are opposites, so equal values mean the entry is out of date: missing=false
    // with exists=false becomes missing=true. The change is announced but not saved, because
    // loading works the flag out anew.
    if (entries_[index].missing == exists) {
        entries_[index] = entries_[index].copyWith(std::nullopt, std::nullopt, std::nullopt, !exists);
        emit changed();
    }
    return exists;
}

QCoro::Task<bool> ProjectRegistry::renameDisplayName(QString path, QString name)
{
    const QString trimmed = name.trimmed();
    if (!isAcceptableDisplayName(trimmed))
        throw InvalidArgumentError(QStringLiteral("name"), name, QStringLiteral("앱 이름은 제어 문자 없이 1~80자로 입력해 주세요."));
    const QString normalized = normalizeProjectPath(path);
    // The lock is keyed by the normalised path, so different spellings of one path meet the same
    // lock. Without it a second rename could take the unsaved name as the one to restore.
    if (renaming_.contains(normalized))
        throw StateError(QStringLiteral("이름을 저장하고 있습니다."));
    renaming_.insert(normalized);
    const LifetimeGuard guard = lifetime_.guard();
    // Releases the lock on every way out of the coroutine, exceptions included. The registry may
    // be gone by then, hence the guard before the pointer is used.
    struct LeaveRenaming {
        ProjectRegistry* registry;
        LifetimeGuard guard;
        QString path;
        ~LeaveRenaming()
        {
            if (guard.alive())
                registry->renaming_.remove(path);
        }
    } leave{this, guard, normalized};

    int index = indexOf(normalized);
    if (index < 0)
        co_return false;
    const QString previous = entries_[index].name;
    // The name changes in memory before the save because save() writes what entries_ holds. The
    // signal waits until the write is confirmed.
    entries_[index] = entries_[index].copyWith(std::nullopt, trimmed, std::nullopt, std::nullopt);
    QCoro::Task<bool> saving = save();
    const bool saved = co_await std::move(saving);
    // The registry may have ended during the save, so this comes before any member is touched
    // again.
    guard.check();
    index = indexOf(normalized);
    // The project may have been removed during the wait, or its name changed; then there is
    // neither a rename to announce nor one to undo.
    const bool stillNamed = index >= 0 && entries_[index].name == trimmed;
    if (saved) {
        if (stillNamed)
            emit changed();
        co_return stillNamed;
    }
    if (stillNamed) {
        entries_[index] = entries_[index].copyWith(std::nullopt, previous, std::nullopt, std::nullopt);
        // Another change made during the wait may have queued a list that already holds the new
        // name, so the restored list has to be written after it.
        QCoro::Task<bool> undoing = save();
        co_await std::move(undoing);
    }
    co_return false;
}

QCoro::Task<QString> ProjectRegistry::identityFor(QString path)
{
    const QString normalized = normalizeProjectPath(path);
    auto running = identities_.constFind(normalized);
    if (running == identities_.constEnd()) {
        Completer<QString> completer;
        // The completer is registered before the work starts, so a call arriving while the work is
        // suspended finds it and shares its result.
        identities_.insert(normalized, completer);
        runIdentity(normalized, completer);
        running = identities_.constFind(normalized);
        if (running == identities_.constEnd()) {
            // It finished before suspending; its result is still the completer's.
            return completer.future();
        }
    }
    return running->future();
}

void ProjectRegistry::runIdentity(QString path, Completer<QString> completer)
{
    const LifetimeGuard guard = lifetime_.guard();
    // The lambda captures nothing and receives everything as parameters. Parameters are kept in
    // the coroutine's frame, whereas captures would die with the lambda at the end of this
    // function.
    auto drive = [](ProjectRegistry* self, LifetimeGuard guard, QString path, Completer<QString> completer) -> QCoro::Task<void> {
        std::exception_ptr failure;
        QString id;
        try {
            QCoro::Task<QString> persisting = self->persistIdentity(path);
            id = co_await std::move(persisting);
        } catch (...) {
            failure = std::current_exception();
        }
        // The entry is removed before the result is delivered, so a caller that asks again on
        // receiving it starts a new operation. The comparison keeps this run from removing another
        // run's completer.
        if (guard.alive()) {
            const auto it = self->identities_.constFind(path);
            if (it != self->identities_.constEnd() && *it == completer)
                self->identities_.remove(path);
        }
        if (failure)
            completer.fail(failure);
        else
            completer.complete(id);
    };
    detach(drive(this, guard, std::move(path), std::move(completer)), QStringLiteral("a project identity"));
}

QCoro::Task<QString> ProjectRegistry::persistIdentity(QString path)
{
    const LifetimeGuard guard = lifetime_.guard();
    int index = indexOf(path);
    if (disposed_ || index < 0 || !isProjectFolder(entries_[index].path))
        throw StateError(QStringLiteral("PROJECT_IDENTITY_UNAVAILABLE"));
    // An existing identity is kept. It still goes through the save below, because an earlier
    // attempt may have set it in memory without its write being confirmed.
    if (!entries_[index].id) {
        QString fresh;
        do {
            fresh = newProjectIdentity();
        } while (std::any_of(entries_.cbegin(), entries_.cend(), [&](const ProjectEntry& e) { return e.id == fresh; }));
        entries_[index] = entries_[index].copyWith(fresh, std::nullopt, std::nullopt, std::nullopt);
        emit changed();
    }
    const QString id = *entries_[index].id;
    // A loaded list may already give one identity to two projects. Exactly one holder is required,
    // the entry itself.
    if (std::count_if(entries_.cbegin(), entries_.cend(), [&](const ProjectEntry& e) { return e.id == id; }) != 1)
        throw StateError(QStringLiteral("PROJECT_IDENTITY_CONFLICT"));
    QCoro::Task<bool> saving = save();
    const bool saved = co_await std::move(saving);
    if (!saved)
        throw StateError(QStringLiteral("PROJECT_IDENTITY_NOT_SAVED"));
    // The write is confirmed, but the registry may have ended meanwhile. The guard is asked first,
    // since disposed_ may only be read while the object lives.
    if (!guard.alive() || disposed_)
        throw StateError(QStringLiteral("PROJECT_IDENTITY_CHANGED"));
    // The identity is handed out only if the path still leads to an entry with this same id and
    // the folder still exists.
    index = indexOf(path);
    if (index < 0 || entries_[index].id != id || !isProjectFolder(entries_[index].path))
        throw StateError(QStringLiteral("PROJECT_IDENTITY_CHANGED"));
    co_return id;
}

void ProjectRegistry::dispose()
{
    disposed_ = true;
    // Listeners are released; queued writes still complete.
    disconnect(this, &ProjectRegistry::changed, nullptr, nullptr);
}

} // namespace varnel::projects_app
