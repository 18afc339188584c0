#pragma once
// What a window's root keeps for its whole life and decides: the hero controller (made with the
// root, deleted with it; its flights follow arcs), the refraction warm-up (run when the root is
// complete and again only when `theme` or `darkTheme` changes by value, whenever the surface style
// refracts), the palette of stock controls, the localisation delegates in force, and whether the
// window has routes and where the navigator goes.

#include "vexa_kit/app/control_palette.h"
#include "vexa_kit/hero/hero_controller.h"
#include "vexa_kit/locale/vexa_localizations_delegate.h"
#include "vexa_kit/theme/theme_object.h"

#include "vexa_core/surface/core_surface_style_id.h"

#include <QObject>
#include <QQmlListProperty>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariant>
#include <QWindow>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class VexaAppState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* darkTheme READ darkTheme WRITE setDarkTheme NOTIFY darkThemeChanged)
    // A CoreSurfaceStyleId by its index (0 is the default style).
    Q_PROPERTY(int surfaceStyle READ surfaceStyle WRITE setSurfaceStyle NOTIFY surfaceStyleChanged)
    Q_PROPERTY(varnel::vexa_kit::HeroController* heroController READ heroController CONSTANT)
    // Stock Qt Quick Controls take their colours from `theme` (never `darkTheme`), by the roles in
    // README.md; the application's palette without a theme.
    Q_PROPERTY(varnel::vexa_kit::ControlPalette palette READ palette NOTIFY themeChanged)
    // The caller's delegates; `delegates` puts the kit's own after them.
    Q_PROPERTY(QQmlListProperty<varnel::vexa_kit::LocalizationsDelegate> localizationsDelegates READ localizationsDelegates NOTIFY delegatesChanged)
    Q_PROPERTY(QVariantList delegates READ delegates NOTIFY delegatesChanged)
    Q_PROPERTY(QQmlComponent* home READ home WRITE setHome NOTIFY contentChanged)
    // Route name to Component.
    Q_PROPERTY(QVariantMap routes READ routes WRITE setRoutes NOTIFY contentChanged)
    // The root item made by `appBuilder` (null without one), and the item that holds the content.
    Q_PROPERTY(QQuickItem* wrapperItem READ wrapperItem WRITE setWrapperItem NOTIFY contentChanged)
    Q_PROPERTY(QQuickItem* contentItem READ contentItem WRITE setContentItem NOTIFY contentChanged)
    // A home or any named route.
    Q_PROPERTY(bool hasRoutes READ hasRoutes NOTIFY contentChanged)
    // Routes or a wrapper: the content fills the layer; otherwise it is an empty item of size 0.
    Q_PROPERTY(bool showsContent READ showsContent NOTIFY contentChanged)
    // The wrapper's root item, else the content item; null without routes.
    Q_PROPERTY(QQuickItem* navigatorHost READ navigatorHost NOTIFY contentChanged)
    // The operating system's title of `window`; an empty title leaves the window's alone.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY titleChanged)

public:
    explicit VexaAppState(QObject* parent = nullptr);

    ThemeObject* theme() const { return theme_; }
    void setTheme(ThemeObject* theme);
    ThemeObject* darkTheme() const { return darkTheme_; }
    void setDarkTheme(ThemeObject* theme);
    int surfaceStyle() const { return int(surfaceStyle_); }
    void setSurfaceStyle(int style);
    HeroController* heroController() const { return heroController_; }
    ControlPalette palette() const { return ControlPalette::of(theme_); }
    QQmlListProperty<LocalizationsDelegate> localizationsDelegates();
    QVariantList delegates() const;
    QQmlComponent* home() const { return home_; }
    void setHome(QQmlComponent* home);
    QVariantMap routes() const { return routes_; }
    void setRoutes(const QVariantMap& routes);
    QQuickItem* wrapperItem() const { return wrapperItem_; }
    void setWrapperItem(QQuickItem* item);
    QQuickItem* contentItem() const { return contentItem_; }
    void setContentItem(QQuickItem* item);
    bool hasRoutes() const { return home_ || !routes_.isEmpty(); }
    bool showsContent() const { return hasRoutes() || wrapperItem_; }
    QQuickItem* navigatorHost() const;
    QString title() const { return title_; }
    void setTitle(const QString& title);
    QWindow* window() const { return window_; }
    void setWindow(QWindow* window);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void themeChanged();
    void darkThemeChanged();
    void surfaceStyleChanged();
    void delegatesChanged();
    void contentChanged();
    void titleChanged();

private:
    void applyTitle() const;
    // Replaces `slot`; true when the theme value differs from the one before.
    static bool replace(QPointer<ThemeObject>& slot, ThemeObject* theme);
    void warmUpIfRefracting() const;

    QPointer<ThemeObject> theme_;
    QPointer<ThemeObject> darkTheme_;
    vexa_core::CoreSurfaceStyleId surfaceStyle_ = vexa_core::CoreSurfaceStyleId::defaultStyle;
    HeroController* heroController_;
    VexaLocalizationsDelegate kitDelegate_;
    QList<LocalizationsDelegate*> localizationsDelegates_;
    QPointer<QQmlComponent> home_;
    QVariantMap routes_;
    QPointer<QQuickItem> wrapperItem_;
    QPointer<QQuickItem> contentItem_;
    QString title_;
    QPointer<QWindow> window_;
    bool started_ = false;
};

} // namespace varnel::vexa_kit
