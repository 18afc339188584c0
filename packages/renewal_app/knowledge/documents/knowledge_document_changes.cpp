/*
 * Finds changed source files in two ways, watch events and rescans compared with a baseline of
 * file stamps, and adds them to a set of paths for each organised document. Both ways end in
 * record, which ignores a path already in a set, so a save seen by both counts once. The work
 * lives in a shared state that the coroutines keep alive past this object, so they test the
 * disposed flag after each wait before touching anything. Organising documents again decides which
 * sets survive.
 */
#include "renewal_app/knowledge/documents/knowledge_document_changes.h"

#include "base/async.h"
#include "base/failures.h"
#include "renewal_app/knowledge/documents/knowledge_source_files.h"
#include "renewal_app/knowledge/documents/knowledge_source_scan.h"
#include "renewal_app/knowledge/documents/knowledge_source_watch.h"
#include "workspace/watch/inotify_watch_source.h"

#include <QDir>
#include <QSet>
#include <algorithm>
#include <chrono>

namespace varnel::renewal_app {

namespace {

constexpr std::chrono::seconds kMinute{60};
constexpr std::chrono::seconds kActiveInterval{2};

// Source paths in the order first recorded.
struct ChangedSources {
    QStringList order;
    QSet<QString> members;

    // Returns whether the path was new, which decides if listeners are told.
    bool add(const QString& path)
    {
        if (members.contains(path))
            return false;
        members.insert(path);
        order.append(path);
        return true;
    }
};

} // namespace

// Held by the object and by each running coroutine. The coroutines are static and take the pointer
// by value, so their frames keep the state alive while they are suspended.
struct KnowledgeDocumentChanges::State {
    QString root;
    // The clock and timers are borrowed from the constructor's arguments, not owned.
    Clock* clock = nullptr;
    TimerSource* timers = nullptr;
    // Cleared on disposal, so a coroutine that still holds the state cannot reach a destroyed
    // object.
    KnowledgeDocumentChanges* owner = nullptr;
    std::unique_ptr<KnowledgeSourceWatch> watch;
    // Ticks of an older activation end at their next wake.
    quint64 activation = 0;
    // Stays set across the waits of a check, so a tick that arrives during a slow scan is dropped,
    // not queued.
    bool checking = false;
    // True once the baseline covers the whole project; until then an unknown path is not reported
    // as new.
    bool knownComplete = false;
    QHash<QString, KnowledgeSourceStamp> knownSources;
    SharedOperation<void> ready;
    // Document path to its text at the last organisation; the keys are the documents that record
    // adds changes to.
    QHash<QString, QString> organizedTexts;
    QHash<QString, ChangedSources> changedSources;
    std::optional<Timestamp> organizedAt;
    bool disposed = false;

    void notify()
    {
        if (!disposed && owner)
            emit owner->changed();
    }

    // Nothing is recorded before the first organisation: there is no document to be stale yet.
    void record(const QString& source)
    {
        bool grew = false;
        // A changed source counts against each organised document. The add call stands before "||
        // grew" because the other order would skip the remaining documents once one set had grown.
        for (auto it = organizedTexts.cbegin(); it != organizedTexts.cend(); ++it)
            grew = changedSources[it.key()].add(source) || grew;
        if (grew)
            notify();
    }

    // The event's paths, once each is known to be a source file of the project; its content is not
    // looked at, so a save that changed nothing counts too.
    void onEvent(const workspace::RawFileEvent& event)
    {
        if (disposed || event.isDirectory || event.kind == workspace::RawFileEventKind::rescan)
            return;
        // A move changes two sources: the old path is gone and the new one has appeared.
        QList<QString> candidates{event.path};
        if (event.kind == workspace::RawFileEventKind::moved && event.newPath)
            candidates.append(*event.newPath);
        for (const QString& candidate : std::as_const(candidates)) {
            // The added "/" keeps out sibling folders: with the root "/srv/app", "/srv/app2/x"
            // does not pass.
            if (!candidate.startsWith(root + u'/'))
                continue;
            const QString relative = candidate.sliced(root.size() + 1);
            const QList<QStringView> segments = QStringView(relative).split(u'/');
            // An ignored name at any depth rules the file out, not just one directly under the
            // root.
            if (std::any_of(segments.begin(), segments.end(),
                            [](QStringView segment) { return segment == u".." || isIgnoredSourceEntry(segment); }))
                continue;
            if (isSourceFileName(segments.last()))
                record(relative);
        }
    }

    static QCoro::Task<void> seed(std::shared_ptr<State> self)
    {
        const std::function<bool()> stopped = [self] { return self->disposed; };
        KnowledgeSourceScan scan = co_await scanKnowledgeSources(self->root, stopped);
        if (self->disposed)
            co_return;
        self->knownSources = std::move(scan.files);
        self->knownComplete = scan.complete;
    }

    QCoro::Task<void> readyFuture(const std::shared_ptr<State>& self)
    {
        // Callers of ready and the first check share this one operation, so the baseline is
        // scanned once however many wait for it.
        if (!ready.isStarted())
            ready = SharedOperation<void>(seed(self));
        return ready.future();
    }

    static QCoro::Task<void> check(std::shared_ptr<State> self)
    {
        // A call made while another check runs finishes at once and does not wait for that check's
        // result.
        if (self->disposed || self->checking)
            co_return;
        self->checking = true;
        // Resets the flag on each way out, including an exception from a scan; otherwise one
        // failure would block all later checks.
        struct Done {
            State* state;
            ~Done() { state->checking = false; }
        } done{self.get()};
        // The comparison needs a baseline, so the first check scans twice: once to create it and
        // once to compare.
        co_await self->readyFuture(self);
        if (self->disposed)
            co_return;
        const std::function<bool()> stopped = [self] { return self->disposed; };
        const KnowledgeSourceScan scan = co_await scanKnowledgeSources(self->root, stopped);
        if (self->disposed)
            co_return;
        self->take(scan);
    }

    // An incomplete scan (or an incomplete baseline) cannot tell a new file from one it never saw,
    // nor a deleted file from one it did not reach.
    void take(const KnowledgeSourceScan& scan)
    {
        // With a complete baseline of a and b, a complete scan that finds a with a new stamp and a
        // new file c records a and c here, then b as deleted below.
        for (const QString& path : scan.order) {
            const auto known = knownSources.constFind(path);
            if (known == knownSources.cend() && !knownComplete)
                continue;
            if (known == knownSources.cend() || *known != scan.files.value(path))
                record(path);
        }
        // A partial scan only adds to or updates the baseline. Paths it did not see stay, so a
        // later complete scan can still report them as deleted.
        if (!scan.complete) {
            for (auto it = scan.files.cbegin(); it != scan.files.cend(); ++it)
                knownSources.insert(it.key(), it.value());
            return;
        }
        QStringList deleted;
        for (auto it = knownSources.cbegin(); it != knownSources.cend(); ++it)
            if (!scan.files.contains(it.key()))
                deleted.append(it.key());
        // Hash order is arbitrary; sorting gives the deleted paths a stable order in the sets.
        deleted.sort();
        for (const QString& path : std::as_const(deleted))
            record(path);
        // The baseline moves on even when no document is organised yet, so changes from before the
        // first organisation are not reported later.
        knownSources = scan.files;
        knownComplete = true;
    }

    static QCoro::Task<void> everyMinute(std::shared_ptr<State> self)
    {
        // After disposal the loop ends at its next wake, so it can hold the state for up to
        // another minute.
        while (!self->disposed) {
            co_await self->timers->sleep(kMinute);
            if (self->disposed)
                co_return;
            // Only the relative time of the last organisation moves.
            if (self->organizedAt)
                self->notify();
        }
    }

    static QCoro::Task<void> whileActive(std::shared_ptr<State> self, quint64 activation)
    {
        while (true) {
            co_await self->timers->sleep(kActiveInterval);
            if (self->disposed || self->activation != activation)
                co_return;
            // Not awaited, so the ticks keep their pace during a slow scan; the checking flag
            // stops overlaps.
            detach(check(self), QStringLiteral("rescanning a project's source files"));
        }
    }
};

KnowledgeDocumentChanges::KnowledgeDocumentChanges(QString root, Clock& clock, TimerSource& timers,
                                                   std::shared_ptr<workspace::DirectoryWatchSource> watches, QObject* parent)
    : QObject(parent), state_(std::make_shared<State>())
{
    // An absolute, cleaned path without a trailing "/" is what the prefix test in onEvent relies
    // on.
    state_->root = QDir::cleanPath(QDir(root).absolutePath());
    state_->clock = &clock;
    state_->timers = &timers;
    state_->owner = this;
    if (!watches)
        watches = std::make_shared<workspace::InotifyWatchSource>();
    // The state owns the watch and the watch owns this callback, so a shared pointer here would be
    // a cycle that keeps the state alive.
    const std::weak_ptr<State> weak = state_;
    try {
        state_->watch = std::make_unique<KnowledgeSourceWatch>(state_->root, std::move(watches), [weak](const workspace::RawFileEvent& event) {
            if (const std::shared_ptr<State> state = weak.lock())
                state->onEvent(event);
        });
    } catch (const FileSystemError&) {
        // Without the watch the rescans still see every change, only later.
    }
    detach(State::everyMinute(state_), QStringLiteral("refreshing the time of the last organisation"));
}

KnowledgeDocumentChanges::~KnowledgeDocumentChanges()
{
    dispose();
}

QCoro::Task<void> KnowledgeDocumentChanges::ready()
{
    return state_->readyFuture(state_);
}

QCoro::Task<void> KnowledgeDocumentChanges::checkSources()
{
    return State::check(state_);
}

void KnowledgeDocumentChanges::organized(const QList<KnowledgeDocument>& documents)
{
    if (state_->disposed)
        return;
    QHash<QString, QString> texts;
    for (const KnowledgeDocument& document : documents)
        texts.insert(document.path, document.text);
    // Compares with the texts of the previous organisation, so those are replaced only after this
    // loop. If A comes back unchanged and B rewritten, A keeps its set and B loses it; a document
    // no longer in the list loses its set too.
    for (auto it = state_->changedSources.begin(); it != state_->changedSources.end();) {
        const auto text = texts.constFind(it.key());
        if (text == texts.cend() || *text != state_->organizedTexts.value(it.key()))
            it = state_->changedSources.erase(it);
        else
            ++it;
    }
    state_->organizedTexts = std::move(texts);
    state_->organizedAt = state_->clock->now();
    state_->notify();
}

void KnowledgeDocumentChanges::setActive(bool active)
{
    if (state_->disposed)
        return;
    // Each call outdates the loop before it, so activating twice in a row still leaves only one
    // loop rescanning.
    const quint64 activation = ++state_->activation;
    if (active)
        detach(State::whileActive(state_, activation), QStringLiteral("rescanning while the documents are shown"));
}

QStringList KnowledgeDocumentChanges::sourcesFor(const QString& documentPath) const
{
    return state_->changedSources.value(documentPath).order;
}

std::optional<Timestamp> KnowledgeDocumentChanges::organizedAt() const
{
    return state_->organizedAt;
}

void KnowledgeDocumentChanges::dispose()
{
    if (state_->disposed)
        return;
    // Set before the watch is torn down, so an event that still arrives is ignored. The destructor
    // calls dispose again, which the check above turns into a no-op.
    state_->disposed = true;
    ++state_->activation;
    state_->watch.reset();
    state_->owner = nullptr;
    disconnect(this, &KnowledgeDocumentChanges::changed, nullptr, nullptr);
}

QString knowledgeOrganizedAgo(Timestamp time, Timestamp now)
{
    // Divisions drop the remainder: 59 min 59 s gives "59분 전", 23 h 50 min "23시간 전" and 47 h "1일
    // 전". A time later than now gives a negative count and reads "방금".
    const qint64 micros = (now - time).count();
    const qint64 minutes = micros / 60'000'000;
    if (minutes < 1)
        return QStringLiteral("방금");
    if (micros / 3'600'000'000 < 1)
        return QStringLiteral("%1분 전").arg(minutes);
    if (const qint64 days = micros / 86'400'000'000; days > 0)
        return QStringLiteral("%1일 전").arg(days);
    return QStringLiteral("%1시간 전").arg(micros / 3'600'000'000);
}

} // namespace varnel::renewal_app
