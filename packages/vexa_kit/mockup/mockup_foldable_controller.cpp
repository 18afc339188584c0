/*
 * Drives the foldable mockup's state from a target angle, turning frames of two tickers into an
 * angle, a blur value and signals for the view. Setters funnel into parametersUpdated(), which
 * refreshes state at the angle on screen and calls moveTo() if the target moved. moveTo() either
 * starts the fold ticker or jumps, and both routes end in sync(), which compares the new angle's
 * state with the stored one and signals what changed. sync() also feeds trackAngle(), which
 * restarts the blur and its settle delay. Parameters set before start() are only stored; start()
 * applies them without animation.
 */
#include "vexa_kit/mockup/mockup_foldable_controller.h"

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/interaction/delayed_call.h"
#include "vexa_kit/mockup/mockup_device_look.h"
#include "vexa_kit/mockup/mockup_fold_motion.h"
#include "vexa_kit/mockup/mockup_device_style.h"
#include "vexa_kit/theme/theme_object.h"

#include "vexa_core/mockup/core_mockup_fold.h"
#include "vexa_core/theme/core_theme_presets.h"

#include <QQmlEngine>
#include <algorithm>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

constexpr std::chrono::milliseconds settleDelay{100};
constexpr std::chrono::milliseconds blurFade{150};

// No viewport and a viewport without a capture both give nullopt, so sync() sees no difference
// between them.
std::optional<QString> captureIdOf(const MockupViewport* viewport)
{
    if (!viewport || !viewport->capture())
        return std::nullopt;
    return viewport->capture()->id;
}

std::optional<QString> neighbourCaptureIdOf(const MockupViewport* viewport)
{
    return viewport ? captureIdOf(viewport->measuredNeighbour().get()) : std::nullopt;
}

// The raw counts are divided, so both must be in one unit; the duration is converted to
// microseconds for that. A frame before the start gives 0 and a late one gives 1.
double progressOf(varnel::Timestamp start, varnel::Timestamp now, std::chrono::milliseconds duration)
{
    const auto total = std::chrono::duration_cast<std::chrono::microseconds>(duration);
    // A zero duration counts as finished, which also keeps the division below from having a zero
    // divisor.
    if (total.count() <= 0)
        return 1;
    const auto elapsed = now - start;
    return std::clamp(double(elapsed.count()) / double(total.count()), 0.0, 1.0);
}

} // namespace

// Compares selections by profile id, condition and measured preference only. A profile with other
// contents under the same id counts as equal, and setProfile() then ignores it.
bool MockupFoldProfile::operator==(const MockupFoldProfile& other) const
{
    if (selection.has_value() != other.selection.has_value())
        return false;
    if (!selection)
        return true;
    return selection->profile.id == other.selection->profile.id && selection->condition == other.selection->condition &&
           selection->preferMeasured == other.selection->preferMeasured;
}

MockupFoldableController::MockupFoldableController(QObject* parent)
    : QObject(parent), foldTicker_([this] { onFoldFrame(); }), blurTicker_([this] { onBlurFrame(); })
{
}

MockupFoldableController::~MockupFoldableController()
{
    // Nothing waits on the settle timer or reports after the view is gone.
    cancelBlurTimer();
    disconnect(reducedChanges_);
}

void MockupFoldableController::setProfile(const std::optional<MockupProfileSelection>& profile)
{
    if (MockupFoldProfile{profile} == MockupFoldProfile{profile_})
        return;
    profile_ = profile;
    parametersUpdated();
}

void MockupFoldableController::setProfileValue(const QVariant& value)
{
    setProfile(value.canConvert<MockupFoldProfile>() ? value.value<MockupFoldProfile>().selection : std::nullopt);
}

// Keeps the raw value, so angle() returns what was set; start() and parametersUpdated() clamp it
// when they use it.
void MockupFoldableController::setAngle(double angle)
{
    if (angle == angleParameter_)
        return;
    angleParameter_ = angle;
    parametersUpdated();
}

void MockupFoldableController::setWidth(double width)
{
    if (width == width_)
        return;
    width_ = width;
    parametersUpdated();
}

void MockupFoldableController::setStyle(const std::optional<CoreMockupFoldableStyle>& style)
{
    if (style == style_)
        return;
    style_ = style;
    parametersUpdated();
}

QQuickItem* MockupFoldableController::view() const
{
    if (view_)
        return view_;
    return qobject_cast<QQuickItem*>(parent());
}

// Skips parametersUpdated() because nothing resolved here depends on the view; it only decides
// where motion reports start from.
void MockupFoldableController::setView(QQuickItem* view)
{
    if (view_ == view)
        return;
    view_ = view;
    emit parametersChanged();
}

void MockupFoldableController::setInnerFrame(MockupDeviceStyle* style)
{
    if (innerFrame_ == style)
        return;
    innerFrame_ = style;
    // A style attached late gets its record now, since the next relook() hands styles out only if
    // the look changed.
    handFrameStyles();
    emit parametersChanged();
}

void MockupFoldableController::setCoverFrame(MockupDeviceStyle* style)
{
    if (coverFrame_ == style)
        return;
    coverFrame_ = style;
    handFrameStyles();
    emit parametersChanged();
}

void MockupFoldableController::setTheme(const ThemeData& theme)
{
    ownTheme_ = theme;
    if (started_)
        dependenciesChanged();
}

// Once called, the value given here wins over the scope for good, and false counts as a choice of
// its own, distinct from unset.
void MockupFoldableController::setReducedMotion(bool reduced)
{
    ownReduced_ = reduced;
    if (started_)
        dependenciesChanged();
}

ThemeData MockupFoldableController::theme() const
{
    if (ownTheme_)
        return *ownTheme_;
    if (themeLink_ && themeLink_->value())
        return themeLink_->value()->themeData();
    // Outside any theme the light preset stands in.
    static const ThemeData outsideAnyTheme = ThemeData::fromCore(CoreThemePresets::light());
    return outsideAnyTheme;
}

bool MockupFoldableController::reducedMotion() const
{
    if (ownReduced_)
        return *ownReduced_;
    return reducedLink_ && reducedLink_->value();
}

void MockupFoldableController::setFrameScheduler(FrameScheduler* scheduler)
{
    scheduler_ = scheduler;
    foldTicker_.setScheduler(scheduler);
    blurTicker_.setScheduler(scheduler);
}

void MockupFoldableController::setClock(const varnel::Clock* clock)
{
    clock_ = clock;
}

void MockupFoldableController::setTimerSource(varnel::TimerSource* timers)
{
    timers_ = timers;
}

void MockupFoldableController::componentComplete()
{
    // The links have to stand before start(), whose relook() already resolves with the theme and
    // reduced motion.
    themeLink_ = ScopeLink<ThemeValue>::at(parent());
    readFrom(themeLink_);
    reducedLink_ = ScopeLink<ReducedMotionValue>::at(parent());
    if (reducedLink_)
        reducedChanges_ = connect(reducedLink_, &ScopeLinkBase::changed, this,
                                  &MockupFoldableController::dependenciesChanged);
    start();
}

void MockupFoldableController::start()
{
    if (started_)
        return;
    started_ = true;
    const double a = CoreMockupFold::clampAngle(angleParameter_);
    shownAngle_ = a;
    // With both ends equal, currentAngle() is the first angle whatever the curve says.
    // trackAngle() is not involved, so the first display neither blurs nor reports motion.
    from_ = to_ = a;
    activeScreen_ = screenAt(a);
    viewport_ = viewportAt(a);
    foldState_ = CoreMockupFold::foldState(a);
    snapshotsAllowed_ = !CoreMockupFold::innerIsFlat(a);
    foldValue_ = 1;
    // relook() reads the active screen and the viewport, so it follows them; the signals come last
    // so that listeners read finished state.
    relook();
    emit shownAngleChanged();
    emit stateChanged();
    emit snapshotsAllowedChanged();
    emit frame();
}

double MockupFoldableController::coverUntil() const
{
    return profile_ ? profile_->profile.foldThreshold : 30;
}

CoreMockupFoldScreen MockupFoldableController::screenAt(double angle) const
{
    return CoreMockupFold::activeScreen(angle, coverUntil());
}

// Builds a new object on each call, so two results must be compared by capture id and not by
// pointer.
std::shared_ptr<const MockupViewport> MockupFoldableController::viewportAt(double angle) const
{
    if (!profile_)
        return nullptr;
    return std::make_shared<const MockupViewport>(profile_->resolve(angle));
}

double MockupFoldableController::currentAngle() const
{
    return CoreMockupFold::clampAngle(from_ + (to_ - from_) * curve_.valueForProgress(foldValue_));
}

bool MockupFoldableController::isBent() const
{
    return !CoreMockupFold::innerIsFlat(currentAngle());
}

int MockupFoldableController::foldStateValue() const
{
    return foldState_ == CoreFoldState::halfOpened ? MockupProfileFaceStyle::HalfOpened : MockupProfileFaceStyle::Flat;
}

ResolvedMockupFoldable MockupFoldableController::resolve(double angleTravel) const
{
    return resolveMockupFoldable(theme(), reducedMotion(), width_,
                                 {.angleTravel = angleTravel, .profile = profile_, .mockupFoldableStyle = style_});
}

CoreMockupFoldPose MockupFoldableController::pose() const
{
    const ResolvedMockupFoldable r = resolve();
    const bool turned = r.quarterTurns % 2 != 0;
    const bool clamshell = profile_ && profile_->profile.clamshell;
    // Exactly one of the three mode flags is true: profiled without clamshell, clamshell, or
    // plain. An odd number of quarter turns swaps the two extents: a 400 by 300 body passes 300
    // and then 400 unturned, but 400 and then 300 after one turn.
    return CoreMockupFoldPose::compute(profile_ && !clamshell, clamshell,
                                       profile_ ? profile_->profile.foldCamera : std::nullopt, !profile_,
                                       currentAngle(), coverUntil(), turned ? r.width : r.height, r.depth,
                                       turned ? r.height : r.width);
}

void MockupFoldableController::parametersUpdated()
{
    emit parametersChanged();
    if (!started_)
        return;
    // Refreshes at the angle on screen, not at the target, because a new profile can change the
    // threshold and viewport there. The fold state is left alone: it depends on the angle only,
    // which has not moved.
    const double a = currentAngle();
    activeScreen_ = screenAt(a);
    viewport_ = viewportAt(a);
    ++rebuilds_;
    relook();
    emit stateChanged();
    const double target = CoreMockupFold::clampAngle(angleParameter_);
    // Compared with the run's target, not the shown angle, so a new width halfway through a fold
    // to 0 leaves that run going and only renews the picture.
    if (target != to_)
        moveTo(target);
    else if (isBent())
        requestSnapshot();
    emit frame();
}

void MockupFoldableController::dependenciesChanged()
{
    if (!started_) {
        relook();
        return;
    }
    // Under reduced motion trackAngle() no longer touches the blur, so the rest report must come
    // from here: the pending settle call is voided, and reaching 1 makes setBlurValue() report
    // rest.
    if (reducedMotion() && moving_) {
        cancelBlurTimer();
        setBlurValue(1);
    }
    // Aiming at the same target again makes moveTo() resolve the remaining distance anew, and it
    // jumps if that duration is zero too.
    if (running() && resolve().duration.count() == 0)
        moveTo(to_);
    relook();
    if (isBent())
        requestSnapshot();
    emit frame();
}

void MockupFoldableController::moveTo(double target)
{
    const double a = currentAngle();
    const ResolvedMockupFoldable r = resolve(target - a);
    if (r.duration.count() != 0) {
        // A new run begins where the last one stands. Turning back at 120 on the way to 0 gives a
        // run from 120, with the duration resolved for that distance, so the device never leaps.
        from_ = a;
        to_ = target;
        curve_ = r.curve;
        foldDuration_ = r.duration;
        foldValue_ = 0;
        foldStart_ = clock().now();
        // Called for its side effect: the first call finds a scheduler and hands it to both
        // tickers, which must happen before one starts.
        scheduler();
        foldTicker_.start();
        return;
    }
    foldTicker_.stop();
    from_ = to_ = target;
    sync();
    emit frame();
}

// Brings the stored state in line with the current angle. The angle and the snapshot permission
// are updated on every call; the rest of the state, and the rebuild, only when the screen, the
// fold state or a capture id differs.
void MockupFoldableController::sync()
{
    const double a = currentAngle();
    trackAngle(a);
    const CoreMockupFoldScreen screen = screenAt(a);
    std::shared_ptr<const MockupViewport> viewport = viewportAt(a);
    const CoreFoldState state = CoreMockupFold::foldState(a);
    // Comes before the request at the end, because requestSnapshot() drops requests while
    // snapshots are not allowed.
    setSnapshotsAllowed(!CoreMockupFold::innerIsFlat(a));
    if (screen == activeScreen_ && state == foldState_ && captureIdOf(viewport.get()) == captureIdOf(viewport_.get()) &&
        neighbourCaptureIdOf(viewport.get()) == neighbourCaptureIdOf(viewport_.get()))
        return;
    const bool screenChanged = screen != activeScreen_;
    activeScreen_ = screen;
    viewport_ = std::move(viewport);
    foldState_ = state;
    ++rebuilds_;
    relook();
    emit stateChanged();
    // In plain mode a change of fold state alone asks for no new picture; with a profile any
    // change that gets here does.
    if (screenChanged || profile_)
        requestSnapshot();
}

void MockupFoldableController::trackAngle(double angle)
{
    if (angle == shownAngle_)
        return;
    shownAngle_ = angle;
    emit shownAngleChanged();
    if (reducedMotion())
        return;
    // Every changed angle pushes the settle point back. With changes at 0 and 16 ms, the call due
    // at 100 ms finds a newer generation and does nothing, and the one due at 116 ms starts the
    // fade.
    reportMotion(true);
    stopBlur();
    if (blurValue_ != 0)
        setBlurValue(0);
    cancelBlurTimer();
    // Read after cancelBlurTimer() has raised it, so this call carries the newest number and
    // earlier ones no longer match.
    const int generation = blurTimer_;
    callAfterDelay(timers(), settleDelay, alive_,
                   [this, generation] {
                       if (blurTimer_ == generation)
                           runBlurForward();
                   },
                   QStringLiteral("fold blur settle"));
}

void MockupFoldableController::reportMotion(bool moving)
{
    if (moving == moving_)
        return;
    moving_ = moving;
    QPointer<QQuickItem> from = view();
    // Sent after the frame, and only if the view still exists and the state still holds. If motion
    // starts and ends before the callbacks run, the "moving" report is dropped and only "resting"
    // goes out.
    scheduler().addPostFrameCallback(this, [this, moving, from] {
        if (from && moving_ == moving)
            MockupFoldMotionNotification::dispatch(from, moving);
    });
}

void MockupFoldableController::handleTick()
{
    sync();
}

void MockupFoldableController::handleCompleted()
{
    // Pins the run to its target, so the final state does not depend on the curve's value at
    // progress 1.
    from_ = to_;
    sync();
    if (isBent())
        requestSnapshot();
}

void MockupFoldableController::renewSnapshot()
{
    if (started_ && snapshotsAllowed_)
        requestSnapshot();
}

void MockupFoldableController::setSnapshotsAllowed(bool allowed)
{
    if (allowed == snapshotsAllowed_)
        return;
    snapshotsAllowed_ = allowed;
    emit snapshotsAllowedChanged();
}

void MockupFoldableController::requestSnapshot()
{
    // A flat inner face is drawn live: there is no picture to renew.
    if (!snapshotsAllowed_)
        return;
    ++snapshotRenewals_;
    emit snapshotRequested();
}

void MockupFoldableController::onFoldFrame()
{
    foldValue_ = progressOf(foldStart_, clock().now(), foldDuration_);
    const bool done = foldValue_ >= 1;
    // Stopped before the state signals go out, so running() already reads false in their handlers
    // on the last frame.
    if (done)
        foldTicker_.stop();
    handleTick();
    if (done)
        handleCompleted();
    emit frame();
}

void MockupFoldableController::setBlurValue(double value)
{
    if (value == blurValue_)
        return;
    // Only a step from below 1 up to 1 ends the motion; setting 1 again while at rest reports
    // nothing.
    const bool completes = value >= 1 && blurValue_ < 1;
    blurValue_ = value;
    emit blurClockChanged();
    if (completes)
        reportMotion(false);
}

void MockupFoldableController::runBlurForward()
{
    if (blurValue_ >= 1)
        return;
    blurStartValue_ = blurValue_;
    blurStart_ = clock().now();
    scheduler();
    blurTicker_.start();
}

void MockupFoldableController::onBlurFrame()
{
    // Forward from where it stands, over the part of the fade still to go.
    const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(blurFade * (1 - blurStartValue_));
    const double t = progressOf(blurStart_, clock().now(), remaining);
    const double value = blurStartValue_ + (1 - blurStartValue_) * t;
    if (value >= 1)
        blurTicker_.stop();
    setBlurValue(value);
}

void MockupFoldableController::stopBlur()
{
    blurTicker_.stop();
}

// The delayed call itself is not withdrawn; raising the number makes its check in trackAngle()
// fail.
void MockupFoldableController::cancelBlurTimer()
{
    ++blurTimer_;
}

void MockupFoldableController::relook()
{
    const ResolvedMockupFoldable r = resolve();
    MockupFoldableLook look;
    look.profiled = profile_.has_value();
    look.width = r.width;
    look.height = r.height;
    look.quarterTurns = r.quarterTurns;
    // Odd quarter turns swap the pose's sides and halve the cover face: a 400 by 300 body gets a
    // 300 by 400 pose and a cover face 150 high.
    const bool turned = r.quarterTurns % 2 != 0;
    look.poseWidth = turned ? r.height : r.width;
    look.poseHeight = turned ? r.width : r.height;
    look.innerFrameWidth = r.innerFrameWidth;
    look.coverFrameWidth = r.coverFrameWidth;
    look.coverWidth = r.coverWidth;
    look.coverFaceHeight = turned ? r.height / 2 : r.height;
    look.clamshell = profile_ && profile_->profile.clamshell;
    look.dimColor = r.dimColor;
    if (profile_) {
        const ThemeData t = theme();
        const auto innerAt180 = viewportAt(180);
        const auto coverAt0 = viewportAt(0);
        const bool cover = coverActive();
        // The active face shows the viewport at the current angle, the other one its own end of
        // the fold: 180 for the inner, 0 for the cover. The end also stands in while no viewport
        // is stored, as before start().
        look.innerViewport = QVariant::fromValue(MockupFaceViewport{!cover && viewport_ ? viewport_ : innerAt180});
        look.coverViewport = QVariant::fromValue(MockupFaceViewport{cover && viewport_ ? viewport_ : coverAt0});
        look.innerDevice = QVariant::fromValue(mockupDeviceLookOf(
                resolveMockupDevice(t, CoreMockupDevice::tablet, CoreMockupOrientation::landscape, r.innerFrameWidth,
                                    {.mockupDeviceStyle = r.innerFrameStyle})));
        look.coverDevice = QVariant::fromValue(mockupDeviceLookOf(
                resolveMockupDevice(t, CoreMockupDevice::phone, CoreMockupOrientation::portrait, r.coverFrameWidth,
                                    {.mockupDeviceStyle = r.coverFrameStyle})));
        look.blurEdge = viewport_ ? viewport_->foldPoseQuarterTurns() : 0;
    }
    if (look == look_)
        return;
    look_ = look;
    handFrameStyles();
    emit lookChanged();
}

void MockupFoldableController::handFrameStyles()
{
    if (!innerFrame_ && !coverFrame_)
        return;
    const ResolvedMockupFoldable r = resolve();
    if (innerFrame_)
        innerFrame_->setStyle(r.innerFrameStyle);
    if (coverFrame_)
        coverFrame_->setStyle(r.coverFrameStyle);
}

// An object made in C++ may have no QML engine of its own, so the services are then looked up
// through the parent.
QObject* MockupFoldableController::serviceAnchor() const
{
    return qmlEngine(this) ? const_cast<MockupFoldableController*>(this) : parent();
}

// Resolved on first use and kept: the one set by hand, else the engine's, else one owned here.
// Both tickers get the same one.
FrameScheduler& MockupFoldableController::scheduler()
{
    if (!scheduler_) {
        scheduler_ = VexaKitServices::of(serviceAnchor()).frameScheduler();
        if (!scheduler_) {
            ownScheduler_ = std::make_unique<FrameScheduler>();
            scheduler_ = ownScheduler_.get();
        }
        foldTicker_.setScheduler(scheduler_);
        blurTicker_.setScheduler(scheduler_);
    }
    return *scheduler_;
}

const varnel::Clock& MockupFoldableController::clock()
{
    if (!clock_)
        clock_ = &VexaKitServices::of(serviceAnchor()).clock();
    return *clock_;
}

varnel::TimerSource& MockupFoldableController::timers()
{
    if (!timers_)
        timers_ = &VexaKitServices::of(serviceAnchor()).timerSource();
    return *timers_;
}

} // namespace varnel::vexa_kit
