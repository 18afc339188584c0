#pragma once
// The declarative Dialog's behaviour (qml/Dialog.qml is its view). While `open` is set it keeps one
// dialog route of its own on the root route stack, pushed after the frame; declared inside a dialog
// route's content it renders its panel in place (`inOverlay`) and pushes nothing. Its route's panel
// reads `configuration`, refreshed at most once a frame. `dismissed` is emitted when its route goes
// by any means other than `open` turning false (a barrier tap, Escape, a pop by someone else) while
// `open` is still set; the barrier dismisses only when the view handles `dismiss` (`dismissible`).
// Gone with its route open, it closes that route after the frame and reports nothing.

#include "vexa_kit/dialog/dialog_configuration.h"
#include "vexa_kit/dialog/dialog_route.h"
#include "vexa_kit/scroll/kit_frame_link.h"

#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class RouteStack;

class DialogController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The Dialog item: where the route is opened from and whose scopes it reads.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(bool open READ open WRITE setOpen NOTIFY openChanged)
    Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY busyChanged)
    // Whether a barrier tap dismisses; by default whether the view handles its `dismiss` signal.
    Q_PROPERTY(bool dismissible READ dismissible WRITE setDismissible NOTIFY dismissibleChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY configurationInputChanged)
    Q_PROPERTY(QQuickItem* trailing READ trailing WRITE setTrailing NOTIFY configurationInputChanged)
    Q_PROPERTY(QList<QObject*> content READ content WRITE setContent NOTIFY configurationInputChanged)
    Q_PROPERTY(QList<QObject*> actions READ actions WRITE setActions NOTIFY configurationInputChanged)
    // A CoreDialogStyle, or undefined; taken when a route is pushed.
    Q_PROPERTY(QVariant dialogStyle READ dialogStyleValue WRITE setDialogStyleValue NOTIFY configurationInputChanged)
    // Builds the route's panel; made with the property `configuration`.
    Q_PROPERTY(QQmlComponent* routePanel READ routePanel WRITE setRoutePanel NOTIFY viewChanged)
    Q_PROPERTY(bool inOverlay READ inOverlay NOTIFY inOverlayChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(varnel::vexa_kit::DialogRoute* route READ route NOTIFY shownChanged)

public:
    explicit DialogController(QObject* parent = nullptr);
    ~DialogController() override;

    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view);
    bool open() const { return open_; }
    void setOpen(bool open);
    bool busy() const { return busy_; }
    void setBusy(bool busy);
    bool dismissible() const { return dismissible_.value_or(false); }
    void setDismissible(bool dismissible);
    QString title() const { return current_.title; }
    void setTitle(const QString& title);
    QQuickItem* trailing() const { return current_.trailing; }
    void setTrailing(QQuickItem* trailing);
    QList<QObject*> content() const { return current_.content; }
    void setContent(const QList<QObject*>& content);
    QList<QObject*> actions() const { return current_.actions; }
    void setActions(const QList<QObject*>& actions);
    const std::optional<vexa_core::CoreDialogStyle>& dialogStyle() const { return style_; }
    void setDialogStyle(const std::optional<vexa_core::CoreDialogStyle>& style);
    QVariant dialogStyleValue() const;
    void setDialogStyleValue(const QVariant& style);
    QQmlComponent* routePanel() const { return routePanel_; }
    void setRoutePanel(QQmlComponent* panel);

    bool inOverlay() const { return inOverlay_; }
    bool shown() const { return shown_; }
    DialogRoute* route() const { return route_; }
    // The holder the route's panel reads; null while no route is shown.
    DialogConfiguration* configuration() const { return configuration_; }

    // Tests: the stack to push on (else the root navigator's above the view) and the frames.
    void setRouteStack(RouteStack* stack) { stack_ = stack; }
    void setFrameScheduler(FrameScheduler* scheduler) { frames_.setFrameScheduler(scheduler); }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void viewChanged();
    void openChanged();
    void busyChanged();
    void dismissibleChanged();
    void configurationInputChanged();
    void inOverlayChanged();
    void shownChanged();
    // The user (or anyone but the owner) closed the route while `open` stayed set.
    void dismissed();

private:
    bool insideDialogOverlay() const;
    RouteStack* routeStack() const;
    void afterFrame(std::function<void()> callback);
    void showRoute();
    void configurationChanged();
    void onRouteCompleted(DialogRoute* route);
    void setInOverlay(bool inOverlay);

    QPointer<QQuickItem> view_;
    bool open_ = false;
    bool busy_ = false;
    std::optional<bool> dismissible_;
    DialogConfigurationValue current_;
    std::optional<vexa_core::CoreDialogStyle> style_;
    QPointer<QQmlComponent> routePanel_;
    RouteStack* stack_ = nullptr;
    KitFrameLink frames_;
    bool completed_ = false;

    bool shown_ = false;
    QPointer<DialogRoute> route_;
    QPointer<DialogConfiguration> configuration_;
    bool syncScheduled_ = false;
    bool inOverlay_ = false;
};

} // namespace varnel::vexa_kit
