#pragma once
// The behaviour of the kit's Popover view (qml/Popover.qml): it keeps the controller in use (the
// caller's, or one of its own that it disposes), opens the panel through the overlay engine on the
// controller's `show` or a tap of a `click` trigger, reports the open state back, closes the panel
// when a scrollable ancestor scrolls (when asked) and rebuilds it in place when the content changes.
// It is the panel's anchor: it takes the trigger's place and size.
//
// A view that goes away, or drops its controller, while open removes the panel at once, then tells
// that controller it is closed, so no listener's `show()` reaches a view that is gone.

#include "vexa_kit/popover/popover_overlay.h"

#include "vexa_core/component/contracts/popover/core_popover_collision.h"
#include "vexa_core/component/contracts/popover/core_popover_placement.h"
#include "vexa_core/component/contracts/popover/core_popover_style.h"

#include <QList>
#include "vexa_kit/popover/popover_controller_slot.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class PopoverController;

class PopoverHost : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // A CorePopoverPlacement by name.
    Q_PROPERTY(QString placement READ placement WRITE setPlacement NOTIFY configChanged)
    Q_PROPERTY(Trigger trigger READ trigger WRITE setTrigger NOTIFY configChanged)
    // The caller's controller; none: the view's own.
    Q_PROPERTY(varnel::vexa_kit::PopoverController* controller READ controller WRITE setController NOTIFY controllerChanged)
    // The controller in use.
    Q_PROPERTY(varnel::vexa_kit::PopoverController* activeController READ activeController NOTIFY controllerChanged)
    Q_PROPERTY(bool modal READ modal WRITE setModal NOTIFY configChanged)
    Q_PROPERTY(bool closeOnAncestorScroll READ closeOnAncestorScroll WRITE setCloseOnAncestorScroll NOTIFY configChanged)
    // CorePopoverCollision names; undefined: flip and shift.
    Q_PROPERTY(QVariant collisions READ collisions WRITE setCollisions NOTIFY configChanged)
    // A CorePopoverConstraint by name.
    Q_PROPERTY(QString widthConstraint READ widthConstraint WRITE setWidthConstraint NOTIFY configChanged)
    // The panel's content.
    Q_PROPERTY(QQmlComponent* content READ content WRITE setContent NOTIFY contentChanged)
    // The view's panel round the content; it has a `body` property that takes the content.
    Q_PROPERTY(QQmlComponent* panel READ panel WRITE setPanel NOTIFY configChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    // The tap-region group the trigger shares with the panel.
    Q_PROPERTY(QVariant regionGroup READ regionGroup CONSTANT)
    // The trigger takes the width it is given rather than its own.
    Q_PROPERTY(bool expandsTrigger READ expandsTrigger NOTIFY configChanged)

public:
    // The design core's `hover` and `focus` triggers open nothing here, as in every other view.
    enum class Trigger { Click, Manual };
    Q_ENUM(Trigger)

    explicit PopoverHost(QQuickItem* parent = nullptr);
    ~PopoverHost() override;

    QString placement() const;
    void setPlacement(const QString& placement);
    Trigger trigger() const { return trigger_; }
    void setTrigger(Trigger trigger);
    PopoverController* controller() const { return slot_.external(); }
    void setController(PopoverController* controller);
    PopoverController* activeController() const { return slot_.active(); }
    bool modal() const { return modal_; }
    void setModal(bool modal);
    bool closeOnAncestorScroll() const { return closeOnAncestorScroll_; }
    void setCloseOnAncestorScroll(bool close);
    QVariant collisions() const { return collisions_; }
    void setCollisions(const QVariant& collisions);
    QString widthConstraint() const;
    void setWidthConstraint(const QString& constraint);
    QQmlComponent* content() const { return content_; }
    void setContent(QQmlComponent* content);
    QQmlComponent* panel() const { return panel_; }
    void setPanel(QQmlComponent* panel);
    bool isOpen() const { return handle_ != nullptr; }
    QVariant regionGroup() const;
    bool expandsTrigger() const;

    // The caller's style (gap, popup style, trigger sizing); C++ owners set it.
    void setStyle(const std::optional<vexa_core::CorePopoverStyle>& style);
    // The open panel's handle; null while closed.
    PopoverEntryHandle* handle() const { return handle_; }

    Q_INVOKABLE void triggerTapped();

signals:
    void configChanged();
    void controllerChanged();
    void contentChanged();
    void openChanged();

private slots:
    void closePanel();

private:
    void openPanel();
    // Removes an open panel at once and leaves the controller detached and closed.
    void releaseController();
    void listenToAncestorScrolls();
    void stopListeningToScrolls();
    QList<vexa_core::CorePopoverCollision> collisionSet() const;

    vexa_core::CorePopoverPlacement placement_ = vexa_core::CorePopoverPlacement::bottom;
    Trigger trigger_ = Trigger::Click;
    PopoverControllerSlot slot_;
    bool modal_ = true;
    bool closeOnAncestorScroll_ = false;
    QVariant collisions_;
    vexa_core::CorePopoverConstraint widthConstraint_ = vexa_core::CorePopoverConstraint::flexible;
    QPointer<QQmlComponent> content_;
    QPointer<QQmlComponent> panel_;
    std::optional<vexa_core::CorePopoverStyle> style_;
    QPointer<PopoverEntryHandle> handle_;
    QList<QMetaObject::Connection> scrolls_;
};

} // namespace varnel::vexa_kit
