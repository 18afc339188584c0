/*
 * Keeps the documents held by LineEditingControllers in step with their models in a web page. For
 * each open document a Mirror remembers the last text both sides agreed on: page edits are
 * debounced and pulled into the controller, controller edits are pushed to the page, and when both
 * sides changed differently an error is thrown and neither text is overwritten. onReady() installs
 * the page bridge and runs the first sync() before callers waiting on readyValue() may go on. A
 * commit through an EditSnapshot marks its mirror busy, which holds back pulls and pushes until
 * the transaction is released.
 */
#include "editor/webeditor/varnel_monaco_surface.h"

#include "base/failures.h"
#include "editor/webeditor/varnel_monaco_call.h"
#include "editor/webeditor/varnel_monaco_language.h"
#include "editor/webeditor/varnel_monaco_transaction_unresolved.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMouseEvent>
#include <QWindow>
#include <QUrl>
#include <QVariantMap>
#include <atomic>

namespace varnel::editor {

namespace {

// Built on first use, so it exists before the first surface adds itself. A surface joins in its
// constructor and leaves in dispose(), which may come earlier than its destruction.
QList<VarnelMonacoSurface*>& liveSurfaces()
{
    static QList<VarnelMonacoSurface*> surfaces;
    return surfaces;
}

// One press filter for the whole application while any surface lives: a press outside every surface
// makes the first surface with a page, and only that one, hand the page's native focus back to App.
class PointerRoute final : public QObject {
public:
    // Can be called repeatedly: it installs the filter when the first surface appears and deletes
    // it when none is left. The QPointer turns null when the filter dies, also when the
    // application deletes it as its child, so it is not deleted twice.
    static void follow(bool anyLive)
    {
        static QPointer<PointerRoute> route;
        if (anyLive && !route && QCoreApplication::instance()) {
            route = new PointerRoute(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(route);
        } else if (!anyLive && route) {
            delete route.data();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application-wide filter can see one press several times as it passes from receiver to
        // receiver. Handling just the delivery to the window keeps it to one reaction per press;
        // returning false lets the event travel on.
        if (event->type() != QEvent::MouseButtonPress || !qobject_cast<QWindow*>(watched))
            return false;
        const QPointF position = static_cast<QMouseEvent*>(event)->globalPosition();
        // A copy, so the loops stay valid if giving up focus leads to a surface being added or
        // removed.
        const QList<VarnelMonacoSurface*> surfaces = liveSurfaces();
        for (VarnelMonacoSurface* surface : surfaces) {
            if (surface->contains(position))
                return false;
        }
        for (VarnelMonacoSurface* surface : surfaces) {
            if (surface->releasePageFocus())
                break;
        }
        return false;
    }

private:
    using QObject::QObject;
};

// Shared by the surfaces of the process, so two surfaces cannot produce the same transaction id.
// The increment comes first, so the first id is "varnel-1".
std::atomic<qint64> transactionCounter{0};

// How a commit ended, as far as is known. An applied commit can still be rolled back, and
// unresolved means that the page's state could not be established, so the mirror must stay locked.
enum class Outcome { applied, rejected, rolledBack, rollbackConflict, unresolved };

// Matches the status text of a page record exactly, including case. Unknown or missing text gives
// nullopt, which decodeRecord() treats as an unusable answer rather than as a rejection.
std::optional<Outcome> outcomeNamed(const QString& name)
{
    static const QList<std::pair<QString, Outcome>> names{
        {QStringLiteral("applied"), Outcome::applied},
        {QStringLiteral("rejected"), Outcome::rejected},
        {QStringLiteral("rolledBack"), Outcome::rolledBack},
        {QStringLiteral("rollbackConflict"), Outcome::rollbackConflict},
        {QStringLiteral("unresolved"), Outcome::unresolved}};
    for (const auto& [text, outcome] : names) {
        if (text == name)
            return outcome;
    }
    return std::nullopt;
}

} // namespace

// One attempt to replace a model's text, shared by the snapshot that started it and the mirror it
// locks. It keeps both texts because a rollback has to name the text it expects to find (next) and
// the text to restore (before).
struct VarnelMonacoSurface::Transaction {
    QString id;
    QString uri;
    QString before;
    QString next;
    // Starts as unresolved, so a transaction whose answer never arrives is not mistaken for a
    // finished one.
    Outcome outcome = Outcome::unresolved;
    std::optional<qint64> version;
    // Set by settle() once the agreed text and version of the mirror have been moved to the
    // committed ones; compensateTransaction() clears it again.
    bool settled = false;

    // Tells whether the mirror may be unlocked. Rejected, rolled back and conflicting transactions
    // are finished by themselves, but an applied one counts only after settle(), since until then
    // the page holds a text that the mirror has not agreed to. Unresolved does not count.
    bool countsAsSettled() const
    {
        return outcome == Outcome::rejected || outcome == Outcome::rolledBack || outcome == Outcome::rollbackConflict ||
               (outcome == Outcome::applied && settled);
    }
};

// The link between one controller and one page model. Coroutines keep it alive through a
// shared_ptr across their waits, so it can outlive its place in mirrors_; after a wait they must
// check closed or owns() before trusting it.
struct VarnelMonacoSurface::Mirror {
    QString path;
    QString model;
    QPointer<LineEditingController> controller;
    // The last text both sides were known to share, and the base for finding out who changed. With
    // "a" agreed, a page holding "ab" and a controller holding "a" mean that the page was edited;
    // had the controller held "ac", both were.
    QString agreedText;
    qint64 version = 0;
    // A transaction holds this mirror. While set, pull() and applyText() back off and controller
    // edits are just noted in pendingLocalText.
    bool busy = false;
    // The page reported a change that has not been pulled yet. It survives a pull that was turned
    // away because the mirror was busy, so that releaseTransaction() can catch up.
    bool pageDirty = false;
    // A controller text that still has to reach the page. pull() uses its presence to push before
    // it reads, and takes the current text from the controller rather than this copy.
    std::optional<QString> pendingLocalText;
    std::shared_ptr<Transaction> transaction;
    // Set while this class itself writes to the controller, so that onControllerChanged() does not
    // send the change back to the page.
    bool applying = false;
    LineSelection selection;
    // The controller's selection still has to be shown in the page. It stays set when a reveal is
    // cut short, so sync() repeats the reveal when it next activates the document.
    bool needsReveal = true;
    // Summary of the markers last sent. It starts without a value, so the first pass sends the
    // markers even when there are none.
    std::optional<QString> markerSignature;
    // The pending pull of page input: set while a debounce runs; a new ticket overtakes an older one.
    bool debouncePending = false;
    quint64 debounceTicket = 0;
    QMetaObject::Connection listener;
    bool closed = false;
};

// One captured page text and version, and at most one commit based on it. The calls belong
// together: commit() locks the mirror, settle() records the new text or compensate() undoes it,
// and release() unlocks. The queued steps capture this object, so it must be kept alive until
// commit() or compensate() has finished.
class VarnelMonacoSurface::EditSnapshot final : public VarnelMonacoEditSnapshot {
public:
    EditSnapshot(VarnelMonacoSurface* surface, std::shared_ptr<Mirror> mirror, QString text, qint64 version)
        : surface_(surface), mirror_(std::move(mirror)), text_(std::move(text)), version_(version)
    {
    }

    QString text() const override { return text_; }
    // Checks that the mirror is still the live one for its document, not that the text is
    // unchanged. A changed text is left to the commit call, which hands the captured version and
    // text to the page.
    bool isCurrent() const override { return surface_ && surface_->owns(*mirror_); }

    QCoro::Task<std::optional<qint64>> commit(QString text, std::function<bool()> current) override
    {
        // Joins the snapshot's own check with the caller's; an empty caller function counts as
        // still current. The test runs before queueing, again when the step starts and once more
        // just before the page is called, because the state can change while the step waits its
        // turn.
        const auto test = [this, current] { return isCurrent() && (!current || current()); };
        if (!test() || !surface_)
            co_return std::nullopt;
        QPointer<VarnelMonacoSurface> surface = surface_;
        std::function<QCoro::Task<std::optional<qint64>>()> step = [this, surface, text, test]() -> QCoro::Task<std::optional<qint64>> {
                // A busy mirror belongs to another transaction, and a snapshot that has already
                // committed cannot do so again. Both give nullopt without changing anything, the
                // same result as a rejected commit.
                if (!surface || !test() || !surface->owns(*mirror_) || mirror_->busy || transaction_)
                    co_return std::nullopt;
                // A pull would be turned away while the mirror is busy. Input that was waiting for
                // the timer is not forgotten, because pageDirty stays set and is looked at on
                // release.
                surface->cancelDebounce(*mirror_);
                auto transaction = std::make_shared<Transaction>();
                transaction->id = QStringLiteral("varnel-%1").arg(++transactionCounter);
                transaction->uri = mirror_->model;
                transaction->before = text_;
                transaction->next = text;
                transaction_ = transaction;
                mirror_->transaction = transaction;
                // From here the mirror stays locked after commit() returns, whatever the result.
                // release() has to follow, even after a rejection or an exception.
                mirror_->busy = true;
                std::optional<qint64> committed = co_await surface->commitTransaction(mirror_, transaction, version_, test);
                co_return committed;
            };
        QCoro::Task<std::optional<qint64>> queued = surface->enqueue(std::move(step));
        std::optional<qint64> version = co_await std::move(queued);
        co_return version;
    }

    // Both arguments are ignored: the transaction already holds the texts and its outcome. Without
    // a started transaction the step does nothing.
    QCoro::Task<void> compensate(QString, std::optional<qint64>) override
    {
        if (!surface_)
            co_return;
        QPointer<VarnelMonacoSurface> surface = surface_;
        std::function<QCoro::Task<void>()> step = [this, surface]() -> QCoro::Task<void> {
            if (surface && transaction_)
                co_await surface->compensateTransaction(mirror_, transaction_);
        };
        QCoro::Task<void> queued = surface->enqueue(std::move(step));
        co_await std::move(queued);
    }

    void settle(const QString& text, qint64 version) override
    {
        // Guards against settling a mirror that was closed, replaced or taken over by another
        // transaction since the commit. Throwing before the first assignment leaves the agreed
        // state as it was.
        if (!surface_ || !surface_->owns(*mirror_) || !mirror_->busy || !transaction_ || mirror_->transaction != transaction_)
            throw StateError(QStringLiteral("The native model was closed."));
        // With the agreed text moved first, a controller change to that same text leaves no
        // pendingLocalText behind, so the committed text is not pushed to the page a second time.
        mirror_->agreedText = text;
        mirror_->version = version;
        transaction_->settled = true;
        mirror_->applying = true;
    }

    void release() override
    {
        if (surface_ && transaction_)
            surface_->releaseTransaction(mirror_, transaction_);
    }

private:
    QPointer<VarnelMonacoSurface> surface_;
    std::shared_ptr<Mirror> mirror_;
    QString text_;
    qint64 version_;
    std::shared_ptr<Transaction> transaction_;
};

// The surface joins the live list and the pointer route at once, but has no page yet. A flush
// asked for through the interaction controller waits in readyValue() until onReady() has finished.
VarnelMonacoSurface::VarnelMonacoSurface(VarnelMonacoSurfaceInputs inputs, varnel::TimerSource& timers, QObject* parent)
    : VarnelMonacoHistorySource(parent), inputs_(std::move(inputs)), timers_(&timers)
{
    liveSurfaces().append(this);
    PointerRoute::follow(true);
    if (inputs_.interactionController)
        inputs_.interactionController->attach(this, {[this](QString path) { return flush(std::move(path)); }});
}

VarnelMonacoSurface::~VarnelMonacoSurface()
{
    dispose();
}

const QList<VarnelMonacoSurface*>& VarnelMonacoSurface::live()
{
    return liveSurfaces();
}

QString VarnelMonacoSurface::modelUri(const QString& absolutePath)
{
    return QUrl::fromLocalFile(absolutePath).toString(QUrl::FullyEncoded);
}

bool VarnelMonacoSurface::contains(QPointF globalPosition) const
{
    return area_ && area_->isVisible() && area_->contains(area_->mapFromGlobal(globalPosition));
}

bool VarnelMonacoSurface::releasePageFocus()
{
    if (!page_)
        return false;
    page_->releaseFocus();
    return true;
}

void VarnelMonacoSurface::log(const QString& prefix, const QString& error) const
{
    qDebug().noquote() << prefix + error;
}

// Wraps the task so that a failure is logged and then thrown on to whoever awaits it. The void
// case needs its own branch because there is no value to store and return. Steps already running
// in the queue call sync(), pull() and the like directly instead of enqueueing them again.
template <class T>
QCoro::Task<T> VarnelMonacoSurface::enqueue(std::function<QCoro::Task<T>()> task)
{
    // The queue reports every failure to the caller too; the log line keeps it when nobody awaits.
    std::function<QCoro::Task<T>()> logged = [this, task = std::move(task)]() -> QCoro::Task<T> {
        try {
            QCoro::Task<T> running = task();
            if constexpr (std::is_void_v<T>) {
                co_await std::move(running);
                co_return;
            } else {
                T value = co_await std::move(running);
                co_return value;
            }
        } catch (const std::exception& failure) {
            log(QStringLiteral("varnel.monaco: "), QString::fromUtf8(failure.what()));
            throw;
        }
    };
    return queue_.run<T>(std::move(logged));
}

// Gives true after the first sync and false after dispose(), and throws if start-up failed. The
// completer is copied into the coroutine, so the wait itself does not depend on the member.
QCoro::Task<bool> VarnelMonacoSurface::readyValue()
{
    const varnel::Completer<bool> ready = ready_;
    bool value = co_await ready.future();
    co_return value;
}

// Sends a wrapped expression to the page and unwraps its answer. Without a page it throws, so
// callers that can run before onReady() or after the page has gone must expect a StateError.
QCoro::Task<QVariant> VarnelMonacoSurface::evaluate(QString expression)
{
    if (!page_)
        throw StateError(QStringLiteral("The native editor was closed."));
    QPointer<VarnelMonacoPageController> page = page_;
    const QString wrapped = varnelMonacoWrapped(expression);
    const QVariant answer = co_await page->evaluate(wrapped);
    co_return varnelMonacoUnwrapped(answer);
}

QCoro::Task<QVariant> VarnelMonacoSurface::callPage(const QString& name, const QList<VarnelMonacoArgument>& args)
{
    return evaluate(varnelMonacoCall(name, args));
}

// A failure is logged and not thrown, so start-up and reveals go on; a later call that needs the
// bridge then reports its own error.
QCoro::Task<void> VarnelMonacoSurface::installBridge()
{
    try {
        const QString script = varnelMonacoBridgeScript();
        co_await evaluate(script);
    } catch (const std::exception& failure) {
        log(QStringLiteral("varnel.monaco: 다리를 심지 못했다 — "), QString::fromUtf8(failure.what()));
    }
}

// Brings up a new page in a fixed order: bridge, save action, signal connections, first sync, then
// readiness. The bridge comes first because sync() reads its snapshots through it. After each wait
// the guard comes before mounted_, as the surface may have been destroyed meanwhile and its
// members must not be touched.
QCoro::Task<void> VarnelMonacoSurface::onReady(VarnelMonacoPageController* controller)
{
    if (!mounted_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    page_ = controller;
    co_await installBridge();
    if (!guard.alive() || !mounted_)
        co_return;
    const QString actionId = QStringLiteral("varnel.save");
    const QString actionLabel = QStringLiteral("저장");
    const std::function<void()> save = [this, guard] {
        if (guard.alive())
            saveShown();
    };
    co_await controller->registerAction(actionId, actionLabel, save);
    if (!guard.alive() || !mounted_)
        co_return;
    subscriptions_ << connect(controller, &VarnelMonacoPageController::contentChanged, this, &VarnelMonacoSurface::onMonacoChanged);
    subscriptions_ << connect(controller, &VarnelMonacoPageController::focusChanged, this, [this](bool gained) {
        if (gained && mounted_ && inputs_.onFocus)
            inputs_.onFocus();
    });
    subscriptions_ << connect(controller, &VarnelMonacoPageController::reloaded, this, &VarnelMonacoSurface::onPageReloaded);
    try {
        QCoro::Task<void> first = enqueue<void>([this] { return sync(); });
        co_await std::move(first);
    } catch (...) {
        // Callers waiting in readyValue() would otherwise hang for good, so they get the same
        // error that is thrown on here.
        if (guard.alive())
            ready_.fail(std::current_exception());
        throw;
    }
    if (guard.alive())
        ready_.complete(mounted_);
}

void VarnelMonacoSurface::onError(const QString& error)
{
    // Before readiness, an error ends the wait of the callers with a failure. After it, the error
    // is just logged and the surface keeps running.
    if (!ready_.isCompleted())
        ready_.fail(std::make_exception_ptr(StateError(error)));
    log(QStringLiteral("varnel.monaco: "), error);
}

std::shared_ptr<VarnelMonacoSurface::Mirror> VarnelMonacoSurface::mirrorOf(const QString& path) const
{
    for (const std::shared_ptr<Mirror>& mirror : mirrors_) {
        if (mirror->path == path)
            return mirror;
    }
    return nullptr;
}

const VarnelMonacoDocument* VarnelMonacoSurface::documentOf(const QString& path) const
{
    for (const VarnelMonacoDocument& document : inputs_.documents) {
        if (document.path == path)
            return &document;
    }
    return nullptr;
}

// Compares the mirror by identity, not by path: a document that was closed and reopened has a new
// mirror under the same path, and work begun for the old one must stop. A document now given with
// another controller fails the test too.
bool VarnelMonacoSurface::owns(const Mirror& mirror) const
{
    if (!mounted_ || mirror.closed || mirrorOf(mirror.path).get() != &mirror)
        return false;
    const VarnelMonacoDocument* document = documentOf(mirror.path);
    return document && document->controller == mirror.controller;
}

// Needs both the wanted document (activePath) and the one the page last activated (shownPath_).
// They differ between setInputs() and the end of the activation in sync(), when a selection or
// focus request would hit the wrong model.
bool VarnelMonacoSurface::isShown(const QString& path) const
{
    return mounted_ && inputs_.activePath == path && shownPath_ == path;
}

QCoro::Task<std::pair<QString, qint64>> VarnelMonacoSurface::readSnapshot(const Mirror& mirror)
{
    QCoro::Task<QVariant> reading = callPage(QStringLiteral("readSnapshot"), {mirror.model});
    const QVariant value = co_await std::move(reading);
    const QVariantMap map = value.toMap();
    const QVariant text = map.value(QStringLiteral("text"));
    const std::optional<qint64> version = varnelMonacoInteger(map.value(QStringLiteral("version")));
    // Both parts are checked strictly, since the text and version become the base for later
    // comparisons. toMap() of another type gives an empty map, so the lookups above do no harm
    // before this check.
    if (value.typeId() != QMetaType::QVariantMap || text.typeId() != QMetaType::QString || !version)
        throw StateError(QStringLiteral("The native editor did not return a model snapshot."));
    co_return std::pair{text.toString(), *version};
}

// The sleeping coroutine is not stopped; raising the ticket makes it find a mismatch when it
// wakes, and return.
void VarnelMonacoSurface::cancelDebounce(Mirror& mirror)
{
    mirror.debouncePending = false;
    ++mirror.debounceTicket;
}

// Each new input starts the wait afresh. From ticket 0, a first change sleeps with ticket 1 and a
// second with ticket 2; the first sleeper wakes, sees 1 against 2 and leaves, so one pull follows
// the last change.
void VarnelMonacoSurface::restartDebounce(std::shared_ptr<Mirror> mirror)
{
    cancelDebounce(*mirror);
    mirror->debouncePending = true;
    const quint64 ticket = mirror->debounceTicket;
    const LifetimeGuard guard = lifetime_.guard();
    // The values are passed as parameters, not captured: a coroutine copies its parameters into
    // its frame, while the captures die with the temporary lambda. The sleep is created in the
    // argument list, so the delay counts from this call.
    detach([](VarnelMonacoSurface* self, LifetimeGuard guard, std::shared_ptr<Mirror> mirror, quint64 ticket,
              QCoro::Task<void> sleeping) -> QCoro::Task<void> {
        co_await std::move(sleeping);
        if (!guard.alive() || !mirror->debouncePending || mirror->debounceTicket != ticket)
            co_return;
        mirror->debouncePending = false;
        QCoro::Task<void> pulling = self->enqueue<void>([self, mirror] { return self->pull(mirror); });
        co_await std::move(pulling);
    }(this, guard, mirror, ticket, timers_->sleep(kDebounce)),
           QStringLiteral("pulling web editor input"));
}

void VarnelMonacoSurface::closeMirror(Mirror& mirror)
{
    // Set first, so coroutines still holding this mirror stop at their next check. The caller is
    // the one to take it out of mirrors_.
    mirror.closed = true;
    cancelDebounce(mirror);
    disconnect(mirror.listener);
    if (inputs_.historyHandoff)
        inputs_.historyHandoff->unregisterSurface(inputs_.scope, mirror.path, this);
}

void VarnelMonacoSurface::closeAllMirrors()
{
    for (const std::shared_ptr<Mirror>& mirror : mirrors_)
        closeMirror(*mirror);
    mirrors_.clear();
    shownPath_.reset();
}

// Brings the page in line with inputs_: closes mirrors that no longer fit, opens the missing ones,
// activates the wanted document and sends the markers. Nearly each page call is a wait during
// which the surface may be disposed of, hence the repeated guard checks. It runs as a queue step
// or inside one.
QCoro::Task<void> VarnelMonacoSurface::sync()
{
    if (!page_ || !mounted_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    QPointer<VarnelMonacoPageController> page = page_;
    // Mirrors of documents no longer given (or given with another controller) go, their input pulled first.
    const QList<std::shared_ptr<Mirror>> existing = mirrors_;
    for (const std::shared_ptr<Mirror>& mirror : existing) {
        const VarnelMonacoDocument* document = documentOf(mirror->path);
        if (document && document->controller == mirror->controller)
            continue;
        // Input still waiting for the timer would be lost with the model, so it is pulled into the
        // old controller while the mirror can still be used.
        if (mirror->debouncePending) {
            cancelDebounce(*mirror);
            co_await pull(mirror);
            if (!guard.alive())
                co_return;
        }
        mirrors_.removeOne(mirror);
        closeMirror(*mirror);
        if (shownPath_ == mirror->path)
            shownPath_.reset();
        if (page)
            co_await page->close(mirror->model);
        if (!guard.alive())
            co_return;
    }
    const QList<VarnelMonacoDocument> documents = inputs_.documents;
    for (const VarnelMonacoDocument& document : documents) {
        if (mirrorOf(document.path) || !document.controller || !page)
            continue;
        const QString text = document.controller->text();
        const QString language = varnelMonacoLanguageOf(document.absolutePath);
        const QString uri = modelUri(document.absolutePath);
        const QString model = co_await page->openDocument(language, text, uri);
        if (!guard.alive() || !mounted_)
            co_return;
        auto mirror = std::make_shared<Mirror>();
        mirror->path = document.path;
        mirror->model = model;
        mirror->controller = document.controller;
        mirror->agreedText = text;
        // The page assigns the version, so it has to be read back after opening; the first push
        // compares against it.
        const std::pair<QString, qint64> opened = co_await readSnapshot(*mirror);
        mirror->version = opened.second;
        if (!guard.alive() || !mounted_)
            co_return;
        mirror->selection = document.controller->selection();
        // The listener holds a weak pointer, so the connection does not keep a removed mirror
        // alive.
        mirror->listener = connect(document.controller, &LineEditingController::valueChanged, this,
                                   [this, weak = std::weak_ptr<Mirror>(mirror)] {
                                       if (const std::shared_ptr<Mirror> m = weak.lock())
                                           onControllerChanged(m);
                                   });
        mirrors_.append(mirror);
        if (inputs_.historyHandoff) {
            inputs_.historyHandoff->registerSurface(inputs_.scope, document.path, this);
            // Taken from the mailbox, so the history is handed over once. This waits until the
            // model is open, as the import needs a model to load it into.
            if (std::optional<VarnelMonacoHistory> history = inputs_.historyHandoff->mailbox().take(inputs_.scope, document.path)) {
                co_await importHistory(mirror, *history);
                if (!guard.alive() || !mounted_)
                    co_return;
            }
        }
    }
    // Skipped when the wanted document is already shown, which keeps repeated syncs from moving
    // the user's view. A reload or a closed mirror resets shownPath_, and so forces the
    // activation.
    if (inputs_.activePath && shownPath_ != inputs_.activePath) {
        if (const std::shared_ptr<Mirror> active = mirrorOf(*inputs_.activePath); active && page) {
            co_await page->activate(active->model);
            if (!guard.alive())
                co_return;
            shownPath_ = active->path;
            if (active->needsReveal && active->controller) {
                const LineSelection selection = active->controller->selection();
                const std::function<bool()> always;
                co_await reveal(active->path, selection, always);
            }
        }
    }
    // Iterates over a copy because mirrors_ can change during the waits. Unchanged markers are
    // filtered out inside applyMarkers().
    for (const std::shared_ptr<Mirror>& mirror : QList<std::shared_ptr<Mirror>>(mirrors_)) {
        co_await applyMarkers(mirror);
        if (!guard.alive())
            co_return;
    }
}

// A failed import costs just the undo history, so it is logged and the document stays open. The
// version is read again in both cases, because the import may have moved it and a stale one would
// spoil the next push.
QCoro::Task<void> VarnelMonacoSurface::importHistory(std::shared_ptr<Mirror> mirror, VarnelMonacoHistory history)
{
    try {
        QCoro::Task<QVariant> importing = callPage(QStringLiteral("importHistory"), {mirror->model, &history});
        co_await std::move(importing);
    } catch (const std::exception& failure) {
        log(QStringLiteral("varnel.monaco: 이력을 이어 받지 못했다 — "), QString::fromUtf8(failure.what()));
    }
    if (mirror->closed)
        co_return;
    const std::pair<QString, qint64> imported = co_await readSnapshot(*mirror);
    mirror->version = imported.second;
}

void VarnelMonacoSurface::onMonacoChanged(const QString& uri)
{
    for (const std::shared_ptr<Mirror>& mirror : mirrors_) {
        if (mirror->model == uri && !mirror->closed) {
            mirror->pageDirty = true;
            restartDebounce(mirror);
            return;
        }
    }
}

// Moves page edits into the controller by comparing three texts. With "a" agreed, a page at "ab"
// and a controller at "a", the controller becomes "ab". If the controller is at "ac" instead, it
// throws and leaves both texts alone. If both reached "ab" by themselves, that simply becomes the
// agreed text.
QCoro::Task<void> VarnelMonacoSurface::pull(std::shared_ptr<Mirror> mirror)
{
    if (mirror->closed || mirror->busy || !mirror->controller)
        co_return;
    // A local edit made during a transaction is pushed first; read the other way round, it would
    // look like a divergence.
    if (mirror->pendingLocalText && mirror->controller->text() != mirror->agreedText) {
        const QString local = mirror->controller->text();
        co_await applyText(mirror, local);
    }
    if (mirror->closed || mirror->busy || !mirror->controller)
        co_return;
    // Cleared before the read, not after: a change that arrives during the wait sets it again and
    // is not lost.
    mirror->pageDirty = false;
    const std::pair<QString, qint64> snapshot = co_await readSnapshot(*mirror);
    const QString& pageText = snapshot.first;
    const qint64 version = snapshot.second;
    if (mirror->closed || mirror->busy || !mirror->controller)
        co_return;
    const QString documentText = mirror->controller->text();
    // Only the case where both sides moved, and to different texts, is a conflict. An edit on one
    // side alone or the same edit on both passes.
    if (documentText != mirror->agreedText && documentText != pageText)
        throw StateError(QStringLiteral("Shared and native edits diverged. Neither edit was overwritten."));
    mirror->version = version;
    if (pageText == mirror->agreedText)
        co_return;
    // The agreed text is moved before setText(), and applying covers the call, so the change
    // signal it causes is not taken for a user's edit. The catch block clears the flag as well;
    // left set, it would silence later controller edits.
    mirror->agreedText = pageText;
    mirror->applying = true;
    try {
        mirror->controller->setText(pageText);
    } catch (...) {
        mirror->applying = false;
        mirror->selection = mirror->controller->selection();
        throw;
    }
    mirror->applying = false;
    mirror->selection = mirror->controller->selection();
}

// Sorts a controller signal into four cases: noted for later while a transaction runs, ignored
// when this class wrote it, a mere selection move, or a text edit to push. The busy test comes
// before the applying test, so edits made after settle() and before release are still recorded.
void VarnelMonacoSurface::onControllerChanged(std::shared_ptr<Mirror> mirror)
{
    if (mirror->closed || !mirror->controller)
        return;
    const QString text = mirror->controller->text();
    if (mirror->busy) {
        mirror->pendingLocalText = text == mirror->agreedText ? std::nullopt : std::optional<QString>(text);
        return;
    }
    if (mirror->applying)
        return;
    if (text == mirror->agreedText) {
        const LineSelection selection = mirror->controller->selection();
        if (selection == mirror->selection)
            return;
        mirror->selection = selection;
        mirror->needsReveal = true;
        // A newer selection, navigation or change of document raises the generation, so an older
        // reveal still in the queue gives up instead of jumping back.
        const quint64 g = generation_.next();
        if (inputs_.activePath == mirror->path) {
            const QString path = mirror->path;
            detach(enqueue<void>([this, path, selection, g] {
                       return reveal(path, selection, [this, g] { return generation_.isCurrent(g); });
                   }),
                   QStringLiteral("revealing a web editor selection"));
        }
        return;
    }
    detach(enqueue<void>([this, mirror, text] { return applyText(mirror, text); }), QStringLiteral("pushing a document into the web editor"));
}

// Pushes one controller text to the page. A mirror that is busy records the text for later, and
// one that is no longer owned is left alone.
QCoro::Task<void> VarnelMonacoSurface::applyText(std::shared_ptr<Mirror> mirror, QString text)
{
    if (!owns(*mirror) || !mirror->controller)
        co_return;
    if (mirror->busy) {
        mirror->pendingLocalText = mirror->controller->text();
        co_return;
    }
    // The controller has moved on since this push was queued. The later change queued a push of
    // its own, so this one would send an outdated text.
    if (mirror->controller->text() != text)
        co_return;
    if (text == mirror->agreedText) {
        mirror->pendingLocalText.reset();
        co_return;
    }
    // Compare-and-apply: the page takes the text only while it still holds the agreed text and version.
    QVariant answer;
    if (owns(*mirror) && mirror->controller->text() == text && !mirror->busy) {
        QCoro::Task<QVariant> applying = callPage(QStringLiteral("applyText"), {mirror->model, mirror->version, mirror->agreedText, text});
        answer = co_await std::move(applying);
    }
    const QVariantMap map = answer.toMap();
    const std::optional<qint64> version = varnelMonacoInteger(map.value(QStringLiteral("version")));
    if (answer.typeId() != QMetaType::QVariantMap || !version)
        throw StateError(QStringLiteral("Native input changed before the buffer broadcast."));
    // The answer of the page, not the text that was sent, becomes the agreed state.
    mirror->agreedText = map.value(QStringLiteral("text")).toString();
    mirror->version = *version;
    // The controller may have been edited during the call. What differs from the agreed text is
    // kept as pending, so the next pull() pushes it before reading.
    const QString now = mirror->controller ? mirror->controller->text() : mirror->agreedText;
    mirror->pendingLocalText = now != mirror->agreedText ? std::optional<QString>(now) : std::nullopt;
    if (mirror->pageDirty)
        detach(enqueue<void>([this, mirror] { return pull(mirror); }), QStringLiteral("pulling web editor input"));
}

QCoro::Task<void> VarnelMonacoSurface::reveal(QString path, LineSelection selection, std::function<bool()> isCurrent)
{
    const LifetimeGuard guard = lifetime_.guard();
    const auto proceed = [&] { return guard.alive() && page_ && isShown(path) && (!isCurrent || isCurrent()); };
    if (!proceed())
        co_return;
    co_await page_->setSelection(selection.base.line + 1, selection.base.column + 1, selection.extent.line + 1, selection.extent.column + 1);
    if (!proceed())
        co_return;
    co_await installBridge();
    if (!proceed())
        co_return;
    const std::shared_ptr<Mirror> mirror = mirrorOf(path);
    if (mirror && !mirror->closed) {
        QCoro::Task<QVariant> revealing = callPage(QStringLiteral("revealLine"), {mirror->model, qint64(selection.base.line + 1)});
        co_await std::move(revealing);
        mirror->needsReveal = false;
    }
}

QCoro::Task<void> VarnelMonacoSurface::applyMarkers(std::shared_ptr<Mirror> mirror)
{
    const QMap<int, VarnelGutterDiagnostic> diagnostics = inputs_.diagnostics.value(mirror->path);
    QStringList lines;
    QList<VarnelMonacoMarker> markers;
    for (auto entry = diagnostics.begin(); entry != diagnostics.end(); ++entry) {
        lines << QStringLiteral("%1:%2:%3").arg(entry.key()).arg(enumName(entry.value().severity), entry.value().message);
        markers.append({entry.key() + 1, 1, entry.key() + 1, 1048576, entry.value().message,
                        entry.value().severity == VarnelGutterSeverity::error, QStringLiteral("Dart")});
    }
    const QString signature = lines.join(QLatin1Char('\n'));
    if (mirror->markerSignature == signature || !page_)
        co_return;
    mirror->markerSignature = signature;
    co_await page_->setMarkers(mirror->model, markers);
}

// Makes sure that the controller holds what was typed in the page. An unknown path is silently
// fine, but a path with a given document and no usable mirror throws, so the caller does not go on
// with an old text.
QCoro::Task<void> VarnelMonacoSurface::flush(QString path)
{
    const bool ready = co_await readyValue();
    if (!ready || !mounted_)
        co_return;
    std::function<QCoro::Task<void>()> step = [this, path]() -> QCoro::Task<void> {
        if (!mounted_)
            throw StateError(QStringLiteral("The native editor was closed."));
        const std::shared_ptr<Mirror> mirror = mirrorOf(path);
        if (!mirror || mirror->closed) {
            if (documentOf(path))
                throw StateError(QStringLiteral("The native model is not ready for %1.").arg(path));
            co_return;
        }
        cancelDebounce(*mirror);
        // A transaction still open here keeps the mirror busy, and pull() would return without
        // reading. It is therefore undone and released first; if that cannot be settled, the
        // exception reaches the caller.
        if (const std::shared_ptr<Transaction> transaction = mirror->transaction) {
            co_await compensateTransaction(mirror, transaction);
            releaseTransaction(mirror, transaction);
        }
        co_await pull(mirror);
    };
    QCoro::Task<void> queued = enqueue(std::move(step));
    co_await std::move(queued);
}

// Pulls before it saves, so the last keystrokes are part of the saved text. If the pull throws,
// onSave is not called. The path is taken at the time of the request, so switching documents
// meanwhile does not save another one.
void VarnelMonacoSurface::saveShown()
{
    if (!shownPath_)
        return;
    const std::shared_ptr<Mirror> mirror = mirrorOf(*shownPath_);
    if (!mirror)
        return;
    const QString path = *shownPath_;
    cancelDebounce(*mirror);
    const LifetimeGuard guard = lifetime_.guard();
    detach([](VarnelMonacoSurface* self, LifetimeGuard guard, std::shared_ptr<Mirror> mirror, QString path) -> QCoro::Task<void> {
        QCoro::Task<void> pulling = self->enqueue<void>([self, mirror] { return self->pull(mirror); });
        co_await std::move(pulling);
        if (guard.alive() && self->inputs_.onSave)
            self->inputs_.onSave(path);
    }(this, guard, mirror, path),
           QStringLiteral("saving from the web editor"));
}

// Opens, positions, reveals and focuses, and returns true only if the document is still the wanted
// and shown one at the end. Raising the generation first makes earlier navigations and reveals
// give up.
QCoro::Task<bool> VarnelMonacoSurface::navigate(QString path, int line, int column, std::function<bool()> isCurrent)
{
    const quint64 g = generation_.next();
    const LifetimeGuard guard = lifetime_.guard();
    const auto current = [this, guard, g, path, isCurrent] {
        return guard.alive() && mounted_ && generation_.isCurrent(g) && inputs_.activePath == path && (!isCurrent || isCurrent());
    };
    const bool ready = co_await readyValue();
    if (!ready || !current())
        co_return false;
    std::function<QCoro::Task<bool>()> step = [this, path, line, column, current]() -> QCoro::Task<bool> {
        // The document may have been added just before this call, so its mirror is made sure of
        // first; the pull then brings the controller's lines up to date before the position is
        // worked out.
        co_await sync();
        if (!current())
            co_return false;
        const std::shared_ptr<Mirror> mirror = mirrorOf(path);
        if (!mirror || mirror->closed || !mirror->controller)
            co_return false;
        cancelDebounce(*mirror);
        co_await pull(mirror);
        if (!current() || !mirror->controller)
            co_return false;
        const EditorLines& lines = mirror->controller->lines();
        const int lineIndex = std::clamp(line - 1, 0, std::max(0, int(lines.count()) - 1));
        const int columnIndex = std::clamp(column - 1, 0, int(lines.at(lineIndex).size()));
        // Without this flag the selection change would reach onControllerChanged(), which raises
        // the generation and so would cancel this very navigation.
        mirror->applying = true;
        mirror->controller->setSelection(LineSelection::caret(lineIndex, columnIndex));
        mirror->applying = false;
        mirror->selection = mirror->controller->selection();
        const std::function<bool()> revealCurrent = current;
        const LineSelection selection = mirror->selection;
        co_await reveal(path, selection, revealCurrent);
        if (current() && isShown(path)) {
            const std::function<bool()> stillCurrent = current;
            co_await focusShown(path, stillCurrent, true);
        }
        co_return current() && isShown(path);
    };
    QCoro::Task<bool> queued = enqueue(std::move(step));
    const bool shown = co_await std::move(queued);
    co_return shown;
}

// Asks up to three times, since a request may not take effect at once, and stops as soon as the
// page reports focus. It also stops when the host's focus node has lost focus, so as not to pull
// it away from elsewhere. Failure is not reported.
QCoro::Task<void> VarnelMonacoSurface::focusShown(QString path, std::function<bool()> isCurrent, bool userInitiated)
{
    for (int attempt = 0; attempt < 3 && mounted_ && (!isCurrent || isCurrent()); ++attempt) {
        if (!isShown(path) || !page_)
            co_return;
        if (inputs_.hasFocusNode && inputs_.focusNodeHoldsFocus && !inputs_.focusNodeHoldsFocus())
            co_return;
        QPointer<VarnelMonacoPageController> page = page_;
        co_await page->requestFocus(userInitiated);
        if (!page)
            co_return;
        if (co_await page->hasFocus())
            co_return;
    }
}

// Captures the text from the page itself, so input that has not been pulled yet is included. A
// missing mirror gives a null pointer, while a running transaction throws, because its text may
// still be rolled back.
QCoro::Task<std::shared_ptr<VarnelMonacoEditSnapshot>> VarnelMonacoSurface::captureEditSnapshot(QString path)
{
    const bool ready = co_await readyValue();
    if (!ready || !mounted_)
        co_return std::shared_ptr<VarnelMonacoEditSnapshot>();
    std::function<QCoro::Task<std::shared_ptr<VarnelMonacoEditSnapshot>>()> step = [this, path]() -> QCoro::Task<std::shared_ptr<VarnelMonacoEditSnapshot>> {
            const std::shared_ptr<Mirror> mirror = mirrorOf(path);
            if (!mirror || mirror->closed)
                co_return std::shared_ptr<VarnelMonacoEditSnapshot>();
            if (mirror->busy)
                throw StateError(QStringLiteral("A native commit is in progress."));
            const std::pair<QString, qint64> captured = co_await readSnapshot(*mirror);
            if (!owns(*mirror))
                throw StateError(QStringLiteral("The native model was closed."));
            co_return std::make_shared<EditSnapshot>(this, mirror, captured.first, captured.second);
        };
    QCoro::Task<std::shared_ptr<VarnelMonacoEditSnapshot>> queued = enqueue(std::move(step));
    std::shared_ptr<VarnelMonacoEditSnapshot> snapshot = co_await std::move(queued);
    co_return snapshot;
}

// Gives nullopt when there is nothing usable to read: not ready, not shown, busy or an incomplete
// answer. It throws when the model changed during the read or the values are out of range. Version
// 7 becomes "native:7".
QCoro::Task<std::optional<VarnelEditorSelectionSnapshot>> VarnelMonacoSurface::captureSelection(QString path)
{
    const bool ready = co_await readyValue();
    if (!ready || !mounted_)
        co_return std::nullopt;
    std::function<QCoro::Task<std::optional<VarnelEditorSelectionSnapshot>>()> step =
        [this, path]() -> QCoro::Task<std::optional<VarnelEditorSelectionSnapshot>> {
            const std::shared_ptr<Mirror> mirror = mirrorOf(path);
            if (!mirror || mirror->closed || !isShown(path) || mirror->busy)
                co_return std::nullopt;
            QCoro::Task<QVariant> reading = callPage(QStringLiteral("readSelection"), {mirror->model});
            const QVariant value = co_await std::move(reading);
            if (!owns(*mirror) || !isShown(path))
                throw StateError(QStringLiteral("The selected native model changed."));
            const QVariantMap map = value.toMap();
            const auto integer = [&](const char* key) { return varnelMonacoInteger(map.value(QString::fromLatin1(key))); };
            const auto version = integer("version"), startLine = integer("startLine"), startColumn = integer("startColumn"),
                       endLine = integer("endLine"), endColumn = integer("endColumn");
            if (value.typeId() != QMetaType::QVariantMap || map.value(QStringLiteral("text")).typeId() != QMetaType::QString ||
                !version || !startLine || !startColumn || !endLine || !endColumn)
                co_return std::nullopt;
            VarnelEditorSelectionSnapshot snapshot{map.value(QStringLiteral("text")).toString(), QStringLiteral("native:%1").arg(*version),
                                                   int(*startLine), int(*startColumn), int(*endLine), int(*endColumn)};
            // Compares line first, then column: (3, 9) to (4, 1) is in order, (4, 5) to (4, 2) is
            // not. An empty selection, with equal ends, passes.
            const bool ordered = std::pair(snapshot.startLine, snapshot.startColumn) <= std::pair(snapshot.endLine, snapshot.endColumn);
            if (snapshot.text.size() > kMaxSelectionSnapshotLength || snapshot.startLine < 1 || snapshot.startColumn < 1 ||
                snapshot.endLine < 1 || snapshot.endColumn < 1 || !ordered)
                throw FormatError(QStringLiteral("The selected code is invalid or too large."));
            co_return snapshot;
        };
    QCoro::Task<std::optional<VarnelEditorSelectionSnapshot>> queued = enqueue(std::move(step));
    std::optional<VarnelEditorSelectionSnapshot> snapshot = co_await std::move(queued);
    co_return snapshot;
}

// Also waits for the queue to drain, so work queued earlier has been dealt with. The result is
// null if the surface was closed at either wait.
QCoro::Task<VarnelMonacoPageController*> VarnelMonacoSurface::waitForReadiness()
{
    const bool ready = co_await readyValue();
    if (!ready || !mounted_)
        co_return static_cast<VarnelMonacoPageController*>(nullptr);
    const LifetimeGuard guard = lifetime_.guard();
    QCoro::Task<void> draining = queue_.drain();
    co_await std::move(draining);
    if (!guard.alive() || !mounted_)
        co_return static_cast<VarnelMonacoPageController*>(nullptr);
    co_return page_.data();
}

// Any failure is logged and ends in nullopt, so the caller can go on without a history.
QCoro::Task<std::optional<VarnelMonacoHistory>> VarnelMonacoSurface::exportHistory(QString path)
{
    try {
        std::function<QCoro::Task<std::optional<VarnelMonacoHistory>>()> step = [this, path]() -> QCoro::Task<std::optional<VarnelMonacoHistory>> {
                const std::shared_ptr<Mirror> mirror = mirrorOf(path);
                if (!page_ || !mirror || mirror->closed || mirror->busy)
                    co_return std::nullopt;
                // Fresh input is pulled first, so the controller's text matches the history that
                // is about to leave with it.
                if (mirror->debouncePending) {
                    cancelDebounce(*mirror);
                    co_await pull(mirror);
                }
                QCoro::Task<QVariant> exporting = callPage(QStringLiteral("exportHistory"), {mirror->model, qint64(300)});
                const QVariant value = co_await std::move(exporting);
                // Walking the stacks moved the version although the text is the same.
                const std::pair<QString, qint64> after = co_await readSnapshot(*mirror);
                mirror->version = after.second;
                co_return VarnelMonacoHistory::fromJson(value);
            };
        QCoro::Task<std::optional<VarnelMonacoHistory>> queued = enqueue(std::move(step));
        std::optional<VarnelMonacoHistory> history = co_await std::move(queued);
        co_return history;
    } catch (const std::exception& failure) {
        log(QStringLiteral("varnel.monaco: 이력을 꺼내지 못했다 — "), QString::fromUtf8(failure.what()));
        co_return std::nullopt;
    }
}

// Uses the current generation without raising it: a focus gain must not cancel a running
// navigation, but a later navigation or change of document cancels this request.
void VarnelMonacoSurface::onFocusNodeGained()
{
    if (!inputs_.activePath)
        return;
    const quint64 g = generation_.current();
    const QString path = *inputs_.activePath;
    const LifetimeGuard guard = lifetime_.guard();
    detach([](VarnelMonacoSurface* self, LifetimeGuard guard, QString path, quint64 g) -> QCoro::Task<void> {
        const bool ready = co_await self->readyValue();
        if (!ready || !guard.alive() || !self->mounted_)
            co_return;
        std::function<QCoro::Task<void>()> step = [self, guard, path, g]() -> QCoro::Task<void> {
            const std::function<bool()> current = [self, guard, g] { return guard.alive() && self->generation_.isCurrent(g); };
            co_await self->focusShown(path, current, false);
        };
        QCoro::Task<void> queued = self->enqueue(std::move(step));
        co_await std::move(queued);
    }(this, guard, path, g),
           QStringLiteral("varnel.monaco"));
}

void VarnelMonacoSurface::setInputs(VarnelMonacoSurfaceInputs inputs)
{
    if (!mounted_)
        return;
    // A change of document, or the loss of the focus node, makes reveals and focus requests still
    // under way out of date.
    if (inputs.activePath != inputs_.activePath || (inputs_.hasFocusNode && !inputs.hasFocusNode))
        generation_.next();
    // Done before inputs_ is replaced, because the old controller is reached through it to be
    // detached.
    if (inputs.interactionController != inputs_.interactionController) {
        if (inputs_.interactionController)
            inputs_.interactionController->detach(this);
        if (inputs.interactionController)
            inputs.interactionController->attach(this, {[this](QString path) { return flush(std::move(path)); }});
    }
    inputs_ = std::move(inputs);
    if (page_)
        detach(enqueue<void>([this] { return sync(); }), QStringLiteral("syncing the web editor"));
}

// The mirrors refer to models of the page before the reload, so they are closed at once and steps
// still running notice it. The bridge goes in before sync(), which needs it to reopen the
// documents from the controllers' texts.
void VarnelMonacoSurface::onPageReloaded()
{
    closeAllMirrors();
    detach(enqueue<void>([this]() -> QCoro::Task<void> {
               co_await installBridge();
               co_await sync();
           }),
           QStringLiteral("reopening the web editor's documents"));
}

// Runs once; the destructor calls it again without effect. mounted_ falls first, so work still
// under way stops at its checks, and completing readiness with false releases the callers in
// readyValue(). The mirrors are closed while inputs_ is still there, as closeMirror() unregisters
// them through it.
void VarnelMonacoSurface::dispose()
{
    if (!mounted_)
        return;
    mounted_ = false;
    generation_.next();
    ready_.complete(false);
    if (inputs_.interactionController)
        inputs_.interactionController->detach(this);
    liveSurfaces().removeOne(this);
    PointerRoute::follow(!liveSurfaces().isEmpty());
    for (const QMetaObject::Connection& subscription : subscriptions_)
        disconnect(subscription);
    subscriptions_.clear();
    closeAllMirrors();
}

// Transactions.

void VarnelMonacoSurface::decodeRecord(Transaction& transaction, const QVariant& value) const
{
    const QVariantMap map = value.toMap();
    const std::optional<Outcome> outcome = outcomeNamed(map.value(QStringLiteral("status")).toString());
    const std::optional<qint64> version = varnelMonacoInteger(map.value(QStringLiteral("version")));
    // An applied or rolled back transaction changes the agreed version, so its record must carry
    // one; a rejected one may do without.
    const bool needsVersion = outcome == Outcome::applied || outcome == Outcome::rolledBack;
    // The id and uri must match, so an answer about another transaction is not taken for this one.
    // The throw comes before the assignments, so a bad record leaves the transaction unchanged.
    if (value.typeId() != QMetaType::QVariantMap || map.value(QStringLiteral("id")).toString() != transaction.id ||
        map.value(QStringLiteral("uri")).toString() != transaction.uri || !outcome || (needsVersion && !version))
        throw VarnelMonacoTransactionUnresolved(transaction.id);
    transaction.outcome = *outcome;
    transaction.version = map.contains(QStringLiteral("version")) ? version : std::nullopt;
}

// Asks the page what became of a transaction whose answer was lost. It returns only with a
// definite outcome; a failed call, a bad record or a still unresolved status all end in the same
// exception.
QCoro::Task<void> VarnelMonacoSurface::recoverOutcome(std::shared_ptr<Mirror> mirror, std::shared_ptr<Transaction> transaction)
{
    if (!owns(*mirror))
        throw VarnelMonacoTransactionUnresolved(transaction->id);
    try {
        QCoro::Task<QVariant> asking = callPage(QStringLiteral("transactionStatus"), {transaction->uri, transaction->id});
        const QVariant value = co_await std::move(asking);
        decodeRecord(*transaction, value);
        if (transaction->outcome != Outcome::unresolved)
            co_return;
    } catch (const std::exception&) {
    }
    transaction->outcome = Outcome::unresolved;
    throw VarnelMonacoTransactionUnresolved(transaction->id);
}

QCoro::Task<std::optional<qint64>> VarnelMonacoSurface::commitTransaction(std::shared_ptr<Mirror> mirror, std::shared_ptr<Transaction> transaction,
                                                                          qint64 capturedVersion, std::function<bool()> test)
{
    // Nothing has been sent yet, so marking the transaction as rejected is accurate and lets
    // release() unlock the mirror.
    if (!owns(*mirror) || !test()) {
        transaction->outcome = Outcome::rejected;
        co_return std::nullopt;
    }
    bool lost = false;
    try {
        QCoro::Task<QVariant> committing =
            callPage(QStringLiteral("commitText"), {transaction->uri, transaction->id, capturedVersion, transaction->before, transaction->next});
        const QVariant value = co_await std::move(committing);
        decodeRecord(*transaction, value);
    } catch (const std::exception&) {
        // Recovery waits for the page, and C++ does not allow co_await inside a catch block, so
        // the failure is just noted here and handled below.
        lost = true;
    }
    if (lost) {
        // Even when the page confirms the outcome, the commit is still reported as failed. The
        // recovered outcome stays in the transaction, so compensate() knows whether there is
        // something to roll back.
        co_await recoverOutcome(mirror, transaction);
        throw StateError(QStringLiteral("Native commit acknowledgement failed (%1).").arg(transaction->id));
    }
    if (transaction->outcome == Outcome::rejected)
        co_return std::nullopt;
    if (transaction->outcome == Outcome::applied)
        co_return transaction->version;
    throw VarnelMonacoTransactionUnresolved(transaction->id);
}

// Undoes a commit. A rejected or already rolled back one needs no page call, and an applied one is
// rolled back with two tries at most. It returns normally only when the outcome is final.
QCoro::Task<void> VarnelMonacoSurface::compensateTransaction(std::shared_ptr<Mirror> mirror, std::shared_ptr<Transaction> transaction)
{
    // Withdraws an earlier settle(); otherwise an applied transaction would count as finished
    // although it is about to be undone.
    transaction->settled = false;
    if (transaction->outcome == Outcome::unresolved)
        co_await recoverOutcome(mirror, transaction);
    for (int attempt = 0;; ++attempt) {
        // Attempts 0 and 1 send a rollback while the outcome is applied. If it is still applied at
        // attempt 2, the transaction becomes unresolved and the mirror stays locked. After a
        // conflict the loop ends too, but the agreed text is left as it was.
        if (transaction->outcome != Outcome::applied || attempt > 1) {
            if (!transaction->countsAsSettled()) {
                transaction->outcome = Outcome::unresolved;
                throw VarnelMonacoTransactionUnresolved(transaction->id);
            }
            if (transaction->outcome == Outcome::rolledBack) {
                mirror->agreedText = transaction->before;
                mirror->version = transaction->version.value_or(mirror->version);
            }
            co_return;
        }
        if (!owns(*mirror))
            throw VarnelMonacoTransactionUnresolved(transaction->id);
        bool failed = false;
        try {
            QCoro::Task<QVariant> rolling =
                callPage(QStringLiteral("rollbackTransaction"), {transaction->uri, transaction->id, transaction->next, transaction->before});
            const QVariant value = co_await std::move(rolling);
            decodeRecord(*transaction, value);
        } catch (const std::exception&) {
            failed = true;
        }
        if (failed)
            co_await recoverOutcome(mirror, transaction);
    }
}

// Unlocks the mirror and catches up with what was held back. A transaction the mirror no longer
// holds is ignored, so a second release does no harm.
void VarnelMonacoSurface::releaseTransaction(std::shared_ptr<Mirror> mirror, std::shared_ptr<Transaction> transaction)
{
    if (mirror->transaction != transaction)
        return;
    mirror->applying = false;
    if (!mirror->closed && mirror->controller)
        mirror->selection = mirror->controller->selection();
    // An unfinished transaction keeps the mirror busy and attached, so neither side overwrites the
    // other. A later flush() finds it there and tries to compensate it.
    if (!transaction->countsAsSettled())
        return;
    mirror->busy = false;
    mirror->transaction.reset();
    if (!owns(*mirror) || !mirror->controller)
        return;
    // The controller has a text the page lacks, either from an edit made meanwhile or because the
    // commit was undone. It is pushed now, and applyText() itself starts a pull if the page is
    // dirty too.
    if (mirror->controller->text() != mirror->agreedText) {
        mirror->pendingLocalText = mirror->controller->text();
        const QString text = mirror->controller->text();
        detach(enqueue<void>([this, mirror, text] { return applyText(mirror, text); }), QStringLiteral("pushing a document into the web editor"));
        return;
    }
    mirror->pendingLocalText.reset();
    if (!mirror->pageDirty)
        return;
    // commit() cancelled the earlier timer, so a pending one means newer input, and its own pull
    // is already on the way.
    if (transaction->outcome == Outcome::rejected && mirror->debouncePending)
        return;
    detach(enqueue<void>([this, mirror] { return pull(mirror); }), QStringLiteral("pulling web editor input"));
}

} // namespace varnel::editor
