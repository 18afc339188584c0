#pragma once
// The kit's layered layout: children painted over each other, first at the bottom. A `Position`
// child is placed by its edges; every other child is sized by `fit` (loose: its implicit size
// within the stack; expand: the stack's size; passthrough: left alone) and aligned by `alignment`,
// whose x counts from the start edge of the text direction. The stack's implicit size is that of
// its largest non-positioned child; `clipBehavior` other than None clips at its edges.
//
//   Stacks { textDirection: Qt.RightToLeft; Icon {} Position { fromTop: 0; fromRight: 0; Badge {} } }

#include "vexa_kit/layout/position.h"
#include "vexa_kit/layout/stacks_style.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class Stacks : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // (x, y), each -1 … 1; unset: the top start corner.
    Q_PROPERTY(QPointF alignment READ alignment WRITE setAlignment RESET resetAlignment NOTIFY settingsChanged)
    Q_PROPERTY(Fit fit READ fit WRITE setFit RESET resetFit NOTIFY settingsChanged)
    Q_PROPERTY(Clip clipBehavior READ clipBehavior WRITE setClipBehavior RESET resetClipBehavior NOTIFY settingsChanged)
    // Unset: the application's layout direction.
    Q_PROPERTY(Qt::LayoutDirection textDirection READ textDirection WRITE setTextDirection RESET resetTextDirection
                       NOTIFY settingsChanged)

public:
    // The design core's stack fits and clip behaviours, in their order.
    enum class Fit { Loose, Expand, Passthrough };
    Q_ENUM(Fit)
    enum class Clip { None, HardEdge, AntiAlias, AntiAliasWithSaveLayer };
    Q_ENUM(Clip)

    explicit Stacks(QQuickItem* parent = nullptr);

    const ResolvedStacks& resolved() const { return resolved_; }

    QPointF alignment() const;
    void setAlignment(const QPointF& alignment);
    void resetAlignment();
    Fit fit() const { return Fit(int(resolved_.fit)); }
    void setFit(Fit fit);
    void resetFit();
    Clip clipBehavior() const { return Clip(int(resolved_.clipBehavior)); }
    void setClipBehavior(Clip clip);
    void resetClipBehavior();
    Qt::LayoutDirection textDirection() const;
    void setTextDirection(Qt::LayoutDirection direction);
    void resetTextDirection();

signals:
    void settingsChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    void resolve();
    void measure();

    std::optional<vexa_core::CoreAlignment> alignment_;
    std::optional<vexa_core::CoreStackFit> fit_;
    std::optional<vexa_core::CoreClipBehavior> clip_;
    std::optional<vexa_core::CoreTextDirection> direction_;
    ResolvedStacks resolved_;
};

} // namespace varnel::vexa_kit
