/*
 * Keeps the state of widget picking in a previewed app: the mode, the draft pick with its path,
 * and the numbered annotations. Requests go to the attached inspector through coroutines, and its
 * events come back through onEvent(). attach() and detach() advance an epoch; a coroutine that
 * changes state after a wait first compares it through current(), so answers from an earlier
 * inspector are dropped. Changes are announced through notify(), which is silent once the
 * controller is disposed.
 */
#include "run_app/inspect/preview_inspect_controller.h"

#include "base/async.h"
#include "run_app/inspect/preview_inspect_view_data.h"

namespace varnel::run_app {

using namespace varnel::preview_inspector;

// Arming counts as active, so a toggle while the connection is still being made turns picking off
// rather than starting it twice.
bool isActive(const PreviewInspectMode& mode)
{
    return std::holds_alternative<PreviewInspectOn>(mode) || std::holds_alternative<PreviewInspectArming>(mode);
}

QString toString(const PreviewInspectMode& mode)
{
    struct Text {
        QString operator()(const PreviewInspectOff&) const { return QStringLiteral("PreviewInspectOff()"); }
        QString operator()(const PreviewInspectArming&) const { return QStringLiteral("PreviewInspectArming()"); }
        QString operator()(const PreviewInspectOn&) const { return QStringLiteral("PreviewInspectOn()"); }
        QString operator()(const PreviewInspectReset&) const { return QStringLiteral("PreviewInspectReset()"); }
        QString operator()(const PreviewInspectUnavailable& u) const
        {
            return QStringLiteral("PreviewInspectUnavailable(%1, %2)").arg(u.message, preview_inspector::toString(u.cause));
        }
    };
    return std::visit(Text{}, mode);
}

void PrintTo(const PreviewInspectMode& mode, std::ostream* out)
{
    *out << toString(mode).toStdString();
}

PreviewInspectController::PreviewInspectController(QObject* parent) : QObject(parent) {}

PreviewInspectController::~PreviewInspectController()
{
    // The listener captures `this`, so it must not outlive the controller.
    QObject::disconnect(subscription_);
}

bool PreviewInspectController::hasStale() const
{
    return std::any_of(annotations_.begin(), annotations_.end(), [](const PreviewAnnotation& a) { return a.stale; });
}

bool PreviewInspectController::current(const LifetimeGuard& guard, int epoch) const
{
    // The guard has to be tested first: the other two read members, which are gone if the
    // controller was destroyed during the wait.
    return guard.alive() && !disposed_ && epoch == epoch_;
}

void PreviewInspectController::notify()
{
    if (!disposed_)
        emit changed();
}

// Also forgets the hovered number, but leaves the annotations alone.
void PreviewInspectController::clearDraft()
{
    draft_.reset();
    draftPath_.clear();
    hovered_.reset();
}

void PreviewInspectController::markStale()
{
    for (PreviewAnnotation& annotation : annotations_)
        annotation = annotation.withStale(true);
}

QCoro::Task<void> PreviewInspectController::enable()
{
    // Reset and unavailable are not active, so picking can be tried again from either.
    if (!inspector_ || active() || disposed_)
        co_return;
    const LifetimeGuard guard = life_.guard();
    const int epoch = epoch_;
    PreviewInspectorPort* inspector = inspector_;
    // Set before the first wait, so a second call meanwhile returns at the check above.
    mode_ = PreviewInspectArming{};
    notify();
    try {
        const PreviewInspectorStatus status = co_await inspector->connect();
        // The mode is tested besides the epoch because disable() changes only the mode: turning
        // picking off during the connection must not be undone here.
        if (!current(guard, epoch) || !std::holds_alternative<PreviewInspectArming>(mode_))
            co_return;
        if (const auto* unavailable = std::get_if<preview_inspector::PreviewInspectorUnavailable>(&status)) {
            mode_ = PreviewInspectUnavailable{unavailable->message, unavailable->cause};
            notify();
            co_return;
        }
        co_await inspector->setSelectMode(true);
        // An event or a call to disable() may have changed the mode during this second wait too.
        if (!current(guard, epoch) || !std::holds_alternative<PreviewInspectArming>(mode_))
            co_return;
        mode_ = PreviewInspectOn{};
        notify();
        // With the app answering again, widgets picked earlier can be looked up. This runs on its
        // own, so enable() ends without waiting for it.
        if (hasStale())
            varnel::detach(recheck(), QStringLiteral("re-finding stale annotations"));
    } catch (...) {
        if (current(guard, epoch)) {
            mode_ = PreviewInspectUnavailable{QStringLiteral("요소 선택에 연결하지 못했어요"),
                                              PreviewInspectorUnavailableCause::connectionFailed};
            notify();
        }
    }
}

QCoro::Task<void> PreviewInspectController::disable()
{
    if (disposed_)
        co_return;
    clearDraft();
    // Leaving Arming here is also what stops an enable() that is still waiting.
    mode_ = PreviewInspectOff{};
    notify();
    if (PreviewInspectorPort* inspector = inspector_) {
        try {
            co_await inspector->setSelectMode(false);
        } catch (...) {
            // Switching the app's select mode off is best effort: the mode here is off already.
        }
    }
}

QCoro::Task<void> PreviewInspectController::toggle()
{
    if (active())
        co_await disable();
    else
        co_await enable();
}

void PreviewInspectController::attach(PreviewInspectorPort* inspector)
{
    if (disposed_)
        return;
    // There is one subscription handle, so the old listener must be cut before the handle is
    // overwritten, or both inspectors would feed onEvent().
    if (inspector_)
        detach();
    // Unavailable described the previous connection. A reset mode is kept.
    if (std::holds_alternative<PreviewInspectUnavailable>(mode_))
        mode_ = PreviewInspectOff{};
    inspector_ = inspector;
    if (inspector_)
        subscription_ = inspector_->listen(this, [this](const PreviewInspectorEvent& event) { onEvent(event); });
    ++epoch_;
    // `attached` is a notified property: a view reading it through an unchanged controller is
    // re-read only on this signal, so the inspect toggle would stay disabled for an attached app.
    notify();
}

void PreviewInspectController::detach(bool appGone, bool notifyListeners, PreviewInspectorPort* only)
{
    // With `only` given, a late call on behalf of an old inspector cannot detach the one that has
    // since replaced it.
    if (only && only != inspector_)
        return;
    QObject::disconnect(subscription_);
    const bool hadInspector = inspector_ != nullptr;
    inspector_ = nullptr;
    // Advanced even when nothing was attached, so any coroutine still waiting finds itself out of
    // date.
    ++epoch_;
    if (!hadInspector || disposed_)
        return;
    // Read before the mode changes. Only on or arming turns into reset (app gone) or off; an
    // unavailable mode keeps its message.
    const bool wasActive = active();
    clearDraft();
    if (wasActive)
        mode_ = appGone ? PreviewInspectMode(PreviewInspectReset{}) : PreviewInspectMode(PreviewInspectOff{});
    // The annotations outlive the inspector, marked stale until recheck() finds their widgets
    // again.
    markStale();
    if (notifyListeners)
        notify();
}

// The id is taken by value, because a reference might not last until the coroutine resumes.
QCoro::Task<void> PreviewInspectController::changeTarget(QString valueId)
{
    if (!inspector_ || disposed_ || (draft_ && draft_->valueId == valueId))
        co_return;
    const LifetimeGuard guard = life_.guard();
    const int epoch = epoch_;
    try {
        const std::optional<PreviewSelection> answer = co_await inspector_->select(valueId);
        if (!current(guard, epoch) || !answer)
            co_return;
        // Only the draft moves. The path stays, so the chips still offer the widgets of the
        // original pick.
        draft_ = *answer;
        notify();
    } catch (...) {
        // A chip that can no longer be selected leaves the draft as it was.
    }
}

void PreviewInspectController::hover(std::optional<int> number)
{
    if (disposed_ || number == hovered_)
        return;
    hovered_ = number;
    notify();
    if (!inspector_ || !active())
        return;
    std::optional<QString> id;
    // When the pointer leaves the rows, the highlight goes back to the draft's widget, if there is
    // one.
    if (!number) {
        if (draft_)
            id = draft_->valueId;
    } else {
        // A stale annotation is still recorded as hovered, but its old id is not sent to the app.
        const auto found = std::find_if(annotations_.begin(), annotations_.end(),
                                        [&](const PreviewAnnotation& a) { return a.number == *number && !a.stale; });
        if (found != annotations_.end())
            id = found->selection.valueId;
    }
    if (!id)
        return;
    auto show = [](PreviewInspectorPort* inspector, QString valueId) -> QCoro::Task<void> {
        try {
            co_await inspector->highlight(std::move(valueId));
        } catch (...) {
            // A highlight that fails only leaves the app's overlay where it was.
        }
    };
    varnel::detach(show(inspector_, *id), QStringLiteral("highlighting a picked widget"));
}

void PreviewInspectController::onEvent(const PreviewInspectorEvent& event)
{
    if (disposed_)
        return;
    if (const auto* changed = std::get_if<PreviewSelectionChanged>(&event)) {
        // Selections that arrive while arming, or after picking was turned off, are ignored.
        if (!std::holds_alternative<PreviewInspectOn>(mode_))
            return;
        const QString& id = changed->selection.valueId;
        // Picking a widget already on the path keeps the path. With A, B and C on it, selecting B
        // leaves all three, while selecting D replaces them with D's own path.
        const bool onPath = std::any_of(draftPath_.begin(), draftPath_.end(), [&](const PreviewPathNode& node) { return node.valueId == id; });
        if (!onPath)
            draftPath_ = changed->selection.path;
        draft_ = changed->selection;
    } else if (const auto* lost = std::get_if<PreviewInspectorDisconnected>(&event)) {
        clearDraft();
        // The annotations are kept through a lost connection, to be found again after the next
        // successful enable().
        markStale();
        mode_ = PreviewInspectUnavailable{lost->message, PreviewInspectorUnavailableCause::connectionFailed};
    } else if (const auto* reset = std::get_if<PreviewSelectModeReset>(&event)) {
        clearDraft();
        if (reset->reason == PreviewSelectModeResetReason::exitedInApp) {
            // The user left select mode inside the running app, so the annotations stay fresh; any
            // other reason marks them stale.
            mode_ = PreviewInspectOff{};
        } else {
            markStale();
            mode_ = PreviewInspectReset{};
        }
    }
    notify();
}

void PreviewInspectController::addAnnotation(PreviewAnnotationIntent intent, const QString& request)
{
    // Trimming comes before the test, so a request of blanks alone is refused and no annotation
    // has an empty one.
    const QString text = request.trimmed();
    if (disposed_ || !draft_ || text.isEmpty())
        return;
    // With two annotations in the list the new one gets number 3. This stays unique because
    // removal closes the gaps.
    annotations_.append(PreviewAnnotation{.number = int(annotations_.size()) + 1, .intent = intent, .request = text, .selection = *draft_});
    draft_.reset();
    draftPath_.clear();
    notify();
}

void PreviewInspectController::removeAnnotation(int number)
{
    const qsizetype before = annotations_.size();
    annotations_.removeIf([&](const PreviewAnnotation& a) { return a.number == number; });
    // An unknown number changes nothing and sends no signal.
    if (annotations_.size() == before)
        return;
    // Removing 2 from 1, 2, 3 turns the old 3 into 2, so numbers stay equal to position plus one.
    for (qsizetype i = 0; i < annotations_.size(); ++i)
        annotations_[i] = annotations_[i].withNumber(int(i) + 1);
    // After renumbering, the hovered number could point at a different annotation.
    hovered_.reset();
    notify();
}

void PreviewInspectController::clearAnnotations()
{
    if (annotations_.isEmpty())
        return;
    annotations_.clear();
    hovered_.reset();
    notify();
}

void PreviewInspectController::cancelDraft()
{
    if (!draft_)
        return;
    // Unlike clearDraft(), this leaves the hovered number in place.
    draft_.reset();
    draftPath_.clear();
    notify();
}

QCoro::Task<void> PreviewInspectController::recheck()
{
    if (!inspector_ || disposed_)
        co_return;
    const LifetimeGuard guard = life_.guard();
    const int epoch = epoch_;
    PreviewInspectorPort* inspector = inspector_;
    // The loop walks a copy, because the list may be edited during each wait.
    const QList<PreviewAnnotation> snapshot = annotations_;
    for (const PreviewAnnotation& annotation : snapshot) {
        if (!annotation.stale)
            continue;
        const std::optional<PreviewResolveQuery> query = PreviewResolveQuery::fromSelection(annotation.selection);
        // A selection that yields no query cannot be looked up and stays stale.
        if (!query)
            continue;
        std::optional<PreviewSelection> found;
        try {
            found = co_await inspector->resolve(*query);
        } catch (...) {
            // One failed look-up counts as not found and does not stop the others.
            found.reset();
        }
        if (!current(guard, epoch))
            co_return;
        if (!found)
            continue;
        // Matched by whole value: an annotation removed, renumbered or refreshed during the wait
        // no longer equals its snapshot, and the answer is dropped.
        const qsizetype at = annotations_.indexOf(annotation);
        if (at >= 0)
            annotations_[at] = PreviewAnnotation{annotation.number, annotation.intent, annotation.request, *found, false};
    }
    // One signal covers the whole pass, however many annotations were found.
    notify();
}

void PreviewInspectController::dispose()
{
    // From here on notify() is silent and waiting coroutines fail current(); the annotations
    // remain readable.
    disposed_ = true;
    QObject::disconnect(subscription_);
    inspector_ = nullptr;
}

QString PreviewInspectController::modeName() const
{
    // One overload per mode, so a mode added to the variant does not compile until it is named
    // here.
    struct Name {
        QString operator()(const PreviewInspectOff&) const { return QStringLiteral("off"); }
        QString operator()(const PreviewInspectArming&) const { return QStringLiteral("arming"); }
        QString operator()(const PreviewInspectOn&) const { return QStringLiteral("on"); }
        QString operator()(const PreviewInspectReset&) const { return QStringLiteral("reset"); }
        QString operator()(const PreviewInspectUnavailable&) const { return QStringLiteral("unavailable"); }
    };
    return std::visit(Name{}, mode_);
}

QString PreviewInspectController::causeName() const
{
    const auto* unavailable = std::get_if<PreviewInspectUnavailable>(&mode_);
    return unavailable ? enumName(unavailable->cause) : QString();
}

QString PreviewInspectController::unavailableMessage() const
{
    const auto* unavailable = std::get_if<PreviewInspectUnavailable>(&mode_);
    return unavailable ? unavailable->message : QString();
}

QVariantMap PreviewInspectController::draftData() const
{
    return draft_ ? selectionData(*draft_) : QVariantMap();
}

QVariantList PreviewInspectController::draftPathData() const
{
    return pathData(draftPath_);
}

QVariantList PreviewInspectController::annotationData() const
{
    return annotationsData(annotations_);
}

void PreviewInspectController::startEnable()
{
    // The start methods launch a coroutine and return without waiting for it, for callers that
    // cannot co_await.
    varnel::detach(enable(), QStringLiteral("turning widget picking on"));
}

void PreviewInspectController::startDisable()
{
    varnel::detach(disable(), QStringLiteral("turning widget picking off"));
}

void PreviewInspectController::startToggle()
{
    varnel::detach(toggle(), QStringLiteral("toggling widget picking"));
}

void PreviewInspectController::startChangeTarget(const QString& valueId)
{
    varnel::detach(changeTarget(valueId), QStringLiteral("picking an ancestor widget"));
}

void PreviewInspectController::startRecheck()
{
    varnel::detach(recheck(), QStringLiteral("re-finding stale annotations"));
}

void PreviewInspectController::hoverNumber(const QVariant& number)
{
    bool ok = false;
    const int value = number.toInt(&ok);
    // An invalid, null or non-numeric value means nothing is hovered: "3" gives 3, "abc" gives
    // none.
    hover(number.isValid() && !number.isNull() && ok ? std::optional<int>(value) : std::nullopt);
}

void PreviewInspectController::add(const QString& intent, const QString& request)
{
    // An unknown intent name falls back to `change`, so the request is not lost.
    addAnnotation(parseEnum<PreviewAnnotationIntent>(intent).value_or(PreviewAnnotationIntent::change), request);
}

void PreviewInspectRequests::request()
{
    // A flag and not a count: several requests before the next take() are answered as one.
    pending_ = true;
    emit changed();
}

bool PreviewInspectRequests::take()
{
    // Reads and clears together, so a second take() returns false until another request comes.
    const bool was = pending_;
    pending_ = false;
    return was;
}

} // namespace varnel::run_app
