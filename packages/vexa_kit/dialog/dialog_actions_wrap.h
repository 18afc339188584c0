#pragma once
// The dialog's plain action row: the actions at their implicit sizes in order, `spacing` apart,
// breaking into further lines when the next does not fit; every line sits at the end of the row and
// is as high as its tallest action, which the others are centred against; lines are `lineSpacing`
// apart. Mirrored for `Qt.RightToLeft` (lines at the left, the first action rightmost).

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class DialogActionsWrap : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY changed)
    Q_PROPERTY(double lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY changed)
    Q_PROPERTY(Qt::LayoutDirection layoutDirection READ layoutDirection WRITE setLayoutDirection NOTIFY changed)

public:
    explicit DialogActionsWrap(QQuickItem* parent = nullptr);
    ~DialogActionsWrap() override;

    double spacing() const { return spacing_; }
    void setSpacing(double spacing);
    double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double lineSpacing);
    Qt::LayoutDirection layoutDirection() const { return direction_; }
    void setLayoutDirection(Qt::LayoutDirection direction);

signals:
    void changed();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    double spacing_ = 0;
    double lineSpacing_ = 0;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
    bool laying_ = false;
};

} // namespace varnel::vexa_kit
