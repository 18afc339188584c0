#pragma once
// The one way every floating panel of the kit opens (popovers, tooltips, menus, selects, the colour
// picker): `PopoverOverlayHandler::show` puts the panel on top of the window's root overlay, anchored
// to the view that opened it, follows that view, animates the panel in and out and closes it on an
// outside tap, on Escape or on request. The caller keeps the returned handle; its `future` completes
// when closing is asked for, its `animationFuture` once the panel is gone.
//
// The handle is a child of the anchor: a view that goes away takes its open panel with it at once.
// Callers that keep it beyond the anchor hold it in a QPointer.

#include "vexa_kit/popover/popover_future.h"

#include "vexa_core/component/contracts/popover/core_popover_constraint.h"
#include "vexa_core/component/contracts/popup/core_popup_style.h"

#include <QJSValue>
#include <QMarginsF>
#include <QPointF>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <optional>

namespace varnel::vexa_kit {

class PopoverOverlayEntry;

struct PopoverShowOptions {
    // The anchor's point the panel attaches at; none: the panel alignment negated.
    std::optional<QPointF> anchorAlignment;
    bool allowInvertHorizontal = true;
    bool allowInvertVertical = true;
    // Only for a modal panel: an outside tap closes it and reaches no view beneath; Escape closes it.
    bool consumeOutsideTaps = true;
    bool dismissBackdropFocus = true;
    // As given: callers that want the reduced-motion rule pass resolved durations.
    std::chrono::milliseconds dismissDuration{100};
    bool fitViewportHeight = false;
    bool follow = true;
    QMarginsF margin{8, 8, 8, 8};
    bool modal = true;
    bool morph = false;
    std::optional<vexa_core::CorePopupStyle> morphPanelStyle;
    std::optional<QPointF> offset;
    std::function<void(bool invertedHorizontally, bool invertedVertically)> onFlipResolved;
    // Views of the same tap-region group (the trigger) are not outside the panel.
    QVariant regionGroupId;
    std::chrono::milliseconds showDuration{150};
    vexa_core::CorePopoverConstraint widthConstraint = vexa_core::CorePopoverConstraint::flexible;

    // The options QML passes by their names above (durations in milliseconds, `widthConstraint` by
    // its value name, `margin` a number for every side, `onFlipResolved` a function).
    static PopoverShowOptions fromMap(const QVariantMap& map);
};

// Builds the panel's content as a child of `parent`.
using PopoverPanelBuilder = std::function<QQuickItem*(QQuickItem* parent)>;

// A builder that makes the content from `component` in the context it was declared in; `prepare`
// sees the new item before its bindings first run. Nothing once the component is gone.
PopoverPanelBuilder popoverComponentBuilder(QQmlComponent* component,
                                            std::function<void(QQuickItem* made)> prepare = {});

class PopoverEntryHandle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A PopoverEntryHandle comes from PopoverOverlayHandler.show.")
    Q_PROPERTY(varnel::vexa_kit::PopoverFuture* future READ future CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::PopoverFuture* animationFuture READ animationFuture CONSTANT)

public:
    PopoverFuture* future() const;
    PopoverFuture* animationFuture() const;

    // Asks for closing: the exit animation runs, then the panel goes. Once; nothing after removal.
    Q_INVOKABLE void close();
    // Takes the panel away at once, completing neither future.
    Q_INVOKABLE void dismissImmediately();
    // Builds the panel's content again; during a frame, after it.
    Q_INVOKABLE void markNeedsBuild();

    // The engine's record, for the kit's tests.
    PopoverOverlayEntry* entry() const { return entry_; }

private:
    friend class PopoverOverlayHandler;
    explicit PopoverEntryHandle(QQuickItem* anchor);

    PopoverOverlayEntry* entry_ = nullptr;
};

class PopoverOverlayHandler : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // `alignment`: the panel's point put on the anchor's attachment point (x, y from -1 to 1).
    static PopoverEntryHandle* show(QPointF alignment, PopoverPanelBuilder builder, QQuickItem* anchor,
                                    const PopoverShowOptions& options = {});
    // The content is made from `builder` in the context it was declared in.
    Q_INVOKABLE varnel::vexa_kit::PopoverEntryHandle* show(QPointF alignment, QQmlComponent* builder, QQuickItem* anchor,
                                                           const QVariantMap& options = {});
};

} // namespace varnel::vexa_kit
