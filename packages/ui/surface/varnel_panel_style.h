/*
 * Lets QML describe a panel through simple properties while the resulting style goes to a separate
 * kit card object. The properties share one inputs record and one change signal, and writes to the
 * inputs end in the same private step, which updates the card before notifying.
 */
#pragma once
// The application's plain filled card: the card style for its padding, radius, colour and optional
// outline, with no shadow and no elevation, handed to the kit card it is given.

#include "vexa_core/component/contracts/card/core_card_style.h"
#include "vexa_kit/layout_surface/card_style.h"

#include <QColor>
#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

// Everything the card style is computed from, compared as a whole to detect a change.
struct VarnelPanelInputs {
    QMarginsF padding;
    // Starts as an invalid QColor, whose rgba() reads as opaque black, until a colour is set.
    QColor color;
    double radius = 0;
    bool outlined = false;

    bool operator==(const VarnelPanelInputs&) const = default;
};

// Depends on nothing but its argument, so equal inputs give equal styles.
vexa_core::CoreCardStyle resolveVarnelPanel(const VarnelPanelInputs& inputs);

class VarnelPanelStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double leftPadding READ leftPadding WRITE setLeftPadding NOTIFY inputsChanged)
    Q_PROPERTY(double topPadding READ topPadding WRITE setTopPadding NOTIFY inputsChanged)
    Q_PROPERTY(double rightPadding READ rightPadding WRITE setRightPadding NOTIFY inputsChanged)
    Q_PROPERTY(double bottomPadding READ bottomPadding WRITE setBottomPadding NOTIFY inputsChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY inputsChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY inputsChanged)
    Q_PROPERTY(bool outlined READ outlined WRITE setOutlined NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::CardStyle* card READ card WRITE setCard NOTIFY inputsChanged)

public:
    explicit VarnelPanelStyle(QObject* parent = nullptr);

    double leftPadding() const { return inputs_.padding.left(); }
    // QML sets one side at a time, so each side's setter rebuilds the margins from the other
    // three: setting left to 20 on (0, 8, 0, 8) gives (20, 8, 0, 8).
    void setLeftPadding(double v) { setPadding(QMarginsF(v, topPadding(), rightPadding(), bottomPadding())); }
    double topPadding() const { return inputs_.padding.top(); }
    void setTopPadding(double v) { setPadding(QMarginsF(leftPadding(), v, rightPadding(), bottomPadding())); }
    double rightPadding() const { return inputs_.padding.right(); }
    void setRightPadding(double v) { setPadding(QMarginsF(leftPadding(), topPadding(), v, bottomPadding())); }
    double bottomPadding() const { return inputs_.padding.bottom(); }
    void setBottomPadding(double v) { setPadding(QMarginsF(leftPadding(), topPadding(), rightPadding(), v)); }
    QColor color() const { return inputs_.color; }
    void setColor(const QColor& color);
    double radius() const { return inputs_.radius; }
    void setRadius(double radius);
    bool outlined() const { return inputs_.outlined; }
    void setOutlined(bool outlined);
    vexa_kit::CardStyle* card() const { return card_; }
    void setCard(vexa_kit::CardStyle* card);

signals:
    // Shared by the inputs and the card, so a binding on one property is evaluated again when
    // another changes.
    void inputsChanged();

private:
    void setPadding(const QMarginsF& padding);
    // The single place where inputs_ is replaced; a new setter should go through it so the card
    // stays in step.
    void changed(const VarnelPanelInputs& next);

    VarnelPanelInputs inputs_;
    // Not owned. The pointer clears itself when the card is destroyed, so later input changes skip
    // it.
    QPointer<vexa_kit::CardStyle> card_;
};

} // namespace varnel::ui
