#pragma once
// What the application's toast card draws besides its tone's gradient, frame and icon (those are the
// alert's): the texts, the card's measures and shadow, and the close button's record, which it hands
// to the kit button it is given (`closeButton`). The card is announced to screen readers once shown.

#include "ui/surface/varnel_alert_style.h"

#include "vexa_core/component/contracts/button/core_button_style.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/surface_corners.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelToastLook {
    Q_GADGET
    Q_PROPERTY(QColor titleColor MEMBER titleColor)
    Q_PROPERTY(QFont titleFont MEMBER titleFont)
    // Pixels.
    Q_PROPERTY(double titleLineHeight MEMBER titleLineHeight)
    Q_PROPERTY(QColor messageColor MEMBER messageColor)
    Q_PROPERTY(QFont messageFont MEMBER messageFont)
    Q_PROPERTY(double messageLineHeight MEMBER messageLineHeight)
    Q_PROPERTY(double maxWidth MEMBER maxWidth)
    Q_PROPERTY(double paddingLeft MEMBER paddingLeft)
    Q_PROPERTY(double paddingTop MEMBER paddingTop)
    Q_PROPERTY(double paddingRight MEMBER paddingRight)
    Q_PROPERTY(double paddingBottom MEMBER paddingBottom)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double textGap MEMBER textGap)
    Q_PROPERTY(double actionsGap MEMBER actionsGap)
    Q_PROPERTY(double actionSpacing MEMBER actionSpacing)
    Q_PROPERTY(double closeSize MEMBER closeSize)
    Q_PROPERTY(double closePictureSize MEMBER closePictureSize)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList shadows MEMBER shadows)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners corners MEMBER corners)

public:
    QColor titleColor;
    QFont titleFont;
    double titleLineHeight = 0;
    QColor messageColor;
    QFont messageFont;
    double messageLineHeight = 0;
    double maxWidth = 420;
    double paddingLeft = 18;
    double paddingTop = 16;
    double paddingRight = 12;
    double paddingBottom = 16;
    double gap = 14;
    double textGap = 4;
    double actionsGap = 8;
    double actionSpacing = 6;
    double closeSize = 32;
    double closePictureSize = 16;
    vexa_kit::BoxShadowList shadows;
    vexa_kit::SurfaceCorners corners;

    bool operator==(const VarnelToastLook&) const = default;
};

VarnelToastLook resolveVarnelToast(VarnelAlertTone tone);
// The close button's record: a 32 × 32 square of radius 8 without padding.
vexa_core::CoreButtonStyle varnelToastCloseStyle();

class VarnelToastStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::ui::VarnelAlertStyle::Tone tone READ tone WRITE setTone NOTIFY valueChanged)
    Q_PROPERTY(varnel::ui::VarnelToastLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(QQuickItem* closeButton READ closeButton WRITE setCloseButton NOTIFY closeButtonChanged)

public:
    explicit VarnelToastStyle(QObject* parent = nullptr);

    VarnelAlertStyle::Tone tone() const { return tone_; }
    void setTone(VarnelAlertStyle::Tone tone);
    const VarnelToastLook& value() const { return value_; }
    QQuickItem* closeButton() const { return closeButton_; }
    void setCloseButton(QQuickItem* button);

    // Whether `view` has a handler for its signal `name` (the close button is enabled by one).
    Q_INVOKABLE bool handles(QObject* view, const QString& name) const;
    // Says the card's text through the screen reader of the engine's services.
    Q_INVOKABLE void announce(const QString& text) const;

signals:
    void valueChanged();
    void closeButtonChanged();

private:
    VarnelAlertStyle::Tone tone_ = VarnelAlertStyle::Info;
    VarnelToastLook value_;
    QPointer<QQuickItem> closeButton_;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelToastLook)
