#pragma once
// Hosts the toasts shown by views below it: the layer's content first, then for each location that
// has toasts a full-size item holding that location's stack. Per location the newest six toasts are
// built, the newest on top; closing toasts give their place to older ones at once. A stack expands
// while the pointer is over one of its toasts and collapses 300 ms after it has left them all.
//
//   ToastLayer { Item { … the content … } }
//   onClicked: ToastLayer.showToast(toastComponent)   // the nearest layer above the caller
//
// Without `padding` the resolved default applies; without toast widths a toast is exactly 320 wide
// (times the theme's scaling). Each toast moves with its entry's curve and duration.

#include "base/clock.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/toast/toast_entry.h"
#include "vexa_kit/toast/toast_layout.h"
#include "vexa_kit/toast/toast_location.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <memory>
#include <optional>

namespace varnel::vexa_kit {

class ToastEntryLayout;
class ToastHandle;
class ToastLayerAttached;

class ToastLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(varnel::vexa_kit::ToastLayerAttached)
    Q_PROPERTY(int maxStacked READ maxStacked WRITE setMaxStacked NOTIFY configChanged)
    // The same on every side; unset (reset): the resolved default.
    Q_PROPERTY(qreal padding READ padding WRITE setPadding RESET resetPadding NOTIFY configChanged)
    Q_PROPERTY(qreal stackScale READ stackScale WRITE setStackScale NOTIFY configChanged)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY configChanged)
    // A toast's width lies between these; unset (reset): exactly 320 × scaling.
    Q_PROPERTY(qreal toastMinWidth READ toastMinWidth WRITE setToastMinWidth RESET resetToastMinWidth NOTIFY configChanged)
    Q_PROPERTY(qreal toastMaxWidth READ toastMaxWidth WRITE setToastMaxWidth RESET resetToastMaxWidth NOTIFY configChanged)

public:
    explicit ToastLayer(QQuickItem* parent = nullptr);
    ~ToastLayer() override;

    int maxStacked() const { return maxStacked_; }
    void setMaxStacked(int count);
    qreal padding() const { return padding_.value_or(-1); }
    void setPadding(qreal padding);
    void resetPadding();
    qreal stackScale() const { return stackScale_; }
    void setStackScale(qreal scale);
    qreal spacing() const { return spacing_; }
    void setSpacing(qreal spacing);
    qreal toastMinWidth() const;
    void setToastMinWidth(qreal width);
    void resetToastMinWidth();
    qreal toastMaxWidth() const;
    void setToastMaxWidth(qreal width);
    void resetToastMaxWidth();
    ExpandMode expandMode() const { return ExpandMode::expandOnHover; }

    // Lists the entry at its location (newest last) and builds it; the layer owns the handle.
    ToastHandle* addEntry(ToastEntry entry);
    // Drops the last handle of `entry` from its location; nothing when there is none.
    void removeEntry(const ToastEntry* entry);
    // Builds the location's toasts again from its entries.
    void rebuild(ToastLocation location);

    // The location's handles, oldest first.
    QList<ToastHandle*> entries(ToastLocation location) const;
    bool isExpanding(ToastLocation location) const;
    // The built toast of `handle`; null when it is not built.
    ToastEntryLayout* layoutOf(const ToastHandle* handle) const;
    // The item that holds the location's stack; null while the location has no toasts.
    QQuickItem* locationItem(ToastLocation location) const;

    // For layers made without an engine's services (tests in C++). Not owned.
    void setTimerSource(varnel::TimerSource* timers) { timers_ = timers; }
    void setFrameScheduler(FrameScheduler* scheduler) { scheduler_ = scheduler; }
    void setClock(const varnel::Clock* clock) { clock_ = clock; }

    // A built toast tells when the pointer comes onto it or leaves it.
    void toastHovered(ToastEntryLayout* toast, bool inside);

    static ToastLayerAttached* qmlAttachedProperties(QObject* object);

signals:
    void configChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    struct Location {
        QList<ToastHandle*> entries;
        bool expanding = false;
        int hoverCount = 0;
        QSet<ToastEntryLayout*> hovered;
        QPointer<QQuickItem> item;
        QHash<const ToastHandle*, ToastEntryLayout*> built;
    };

    Location& at(ToastLocation location) { return locations_[size_t(location)]; }
    const Location& at(ToastLocation location) const { return locations_[size_t(location)]; }
    // A new toast for `handle`, in place but not started.
    ToastEntryLayout* build(ToastLocation location, ToastHandle* handle, int index);
    void layOut(ToastLocation location);
    void layOutAll();
    void setExpanding(ToastLocation location, bool expanding);
    void dropBuilt(Location& data, ToastEntryLayout* layout);
    ResolvedToastLayer resolved() const;
    double scaling() const;

    int maxStacked_ = 3;
    std::optional<qreal> padding_;
    qreal stackScale_ = 0.9;
    qreal spacing_ = 8;
    std::optional<qreal> minWidth_;
    std::optional<qreal> maxWidth_;
    std::array<Location, std::size(kToastLocations)> locations_;
    varnel::TimerSource* timers_ = nullptr;
    FrameScheduler* scheduler_ = nullptr;
    const varnel::Clock* clock_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Shows a toast built by `builder` in the nearest toast layer above `caller`; the toast reads the
// caller's scopes. StateError when there is no layer above it (nothing is shown).
ToastHandle* showToast(QQmlComponent* builder, QQuickItem* caller);

// `ToastLayer.showToast(component)` in QML: shows the toast from the item it is attached to.
class ToastLayerAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit ToastLayerAttached(QObject* attachee) : QObject(attachee) {}

    // Null, with a script error, when there is no layer above.
    Q_INVOKABLE varnel::vexa_kit::ToastHandle* showToast(QQmlComponent* builder);
};

} // namespace varnel::vexa_kit
