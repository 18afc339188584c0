/*
 * Connects to a running Flutter app's debug service, turns its select mode on and off, and reports
 * the widgets picked there. Connecting opens a client and attaches a session to an isolate; arming
 * then starts a timer loop whose polls read the app's selection and emit changes. Polls, health
 * checks and requests share one queue, while disposal and a closing socket act outside it. Code
 * that resumes after a wait must therefore recheck its lifetime guard, the disposed flag and the
 * current session before using them. A restarted app loses its session but keeps the client, so
 * the next request can attach again.
 */
#include "preview_inspector/inspector/vm_service_preview_inspector.h"

#include "base/async.h"
#include "base/child_end.h"
#include "preview_inspector/inspector/vm_service_uri.h"
#include "preview_inspector/service/bounded_call.h"
#include "preview_inspector/service/vm_service_client.h"
#include "preview_inspector/service/vm_service_errors.h"
#include "preview_inspector/session/selection_assembler.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>

namespace varnel::preview_inspector {

namespace {

// An isolate counts as having an inspector only when it offers both this extension and the next
// one.
const QString kShow = QStringLiteral("ext.flutter.inspector.show");
const QString kSelectedSummary = QStringLiteral("ext.flutter.inspector.getSelectedSummaryWidget");
const QString kPubRoots = QStringLiteral("ext.flutter.inspector.getPubRootDirectories");
const QString kUnreachable = QStringLiteral("앱이 응답하지 않습니다.");
const QString kSocketClosed = QStringLiteral("디버그 서비스 연결이 끊어졌습니다.");
const QString kNotConnected = QStringLiteral("디버그 서비스에 연결되어 있지 않습니다.");
const QString kGroupPrefix = QStringLiteral("varnel-preview-");
const QString kMarkerPrefix = QStringLiteral("file:///__varnel_preview_inspector__/");
// Names of the bounded steps, for their time-out failures.
const QString kOpenStep = QStringLiteral("connect");
const QString kVmStep = QStringLiteral("getVM");
const QString kIsolateStep = QStringLiteral("getIsolate");
const QString kListenStep = QStringLiteral("streamListen");

// 8 bytes from the system's secure source as 16 lower-case hex digits.
QString token()
{
    // Left uninitialized because the loop overwrites each byte; a byte of 10 becomes the two
    // digits "0a".
    QByteArray bytes(8, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(bytes.toHex());
}

// Fits a bool task to callers that take a void one. Only the value is dropped; an exception still
// passes through the co_await.
QCoro::Task<void> ignoring(QCoro::Task<bool> work)
{
    co_await std::move(work);
}

// Lets the rest of a burst of calls land before a queued job reads what they left.
QCoro::Task<void> nextTurn()
{
    // The queued call runs once control is back in the event loop, after the code now running has
    // made its remaining calls.
    Completer<> turn;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [turn]() mutable { turn.complete(); }, Qt::QueuedConnection);
    co_await turn.future();
}

// A prefix test, so "main" and "main.dart" both match.
bool isMainIsolate(const VmIsolateRef& isolate)
{
    return isolate.name.startsWith(QLatin1String("main"));
}

PreviewInspectorStatus unavailable(PreviewInspectorUnavailableCause cause)
{
    return PreviewInspectorUnavailable::of(cause);
}

} // namespace

// The timer source and clock are kept for later use, so both must outlive the inspector.
VmServicePreviewInspector::VmServicePreviewInspector(const QString& projectRoot, const QUrl& serviceUri, TimerSource& timers,
                                                     const Clock& clock, QObject* parent)
    : QObject(parent), serviceUri_(normalizeVmServiceUri(serviceUri)), paths_(projectRoot), timers_(timers), clock_(clock)
{
}

VmServicePreviewInspector::~VmServicePreviewInspector()
{
    // Ended first: failing the client's pending requests below resumes work that must find us gone.
    life_.end();
    disposed_ = true;
    stopPolling();
    cancelSubscriptions();
    // The member is emptied before the client is disposed, so anything that runs during the
    // disposal finds no client.
    if (auto client = std::exchange(client_, nullptr))
        client->dispose();
}

QString VmServicePreviewInspector::toString() const
{
    return QStringLiteral("VmServicePreviewInspector(") + maskVmServiceUri(serviceUri_) + QLatin1Char(')');
}

// Events pass through here so that none leaves after disposal has begun, even when a job finishes
// late.
void VmServicePreviewInspector::emitEvent(PreviewInspectorEvent e)
{
    if (!disposed_)
        emit event(e);
}

// --- connecting -------------------------------------------------------------------------------

QCoro::Task<PreviewInspectorStatus> VmServicePreviewInspector::connect()
{
    if (disposed_)
        co_return unavailable(PreviewInspectorUnavailableCause::disposed);
    if (session_)
        co_return PreviewInspectorReady{};
    if (!connecting_) {
        // The attempt may finish before this constructor returns, and connectOnce has then already
        // cleared the member. Storing a finished attempt would make later calls repeat its old
        // answer instead of trying again.
        auto attempt = std::make_shared<SharedOperation<PreviewInspectorStatus>>(connectOnce());
        if (!attempt->isCompleted())
            connecting_ = attempt;
        co_return co_await attempt->future();
    }
    // The local copy keeps the shared attempt alive when connectOnce resets the member.
    auto attempt = connecting_;
    co_return co_await attempt->future();
}

QCoro::Task<PreviewInspectorStatus> VmServicePreviewInspector::connectOnce()
{
    const LifetimeGuard guard = life_.guard();
    PreviewInspectorStatus status = co_await openAndAttach();
    // Clearing the attempt lets a later call start a new one after a failure. The guard comes
    // first because the inspector may have been destroyed during the wait.
    if (guard.alive())
        connecting_.reset();
    co_return status;
}

QCoro::Task<PreviewInspectorStatus> VmServicePreviewInspector::openAndAttach()
{
    const LifetimeGuard guard = life_.guard();
    // A client without a session remains after an app restart; it is reused and only the attaching
    // is repeated.
    if (!client_) {
        auto client = makeVmServiceClient();
        try {
            co_await withinTime(client->open(serviceUri_), kRequestLimit, timers_, kOpenStep);
        } catch (...) {
            client->dispose();
            co_return unavailable(PreviewInspectorUnavailableCause::connectionFailed);
        }
        // The client is not yet a member here, so neither dispose() nor the destructor can reach
        // it and it must be disposed on this path.
        if (!guard.alive() || disposed_) {
            client->dispose();
            co_return unavailable(PreviewInspectorUnavailableCause::disposed);
        }
        client_ = client;
        // Wired before attaching, so a socket that closes meanwhile clears client_ and the
        // comparison below notices it.
        wire(client);
    }
    auto client = client_;
    Attached attached = co_await attach(client);
    if (!guard.alive())
        co_return unavailable(PreviewInspectorUnavailableCause::disposed);
    if (disposed_) {
        closeService();
        co_return unavailable(PreviewInspectorUnavailableCause::disposed);
    }
    // The socket closed during the attach; the session belongs to a dead connection and is not
    // kept.
    if (client_ != client)
        co_return unavailable(PreviewInspectorUnavailableCause::connectionFailed);
    if (attached.session) {
        session_ = attached.session;
        co_return PreviewInspectorReady{};
    }
    // A failed attach also closes the connection, so the next connect() opens a new one.
    closeService();
    // Holds a value here, since attach fills either the failure or the session.
    co_return *attached.failure;
}

// Builds a session on the first isolate that offers the inspector, but does not store it. The
// callers do that after checking that the client is still the current one.
QCoro::Task<VmServicePreviewInspector::Attached> VmServicePreviewInspector::attach(std::shared_ptr<VmServiceClient> client)
{
    const LifetimeGuard guard = life_.guard();
    const auto fail = [](PreviewInspectorUnavailableCause cause) { return Attached{PreviewInspectorUnavailable::of(cause), nullptr}; };
    try {
        QList<VmIsolateRef> isolates = co_await withinTime(client->getVM(), kRequestLimit, timers_, kVmStep);
        guard.check();
        // Main isolates are tried first and the rest keep their order: worker, main, io becomes
        // main, worker, io.
        std::stable_partition(isolates.begin(), isolates.end(),
                              isMainIsolate);
        if (isolates.isEmpty())
            co_return fail(PreviewInspectorUnavailableCause::noIsolate);
        for (const VmIsolateRef& isolate : isolates) {
            QList<QString> extensions;
            // An RPC error or a sentinel rules out this isolate alone, so the search goes on.
            // Other failures reach the outer catch and end the attempt as connectionFailed.
            try {
                extensions = co_await withinTime(client->getIsolate(isolate.id), kRequestLimit, timers_, kIsolateStep);
            } catch (const VmServiceRpcError&) {
                guard.check();
                continue;
            } catch (const VmServiceSentinel&) {
                guard.check();
                continue;
            }
            guard.check();
            if (!extensions.contains(kShow) || !extensions.contains(kSelectedSummary))
                continue;
            // New tokens on each attach keep this session's group and marker apart from those of
            // earlier ones.
            const QString group = kGroupPrefix + token();
            const QString marker = kMarkerPrefix + token() + QLatin1Char('/');
            auto session = std::make_shared<InspectorSession>(QSet<QString>(extensions.begin(), extensions.end()), group, isolate.id,
                                                              marker, client, timers_, clock_);
            const std::optional<bool> tracked = co_await session->isWidgetCreationTracked();
            guard.check();
            // An unknown answer fails like a plain no, and the remaining isolates are not tried.
            if (tracked != true)
                co_return fail(PreviewInspectorUnavailableCause::widgetCreationNotTracked);
            // The marker is registered as a root beside the project's own; a restart of the app
            // discards it.
            const QList<QString> roots{paths_.rootUri(), session->markerUri()};
            co_await session->addPubRoots(roots);
            guard.check();
            co_await listen(client);
            co_return Attached{std::nullopt, session};
        }
        co_return fail(PreviewInspectorUnavailableCause::noInspector);
    } catch (...) {
        co_return fail(PreviewInspectorUnavailableCause::connectionFailed);
    }
}

// The client is taken by value, which keeps it alive across both waits. Each stream has its own
// try, so a failure of the first neither skips the second nor fails the attach.
QCoro::Task<void> VmServicePreviewInspector::listen(std::shared_ptr<VmServiceClient> client)
{
    // An already subscribed stream answers with an error; either way the events come.
    // The timer source outlives the inspector, which may go while this waits.
    TimerSource& timers = timers_;
    const QList<QString> streams{QStringLiteral("Extension"), QStringLiteral("Isolate")};
    for (const QString& stream : streams) {
        try {
            co_await withinTime(client->streamListen(stream), kRequestLimit, timers, kListenStep);
        } catch (...) {
        }
    }
}

void VmServicePreviewInspector::wire(const std::shared_ptr<VmServiceClient>& client)
{
    subscriptions_.append(QObject::connect(client.get(), &VmServiceClient::eventReceived, this,
                                           [this](const VmServiceEvent& e) { onServiceEvent(e); }));
    // Only the raw pointer is captured, for comparison. Holding the shared pointer in a connection
    // on the client itself would keep that client alive.
    subscriptions_.append(QObject::connect(client.get(), &VmServiceClient::done, this,
                                           [this, raw = client.get()] { handleSocketClosed(raw); }));
}

// Events never change the session directly; they only ask for a health check, which questions the
// app. Newly added extensions count only under the inspector's prefix, so unrelated registrations
// cause no check.
void VmServicePreviewInspector::onServiceEvent(const VmServiceEvent& e)
{
    static const QList<QString> isolateKinds{QStringLiteral("IsolateStart"), QStringLiteral("IsolateExit"), QStringLiteral("IsolateReload")};
    const bool isolateChanged = e.streamId == QLatin1String("Isolate") &&
                                (isolateKinds.contains(e.kind) || (e.kind == QLatin1String("ServiceExtensionAdded") &&
                                                                   e.extensionRPC.startsWith(QLatin1String("ext.flutter.inspector."))));
    const bool frameworkChanged = e.streamId == QLatin1String("Extension") &&
                                  (e.extensionKind == QLatin1String("Flutter.FrameworkInitialization") ||
                                   e.extensionKind == QLatin1String("Flutter.ServiceExtensionStateChanged"));
    if (isolateChanged || frameworkChanged)
        requestHealthCheck();
}

// Returns a session that still fits the running app, attaching a new one after a restart, or null
// when there is none. It never opens a connection: without a client the caller gets null.
QCoro::Task<std::shared_ptr<InspectorSession>> VmServicePreviewInspector::sessionForUse()
{
    const LifetimeGuard guard = life_.guard();
    if (disposed_ || !client_)
        co_return std::shared_ptr<InspectorSession>();
    if (auto session = session_) {
        // Stays empty when the question fails. Only a definite false means a restart; an unknown
        // answer keeps the session.
        std::optional<bool> same;
        try {
            same = co_await session->isSameGeneration();
        } catch (...) {
        }
        if (!guard.alive() || disposed_)
            co_return std::shared_ptr<InspectorSession>();
        // The session may have been dropped during the wait, for instance by a closing socket, so
        // it is returned only if still current.
        if (same != false)
            co_return session_ == session ? session : std::shared_ptr<InspectorSession>();
        if (session_ == session)
            onAppRestarted();
    }
    // Read again because the reset event just emitted may have run a handler that disposed the
    // inspector.
    auto client = client_;
    if (!client)
        co_return std::shared_ptr<InspectorSession>();
    Attached attached = co_await attach(client);
    if (!guard.alive() || disposed_ || client_ != client)
        co_return std::shared_ptr<InspectorSession>();
    // Null when attaching failed; the client stays open, so the next request tries again.
    session_ = attached.session;
    // A copy: QCoro moves out of what co_return names, which would empty the member.
    co_return attached.session;
}

void VmServicePreviewInspector::onAppRestarted()
{
    // Nothing is disposed in the app: its restart discarded our object group and marker.
    const bool wasArmed = armed_;
    // Clears armed_, which is why its value was saved above: only an armed user needs to hear that
    // select mode ended.
    dropSession();
    if (wasArmed)
        emitEvent(PreviewSelectModeReset{PreviewSelectModeResetReason::appRestarted});
}

// Forgets all that belongs to one run of the app, including the ids already reported, since a
// restarted app reuses ids. The client is left as it is.
void VmServicePreviewInspector::dropSession()
{
    session_.reset();
    armed_ = false;
    stopPolling();
    lastId_.reset();
    lastRawId_.reset();
    failures_ = 0;
}

void VmServicePreviewInspector::cancelSubscriptions()
{
    // The list is emptied as it is read, so a second call does nothing.
    for (const auto& subscription : std::exchange(subscriptions_, {}))
        QObject::disconnect(subscription);
}

void VmServicePreviewInspector::closeService()
{
    // The client is detached and its signals are disconnected before it is disposed, so closing it
    // from this side is not reported as a lost connection.
    auto old = std::exchange(client_, nullptr);
    dropSession();
    cancelSubscriptions();
    if (old)
        old->dispose();
}

void VmServicePreviewInspector::handleSocketClosed(const VmServiceClient* client)
{
    // A late signal from a client that has been replaced or given up must not tear down the
    // current one.
    if (!client_ || client_.get() != client)
        return;
    client_.reset();
    dropSession();
    cancelSubscriptions();
    // Emitted last, when the state is already clean, so a handler may call connect() right away.
    emitEvent(PreviewInspectorDisconnected{kSocketClosed});
}

// --- select mode and polling ------------------------------------------------------------------

QCoro::Task<void> VmServicePreviewInspector::setSelectMode(bool enabled)
{
    // Queued, so quick on and off calls take effect in call order and the last one wins.
    return queue_.run<void>([this, enabled] { return enabled ? arm() : disarm(); });
}

QCoro::Task<void> VmServicePreviewInspector::arm()
{
    const LifetimeGuard guard = life_.guard();
    if (disposed_)
        co_return;
    try {
        auto session = co_await sessionForUse();
        guard.check();
        if (!session) {
            notifyArmFailed();
            co_return;
        }
        // The answer tells whether the mode is really on; a false is reported to the user as a
        // failed arming.
        bool on = co_await session->setSelectMode(true);
        guard.check();
        if (!on) {
            notifyArmFailed();
            co_return;
        }
        // A widget the app still shows as selected would come back as the first pick; toggling
        // select mode clears it.
        const std::optional<InspectorNode> selected = co_await session->selectedRaw();
        if (selected) {
            guard.check();
            co_await session->setSelectMode(false);
            guard.check();
            on = co_await session->setSelectMode(true);
            guard.check();
            if (!on) {
                notifyArmFailed();
                co_return;
            }
        }
        guard.check();
        // Forgotten so that picking the same widget as in the previous round is reported again.
        lastId_.reset();
        lastRawId_.reset();
        // The socket may have closed or disposal begun during the waits; arming now would poll a
        // session that is gone.
        if (disposed_ || session_ != session)
            co_return;
        armed_ = true;
        failures_ = 0;
        // Restarting the count puts the first extra checks at the fourth poll of this round.
        pollCount_ = 0;
        healthPending_ = false;
        startPolling();
    } catch (...) {
        // A lost connection is left to handleSocketClosed, so the user does not get two events for
        // it.
        if (!guard.alive() || InspectorSession::isConnectionLost(std::current_exception()))
            co_return;
        notifyArmFailed();
    }
}

// Tells listeners that select mode did not come on. Without a client that is a lost connection;
// with one it is a reset, also when no session could be attached.
void VmServicePreviewInspector::notifyArmFailed()
{
    if (!client_)
        emitEvent(PreviewInspectorDisconnected{kNotConnected});
    else
        emitEvent(PreviewSelectModeReset{PreviewSelectModeResetReason::appRestarted});
}

QCoro::Task<void> VmServicePreviewInspector::disarm()
{
    if (disposed_)
        co_return;
    // Switched off here before the app is asked, so it stays off even if the request fails.
    armed_ = false;
    stopPolling();
    if (auto session = session_) {
        try {
            co_await session->setSelectMode(false);
        } catch (...) {
        }
    }
}

void VmServicePreviewInspector::startPolling()
{
    // Each loop carries its own ticket. If this one starts with 5, stopping moves the counter to 6
    // and a new start to 7; the old loop wakes, sees 5 against 7 and ends.
    detach(tick(++pollTicket_), QStringLiteral("select-mode poll timer"));
}

void VmServicePreviewInspector::stopPolling()
{
    // The sleeping loop is not cancelled; it finds its ticket outdated at its next wake-up.
    ++pollTicket_;
}

QCoro::Task<void> VmServicePreviewInspector::tick(quint64 ticket)
{
    const LifetimeGuard guard = life_.guard();
    while (true) {
        // Sleeping comes first, so the first poll runs one period after arming.
        co_await timers_.sleep(kPollPeriod);
        if (!guard.alive() || disposed_ || !armed_ || ticket != pollTicket_)
            co_return;
        // A tick while any job is pending is dropped, so ticks never pile up behind a slow one.
        detach(ignoring(queue_.tryRun([this] { return pollOnce(); })), QStringLiteral("select-mode poll"));
    }
}

// Asked after the waits of a poll, so that an answer arriving after select mode ended or the
// session changed is not reported as a pick.
bool VmServicePreviewInspector::pollIsStale(const LifetimeGuard& guard, const std::shared_ptr<InspectorSession>& session) const
{
    return !guard.alive() || disposed_ || !armed_ || session_ != session;
}

QCoro::Task<void> VmServicePreviewInspector::pollOnce()
{
    const LifetimeGuard guard = life_.guard();
    auto session = session_;
    if (!session || !armed_ || disposed_)
        co_return;
    const int count = ++pollCount_;
    try {
        const std::optional<InspectorNode> summary = co_await session->selectedSummary();
        if (pollIsStale(guard, session))
            co_return;
        // An answered request clears the count, so only failures in a row lead to the unreachable
        // state.
        failures_ = 0;
        if (!summary) {
            // With nothing selected, the last id is forgotten, so picking the same widget again
            // counts as new.
            lastId_.reset();
            // The summary may be empty although a widget outside the project is selected. Polls 4,
            // 8, 12 and so on spend a second request on finding out.
            if (count % 4 == 0) {
                co_await checkNonProject(session);
                if (pollIsStale(guard, session))
                    co_return;
            }
        } else if (summary->valueId != lastId_) {
            const std::optional<PreviewSelection> selection = co_await SelectionAssembler(session, paths_).fromSummary(*summary);
            if (pollIsStale(guard, session))
                co_return;
            if (selection) {
                // Set only when a selection could be built; otherwise the id still differs at the
                // next poll, which tries again.
                lastId_ = selection->valueId;
                lastRawId_.reset();
                emitEvent(PreviewSelectionChanged{*selection});
            }
        }
    } catch (...) {
        if (guard.alive())
            onPollFailure(std::current_exception());
        co_return;
    }
    if (healthPending_ || count % 4 == 0) {
        // Cleared before the check, so an event that arrives while it runs can ask for another
        // one.
        healthPending_ = false;
        co_await checkHealth();
    }
}

// Reports a pick that the summary does not show, with its id and type but no source location. The
// raw id is remembered apart from lastId_ so that each pick is reported once. Exceptions go to the
// catch in pollOnce.
QCoro::Task<void> VmServicePreviewInspector::checkNonProject(std::shared_ptr<InspectorSession> session)
{
    const LifetimeGuard guard = life_.guard();
    const std::optional<InspectorNode> raw = co_await session->selectedRaw();
    if (pollIsStale(guard, session))
        co_return;
    if (!raw) {
        lastRawId_.reset();
    } else if (raw->valueId != lastRawId_) {
        lastRawId_ = raw->valueId;
        emitEvent(PreviewSelectionChanged{PreviewSelection{.valueId = raw->valueId, .widgetType = raw->widgetType}});
    }
}

void VmServicePreviewInspector::onPollFailure(std::exception_ptr error)
{
    // The connection's own end reports a lost connection.
    if (InspectorSession::isConnectionLost(error))
        return;
    ++failures_;
    // The poll still occupies the queue here, so this request only sets the flag, and a later poll
    // that gets its answer runs the check.
    if (failures_ == 1)
        requestHealthCheck();
    if (failures_ >= kUnreachableAfter) {
        // Only the session is dropped. The client stays, so a later request can attach again on
        // the same connection.
        dropSession();
        emitEvent(PreviewInspectorDisconnected{kUnreachable});
    }
}

void VmServicePreviewInspector::requestHealthCheck()
{
    if (disposed_)
        return;
    // Set before tryRun, because the job reads it as soon as it starts.
    healthPending_ = true;
    // While the queue is busy this is dropped, and the pending flag has the next poll run the check.
    detach(ignoring(queue_.tryRun([this] { return queuedHealthCheck(); })),
           QStringLiteral("inspector health check"));
}

QCoro::Task<void> VmServicePreviewInspector::queuedHealthCheck()
{
    if (!healthPending_)
        co_return;
    healthPending_ = false;
    co_await checkHealth();
}

// Finds out whether the app restarted or the user left select mode inside it. Unknown answers
// change nothing, except where the generation cannot be asked for at all.
QCoro::Task<void> VmServicePreviewInspector::checkHealth()
{
    const LifetimeGuard guard = life_.guard();
    auto session = session_;
    if (!session || disposed_)
        co_return;
    const auto changed = [&] { return !guard.alive() || disposed_ || session_ != session; };
    try {
        const std::optional<bool> same = co_await session->isSameGeneration();
        if (changed())
            co_return;
        if (same == false) {
            onAppRestarted();
            co_return;
        }
        // Outside select mode only a restart matters.
        if (!armed_)
            co_return;
        const std::optional<bool> enabled = co_await session->selectModeEnabled();
        if (changed() || !armed_ || enabled != false)
            co_return;
        // A restart between the two questions also turns select mode off, so the generation is
        // asked again before the user is taken to have left it.
        const std::optional<bool> again = co_await session->isSameGeneration();
        if (changed() || !armed_)
            co_return;
        if (again == false)
            onAppRestarted();
        else if (again == true || !session->has(kPubRoots))
            onSelectModeExited();
    } catch (...) {
    }
}

// The session is kept, so select mode can be turned on again without attaching anew.
void VmServicePreviewInspector::onSelectModeExited()
{
    armed_ = false;
    stopPolling();
    emitEvent(PreviewSelectModeReset{PreviewSelectModeResetReason::exitedInApp});
}

// --- highlight, select, resolve ---------------------------------------------------------------

QCoro::Task<void> VmServicePreviewInspector::highlight(QString valueId)
{
    // Only the newest id is kept. Calls for A, B and C in a row queue three jobs; the first takes
    // C and the other two find nothing to do.
    pendingHighlight_ = std::move(valueId);
    return queue_.run<void>([this] { return highlightJob(); });
}

QCoro::Task<void> VmServicePreviewInspector::highlightJob()
{
    const LifetimeGuard guard = life_.guard();
    co_await nextTurn();
    if (!guard.alive())
        co_return;
    const std::optional<QString> valueId = std::exchange(pendingHighlight_, std::nullopt);
    auto session = session_;
    // Highlighting never attaches a session, and ids that this session did not issue are ignored.
    if (!valueId || !session || disposed_ || !session->isIssued(*valueId))
        co_return;
    try {
        // Hovering can cause many calls, so the generation is asked only when the last check is
        // older than kGenerationAge.
        if (session->sinceGenerationCheck() > kGenerationAge) {
            const std::optional<bool> same = co_await session->isSameGeneration();
            if (!guard.alive() || disposed_ || session_ != session)
                co_return;
            if (same == false) {
                onAppRestarted();
                co_return;
            }
        }
        co_await session->setSelection(*valueId);
        if (!guard.alive())
            co_return;
        // The poll must not report the highlighted widget as a pick.
        lastId_ = *valueId;
    } catch (...) {
    }
}

QCoro::Task<std::optional<PreviewSelection>> VmServicePreviewInspector::select(QString valueId)
{
    return queue_.run<std::optional<PreviewSelection>>([this, valueId] { return selectJob(valueId); });
}

QCoro::Task<std::optional<PreviewSelection>> VmServicePreviewInspector::selectJob(QString valueId)
{
    const LifetimeGuard guard = life_.guard();
    try {
        auto session = co_await sessionForUse();
        guard.check();
        // An id from before a restart is unknown to the new session and ends here.
        if (!session || !session->isIssued(valueId))
            co_return std::nullopt;
        co_await session->setSelection(valueId);
        const std::optional<InspectorNode> summary = co_await session->selectedSummary();
        guard.check();
        // The app must confirm the selection; any other id in its answer means the widget was not
        // selected.
        if (!summary || summary->valueId != valueId)
            co_return std::nullopt;
        SelectionAssembler assembler(session, paths_);
        // Compares the widget with what was known when the id was issued. If it was a Text and the
        // app now answers with a Row, the id belongs to a new run.
        if (const auto remembered = session->issued(valueId)) {
            const auto location = assembler.locationOf(*summary);
            const std::optional<QString> sourceKey = location ? std::optional<QString>(location->toString()) : std::nullopt;
            // The same id for another widget: a restarted app reuses ids.
            if (remembered->widgetType != summary->widgetType || remembered->sourceKey != sourceKey) {
                if (session_ == session)
                    onAppRestarted();
                co_return std::nullopt;
            }
        }
        std::optional<PreviewSelection> selection = co_await assembler.fromSummary(*summary);
        guard.check();
        // The caller receives this selection as the result, so the poll must not emit it as a pick
        // too.
        if (selection)
            lastId_ = valueId;
        co_return selection;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<PreviewSelection>> VmServicePreviewInspector::resolve(PreviewResolveQuery query)
{
    return queue_.run<std::optional<PreviewSelection>>([this, query] { return resolveJob(query); });
}

QCoro::Task<std::optional<PreviewSelection>> VmServicePreviewInspector::resolveJob(PreviewResolveQuery query)
{
    const LifetimeGuard guard = life_.guard();
    try {
        auto session = co_await sessionForUse();
        guard.check();
        if (!session)
            co_return std::nullopt;
        // A restarted app answers with a partial tree until its first frame is built.
        std::optional<InspectorNode> tree;
        int attempt = 0;
        // Ends after kTreeAttempts tries, or earlier once the session is replaced or disposal
        // begins. A tree that is not ready and an empty answer both count as a try.
        while (!tree && attempt < kTreeAttempts && !disposed_ && session_ == session) {
            ++attempt;
            const bool treeReady = co_await session->isWidgetTreeReady();
            guard.check();
            if (treeReady) {
                tree = co_await session->summaryTree();
                guard.check();
            }
            if (!tree) {
                co_await timers_.sleep(kTreeRetryDelay);
                guard.check();
            }
        }
        if (!tree)
            co_return std::nullopt;
        // The result goes only to the caller; no event is emitted and lastId_ keeps its value.
        SelectionAssembler assembler(session, paths_);
        const std::optional<InspectorMatch> match = assembler.find(*tree, query);
        if (!match)
            co_return std::nullopt;
        PreviewSelection selection = co_await assembler.fromMatch(*match);
        co_return selection;
    } catch (...) {
        co_return std::nullopt;
    }
}

// --- disposing --------------------------------------------------------------------------------

QCoro::Task<void> VmServicePreviewInspector::dispose()
{
    // A second call returns at once and does not wait for the first one's clean-up.
    if (disposed_)
        co_return;
    const LifetimeGuard guard = life_.guard();
    // Disposal does not go through the queue, so this flag is what makes waiting jobs give up. The
    // session and client are taken out of their members before the first wait for the same reason.
    disposed_ = true;
    const bool wasArmed = std::exchange(armed_, false);
    stopPolling();
    auto session = std::exchange(session_, nullptr);
    auto client = std::exchange(client_, nullptr);
    if (session) {
        // Select mode goes first, then the object group, then the marker. Each step has its own
        // kCleanUpLimit, so an app that does not answer delays disposal by three limits at most.
        if (wasArmed)
            co_await endsWithin(ignoring(session->setSelectMode(false)), kCleanUpLimit, timers_);
        if (!guard.alive())
            co_return;
        co_await endsWithin(session->disposeGroup(), kCleanUpLimit, timers_);
        if (!guard.alive())
            co_return;
        co_await endsWithin(session->removeMarker(), kCleanUpLimit, timers_);
        if (!guard.alive())
            co_return;
    }
    // Disconnected before the client goes, so its closing signal reaches no handler.
    cancelSubscriptions();
    if (client)
        client->dispose();
}

} // namespace varnel::preview_inspector
