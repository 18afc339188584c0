/*
 * Keeps the problem list, the selection, the severity filter and the quick fixes of the selected
 * problem in one state that event handlers replace. Sink changes are gathered into a delayed
 * refresh, which rebuilds entries only for documents whose diagnostics changed. Quick fixes take
 * two stages: requestQuickFix stores a snapshot and lists fixes, and applyQuickFix later applies
 * one of them against that snapshot. Quick-fix work that waits carries a test tied to generation_;
 * overtake raises that number and drops the snapshot, which makes the tests of older work fail.
 */
#include "language_app/problems/problems_bloc.h"

#include "base/async.h"
#include "base/failures.h"
#include "editor/webeditor/varnel_monaco_transaction_unresolved.h"

namespace varnel::language_app {

namespace {
using Status = ProblemQuickFixStatus;

QuickFixStateRef make(Status status, std::optional<QString> message = std::nullopt, QList<QuickFixRef> fixes = {})
{
    return std::make_shared<const ProblemQuickFixState>(ProblemQuickFixState{status, std::move(fixes), std::move(message)});
}

// The states that carry no fixes are shared, so that setting one twice emits nothing the second time.
struct SharedStates {
    QuickFixStateRef loading = make(Status::loading);
    QuickFixStateRef unavailable = make(Status::unavailable, QStringLiteral("언어 서버가 실행 중일 때 빠른 수정을 조회할 수 있습니다."));
    QuickFixStateRef unreadable = make(Status::failure, QStringLiteral("파일을 읽을 수 없어 빠른 수정을 조회하지 못했습니다."));
    QuickFixStateRef unsupported = make(Status::unsupported, QStringLiteral("이 언어 서버는 빠른 수정을 지원하지 않습니다."));
    QuickFixStateRef requestFailed = make(Status::failure, QStringLiteral("빠른 수정을 조회하지 못했습니다. 다시 조회해 주세요."));
    QuickFixStateRef staleCode = make(Status::stale, QStringLiteral("코드가 바뀌어 수정 제안이 만료되었습니다. 다시 조회해 주세요."));
    QuickFixStateRef staleDiagnostics = make(Status::stale, QStringLiteral("진단이나 언어 서버 상태가 바뀌었습니다. 다시 조회해 주세요."));
    QuickFixStateRef nativeUnresolved = make(
        Status::failure, QStringLiteral("편집기의 수정 결과를 확인하지 못했습니다. 공유 버퍼 반영을 보류했습니다. 다시 조회해 복구해 주세요."));
    QuickFixStateRef applyFailed = make(Status::failure, QStringLiteral("수정 범위가 올바르지 않아 적용하지 못했습니다. 다시 조회해 주세요."));
};

const SharedStates& shared()
{
    static const SharedStates states;
    return states;
}

// Wraps each fix in a new shared object, so a fix from an earlier listing is not found in this one
// even when it is equal. The message appears only when no listed fix is enabled.
QuickFixStateRef ready(const QList<lsp::LspQuickFix>& fixes)
{
    QList<QuickFixRef> listed;
    bool anyApplicable = false;
    for (const auto& fix : fixes) {
        listed.append(std::make_shared<const lsp::LspQuickFix>(fix));
        anyApplicable = anyApplicable || fix.isEnabled();
    }
    std::optional<QString> message;
    if (!anyApplicable)
        message = QStringLiteral("제안을 적용할 수 없습니다. 각 제안의 사유를 확인해 주세요.");
    return make(Status::ready, std::move(message), std::move(listed));
}

QuickFixStateRef applied(bool changed)
{
    return make(Status::applied, changed ? QStringLiteral("빠른 수정을 적용했습니다. 파일은 저장하지 않았습니다.")
                                         : QStringLiteral("수정할 내용이 없습니다. 파일은 저장하지 않았습니다."));
}

ui::VarnelProblemSeverity severityOf(core::DiagnosticSeverity severity)
{
    switch (severity) {
    case core::DiagnosticSeverity::error: return ui::VarnelProblemSeverity::error;
    case core::DiagnosticSeverity::warning: return ui::VarnelProblemSeverity::warning;
    case core::DiagnosticSeverity::info: return ui::VarnelProblemSeverity::info;
    case core::DiagnosticSeverity::hint: return ui::VarnelProblemSeverity::hint;
    }
    // Reached only by a value outside the enum, which is shown as an error.
    return ui::VarnelProblemSeverity::error;
}

bool isRunning(const core::LanguageServerStatus& status) { return std::holds_alternative<core::LanguageServerRunning>(status); }

// Looks for the diagnostic by address, not by value: an equal diagnostic in a newly published list
// does not count as the same one.
bool contains(const editor::VarnelDiagnosticsSink::DiagnosticList& list, const core::Diagnostic* diagnostic)
{
    return std::any_of(list->cbegin(), list->cend(), [diagnostic](const core::Diagnostic& candidate) { return &candidate == diagnostic; });
}

// Clears the apply flags however the apply handler ends, unless the bloc is gone.
struct ApplyFlags {
    // The raw pointers lead into the bloc, so they may be written only while this has not expired.
    std::weak_ptr<int> alive;
    bool* applyingOwnEdit;
    bool* applyInFlight;
    ~ApplyFlags()
    {
        if (alive.expired())
            return;
        *applyingOwnEdit = false;
        *applyInFlight = false;
    }
};
} // namespace

ProblemsBloc::ProblemsBloc(std::shared_ptr<ProblemQuickFixUseCase> quickFixes, std::function<QString(const QString&)> pathOf,
                           editor::VarnelDiagnosticsSink* sink, varnel::TimerSource* timers, QObject* parent)
    : QObject(parent), quickFixes_(std::move(quickFixes)), pathOf_(std::move(pathOf)), sink_(sink),
      timers_(timers ? timers : &varnel::RealTimerSource::instance()),
      holder_(ProblemsState::initial(), [this] { Q_EMIT stateChanged(); })
{
    holder_.on<ProblemSelected>([this](const ProblemSelected& event) { select(event.entry); });
    holder_.on<ProblemsRefreshed>([this](const ProblemsRefreshed&) { refresh(); });
    holder_.on<SeverityToggled>([this](const SeverityToggled& event) { toggleSeverity(event.severity); });
    holder_.on<FiltersReset>([this](const FiltersReset&) { resetFilters(); });
    holder_.on<QuickFixRequested>([this](const QuickFixRequested& event) {
        varnel::detach(requestQuickFix(event.entry), QStringLiteral("Quick-fix request"));
    });
    holder_.on<QuickFixApplied>([this](const QuickFixApplied& event) {
        varnel::detach(applyQuickFix(event.fix), QStringLiteral("Quick-fix application"));
    });
    sinkConnection_ = connect(sink_, &editor::VarnelDiagnosticsSink::changed, this, &ProblemsBloc::sinkChanged);
    documentConnection_ = quickFixes_->addListener(this, [this] { documentChanged(); });
    // The first refresh is queued after the handlers and connections are in place, so diagnostics
    // the sink already holds are listed without waiting for a change.
    add(ProblemsRefreshed{});
}

ProblemsBloc::~ProblemsBloc() = default;

void ProblemsBloc::add(const ProblemsEvent& event) { holder_.add(event); }

void ProblemsBloc::close()
{
    // Makes a second close a no-op.
    if (holder_.isClosed())
        return;
    cancelRefresh();
    disconnect(sinkConnection_);
    quickFixes_->removeListener(documentConnection_);
    // Raising the generation makes requests and applications still waiting fail their test when
    // they resume.
    overtake();
    documentCache_.clear();
    entryDiagnostics_.clear();
    holder_.close();
}

// Records are keyed by the entry's address, so only an entry object that is listed itself has one;
// a null or an equal copy gives none.
std::optional<ProblemsBloc::DiagnosticRecord> ProblemsBloc::diagnosticFor(const ProblemEntryRef& entry) const
{
    const auto found = entryDiagnostics_.constFind(entry.get());
    if (!entry || found == entryDiagnostics_.cend())
        return std::nullopt;
    return *found;
}

// --- sink and document notifications ---

void ProblemsBloc::sinkChanged()
{
    if (holder_.isClosed())
        return;
    // The sink may already have replaced the selected diagnostic while the list still shows the
    // old one. Fixes are withdrawn at once instead of after the refresh delay.
    if (const auto record = diagnosticFor(state().selected()); record && !isCurrent(generation_, *record)) {
        overtake();
        const Status status = state().quickFix()->status;
        // Other statuses, such as applied or none, keep their message until the refresh decides.
        if (status == Status::ready || status == Status::loading)
            markStale();
    }
    // A pending refresh is left to run rather than restarted, so a burst of changes gives one
    // refresh and a steady stream cannot postpone it for ever.
    if (!refreshTimer_)
        scheduleRefresh();
}

void ProblemsBloc::documentChanged()
{
    // The bloc's own edit also makes the document notify; without this flag it would mark its own
    // fix stale.
    if (holder_.isClosed() || applyingOwnEdit_)
        return;
    if (snapshot_ && !snapshot_->isCurrent())
        markStale();
}

void ProblemsBloc::scheduleRefresh()
{
    // The flag belongs to this one wait. The sleeping coroutine holds its own reference, so
    // cancelling sets the flag and the coroutine returns when it wakes.
    refreshTimer_ = std::make_shared<bool>(false);
    varnel::detach(refreshLater(refreshTimer_, alive_), QStringLiteral("Problems refresh timer"));
}

void ProblemsBloc::cancelRefresh()
{
    if (!refreshTimer_)
        return;
    *refreshTimer_ = true;
    refreshTimer_.reset();
}

QCoro::Task<void> ProblemsBloc::refreshLater(std::shared_ptr<bool> cancelled, std::weak_ptr<int> alive)
{
    co_await timers_->sleep(refreshDelay);
    // The liveness test comes first and both operands are the coroutine's own, so no member is
    // read after the bloc is gone.
    if (alive.expired() || *cancelled)
        co_return;
    // Cleared before the event is added, so a later sink change can schedule the next refresh.
    refreshTimer_.reset();
    if (!holder_.isClosed())
        add(ProblemsRefreshed{});
}

// --- handlers ---

ProblemEntryRef ProblemsBloc::entryFor(const QString& uri, const core::Diagnostic& diagnostic) const
{
    // The server's positions are 0-based; the list shows 1-based ones.
    return std::make_shared<const ui::VarnelProblemEntry>(ui::VarnelProblemEntry{pathOf_(uri), diagnostic.range.startLine + 1,
                                                                         diagnostic.range.startCharacter + 1, severityOf(diagnostic.severity),
                                                                         diagnostic.message, diagnostic.code});
}

void ProblemsBloc::refresh()
{
    cancelRefresh();
    const ProblemsState previous = state();
    // Taken before the cache is updated, because the steps below remove the records of replaced
    // entries, and the old selection may be among them.
    const std::optional<DiagnosticRecord> previousRecord = diagnosticFor(previous.selected());

    if (documentCache_.isEmpty())
        entryDiagnostics_.clear();
    const QList<QString> files = sink_ ? sink_->files() : QList<QString>();
    const QSet<QString> present(files.begin(), files.end());
    for (auto it = documentCache_.begin(); it != documentCache_.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        // The records go before the entries they are keyed by. A leftover key could otherwise
        // match a new entry allocated at the same address.
        for (const auto& entry : std::as_const(it->entries))
            entryDiagnostics_.remove(entry.get());
        it = documentCache_.erase(it);
    }

    QList<ProblemEntryRef> entries;
    for (const QString& uri : files) {
        const editor::VarnelDiagnosticsSink::DiagnosticList list = sink_->diagnosticsOf(uri);
        auto cached = documentCache_.find(uri);
        // An unchanged list keeps its entry objects, and with them the identity that the selection
        // and the record look-up depend on.
        if (cached == documentCache_.end() || cached->list != list) {
            if (cached != documentCache_.end()) {
                for (const auto& entry : std::as_const(cached->entries))
                    entryDiagnostics_.remove(entry.get());
            }
            CachedDocument rebuilt{list, {}};
            for (const core::Diagnostic& diagnostic : *list) {
                auto entry = entryFor(uri, diagnostic);
                // The record carries the list along with the pointer to one of its elements, and
                // the pointer has meaning only for that list.
                entryDiagnostics_.insert(entry.get(), DiagnosticRecord{list, &diagnostic, uri});
                rebuilt.entries.append(std::move(entry));
            }
            cached = documentCache_.insert(uri, std::move(rebuilt));
        }
        entries.append(cached->entries);
    }

    ProblemEntryRef selected;
    std::optional<DiagnosticRecord> selectedRecord;
    if (previous.selected()) {
        // Finds the old selection in the new list. Among equal, shown entries the one with the
        // same diagnostic object wins; otherwise a single equal entry is taken. If a republished
        // list holds two equal entries, neither can be told to be the old one and the selection is
        // dropped.
        QList<ProblemEntryRef> equal;
        for (const auto& entry : std::as_const(entries)) {
            if (*entry == *previous.selected() && previous.isShown(entry->severity))
                equal.append(entry);
        }
        for (const auto& entry : std::as_const(equal)) {
            if (previousRecord && entryDiagnostics_.value(entry.get()).diagnostic == previousRecord->diagnostic) {
                selected = entry;
                break;
            }
        }
        if (!selected && equal.size() == 1)
            selected = equal.first();
        if (selected)
            selectedRecord = entryDiagnostics_.value(selected.get());
    }

    const core::LanguageServerStatus status = sink_ ? sink_->status() : core::LanguageServerStatus(core::LanguageServerStarting{});
    const auto uriOf = [](const std::optional<DiagnosticRecord>& record) { return record ? std::optional(record->uri) : std::nullopt; };
    const auto diagnosticOf = [](const std::optional<DiagnosticRecord>& record) { return record ? record->diagnostic : nullptr; };
    // Diagnostics are compared by address, so a republished but equal problem keeps its selection
    // and still counts as changed, which makes its fixes stale.
    const bool changed = uriOf(previousRecord) != uriOf(selectedRecord) || diagnosticOf(previousRecord) != diagnosticOf(selectedRecord)
        || !(previous.serverStatus() == status);

    QuickFixStateRef quickFix = previous.quickFix();
    if (changed) {
        overtake();
        // Losing the selection clears the quick-fix area. With a selection, any status but idle,
        // including loading and applied, turns stale, since it spoke of the earlier diagnostic or
        // server status.
        if (!selected)
            quickFix = ProblemQuickFixState::idle();
        else if (quickFix->status != Status::idle)
            quickFix = shared().staleDiagnostics;
    }
    holder_.emitState(ProblemsState(std::move(entries), status, selected, previous.selectedSeverities(), quickFix));
}

void ProblemsBloc::select(const ProblemEntryRef& entry)
{
    // Refuses an entry that is no longer listed or is hidden by the filter, such as one clicked
    // just before a refresh replaced it.
    if (!entry || !entryDiagnostics_.contains(entry.get()) || !state().isShown(entry->severity))
        return;
    // Selecting the same entry again keeps its listed fixes.
    if (state().selected() == entry)
        return;
    overtake();
    holder_.emitState(state().withSelected(entry).withQuickFix(ProblemQuickFixState::idle()));
}

void ProblemsBloc::toggleSeverity(ui::VarnelProblemSeverity severity)
{
    ProblemsState::Severities severities = state().selectedSeverities();
    // QSet::remove gives false when the value was absent, and then it is added. From {error,
    // warning}, toggling warning leaves {error}; toggling it again restores both.
    if (!severities.remove(severity))
        severities.insert(severity);
    const ProblemEntryRef& selected = state().selected();
    // A hidden problem may not stay selected, so its selection and fixes go in the same emitted
    // state. Showing the severity again does not bring them back.
    if (selected && !severities.contains(selected->severity)) {
        overtake();
        holder_.emitState(state().withSeverities(severities).withSelected(nullptr).withQuickFix(ProblemQuickFixState::idle()));
        return;
    }
    holder_.emitState(state().withSeverities(severities));
}

// Showing every severity cannot hide the selected problem, so selection and fixes stay as they
// are.
void ProblemsBloc::resetFilters() { holder_.emitState(state().withSeverities(ProblemsState::allSeverities())); }

QCoro::Task<void> ProblemsBloc::requestQuickFix(ProblemEntryRef entry)
{
    select(entry);
    const std::optional<DiagnosticRecord> found = diagnosticFor(entry);
    // select may have refused the entry, so the request goes on only if the entry really is the
    // selected one.
    if (!found || state().selected() != entry)
        co_return;
    const DiagnosticRecord record = *found;
    // Needed even when select has just done it: for an entry already selected, select returns
    // early, and an earlier request would still count as wanted. The generation is read
    // afterwards, so this request's own test passes.
    overtake();
    const quint64 generation = generation_;
    if (!isRunning(state().serverStatus())) {
        emitQuickFix(shared().unavailable);
        co_return;
    }
    emitQuickFix(shared().loading);

    const std::function<bool()> stillWanted = currencyTest(generation, record);
    // A local copy keeps the use case alive across the waits, even if the bloc is destroyed
    // meanwhile.
    const auto quickFixes = quickFixes_;
    try {
        const std::shared_ptr<ProblemQuickFixSnapshot> prepared = co_await quickFixes->prepare(*entry, stillWanted);
        // Must follow each wait before a member is touched, since the bloc may be closed or gone.
        if (!stillWanted())
            co_return;
        // The request is still wanted here, so a null snapshot means the file was not opened or
        // has no open document.
        if (!prepared) {
            emitQuickFix(shared().unreadable);
            co_return;
        }
        if (!prepared->isCurrent()) {
            markStale();
            co_return;
        }
        // Stored before the server is asked, so a document change during that wait is noticed by
        // documentChanged and ends the request.
        snapshot_ = prepared;

        const QString uri = record.uri;
        const core::Diagnostic diagnostic = *record.diagnostic;
        const lsp::LspQuickFixResult result = co_await quickFixes->call(uri, diagnostic);
        if (!stillWanted())
            co_return;
        if (!prepared->isCurrent()) {
            markStale();
            co_return;
        }
        switch (result.status) {
        case lsp::LspQuickFixStatus::failure: emitQuickFix(shared().requestFailed); break;
        case lsp::LspQuickFixStatus::success:
            emitQuickFix(result.fixes.isEmpty() ? make(Status::none, QStringLiteral("이 문제에 사용할 수 있는 빠른 수정이 없습니다.")) : ready(result.fixes));
            break;
        case lsp::LspQuickFixStatus::unsupported: emitQuickFix(shared().unsupported); break;
        }
    } catch (const editor::VarnelMonacoTransactionUnresolved&) {
        if (stillWanted())
            markNativeUnresolved();
    } catch (const varnel::StateError&) {
        if (stillWanted())
            markStale();
    } catch (...) {
        if (stillWanted())
            emitQuickFix(shared().requestFailed);
    }
}

QCoro::Task<void> ProblemsBloc::applyQuickFix(QuickFixRef fix)
{
    const std::optional<DiagnosticRecord> found = diagnosticFor(state().selected());
    const QuickFixStateRef listed = state().quickFix();
    // contains compares shared pointers, so the fix must be one of the listed objects. A second
    // application while one is running is ignored without a message.
    if (applyInFlight_ || !snapshot_ || !found || listed->status != Status::ready || !fix || !listed->fixes.contains(fix) || !fix->isEnabled())
        co_return;
    const DiagnosticRecord record = *found;
    const std::shared_ptr<ProblemQuickFixSnapshot> snapshot = snapshot_;
    const auto versionMatches = [&fix, &snapshot] { return !fix->documentVersion || fix->documentVersion == snapshot->version(); };
    if (!isCurrent(generation_, record) || !snapshot->isCurrent() || !versionMatches()) {
        markStale();
        co_return;
    }

    // The generation is read without raising it, because the application belongs to the request
    // that listed the fix; a new request or selection stops it.
    const quint64 generation = generation_;
    applyInFlight_ = true;
    const std::weak_ptr<int> alive = alive_;
    // Lives in the coroutine's frame, so every co_return and exception below resets both flags.
    const ApplyFlags flags{alive, &applyingOwnEdit_, &applyInFlight_};
    const std::function<bool()> stillWanted = currencyTest(generation, record);
    const auto quickFixes = quickFixes_;
    try {
        const QString pathKey = state().selected()->path;
        co_await quickFixes->flushPendingInput(pathKey);
        if (!stillWanted())
            co_return;
        // The flush may have put typed text into the document, and a fix computed for the text
        // before it must not be applied.
        if (snapshot_ != snapshot || !snapshot->isCurrent() || !versionMatches()) {
            markStale();
            co_return;
        }
        // Set only right before the edit, so changes made by others during the earlier waits are
        // still noticed.
        const std::function<void()> willApply = [this, alive] {
            if (!alive.expired())
                applyingOwnEdit_ = true;
        };
        const std::function<bool()> applyIsCurrent = [this, stillWanted, snapshot] {
            // stillWanted comes first because it checks that the bloc is alive before snapshot_ is
            // read.
            return stillWanted() && snapshot_ == snapshot;
        };
        const lsp::LspQuickFix chosen = *fix;
        const bool changed = co_await snapshot->apply(chosen, willApply, applyIsCurrent);
        if (!stillWanted())
            co_return;
        // The snapshot describes the text before the edit. Were it kept, the next document
        // notification would replace the applied message with the stale one.
        overtake();
        emitQuickFix(applied(changed));
    } catch (const editor::VarnelMonacoTransactionUnresolved&) {
        // stillWanted is not asked here: the uncertain editor content matters even after the
        // request was overtaken. The message is shown as long as the selected problem is in the
        // same file.
        if (alive.expired() || holder_.isClosed())
            co_return;
        const auto selectedRecord = diagnosticFor(state().selected());
        if (selectedRecord && selectedRecord->uri == record.uri)
            markNativeUnresolved();
    } catch (const varnel::StateError&) {
        if (stillWanted())
            markStale();
    } catch (...) {
        if (stillWanted())
            emitQuickFix(shared().applyFailed);
    }
}

// --- currency and quick-fix states ---

bool ProblemsBloc::isCurrent(quint64 generation, const DiagnosticRecord& record) const
{
    // A request is current while its generation stands, the sink and the state agree on a running
    // server, the same record is selected and the sink still lists that very diagnostic. Between a
    // sink change and the delayed refresh this can already be false while the list looks
    // unchanged.
    if (generation != generation_ || !sink_)
        return false;
    const ProblemsState& present = state();
    if (!(sink_->status() == present.serverStatus()) || !isRunning(present.serverStatus()) || !present.selected())
        return false;
    const auto selectedRecord = diagnosticFor(present.selected());
    return selectedRecord && *selectedRecord == record && contains(sink_->diagnosticsOf(record.uri), record.diagnostic);
}

std::function<bool()> ProblemsBloc::currencyTest(quint64 generation, DiagnosticRecord record) const
{
    return [this, alive = std::weak_ptr<int>(alive_), generation, record] {
        // The order matters: the captured this may dangle, so members are read only once alive has
        // been checked. That lets a view or coroutine ask the test after the bloc is gone.
        return !alive.expired() && !holder_.isClosed() && isCurrent(generation, record);
    };
}

void ProblemsBloc::overtake()
{
    // A test made at generation 4 fails for good once this gives 5, because the number only grows.
    ++generation_;
    snapshot_.reset();
}

void ProblemsBloc::markStale()
{
    overtake();
    emitQuickFix(shared().staleCode);
}

void ProblemsBloc::markNativeUnresolved()
{
    // Dropping the snapshot means no listed fix can be applied until a new request has captured
    // the editors again.
    overtake();
    emitQuickFix(shared().nativeUnresolved);
}

void ProblemsBloc::emitQuickFix(QuickFixStateRef quickFix) { holder_.emitState(state().withQuickFix(std::move(quickFix))); }

} // namespace varnel::language_app
