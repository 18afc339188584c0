/*
 * Turns the run state, the selected target and the tab's own choices into values the preview view
 * binds to, and passes the view's actions on through callbacks. A change of the inputs goes
 * through inputsChanged, which settles the controller first, then the toggle requests and the
 * inspector that hang on it, and announces `changed` last. The derived getters compute their
 * result on each read, so a mutation reaches bindings only once `changed` is emitted. Controller,
 * requests and inspector each record what they were made for, so a repeated pass with equal inputs
 * leaves them untouched.
 */
#include "run_app/preview/editor_preview_tab_state.h"

#include "run_app/preview/preview_page.h"
#include "ui/preview/varnel_web_engine_start.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/theme/theme.h"
#include "vexa_kit/theme/theme_data.h"
#include "vexa_kit/theme/theme_object.h"

#include <QTimer>

namespace varnel::run_app {

namespace {

using preview_inspector::PreviewInspectorUnavailableCause;
using ui::VarnelPreviewFrameKind;

// A static object, so that callbacks() can return a reference even while no inputs are set.
const EditorPreviewTabCallbacks& noCallbacks()
{
    static const EditorPreviewTabCallbacks none;
    return none;
}

// The switch has no default, so a compiler can warn about a new cause; a value outside the cases
// gives an empty sentence.
QString causeSentence(PreviewInspectorUnavailableCause cause)
{
    switch (cause) {
    case PreviewInspectorUnavailableCause::connectionFailed:
        return QStringLiteral("디버그 서비스에 연결하지 못했어요. 앱을 다시 실행하면 다시 연결돼요.");
    case PreviewInspectorUnavailableCause::noIsolate:
        return QStringLiteral("실행 중인 앱을 아직 찾지 못했어요. 앱이 다 뜬 뒤에 다시 켜 보세요.");
    case PreviewInspectorUnavailableCause::noInspector:
        return QStringLiteral("이 실행은 위젯 인스펙터를 쓸 수 없어요. 릴리스 · 프로필 빌드가 아니라 디버그로 실행해 주세요.");
    case PreviewInspectorUnavailableCause::widgetCreationNotTracked:
        return QStringLiteral("위젯이 만들어진 위치를 추적하지 않는 실행이라 소스 위치를 알 수 없어요. 위젯 생성 추적을 끄지 않았는지 확인해 주세요.");
    case PreviewInspectorUnavailableCause::disposed:
        return QStringLiteral("연결이 닫혔어요. 앱을 다시 실행해 주세요.");
    }
    return {};
}

// Invoking an empty std::function would throw std::bad_function_call, so an action without a
// callback does nothing.
void call(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

} // namespace

const vexa_core::CoreMockupDeviceStyle& previewPhoneFrameStyle()
{
    static const vexa_core::CoreMockupDeviceStyle style = [] {
        const vexa_core::CoreMockupDeviceStyle& phone = vexa_core::CoreMockupDeviceStyle::defaultsFor(vexa_core::CoreMockupDevice::phone);
        vexa_core::CoreMockupDeviceStyle copied;
        copied.pointScale = phone.pointScale;
        copied.landscapePointScale = phone.landscapePointScale;
        copied.aspectA = phone.aspectA;
        copied.aspectB = phone.aspectB;
        return copied;
    }();
    return style;
}

std::optional<double> previewMockupScale(VarnelPreviewFrameKind kind)
{
    switch (kind) {
    case VarnelPreviewFrameKind::phone:
        return 0.5168854961832061;
    case VarnelPreviewFrameKind::foldable:
        // mockupScale() turns the missing value into an invalid QVariant, which QML sees as
        // undefined.
        return std::nullopt;
    case VarnelPreviewFrameKind::tablet:
    case VarnelPreviewFrameKind::desktop:
    case VarnelPreviewFrameKind::plain:
        return 0.5;
    }
    return 0.5;
}

double previewAdaptiveScale(VarnelPreviewFrameKind kind)
{
    return kind == VarnelPreviewFrameKind::phone ? 1.2696 : 1.0;
}

// Only the colours come from `scheme`; `dark` picks the brightness and the preset that supplies
// typography and surface geometry.
vexa_core::CoreThemeData previewAppTheme(const vexa_core::CoreColorScheme& scheme, bool dark)
{
    const vexa_core::CoreThemeData& preset = dark ? vexa_core::CoreThemePresets::dark() : vexa_core::CoreThemePresets::light();
    return vexa_core::CoreThemeData(scheme, dark ? vexa_core::CoreBrightness::dark : vexa_core::CoreBrightness::light,
                                    vexa_core::DesignSystem::vexa, preset.typography(), std::nullopt, preset.surfaceGeometry(), 1, 1, 1, true);
}

EditorPreviewTabState::EditorPreviewTabState(QObject* parent)
    : QObject(parent),
      toolbarLayout_(new PreviewToolbarLayout(this)),
      themeControls_(new PreviewThemeControls(this)),
      emptyLook_(new PreviewEmptyStateLook(this)),
      badgeLook_(new PreviewReflectBadgeLook(this))
{
    // The tab's page view is a web view, made inside the tab's own QML.
    ui::webEngineStarting();
    connect(themeControls_, &PreviewThemeControls::changed, this, &EditorPreviewTabState::setPreviewTheme);
    connect(toolbarLayout_, &PreviewToolbarLayout::closePopovers, themeControls_, &PreviewThemeControls::closePopovers);
    // Runs once without inputs, so the tab already has a controller of its own and the idle look
    // before the view sets anything.
    inputsChanged();
}

EditorPreviewTabState::~EditorPreviewTabState()
{
    // The tab goes away: the inspector is detached as for a changed controller, never as a gone app.
    ++requestsGeneration_;
    QObject::disconnect(requestsChanged_);
    // The controller gets the raw inspector pointer here, so it has to be detached while the
    // inspector still exists, before the reset below.
    if (inspector_ && attachedController_)
        attachedController_->detach(false, false, inspector_.get());
    inspector_.reset();
    // Disposes only a controller this state made; one given by the workbench is left to it.
    releaseController(controller_, ownsController_);
}

const EditorPreviewTabCallbacks& EditorPreviewTabState::callbacks() const
{
    return inputs_ ? inputs_->callbacks() : noCallbacks();
}

void EditorPreviewTabState::setInputs(EditorPreviewTabInputs* inputs)
{
    if (inputs == inputs_)
        return;
    if (inputs_)
        disconnect(inputs_, nullptr, this, nullptr);
    inputs_ = inputs;
    if (inputs_)
        connect(inputs_, &EditorPreviewTabInputs::changed, this, &EditorPreviewTabState::inputsChanged);
    // Also runs for null inputs: the tab then falls back to a controller of its own, no inspector
    // and the idle look.
    inputsChanged();
}

void EditorPreviewTabState::setThemeSource(QQuickItem* item)
{
    if (item == themeSource_)
        return;
    themeSource_ = item;
    // Without an item the services are looked up from this object. The cast gives both branches of
    // the conditional a common pointer type.
    vexa_kit::FrameScheduler* scheduler = vexa_kit::VexaKitServices::of(item ? static_cast<QObject*>(item) : this).frameScheduler();
    themeControls_->setFrameScheduler(scheduler);
    toolbarLayout_->setFrameScheduler(scheduler);
    updateHeaderTheme();
    emit changed();
}

void EditorPreviewTabState::setAppDark(bool dark)
{
    if (dark == appDark_)
        return;
    appDark_ = dark;
    updateHeaderTheme();
    emit changed();
}

// A chosen preview theme wins over everything; without one the scheme comes from the theme source,
// and without that from the preset for `appDark_`.
void EditorPreviewTabState::updateHeaderTheme()
{
    if (previewTheme_) {
        themeControls_->setTheme(*previewTheme_);
        return;
    }
    const std::optional<vexa_kit::ThemeData> app = themeSource_ ? vexa_kit::Theme::maybeOf(themeSource_) : std::nullopt;
    const vexa_core::CoreColorScheme scheme = app ? vexa_core::CoreColorScheme(app->colorScheme())
                                                  : (appDark_ ? vexa_core::CoreThemePresets::dark() : vexa_core::CoreThemePresets::light()).colorScheme();
    themeControls_->setTheme(previewAppTheme(scheme, appDark_));
}

// The order matters: the toggle requests and the inspector compare themselves with controller_, so
// it must be settled before them. `changed` comes last, so bindings never read a half-updated
// state from this pass.
void EditorPreviewTabState::inputsChanged()
{
    updateController();
    updateToggleRequests();
    updateInspector();
    resetSendConfirmation();
    updateLooks();
    emit changed();
}

void EditorPreviewTabState::updateLooks()
{
    const runner::PreviewRunState state = inputs_ ? inputs_->runState() : runner::PreviewRunState(runner::PreviewIdle{});
    toolbarLayout_->setRunState(state);
    badgeLook_->setBadge(previewReflectStatus(state));
    if (const std::optional<runner::FlutterReloadEvent> failed = failedEvent(); failed && hideForFailure()) {
        // This get cannot throw: failedEvent() has a value only while the run state is
        // PreviewShowing, and `state` is a copy of that same run state.
        const auto& showingState = std::get<runner::PreviewShowing>(state);
        emptyLook_->setContent(previewReloadFailureState(*failed, showingState.watchesSaves, bool(callbacks().onShowOutput)));
        return;
    }
    const std::optional<runner::RunTarget> target = selectedTarget();
    // Only whether each action exists is passed on, not the action itself.
    const PreviewEmptyCallbacks available{bool(callbacks().onRun), bool(callbacks().onShowOutput), bool(callbacks().onStop)};
    emptyLook_->setContent(previewEmptyState(previewableTargets().isEmpty(), target ? std::optional(target->kind) : std::nullopt, state, available));
}

// --- The controller record ------------------------------------------------------------------

void EditorPreviewTabState::updateController()
{
    const std::optional<QString> selected = inputs_ ? inputs_->selectedTargetId() : std::nullopt;
    // Memoised on the selected id; a new inspectFor replaces the inputs, which asks again.
    PreviewInspectController* given = nullptr;
    if (selected && callbacks().inspectFor)
        given = callbacks().inspectFor(*selected);
    // The outer optional of controllerFor_ is empty before the first pass, the inner one while no
    // target is selected. An own controller stays only as long as inspectFor gives none, so one
    // offered later for the same target replaces it. A controller destroyed elsewhere leaves the
    // QPointer null and is replaced too. inspectFor itself is asked on every pass with a
    // selection.
    const bool same = controllerFor_ && *controllerFor_ == selected && controller_
                      && (ownsController_ ? given == nullptr : given == controller_.data());
    if (same)
        return;
    PreviewInspectController* previous = controller_;
    const bool previousOwned = ownsController_;
    controllerFor_ = selected;
    if (given) {
        controller_ = given;
        ownsController_ = false;
    } else {
        // Another target without a given controller gets a fresh one, so nothing of the old
        // controller's picks carries over.
        controller_ = new PreviewInspectController(this);
        ownsController_ = true;
    }
    // Cut first, so that the old controller can no longer report changes to this tab while it is
    // being let go.
    QObject::disconnect(controllerChanged_);
    // The sent count and the error are settled before the signal, so bindings read the final
    // values.
    controllerChanged_ = connect(controller_, &PreviewInspectController::changed, this, [this] {
        resetSendConfirmation();
        emit changed();
    });
    // The workbench may give the same controller for another target; its effects then stay and
    // nothing is released.
    if (previous && previous != controller_) {
        // The effects on the old controller end before it is let go.
        updateToggleRequests();
        updateInspector();
        // Comes after updateInspector(), which still has to detach the inspector from the old
        // controller.
        releaseController(previous, previousOwned);
    }
}

void EditorPreviewTabState::releaseController(PreviewInspectController* controller, bool owned)
{
    if (!controller || !owned)
        return;
    controller->dispose();
    // Deletion waits for the event loop: on an exchange `changed` is still to come, and bindings
    // may hold the old controller until then.
    controller->deleteLater();
}

// --- Toggle requests from outside -----------------------------------------------------------

void EditorPreviewTabState::updateToggleRequests()
{
    PreviewInspectRequests* requests = inputs_ ? inputs_->inspectRequests() : nullptr;
    // The key is the pair of requests and controller; with both unchanged the connection and a
    // queued toggle stay valid.
    if (requests == requests_ && controller_ == requestsController_)
        return;
    // Makes a toggle queued for the old pair stale; takeToggleRequest() compares this number when
    // its timer fires.
    ++requestsGeneration_;
    QObject::disconnect(requestsChanged_);
    requests_ = requests;
    requestsController_ = controller_;
    if (!requests_)
        return;
    // Asked once before connecting, so a request raised before this tab was listening is still
    // taken.
    takeToggleRequest();
    requestsChanged_ = connect(requests_, &PreviewInspectRequests::changed, this, &EditorPreviewTabState::takeToggleRequest);
}

void EditorPreviewTabState::takeToggleRequest()
{
    if (!requests_ || !requests_->take())
        return;
    const int generation = requestsGeneration_;
    // Put off to the event loop because updateToggleRequests() runs before updateInspector():
    // toggling at once would reach a controller without its inspector. A request taken at
    // generation 3 is dropped when the pair changes to generation 4 before the timer fires.
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == requestsGeneration_ && controller_)
            controller_->startToggle();
    });
}

// --- The attached inspector -----------------------------------------------------------------

void EditorPreviewTabState::updateInspector()
{
    const std::optional<QUrl> uri = debugServiceUri();
    // attachKeyed_ tells the first pass from a record that holds a null controller and no address.
    if (attachKeyed_ && attachedController_ == controller_ && attachedUri_ == uri)
        return;
    if (inspector_) {
        // The app restarted or went away only when the same controller sees another address.
        const bool appGone = attachedController_ == controller_ && attachedUri_ != uri;
        if (attachedController_)
            attachedController_->detach(appGone, false, inspector_.get());
        inspector_.reset();
    }
    // Recorded before the factory is tried, so a pair that yields no inspector is not tried again
    // until the controller or the address changes.
    attachKeyed_ = true;
    attachedController_ = controller_;
    attachedUri_ = uri;
    if (callbacks().inspectorFactory && uri && controller_) {
        // The inspector is owned here and the controller only gets a raw pointer, so each reset of
        // inspector_ must follow a detach.
        inspector_ = callbacks().inspectorFactory(*uri);
        if (inspector_)
            controller_->attach(inspector_.get());
    }
}

// --- Derived values -------------------------------------------------------------------------

QList<runner::RunTarget> EditorPreviewTabState::previewableTargets() const
{
    QList<runner::RunTarget> targets;
    if (!inputs_)
        return targets;
    for (const runner::RunTarget& target : inputs_->runTargets()) {
        if (target.isPreviewable())
            targets.append(target);
    }
    return targets;
}

// Searches only the previewable targets: a selected id that is not among them gives none, though
// selectedTargetIdText() still returns it.
std::optional<runner::RunTarget> EditorPreviewTabState::selectedTarget() const
{
    const std::optional<QString> id = inputs_ ? inputs_->selectedTargetId() : std::nullopt;
    if (!id)
        return std::nullopt;
    for (const runner::RunTarget& target : previewableTargets()) {
        if (target.id() == *id)
            return target;
    }
    return std::nullopt;
}

std::optional<runner::FlutterReloadEvent> EditorPreviewTabState::failedEvent() const
{
    if (!inputs_)
        return std::nullopt;
    const auto* showingState = std::get_if<runner::PreviewShowing>(&inputs_->runState());
    // The tests build on each other: the state must be showing, a reload must have happened, and
    // that last reload must have failed.
    if (!showingState || !showingState->lastReload || !std::holds_alternative<runner::FlutterReloadFailed>(*showingState->lastReload))
        return std::nullopt;
    return showingState->lastReload;
}

// The page URL, canReload(), the notice and the empty look all follow this one answer, so they
// switch together when a reload fails. With keepLastGood the page stays up in spite of the
// failure.
bool EditorPreviewTabState::hideForFailure() const
{
    return failedEvent().has_value() && !(inputs_ && inputs_->keepLastGood());
}

// Gives none in any state but showing, so leaving that state makes updateInspector() detach the
// inspector as for a gone app.
std::optional<QUrl> EditorPreviewTabState::debugServiceUri() const
{
    const auto* showingState = inputs_ ? std::get_if<runner::PreviewShowing>(&inputs_->runState()) : nullptr;
    return showingState ? showingState->vmServiceUri : std::nullopt;
}

bool EditorPreviewTabState::showing() const
{
    return inputs_ && std::holds_alternative<runner::PreviewShowing>(inputs_->runState());
}

QString EditorPreviewTabState::pageUrl() const
{
    if (!showing() || hideForFailure())
        return {};
    return std::get<runner::PreviewShowing>(inputs_->runState()).url.toString();
}

// A reload from either side moves the sum: generation 3 with 2 manual reloads gives 5, and one
// more of either kind gives 6. The manual count is never reset here.
int EditorPreviewTabState::reloadToken() const
{
    const int generation = showing() ? std::get<runner::PreviewShowing>(inputs_->runState()).reloadGeneration : 0;
    return generation + reloadCount_;
}

PreviewScreenInfo EditorPreviewTabState::screenInfo() const
{
    const std::optional<runner::RunTarget> target = selectedTarget();
    QString theme;
    // The theme is named only once the page has taken it; until then the text stays empty, so the
    // screen info does not claim a look the page may not have.
    if (previewTheme_ && themeConnected_)
        theme = previewTheme_->brightness() == vexa_core::CoreBrightness::dark ? QStringLiteral("다크") : QStringLiteral("라이트");
    return PreviewScreenInfo{target ? target->name : QString(), device_.label, device_.width, device_.height, theme};
}

QVariantList EditorPreviewTabState::appOptions() const
{
    QVariantList options;
    for (const runner::RunTarget& target : previewableTargets())
        options.append(QVariantMap{{QStringLiteral("value"), target.id()}, {QStringLiteral("label"), target.name}});
    return options;
}

QString EditorPreviewTabState::selectedTargetIdText() const
{
    return inputs_ ? inputs_->selectedTargetId().value_or(QString()) : QString();
}

QVariant EditorPreviewTabState::background() const
{
    if (!previewTheme_)
        return {};
    const vexa_kit::ThemeData theme = vexa_kit::ThemeData::fromCore(*previewTheme_);
    return vexa_kit::CoreColorToToolkit::toValue(theme.colorScheme().surface());
}

QVariant EditorPreviewTabState::mockupScale() const
{
    const std::optional<double> scale = previewMockupScale(device_.kind);
    return scale ? QVariant(*scale) : QVariant();
}

QVariantList EditorPreviewTabState::adaptiveScaling() const
{
    const double factor = previewAdaptiveScale(device_.kind);
    return {factor, factor, factor};
}

// The first match wins: an unavailable inspector hides a handoff error, and that error hides the
// inspect notice. The hidden error is kept and shows again when the mode changes, unless it was
// reset meanwhile.
QString EditorPreviewTabState::noticeKind() const
{
    if (!showing() || hideForFailure() || !controller_)
        return {};
    const PreviewInspectMode& mode = controller_->mode();
    if (std::holds_alternative<PreviewInspectUnavailable>(mode))
        return QStringLiteral("unavailable");
    if (handoffError_)
        return QStringLiteral("handoff");
    if (std::holds_alternative<PreviewInspectReset>(mode) || std::holds_alternative<PreviewInspectOn>(mode)
        || std::holds_alternative<PreviewInspectArming>(mode))
        return QStringLiteral("inspect");
    return {};
}

QString EditorPreviewTabState::unavailableText() const
{
    const auto* unavailable = controller_ ? std::get_if<PreviewInspectUnavailable>(&controller_->mode()) : nullptr;
    if (!unavailable)
        return {};
    return causeSentence(unavailable->cause) + QStringLiteral("\n사유: ") + unavailable->message;
}

// A draft goes before the list: with 3 annotations and an open draft this is "card", and "list"
// again once the draft is gone.
QString EditorPreviewTabState::panelKind() const
{
    if (!controller_)
        return {};
    if (controller_->hasDraft())
        return QStringLiteral("card");
    return controller_->annotationCount() > 0 ? QStringLiteral("list") : QString();
}

QString EditorPreviewTabState::cardKey() const
{
    // last() must not be called on an empty path, hence the early return.
    if (!controller_ || controller_->draftPath().isEmpty())
        return {};
    return controller_->draftPath().last().valueId;
}

// --- Own state ------------------------------------------------------------------------------

void EditorPreviewTabState::resetSendConfirmation()
{
    if (!controller_)
        return;
    const PreviewInspectMode& mode = controller_->mode();
    // The sent count lives only while picking goes on and nothing new was picked. After sending 3
    // annotations in On mode it stays 3; the next draft, the next annotation or leaving the mode
    // sets it to 0.
    const bool waitingForMore = (std::holds_alternative<PreviewInspectOn>(mode) || std::holds_alternative<PreviewInspectArming>(mode))
                                && !controller_->hasDraft() && controller_->annotationCount() == 0;
    if (!waitingForMore)
        sentCount_ = 0;
    // The error stands as long as there are annotations that could be sent again.
    if (controller_->annotationCount() == 0)
        handoffError_.reset();
}

// From the first call on, updateHeaderTheme() keeps to this theme, since nothing here clears
// previewTheme_ again.
void EditorPreviewTabState::setPreviewTheme(const vexa_core::CoreThemeData& theme)
{
    previewTheme_ = theme;
    // Bindings still hold the old one until `changed` has gone round.
    if (previewThemeObject_)
        previewThemeObject_->deleteLater();
    previewThemeObject_ = new vexa_kit::ThemeObject(vexa_kit::ThemeData::fromCore(theme), this);
    themeControls_->setTheme(theme);
    if (page_)
        page_->setTheme(previewTheme_);
    emit changed();
}

void EditorPreviewTabState::setThemeConnected(bool connected)
{
    if (connected == themeConnected_)
        return;
    themeConnected_ = connected;
    themeControls_->setConnected(connected);
    emit changed();
}

void EditorPreviewTabState::bindPage(QObject* page)
{
    // Null or an object of another type unbinds the page.
    page_ = qobject_cast<PreviewPage*>(page);
    if (!page_)
        return;
    // Hands over a theme chosen before this page existed; setPreviewTheme() covers later choices.
    page_->setTheme(previewTheme_);
    // The page keeps the callback and may outlive this state, so the callback holds a guarded
    // pointer instead of `this`.
    QPointer<EditorPreviewTabState> self(this);
    page_->setOnThemeConnected([self](bool connected) {
        if (self)
            self->setThemeConnected(connected);
    });
}

// --- Entry points ---------------------------------------------------------------------------

void EditorPreviewTabState::selectTarget(const QString& id)
{
    // The choice is not stored here; it takes effect when the inputs report a new selected id.
    if (callbacks().onSelectTarget)
        callbacks().onSelectTarget(id);
}

void EditorPreviewTabState::chooseDevice(const QString& key)
{
    const std::optional<ui::VarnelPreviewDevice> device = ui::VarnelPreviewDevice::fromKey(key);
    // An unknown key leaves the device as it is, and picking the current one again emits nothing.
    if (!device || *device == device_)
        return;
    device_ = *device;
    emit changed();
}

void EditorPreviewTabState::reload()
{
    if (!canReload())
        return;
    // Only the count moves here; the view learns of the reload through reloadToken().
    ++reloadCount_;
    emit changed();
}

void EditorPreviewTabState::run() { call(callbacks().onRun); }
void EditorPreviewTabState::showOutput() { call(callbacks().onShowOutput); }
void EditorPreviewTabState::stop() { call(callbacks().onStop); }
void EditorPreviewTabState::showDocked() { call(callbacks().onShowDocked); }
void EditorPreviewTabState::showTab() { call(callbacks().onShowTab); }
void EditorPreviewTabState::hide() { call(callbacks().onHide); }

void EditorPreviewTabState::toggleInspect()
{
    if (controller_)
        controller_->startToggle();
}

void EditorPreviewTabState::send()
{
    if (!controller_ || !callbacks().onSendToChat)
        return;
    // Taken before the annotations are cleared, because the count below still needs its size.
    const QList<PreviewAnnotation> copy = controller_->annotations();
    const std::optional<QString> error = callbacks().onSendToChat(copy, screenInfo());
    // On an error the annotations stay, so the same set can be sent again.
    if (error) {
        handoffError_ = *error;
        emit changed();
        return;
    }
    // Has to come before resetSendConfirmation(), which sets the count to 0 while annotations
    // remain.
    controller_->clearAnnotations();
    sentCount_ = int(copy.size());
    handoffError_.reset();
    // As after any change of the controller: the count shows only while picking goes on.
    resetSendConfirmation();
    emit changed();
}

// Unlike send(), this keeps the annotations and touches neither the sent count nor the error.
void EditorPreviewTabState::copy()
{
    if (controller_ && callbacks().onCopyAnnotations)
        callbacks().onCopyAnnotations(controller_->annotations(), screenInfo());
}

void EditorPreviewTabState::dismissHandoffError()
{
    handoffError_.reset();
    emit changed();
}

void EditorPreviewTabState::openSource(const QVariantMap& location)
{
    if (!callbacks().onOpenSource)
        return;
    // A missing key reads as an empty path or 0, since an invalid QVariant converts to these.
    callbacks().onOpenSource(preview_inspector::PreviewSourceLocation{location.value(QStringLiteral("sourcePath")).toString(),
                                                                      location.value(QStringLiteral("line")).toInt(),
                                                                      location.value(QStringLiteral("column")).toInt()});
}

} // namespace varnel::run_app
