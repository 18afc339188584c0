#pragma once
// The glow behind a lifted map node: a blurred shadow of the accent colour in the node's outline (a
// circle for the project node, rounded corners for a section), growing with the node's lift. The
// item covers the node and the blur round it; the node's box is centred in it.

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::renewal_app {

class KnowledgeMapGlow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double lift READ lift WRITE setLift NOTIFY changed)
    Q_PROPERTY(double boxWidth READ boxWidth WRITE setBoxWidth NOTIFY changed)
    Q_PROPERTY(double boxHeight READ boxHeight WRITE setBoxHeight NOTIFY changed)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY changed)
    // How far the glow reaches past the box at the largest lift.
    Q_PROPERTY(double reach READ reach CONSTANT)

public:
    explicit KnowledgeMapGlow(QQuickItem* parent = nullptr);

    // The glow's alpha and blur radius at a lift; nothing is drawn at or below 0.01.
    static double alphaAt(double lift) { return 0.3 * lift; }
    static double blurAt(double lift) { return 16 + 12 * lift; }
    static double reach();

    double lift() const { return lift_; }
    void setLift(double lift);
    double boxWidth() const { return boxWidth_; }
    void setBoxWidth(double width);
    double boxHeight() const { return boxHeight_; }
    void setBoxHeight(double height);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    void set(double& field, double value);

    double lift_ = 0;
    double boxWidth_ = 0;
    double boxHeight_ = 0;
    double cornerRadius_ = 0;
};

} // namespace varnel::renewal_app
