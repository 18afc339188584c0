/*
 * Runs agent conversations per project root and gives each root one file bridge for their
 * requests. A request from the host goes through handle() to the bridge, which is opened on first
 * use and shared by later requests; its writes come back through exclusive() and run in the root's
 * mutation lane. Selection, open bridges, openings and departing roots are keyed by canonical
 * root. Coroutines hold a weak reference to this object and check it after waiting, because it may
 * be disposed or destroyed meanwhile.
 */
#include "varnel/managed/managed_workspace_sessions.h"

#include "base/failures.h"
#include "base/lifetime.h"
#include "base/posix_file.h"
#include "core/contract/agent_request_error.h"
#include "workspace/gate/workspace_gates.h"
#include "workspace/gate/workspace_mutation_lane.h"
#include "workspace/layout/path_key.h"
#include "workspace/layout/volume_case_sensitivity.h"
#include "workspace/lock/file_edit_lock_registry.h"

#include <QDir>

namespace varnel::app {

using project_builder_app::ManagedAgentFileBridgeSetup;
using project_builder_app::ManagedAgentHost;
using project_builder_app::ManagedAgentHostSetup;
using project_builder_app::ManagedAgentPhase;
using project_builder_app::ManagedEditPhase;

namespace {

const QString cannotStartText = QStringLiteral("현재 작업 공간에서는 새 세션을 시작할 수 없습니다.");
const QString closingProjectText = QStringLiteral("프로젝트를 닫고 있습니다.");
const QString filesBusyText = QStringLiteral("다른 작업이 파일을 사용하고 있습니다. 끝난 뒤 다시 요청해 주세요.");
const QString ownershipChangedText = QStringLiteral("파일 작업의 소유권이 바뀌었습니다. 다시 검토해 주세요.");

// The pointer is tested along with the disposed flag because a disposed object may still exist for
// a while, yet must not be used to continue.
void requireManagedSessionsAlive(const QPointer<ManagedWorkspaceSessions>& self, bool disposed)
{
    if (!self || disposed)
        throw ObjectDestroyedError(QStringLiteral("the managed workspace sessions"));
}

} // namespace

const QString ManagedWorkspaceSessions::ownerLabel = QStringLiteral("Varnel AI");

ManagedWorkspaceSessions::ManagedWorkspaceSessions(std::function<bool()> localAllowed, QString managedOwner,
                                                   std::function<QCoro::Task<void>(Context)> requireManagedAccess,
                                                   project_builder_app::ManagedBeforeWrite beforeManagedWrite,
                                                   std::shared_ptr<core::AgentRuntime> runtime,
                                                   std::function<bool()> unmanagedBusy,
                                                   project_builder_app::ManagedAgentParts parts, QObject* parent)
    : QObject(parent)
    , localAllowed_(std::move(localAllowed))
    , owner_(std::move(managedOwner))
    , beforeManagedWrite_(std::move(beforeManagedWrite))
    , runtime_(std::move(runtime))
    , unmanagedBusy_(std::move(unmanagedBusy))
    , makeBridge_(std::move(parts.bridge))
{
    // The host's callbacks capture this weak reference instead of the object, so a request
    // arriving late finds it empty rather than reaching a destroyed object.
    const Self self(this);
    ManagedAgentHostSetup setup;
    setup.handler = [self](Context context, std::shared_ptr<core::AgentRequestBase> request) {
        return handle(self, std::move(context), std::move(request));
    };
    setup.ownerId = owner_;
    setup.requireManagedAccess = std::move(requireManagedAccess);
    setup.runtimes.insert(core::AgentBackendKind::varnelAgent, runtime_);
    setup.stopRequests = [self](Context context) { return stopRequests(self, std::move(context)); };
    host_ = parts.host(std::move(setup));
    connect(host_.get(), &ManagedAgentHost::changed, this, &ManagedWorkspaceSessions::notify);
}

ManagedWorkspaceSessions::~ManagedWorkspaceSessions() { dispose(); }

// Makes the path absolute, then resolves links, so different spellings of one folder share a key.
// An empty root is refused first, since QDir would take it for the current directory.
QString ManagedWorkspaceSessions::canonicalRoot(const QString& root)
{
    if (root.isEmpty())
        throw FileSystemError(QStringLiteral("A project root cannot be empty."), root);
    return varnel::posix::realPath(QDir::cleanPath(QDir(root).absolutePath()));
}

// Entries are stored under canonicalRoot() or a context's project but often looked up through this
// key, so all of these must spell a root the same way.
QString ManagedWorkspaceSessions::keyOf(const QString& root)
{
    return workspace::WorkspaceMutationLane::canonical(root);
}

QCoro::Task<ManagedWorkspaceSessions::Conversation> ManagedWorkspaceSessions::start(
    std::optional<project_builder_app::ManagedEditorContext> editorContext, QString root, QString prompt,
    project_builder_app::ManagedProviderKey providerKey, bool requireApproval)
{
    const Self self(this);
    const QString canonical = canonicalRoot(root);
    // A departing root is refused here, so no conversation starts behind closeProject() while it
    // stops the existing ones.
    if (closed_ || disposed_ || !localAllowed_() || departing_.contains(canonical))
        throw StateError(cannotStartText);
    host_->choose(std::move(providerKey));
    Conversation conversation;
    conversation = co_await host_->start(editorContext, canonical, prompt, requireApproval);
    requireManagedSessionsAlive(self, gone(self));
    // The newest conversation takes over the root's selection. Members may be touched here because
    // the check above ran after the last wait.
    selected_.insert(canonical, conversation->id());
    notify();
    co_return conversation;
}

QCoro::Task<void> ManagedWorkspaceSessions::handle(Self self, Context context, std::shared_ptr<core::AgentRequestBase> request)
{
    co_await context.requireCurrent();
    if (!gone(self) && !self->closed_ && !self->departing_.contains(context.project())) {
        Bridge opened;
        opened = co_await bridge(self, context);
        co_await opened->handle(context, request);
        co_return;
    }
    // Reached when the sessions are gone or closing. The request is failed so that its sender gets
    // an answer, unless something settled it during the wait above.
    if (!request->isSettled())
        request->fail(core::AgentRequestError(core::AgentRequestErrorCode::refused, closingProjectText));
}

QCoro::Task<ManagedWorkspaceSessions::Bridge> ManagedWorkspaceSessions::bridge(Self self, Context context)
{
    const QString root = context.project();
    Opening opening;
    // A successful opening stays in the map after it ends, so later requests get its finished
    // result at once. Only a failure, forget() or dispose() takes it out.
    if (auto it = self->opening_.constFind(root); it != self->opening_.constEnd()) {
        opening = *it;
    } else {
        // Stored before anyone waits, so every request that comes meanwhile shares this opening.
        opening.number = ++self->openings_;
        opening.operation = varnel::SharedOperation<Bridge>(openBridge(self, context));
        self->opening_.insert(root, opening);
    }
    std::exception_ptr failure;
    Bridge opened;
    try {
        opened = co_await opening.operation.future();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The next request opens again; a newer opening of the root stays.
        if (self) {
            // Several requests can wait on one opening. If opening 3 fails, the first to wake
            // removes it and a new request may store opening 4; the second then finds 4 instead of
            // 3 and leaves it alone.
            if (auto it = self->opening_.find(root); it != self->opening_.end() && it->number == opening.number)
                self->opening_.erase(it);
        }
        std::rethrow_exception(failure);
    }
    co_return opened;
}

// Each wait is followed by a check that the sessions are alive. That check is repeated after
// requireCurrent(), since it is a wait too and the object may vanish during it.
QCoro::Task<ManagedWorkspaceSessions::Bridge> ManagedWorkspaceSessions::openBridge(Self self, Context context)
{
    const QString root = context.project();
    const workspace::GateHooks hooks;
    std::shared_ptr<workspace::FileWorkspaceGate> gate;
    gate = co_await workspace::WorkspaceGates::gateFor(root, hooks);
    requireManagedSessionsAlive(self, gone(self));
    co_await context.requireCurrent();
    requireManagedSessionsAlive(self, gone(self));

    const QString metadata = gate->layout().varnelDir();
    std::optional<workspace::VolumeCaseSensitivity> volume;
    volume = co_await workspace::VolumeCaseSensitivity::probe(metadata);
    requireManagedSessionsAlive(self, gone(self));
    co_await context.requireCurrent();
    requireManagedSessionsAlive(self, gone(self));

    // The registry's path keys depend on the volume probed above, so the probe must finish first.
    auto leases = std::make_shared<workspace::FileEditLockRegistry>(gate->layout(),
                                                                     workspace::PathKeyNormalizer::forVolume(*volume));
    // Leases left on disk are discarded before the bridge exists, so none that the new bridge
    // takes can be among them.
    co_await leases->discardPersistedLeases();
    requireManagedSessionsAlive(self, gone(self));
    co_await context.requireCurrent();
    requireManagedSessionsAlive(self, gone(self));

    // The root may have started closing during the waits above. No wait lies between this test and
    // the insertion below, so closeProject() cannot slip in between and miss the bridge.
    if (self->closed_ || self->departing_.contains(root))
        throw StateError(closingProjectText);
    ManagedAgentFileBridgeSetup setup;
    setup.gate = std::move(gate);
    setup.leases = std::move(leases);
    setup.owner = self->owner_;
    setup.beforeWrite = self->beforeManagedWrite_;
    setup.exclusive = [self](Context writing, Write action) {
        return exclusive(self, std::move(writing), std::move(action));
    };
    Bridge made = self->makeBridge_(std::move(setup));
    connect(made.get(), &project_builder_app::ManagedAgentFileBridge::changed, self.data(), &ManagedWorkspaceSessions::notify);
    self->open_.insert(root, made);
    self->notify();
    co_return made;
}

// Expects a canonical root, as the departing set holds no other form.
bool ManagedWorkspaceSessions::blocksWrites(const QString& root) const
{
    return closed_ || disposed_ || departing_.contains(root) || unmanagedBusy_();
}

QCoro::Task<core::FileEditResult> ManagedWorkspaceSessions::exclusive(Self self, Context context, Write action)
{
    const QString root = context.project();
    if (!self || self->blocksWrites(root))
        throw StateError(filesBusyText);
    // Counted before the lane is entered, so waiting writes count too: with one write running and
    // one queued the count is 2, then 1, then 0.
    ++self->writes_;
    self->notify();
    // The destructor lowers the count on success, on an exception and when the coroutine is
    // destroyed early. The weak reference covers sessions that went away in the meantime.
    struct LowerWrites {
        Self self;
        ~LowerWrites()
        {
            if (self) {
                --self->writes_;
                self->notify();
            }
        }
    } lower{self};
    // The lane is entered once here; the action must not enter it again, or it waits for itself.
    workspace::WorkspaceMutationLane lane(root);
    const Write step = [self, context, action]() { return exclusiveStep(self, context, action); };
    core::FileEditResult result = co_await lane.run<core::FileEditResult>(step);
    co_return result;
}

QCoro::Task<core::FileEditResult> ManagedWorkspaceSessions::exclusiveStep(Self self, Context context, Write action)
{
    // Time may have passed while waiting for the lane, so the conditions tested in exclusive() are
    // tested again just before the write. A write refused here had already been admitted once,
    // hence the different message.
    co_await context.requireCurrent();
    if (!self || self->blocksWrites(context.project()))
        throw StateError(ownershipChangedText);
    core::FileEditResult result = co_await action();
    co_return result;
}

// Gives the open bridge, or waits for one still being opened; null means there is nothing to stop
// or close. Unlike bridge(), it never starts an opening.
QCoro::Task<ManagedWorkspaceSessions::Bridge> ManagedWorkspaceSessions::settledBridge(Self self, QString root)
{
    if (gone(self))
        co_return Bridge();
    if (const Bridge opened = self->open_.value(root))
        co_return opened;
    const auto it = self->opening_.constFind(root);
    if (it == self->opening_.constEnd())
        co_return Bridge();
    // Copied out of the map, because the entry may be removed during the wait and the iterator
    // would then be invalid.
    const varnel::SharedOperation<Bridge> operation = it->operation;
    Bridge opened;
    try {
        opened = co_await operation.future();
    } catch (...) {
        // A failed opening leaves nothing to stop or close.
        opened = nullptr;
    }
    co_return opened;
}

QCoro::Task<void> ManagedWorkspaceSessions::stopRequests(Self self, Context context)
{
    Bridge opened;
    // Waiting for a pending opening lets the stop reach requests that are about to be handed to
    // that bridge.
    opened = co_await settledBridge(self, context.project());
    if (opened)
        co_await opened->stop(context);
}

ManagedWorkspaceSessions::Conversation ManagedWorkspaceSessions::activeFor(const QString& root) const
{
    const auto selected = selected_.constFind(keyOf(root));
    if (selected == selected_.constEnd())
        return nullptr;
    // A selected id that the host no longer lists gives null, the same as no selection.
    for (const Conversation& conversation : host_->conversations()) {
        if (conversation->id() == *selected)
            return conversation;
    }
    return nullptr;
}

void ManagedWorkspaceSessions::select(const QString& conversationId)
{
    Conversation match;
    int matches = 0;
    for (const Conversation& conversation : host_->conversations()) {
        if (conversation->id() == conversationId) {
            match = conversation;
            ++matches;
        }
    }
    // Both no match and a duplicate id are refused, and the present selection stays as it was.
    if (matches != 1)
        throw StateError(QStringLiteral("No single managed conversation has the id \"%1\".").arg(conversationId));
    selected_.insert(match->project(), conversationId);
    notify();
}

// Removes just the selection, so activeFor() gives null for the root; its conversations keep
// running and can be selected again.
void ManagedWorkspaceSessions::showBuilder(const QString& root)
{
    selected_.remove(keyOf(root));
    notify();
}

ManagedWorkspaceSessions::Bridge ManagedWorkspaceSessions::bridgeFor(
    const project_builder_app::ManagedAgentConversation& conversation) const
{
    return open_.value(conversation.project());
}

QList<QString> ManagedWorkspaceSessions::ownedNames(const QString& root) const
{
    const QString canonical = keyOf(root);
    QList<QString> names;
    for (const Conversation& conversation : host_->conversations()) {
        // A conversation still starting counts as live even if it reports being shut down. Each
        // live one adds the label, so two of them give it twice.
        if (conversation->project() == canonical && (conversation->startPending() || !conversation->isShutDown()))
            names.append(ownerLabel);
    }
    return names;
}

QList<ManagedEditingFile> ManagedWorkspaceSessions::editingFiles(const QString& root) const
{
    QString canonical;
    try {
        // A root that cannot be resolved, such as a deleted folder, simply has no files being
        // edited.
        canonical = canonicalRoot(root);
    } catch (const FileSystemError&) {
        return {};
    }
    QList<ManagedEditingFile> files;
    const Bridge opened = open_.value(canonical);
    if (!opened)
        return files;
    const QList<project_builder_app::ManagedFileProposal> proposals = opened->proposals();
    for (const Conversation& conversation : host_->conversations()) {
        if (conversation->project() != canonical || conversation->phase() != ManagedAgentPhase::responding)
            continue;
        // Paths in the order first touched; a later proposal decides the phase of a path.
        QList<QString> touched;
        QHash<QString, ManagedEditPhase> latest;
        // Proposals from an earlier request of the same conversation have another generation and
        // are skipped. If those remaining touch a, b and then a again, the order is a, b, and the
        // phase of a is that of its last proposal.
        for (const auto& proposal : proposals) {
            if (proposal.context.sessionId() != conversation->id()
                || proposal.context.generation() != conversation->requestGeneration())
                continue;
            for (const QString& path : proposal.paths) {
                if (!latest.contains(path))
                    touched.append(path);
                latest.insert(path, proposal.phase);
            }
        }
        for (const QString& path : std::as_const(touched)) {
            const ManagedEditPhase phase = latest.value(path);
            if (phase == ManagedEditPhase::applying || phase == ManagedEditPhase::applied)
                files.append({path, ownerLabel});
        }
    }
    return files;
}

QCoro::Task<void> ManagedWorkspaceSessions::refresh()
{
    co_await host_->refreshProviders();
}

QCoro::Task<void> ManagedWorkspaceSessions::closeProject(QString root)
{
    const Self self(this);
    const QString canonical = keyOf(root);
    // Marked before the first wait, so new starts, requests and writes for the root are refused
    // from here on. The mark stays after this coroutine ends, even by an exception, until
    // finishedDeparture() removes it.
    departing_.insert(canonical);

    // The ids are collected first because the host's list may change while a conversation is being
    // stopped.
    QList<QString> stopping;
    for (const Conversation& conversation : host_->conversations()) {
        if (conversation->project() == canonical && (conversation->startPending() || !conversation->isShutDown()))
            stopping.append(conversation->id());
    }
    for (const QString& id : std::as_const(stopping)) {
        const QString conversationId = id;
        co_await self->host_->stop(conversationId);
        requireManagedSessionsAlive(self, gone(self));
    }

    Bridge opened;
    // An opening still under way is waited for. It normally ends by finding the root departing and
    // failing, which gives null here.
    opened = co_await settledBridge(self, canonical);
    requireManagedSessionsAlive(self, gone(self));
    if (opened) {
        // The error is kept until the bridge has been forgotten and disposed, so a failed close
        // does not leave it registered. Rethrowing then skips the drain below.
        std::exception_ptr failure;
        try {
            co_await opened->close();
        } catch (...) {
            failure = std::current_exception();
        }
        if (self)
            self->forget(canonical, opened);
        else
            opened->dispose();
        if (failure)
            std::rethrow_exception(failure);
    }

    // Drained last: the departing mark keeps new writes out, so from these sessions only writes
    // admitted earlier can still be in the lane.
    const workspace::WorkspaceMutationLane lane(canonical);
    co_await lane.drain();
}

void ManagedWorkspaceSessions::forget(const QString& root, const Bridge& bridge)
{
    // Disconnected before disposal, so a change signalled by the dying bridge is not passed on.
    disconnect(bridge.get(), nullptr, this, nullptr);
    bridge->dispose();
    // The entries go only if they still belong to this bridge; a newer bridge for the root keeps
    // its place.
    if (open_.value(root) == bridge) {
        open_.remove(root);
        opening_.remove(root);
    }
}

void ManagedWorkspaceSessions::finishedDeparture(const QString& root) { departing_.remove(keyOf(root)); }

QCoro::Task<void> ManagedWorkspaceSessions::close()
{
    const Self self(this);
    // Set before the first wait, so nothing new starts while the host closes. The flag is not
    // cleared again.
    closed_ = true;
    co_await host_->close();
    if (gone(self))
        co_return;
    // Iterates over a copy, as the map may change or vanish with this object during a wait. The
    // bridges stay registered until dispose() or forget() releases them.
    const QList<Bridge> bridges = open_.values();
    for (const Bridge& bridge : bridges) {
        const Bridge closing = bridge;
        co_await closing->close();
    }
}

void ManagedWorkspaceSessions::dispose()
{
    if (disposed_)
        return;
    // Set first, so notify() is silent during the teardown and suspended coroutines stop at their
    // next check. The host goes before the bridges that serve its requests.
    disposed_ = true;
    disconnect(host_.get(), nullptr, this, nullptr);
    host_->dispose();
    for (const Bridge& bridge : std::as_const(open_)) {
        disconnect(bridge.get(), nullptr, this, nullptr);
        bridge->dispose();
    }
    open_.clear();
    opening_.clear();
}

void ManagedWorkspaceSessions::notify()
{
    if (!disposed_)
        emit changed();
}

} // namespace varnel::app
