#pragma once
// What a problem badge draws: its tone's container colours, filled while selected and outlined on
// the surface otherwise, and the tone's dot picture. `VarnelProblemBadgeStyle` hands the matching
// record to the kit badge's style it is given (`target`).

#include "ui/surface/varnel_alert_tone.h"
#include "vexa_kit/theme/resolved_style.h"

#include "vexa_core/component/contracts/badge/core_badge_style.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelProblemBadgeLook {
    Q_GADGET
    Q_PROPERTY(QString dotSource MEMBER dotSource)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(double minHeight MEMBER minHeight)

public:
    // "assets/settings/problems-<tone>-dot.svg".
    QString dotSource;
    double iconSize = 0;
    double minHeight = 0;

    bool operator==(const VarnelProblemBadgeLook&) const = default;
};

VarnelProblemBadgeLook resolveVarnelProblemBadge(VarnelAlertTone tone);
// The kit badge's record: the tone's colours, radius 6, padding 8 across, label-small, icon size 6.
vexa_core::CoreBadgeStyle varnelProblemBadgeKitStyle(VarnelAlertTone tone, bool selected);

class VarnelProblemBadgeStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A VarnelAlertStyle.Tone: info, success, warning or danger.
    Q_PROPERTY(int tone READ tone WRITE setTone NOTIFY valueChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY valueChanged)
    Q_PROPERTY(varnel::ui::VarnelProblemBadgeLook value READ value NOTIFY valueChanged)
    // The kit badge's BadgeStyle.
    Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY valueChanged)

public:
    explicit VarnelProblemBadgeStyle(QObject* parent = nullptr);

    int tone() const { return int(tone_); }
    void setTone(int tone);
    bool selected() const { return selected_; }
    void setSelected(bool on);
    const VarnelProblemBadgeLook& value() const { return value_; }
    QObject* target() const { return target_; }
    void setTarget(QObject* target);
    // Whether `view`'s signal `name` has a handler: a badge without one is disabled.
    Q_INVOKABLE bool handles(QObject* view, const QString& name) const;

signals:
    void valueChanged();

private:
    void handOver();

    VarnelAlertTone tone_ = VarnelAlertTone::info;
    bool selected_ = false;
    VarnelProblemBadgeLook value_;
    QPointer<QObject> target_;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelProblemBadgeLook)
