#pragma once
// Keeps its children inside one display segment: the one nearest the point of its own rectangle
// that `alignment` names (x and y from -1 to 1). It lays its children out inset by the part of its
// rectangle outside that segment, and the media data below it holds only that segment's display
// features. With fewer than two segments it insets nothing and changes nothing.

#include "vexa_core/component/contracts/layout/core_text_direction.h"
#include "vexa_kit/window/fold_box.h"

#include <QMarginsF>

namespace varnel::vexa_kit {

class FoldSegment : public FoldBox {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QPointF alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    Q_PROPERTY(QMarginsF inset READ inset NOTIFY insetChanged)

public:
    explicit FoldSegment(QQuickItem* parent = nullptr);

    QPointF alignment() const { return alignment_; }
    void setAlignment(const QPointF& alignment);
    QMarginsF inset() const { return inset_; }

    struct Placement {
        QMarginsF inset;
        // The segment the box keeps to; none when it insets nothing.
        std::optional<QRectF> segment;
    };
    static Placement place(const vexa_core::CoreFoldLayout& layout, const std::optional<QRectF>& rect,
                           vexa_core::CoreTextDirection direction, QPointF alignment);
    // `data` without the display features outside `segment`, its padding cut to what lies over it.
    static MediaData within(const MediaData& data, const QRectF& segment);

    // The rectangle of the segment nearest `point`; the whole media area with fewer than two
    // segments, and an empty one without media data.
    static QRectF rectAt(QQuickItem* item, QPointF point);
    static QRectF rectAtIn(const std::optional<MediaData>& media, QPointF point);

signals:
    void alignmentChanged();
    void insetChanged();

protected:
    void built() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void layOut(QQuickItem* child) const;

    QPointF alignment_;
    QMarginsF inset_;
    ScopePublication<MediaDataValue> published_{this};
};

} // namespace varnel::vexa_kit
