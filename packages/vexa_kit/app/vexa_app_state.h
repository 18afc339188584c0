#pragma once
// What a window's root keeps for its whole life: the hero controller (made with the root, deleted
// with it; its flights follow arcs) and the refraction warm-up, run when the root is complete and
// again only when `theme` or `darkTheme` changes by value, whenever the surface style refracts.

#include "vexa_kit/hero/hero_controller.h"
#include "vexa_kit/theme/theme_object.h"

#include "vexa_core/surface/core_surface_style_id.h"

#include <QObject>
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

public:
    explicit VexaAppState(QObject* parent = nullptr);

    ThemeObject* theme() const { return theme_; }
    void setTheme(ThemeObject* theme);
    ThemeObject* darkTheme() const { return darkTheme_; }
    void setDarkTheme(ThemeObject* theme);
    int surfaceStyle() const { return int(surfaceStyle_); }
    void setSurfaceStyle(int style);
    HeroController* heroController() const { return heroController_; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void themeChanged();
    void darkThemeChanged();
    void surfaceStyleChanged();

private:
    // Replaces `slot`; true when the theme value differs from the one before.
    static bool replace(QPointer<ThemeObject>& slot, ThemeObject* theme);
    void warmUpIfRefracting() const;

    QPointer<ThemeObject> theme_;
    QPointer<ThemeObject> darkTheme_;
    vexa_core::CoreSurfaceStyleId surfaceStyle_ = vexa_core::CoreSurfaceStyleId::defaultStyle;
    HeroController* heroController_;
    bool started_ = false;
};

} // namespace varnel::vexa_kit
