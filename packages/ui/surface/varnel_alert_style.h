#pragma once
// What the application's alert draws for its tone: the gradient behind the kit alert, the tinted
// frame over it, the round tone icon, and the kit alert's style record (transparent, the tone's
// title colour, the application's type), which it hands to the kit alert it is given (`target`).

#include "ui/surface/varnel_alert_tone.h"

#include "vexa_core/component/contracts/alert/core_alert_style.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelAlertLook {
    Q_GADGET
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor frameColor MEMBER frameColor)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(double iconDiameter MEMBER iconDiameter)
    Q_PROPERTY(double pictureSize MEMBER pictureSize)
    // "assets/alerts/….svg", or empty when the icon is a letter.
    Q_PROPERTY(QString iconAsset MEMBER iconAsset)
    Q_PROPERTY(QString iconText MEMBER iconText)
    Q_PROPERTY(QFont iconFont MEMBER iconFont)
    Q_PROPERTY(QColor iconTextColor MEMBER iconTextColor)
    // The kit alert's variant, as AlertStyle numbers it.
    Q_PROPERTY(int kitVariant MEMBER kitVariant)

public:
    QColor accent;
    // The 1-px frame: the accent at alpha 0.16.
    QColor frameColor;
    double radius = 14;
    double iconDiameter = 28;
    double pictureSize = 16;
    QString iconAsset;
    QString iconText;
    QFont iconFont;
    QColor iconTextColor;
    int kitVariant = 0;
    // The gradient's stops and colours, bottom first.
    QList<double> stops;
    QList<QColor> colors;

    bool operator==(const VarnelAlertLook&) const = default;
};

VarnelAlertLook resolveVarnelAlert(VarnelAlertTone tone);
// The record the kit alert draws the tone's texts, icon and action with.
vexa_core::CoreAlertStyle varnelAlertKitStyle(VarnelAlertTone tone);

class VarnelAlertStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Tone tone READ tone WRITE setTone NOTIFY valueChanged)
    Q_PROPERTY(varnel::ui::VarnelAlertLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)

public:
    // In VarnelAlertTone's order.
    enum Tone { Info, Success, Warning, Danger };
    Q_ENUM(Tone)

    explicit VarnelAlertStyle(QObject* parent = nullptr);

    Tone tone() const { return tone_; }
    void setTone(Tone tone);
    const VarnelAlertLook& value() const { return value_; }
    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);

signals:
    void valueChanged();
    void targetChanged();

private:
    void handOver();

    Tone tone_ = Info;
    VarnelAlertLook value_;
    QPointer<QQuickItem> target_;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelAlertLook)
