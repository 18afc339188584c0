#pragma once
// The glass navigation track's behaviour: it maps the pointer onto the selection lens, drives the
// lens's springs on the kit's frame scheduler while they move (never under reduced motion), swells
// the bar toward the lens, and reports a drag released over another enabled item through `selected`.
// Taps stay with the items; the view feeds this the pointer events it hears and places the pill and
// lens from `indicatorBox`. Positions are in item units; coordinates in the track's own, unswelled.

#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/navigation_bar/glass_bar_swell.h"
#include "vexa_kit/navigation_bar/glass_track_geometry.h"

#include "base/clock.h"
#include "base/iso_time.h"
#include "vexa_core/motion/core_glass_navigation_motion.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class GlassNavigationTrack : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int itemCount READ itemCount WRITE setItemCount NOTIFY configurationChanged)
    // -1 for none.
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY configurationChanged)
    Q_PROPERTY(double itemSpacing READ itemSpacing WRITE setItemSpacing NOTIFY configurationChanged)
    // The track's laid-out width.
    Q_PROPERTY(double extent READ extent WRITE setExtent NOTIFY configurationChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY configurationChanged)
    // The bar's state duration is zero: every move snaps and no ticker runs.
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY configurationChanged)
    Q_PROPERTY(varnel::vexa_kit::GlassBarSwell* swell READ swell WRITE setSwell NOTIFY configurationChanged)
    // Where the track lies in the bar's surface (the swell's capsule), along the axis: its offset and
    // the capsule's length. The swell is published only once both are laid out.
    Q_PROPERTY(double capsuleOffset READ capsuleOffset WRITE setCapsuleOffset NOTIFY configurationChanged)
    Q_PROPERTY(double capsuleExtent READ capsuleExtent WRITE setCapsuleExtent NOTIFY configurationChanged)
    Q_PROPERTY(double position READ position NOTIFY motionChanged)
    Q_PROPERTY(double activation READ activation NOTIFY motionChanged)
    Q_PROPERTY(double energy READ energy NOTIFY motionChanged)
    Q_PROPERTY(double direction READ direction NOTIFY motionChanged)
    Q_PROPERTY(double barScale READ barScale NOTIFY motionChanged)
    // What the items below read: the lens position, undefined while the lens is at rest.
    Q_PROPERTY(QVariant scopePosition READ scopePosition NOTIFY motionChanged)
    // The pill and lens layers exist: a drag position, or an enabled selected item.
    Q_PROPERTY(bool indicatorsShown READ indicatorsShown NOTIFY motionChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY motionChanged)
    Q_PROPERTY(bool ticking READ ticking NOTIFY motionChanged)

public:
    explicit GlassNavigationTrack(QObject* parent = nullptr);
    ~GlassNavigationTrack() override;

    int itemCount() const { return int(enabled_.size()); }
    void setItemCount(int count);
    // One flag per item; the bar's items are all enabled.
    void setEnabledFlags(const QList<bool>& flags);
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    double itemSpacing() const { return spacing_; }
    void setItemSpacing(double spacing);
    double extent() const { return extent_; }
    void setExtent(double extent);
    bool rightToLeft() const { return rightToLeft_; }
    void setRightToLeft(bool on);
    bool reducedMotion() const { return reducedMotion_; }
    void setReducedMotion(bool on);
    GlassBarSwell* swell() const { return swell_; }
    void setSwell(GlassBarSwell* swell);
    double capsuleOffset() const { return capsuleOffset_; }
    void setCapsuleOffset(double offset);
    double capsuleExtent() const { return capsuleExtent_; }
    void setCapsuleExtent(double extent);
    void setFrameScheduler(FrameScheduler* scheduler);
    void setClock(const varnel::Clock* clock);

    double position() const { return motion().position().value; }
    double activation() const { return motion().activation(); }
    double energy() const { return motion().energy(); }
    double direction() const { return motion().direction(); }
    double barScale() const { return 1 + motion().swellSpring().value; }
    QVariant scopePosition() const;
    bool indicatorsShown() const;
    bool dragging() const { return dragging_; }
    bool ticking() const { return ticker_.isActive(); }
    std::optional<double> dragPosition() const { return dragPosition_; }

    // Pointer events in track coordinates (along the axis); `buttons` as Qt::MouseButtons.
    Q_INVOKABLE void pointerDown(double coordinate, int buttons, int pointId = 0);
    Q_INVOKABLE void pointerUp(int pointId = 0);
    Q_INVOKABLE void pointerCancel(int pointId = 0);
    Q_INVOKABLE void dragStart(double coordinate);
    Q_INVOKABLE void dragUpdate(double coordinate);
    Q_INVOKABLE void dragEnd();
    Q_INVOKABLE void cancel();
    // A coordinate the track received through the bar's swell, as it lies on the bar at rest.
    double laidOut(double coordinate) const;

    // The pill's (lens false) or lens's box in a track `crossExtent` high.
    Q_INVOKABLE QRectF indicatorBox(double crossExtent, bool lens) const;
    // The pill's fill: `colour` fading out as the lens rises.
    Q_INVOKABLE QColor pillColor(const QColor& colour) const;
    // The lens's edge in `onSurface`, stronger with high contrast.
    Q_INVOKABLE QColor lensBorderColor(const QColor& onSurface, bool highContrast) const;
    // The lens's sheen, white fading along the travel: `end` 0 is the bright end.
    Q_INVOKABLE QColor lensSheenColor(int end) const;
    // The sheen's ends in the box's alignment coordinates (−1 … 1), leaning with the travel.
    Q_INVOKABLE QPointF lensSheenPoint(int end) const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void configurationChanged();
    void motionChanged();
    // A drag released over this enabled item, other than the selected one.
    void selected(int index);

private:
    vexa_core::CoreGlassNavigationMotion& motion() const;
    GlassTrackAxis axis() const;
    bool itemEnabled(int index) const { return index >= 0 && index < enabled_.size() && enabled_[index]; }
    void reconfigure();
    void moveTo(bool active, double target);
    void wake();
    void tick();
    void move(double coordinate);
    void clearPointer();
    void publishSwell();

    QList<bool> enabled_;
    int selectedIndex_ = -1;
    double spacing_ = 0;
    double extent_ = 0;
    bool rightToLeft_ = false;
    bool reducedMotion_ = false;
    QPointer<GlassBarSwell> swell_;
    std::optional<int> activePointer_;
    bool dragging_ = false;
    std::optional<double> dragPosition_;
    double grabOffset_ = 0;
    double capsuleOffset_ = 0;
    double capsuleExtent_ = 0;
    mutable std::optional<vexa_core::CoreGlassNavigationMotion> motion_;
    FrameTicker ticker_;
    QPointer<FrameScheduler> scheduler_;
    const varnel::Clock* clock_ = nullptr;
    std::optional<varnel::Timestamp> lastTick_;
    bool complete_ = false;
};

} // namespace varnel::vexa_kit
