#pragma once
// The foldable mockup's state: the fold animation towards the target angle, the angle last shown,
// which screen holds the app, the fold state reported to it, the profile's viewport at the shown
// angle, the motion blur's clock with its 100 ms settle timer and 150 ms fade, the moving/rest
// reports sent up the item tree, and when the inner face's picture must be taken again. The view
// (MockupFoldable.qml) sets the parameters and draws what it reads; a test drives it without a scene
// by setting theme, reduced motion, frames, clock and timers by hand.
//
// Every new target is reached from the angle on screen, with the duration and curve resolved for the
// distance still to go; a zero duration jumps. Each changed angle puts the blur back to full and
// reports "moving" once; "resting" follows when the blur has faded, 250 ms after the last change.
// Under reduced motion the blur and the reports stay off.

#include "base/clock.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/mockup/mockup_device_parts.h"
#include "vexa_kit/mockup/mockup_foldable_style.h"
#include "vexa_kit/mockup/mockup_profile_face.h"
#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/theme/theme.h"

#include "vexa_core/mockup/core_mockup_fold_pose.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace varnel::vexa_kit {

// A measured device for QML to hand the foldable; none (not `present`) is plain mode.
struct MockupFoldProfile {
    Q_GADGET
    Q_PROPERTY(bool present READ present)

public:
    std::optional<vexa_core::MockupProfileSelection> selection;
    bool present() const { return selection.has_value(); }
    bool operator==(const MockupFoldProfile& other) const;
};

// What the view builds from, in one value: the resolved body for a whole fold and the two faces.
struct MockupFoldableLook {
    Q_GADGET
    Q_PROPERTY(bool profiled MEMBER profiled)
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(int quarterTurns MEMBER quarterTurns)
    Q_PROPERTY(double poseWidth MEMBER poseWidth)
    Q_PROPERTY(double poseHeight MEMBER poseHeight)
    Q_PROPERTY(double innerFrameWidth MEMBER innerFrameWidth)
    Q_PROPERTY(double coverFrameWidth MEMBER coverFrameWidth)
    Q_PROPERTY(double coverWidth MEMBER coverWidth)
    Q_PROPERTY(double coverFaceHeight MEMBER coverFaceHeight)
    Q_PROPERTY(bool clamshell MEMBER clamshell)
    // Profile mode: each face's viewport (MockupFaceViewport) and frame (MockupDeviceLook).
    Q_PROPERTY(QVariant innerViewport MEMBER innerViewport)
    Q_PROPERTY(QVariant coverViewport MEMBER coverViewport)
    Q_PROPERTY(QVariant innerDevice MEMBER innerDevice)
    Q_PROPERTY(QVariant coverDevice MEMBER coverDevice)
    // The edge the active face's fold blur starts from: 0 left, 1 top, 2 right, 3 bottom.
    Q_PROPERTY(int blurEdge MEMBER blurEdge)
    Q_PROPERTY(QColor dimColor MEMBER dimColor)

public:
    bool profiled = false;
    double width = 0;
    double height = 0;
    int quarterTurns = 0;
    double poseWidth = 0;
    double poseHeight = 0;
    double innerFrameWidth = 0;
    double coverFrameWidth = 0;
    double coverWidth = 0;
    double coverFaceHeight = 0;
    bool clamshell = false;
    QVariant innerViewport;
    QVariant coverViewport;
    QVariant innerDevice;
    QVariant coverDevice;
    int blurEdge = 0;
    QColor dimColor;
    bool operator==(const MockupFoldableLook&) const = default;
};

class MockupDeviceStyle;

class MockupFoldableController : public QObject, public QQmlParserStatus, public ScopeReader {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // A MockupFoldProfile; undefined or not present: plain mode.
    Q_PROPERTY(QVariant profile READ profileValue WRITE setProfileValue NOTIFY parametersChanged)
    Q_PROPERTY(double angle READ angle WRITE setAngle NOTIFY parametersChanged)
    Q_PROPERTY(double modelWidth READ width WRITE setWidth NOTIFY parametersChanged)
    // The item notifications climb from; default: the item the controller is declared in.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY parametersChanged)
    // The plain frames' device styles, handed their resolved records.
    Q_PROPERTY(varnel::vexa_kit::MockupDeviceStyle* innerFrame READ innerFrame WRITE setInnerFrame NOTIFY
                       parametersChanged)
    Q_PROPERTY(varnel::vexa_kit::MockupDeviceStyle* coverFrame READ coverFrame WRITE setCoverFrame NOTIFY
                       parametersChanged)

    Q_PROPERTY(double shownAngle READ shownAngle NOTIFY shownAngleChanged)
    Q_PROPERTY(double blurClock READ blurClock NOTIFY blurClockChanged)
    Q_PROPERTY(bool coverActive READ coverActive NOTIFY stateChanged)
    // A MockupProfileFaceStyle.FoldState value.
    Q_PROPERTY(int foldState READ foldStateValue NOTIFY stateChanged)
    Q_PROPERTY(bool halfOpened READ halfOpened NOTIFY stateChanged)
    Q_PROPERTY(bool snapshotsAllowed READ snapshotsAllowed NOTIFY snapshotsAllowedChanged)
    Q_PROPERTY(varnel::vexa_kit::MockupFoldableLook look READ look NOTIFY lookChanged)

public:
    explicit MockupFoldableController(QObject* parent = nullptr);
    ~MockupFoldableController() override;

    // Parameters. Set before start() they are the first ones; after, each is a new build of the view.
    void setProfile(const std::optional<vexa_core::MockupProfileSelection>& profile);
    const std::optional<vexa_core::MockupProfileSelection>& profile() const { return profile_; }
    QVariant profileValue() const { return QVariant::fromValue(MockupFoldProfile{profile_}); }
    void setProfileValue(const QVariant& value);
    double angle() const { return angleParameter_; }
    void setAngle(double angle);
    double width() const { return width_; }
    void setWidth(double width);
    void setStyle(const std::optional<vexa_core::CoreMockupFoldableStyle>& style);
    QQuickItem* view() const;
    void setView(QQuickItem* view);
    MockupDeviceStyle* innerFrame() const { return innerFrame_; }
    void setInnerFrame(MockupDeviceStyle* style);
    MockupDeviceStyle* coverFrame() const { return coverFrame_; }
    void setCoverFrame(MockupDeviceStyle* style);

    // Dependencies. In a scene they follow the theme and reduced motion where the controller is
    // declared; set by hand they replace them (tests without a scene).
    void setTheme(const ThemeData& theme);
    void setReducedMotion(bool reduced);

    // Not owned; must outlive the controller. Defaults: the engine's services, else a scheduler of
    // the controller's own, the system clock and real timers.
    void setFrameScheduler(FrameScheduler* scheduler);
    void setClock(const varnel::Clock* clock);
    void setTimerSource(varnel::TimerSource* timers);

    // Takes the first parameters (QML calls it when the component is complete).
    void start();
    void classBegin() override {}
    void componentComplete() override;

    // The owner of changing content calls this after the content changed: a bent device takes the
    // inner face's picture again.
    Q_INVOKABLE void renewSnapshot();

    // The angle of the animation now, clamped.
    double currentAngle() const;
    double shownAngle() const { return shownAngle_; }
    double target() const { return to_; }
    bool isBent() const;
    bool running() const { return foldTicker_.isActive(); }
    std::chrono::milliseconds runDuration() const { return foldDuration_; }
    QEasingCurve runCurve() const { return curve_; }
    double blurClock() const { return blurValue_; }
    bool moving() const { return moving_; }
    double coverUntil() const;
    vexa_core::CoreMockupFoldScreen activeScreen() const { return activeScreen_; }
    bool coverActive() const { return activeScreen_ == vexa_core::CoreMockupFoldScreen::cover; }
    vexa_core::CoreFoldState foldState() const { return foldState_; }
    int foldStateValue() const;
    bool halfOpened() const { return foldState_ == vexa_core::CoreFoldState::halfOpened; }
    const std::shared_ptr<const vexa_core::MockupViewport>& viewport() const { return viewport_; }
    bool snapshotsAllowed() const { return snapshotsAllowed_; }
    bool reducedMotion() const;
    // The theme in force: the one set, else the one where the controller is declared, else light.
    ThemeData theme() const;
    // How many times the state was set anew (the view rebuilt) and the snapshot was asked for.
    int rebuilds() const { return rebuilds_; }
    int snapshotRenewals() const { return snapshotRenewals_; }

    // The body for a fold of `angleTravel` degrees, in the current theme.
    ResolvedMockupFoldable resolve(double angleTravel = 180) const;
    // The pose of the angle now, as the stage draws it.
    vexa_core::CoreMockupFoldPose pose() const;
    MockupFoldableLook look() const { return look_; }

signals:
    void parametersChanged();
    void shownAngleChanged();
    void blurClockChanged();
    void stateChanged();
    void snapshotsAllowedChanged();
    void lookChanged();
    // A new frame of the fold: the pose changed (every tick, jump and dependency change).
    void frame();
    // The inner face's picture is due again (only while snapshots are allowed).
    void snapshotRequested();

private:
    void scopeChanged() override { dependenciesChanged(); }
    void parametersUpdated();
    void dependenciesChanged();
    vexa_core::CoreMockupFoldScreen screenAt(double angle) const;
    std::shared_ptr<const vexa_core::MockupViewport> viewportAt(double angle) const;
    void moveTo(double target);
    void sync();
    void trackAngle(double angle);
    void reportMotion(bool moving);
    void handleTick();
    void handleCompleted();
    void setSnapshotsAllowed(bool allowed);
    void requestSnapshot();
    void onFoldFrame();
    void onBlurFrame();
    void setBlurValue(double value);
    void runBlurForward();
    void stopBlur();
    void cancelBlurTimer();
    void relook();
    void handFrameStyles();
    FrameScheduler& scheduler();
    const varnel::Clock& clock();
    varnel::TimerSource& timers();
    QObject* serviceAnchor() const;

    // Parameters.
    std::optional<vexa_core::MockupProfileSelection> profile_;
    double angleParameter_ = 180;
    double width_ = 360;
    std::optional<vexa_core::CoreMockupFoldableStyle> style_;
    QPointer<QQuickItem> view_;
    QPointer<MockupDeviceStyle> innerFrame_;
    QPointer<MockupDeviceStyle> coverFrame_;

    // Dependencies.
    std::optional<ThemeData> ownTheme_;
    std::optional<bool> ownReduced_;
    QPointer<ScopeLink<ThemeValue>> themeLink_;
    QPointer<ScopeLink<ReducedMotionValue>> reducedLink_;
    QMetaObject::Connection reducedChanges_;

    // The fold animation: from_ to to_ along curve_, its value 0 … 1.
    double from_ = 180;
    double to_ = 180;
    QEasingCurve curve_{QEasingCurve::Linear};
    double foldValue_ = 1;
    std::chrono::milliseconds foldDuration_{0};
    varnel::Timestamp foldStart_;
    FrameTicker foldTicker_;

    // The blur: 1 is at rest; it fades forward from blurStartValue_ after the settle timer.
    double blurValue_ = 1;
    double blurStartValue_ = 1;
    varnel::Timestamp blurStart_;
    FrameTicker blurTicker_;
    int blurTimer_ = 0;

    double shownAngle_ = 180;
    bool moving_ = false;
    vexa_core::CoreMockupFoldScreen activeScreen_ = vexa_core::CoreMockupFoldScreen::inner;
    vexa_core::CoreFoldState foldState_ = vexa_core::CoreFoldState::flat;
    std::shared_ptr<const vexa_core::MockupViewport> viewport_;
    bool snapshotsAllowed_ = false;
    bool started_ = false;
    int rebuilds_ = 0;
    int snapshotRenewals_ = 0;
    MockupFoldableLook look_;

    FrameScheduler* scheduler_ = nullptr;
    std::unique_ptr<FrameScheduler> ownScheduler_;
    const varnel::Clock* clock_ = nullptr;
    varnel::TimerSource* timers_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::MockupFoldProfile)
Q_DECLARE_METATYPE(varnel::vexa_kit::MockupFoldableLook)
