#pragma once
// The side one open tooltip bubble sits on: the configured position at first, corrected when the
// panel flips to fit. Released when the bubble is gone; a released side takes no more corrections.

#include "vexa_core/component/contracts/tooltip/core_tooltip_position.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class TooltipSide : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A TooltipSide comes with a tooltip's bubble.")
    // A CoreTooltipPosition by name.
    Q_PROPERTY(QString position READ positionName NOTIFY positionChanged)

public:
    explicit TooltipSide(vexa_core::CoreTooltipPosition configured, QObject* parent = nullptr);

    vexa_core::CoreTooltipPosition position() const { return position_; }
    QString positionName() const;
    bool released() const { return released_; }
    void release() { released_ = true; }

    // The panel's flip report: the configured side, or its opposite along the flipped axis.
    void flipResolved(bool invertedHorizontally, bool invertedVertically);

signals:
    void positionChanged();

private:
    vexa_core::CoreTooltipPosition configured_;
    vexa_core::CoreTooltipPosition position_;
    bool released_ = false;
};

} // namespace varnel::vexa_kit
