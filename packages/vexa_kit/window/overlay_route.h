#pragma once
// A route pushed as an object rather than by name (a dialog's): its page goes on the window's
// overlay above the navigator, so the page beneath stays drawn, and reads the scopes of the item that
// opened it (ScopeTree::handOver). The route completes once, with the value it is popped with (none
// when removed or when its stack goes away); its page stays for the exit transition and then goes.
// Content inside the page reads the entrance and exit through `RouteTransition.primary` (0 → 1 on
// push, 1 → 0 on pop, linear over `transitionDuration`).

#include "base/completer.h"
#include "base/iso_time.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/scroll/kit_frame_link.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

class RouteAnimations;
class RouteStack;

// The item holding an overlay route's page; fills the overlay.
class OverlayRoutePage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An OverlayRoutePage is made by its route.")
    // True from the pop on, so a transition can run its reverse curve.
    Q_PROPERTY(bool closing READ closing NOTIFY closingChanged)

public:
    explicit OverlayRoutePage(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

    bool closing() const { return closing_; }
    void setClosing();

signals:
    void closingChanged();

private:
    bool closing_ = false;
};

class OverlayRoute : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An OverlayRoute is made in C++ (a DialogRoute by showDialog or Dialog).")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
    // The entrance and exit, as `RouteTransition.primary` inside the page; `closing` from the pop on.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool closing READ closing NOTIFY activeChanged)

public:
    // `opener`: the item whose scopes the page reads; `name` what the navigator's observers hear.
    explicit OverlayRoute(QQuickItem* opener, QString name = {});
    ~OverlayRoute() override;

    QString name() const { return name_; }
    QQuickItem* opener() const { return opener_; }
    // Pushed and not yet popped or removed.
    bool isActive() const { return active_; }
    bool isCompleted() const { return result_.isCompleted(); }
    // The stack it was pushed on (which owns it); null before the push.
    RouteStack* stack() const { return stack_; }
    // The navigator item of that stack; null for a stack that is no navigator's.
    QQuickItem* navigator() const;
    // Made at the push; null before and once the exit transition is over.
    OverlayRoutePage* page() const { return page_; }
    // The entrance and exit value the page's content reads; 0 before the push.
    double progress() const;
    bool closing() const { return pushed_ && !active_; }
    // The value the route was popped with (invalid for none); completes at the pop or removal.
    QCoro::Task<QVariant> popped() const { return result_.future(); }

    // The stack's side: the route is on it now (its page goes on `overlay`, or nowhere without one).
    void didPush(RouteStack* stack, QQuickItem* overlay);
    // The stack's side: taken off; `animate` runs the exit transition before the page goes.
    void didComplete(const QVariant& result, bool animate);

signals:
    void activeChanged();
    void progressChanged();
    // Once, at the pop or removal.
    void completed(const QVariant& result);

protected:
    // Fills the new page with the route's content.
    virtual void buildPage(OverlayRoutePage* page) = 0;
    virtual std::chrono::milliseconds transitionDuration() const = 0;

private:
    void animateTo(double target);
    void onFrame();
    void finishExit();
    void giveFocusBack();

    QPointer<QQuickItem> opener_;
    // Where the keyboard was when the route came up; it goes back there when the route is taken off.
    QPointer<QQuickItem> focusBefore_;
    QString name_;
    RouteStack* stack_ = nullptr;
    QPointer<OverlayRoutePage> page_;
    QPointer<RouteAnimations> animations_;
    varnel::Completer<QVariant> result_;
    bool active_ = false;
    bool pushed_ = false;

    FrameTicker ticker_;
    double from_ = 0;
    double to_ = 0;
    std::chrono::milliseconds duration_{0};
    varnel::Timestamp start_;
    std::optional<KitFrameLink> frames_;
};

} // namespace varnel::vexa_kit
