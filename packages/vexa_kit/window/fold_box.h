#pragma once
// Finds where it sits in the window's viewport when the window has two or more display segments,
// and hands that rectangle with the fold layout to `built` (a subclass) and to QML (`rect`,
// `segmentCount`). It measures again after each layout pass and rebuilds when it moved, at most
// three times in a row; a box that cannot measure itself takes the whole media area.

#include "vexa_core/viewport/core_fold_layout.h"
#include "vexa_kit/media/media_data_scope.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class FoldBox : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Empty with fewer than two segments.
    Q_PROPERTY(QRectF rect READ rectOrEmpty NOTIFY rebuilt)
    Q_PROPERTY(int segmentCount READ segmentCount NOTIFY rebuilt)

public:
    explicit FoldBox(QQuickItem* parent = nullptr);
    ~FoldBox() override;

    const vexa_core::CoreFoldLayout& layout() const { return layout_; }
    const std::optional<QRectF>& rect() const { return rect_; }
    QRectF rectOrEmpty() const { return rect_.value_or(QRectF()); }
    int segmentCount() const { return int(layout_.segments().size()); }
    int rebuilds() const { return rebuilds_; }

signals:
    void rebuilt();

protected:
    // Called at every build, after `layout()` and `rect()` are current.
    virtual void built() {}
    const std::optional<MediaData>& media() const;

    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    void follow();
    void rebuild();
    std::optional<QRectF> measure() const;

    QPointer<ScopeLink<MediaDataValue>> above_;
    QMetaObject::Connection aboveChanges_;
    vexa_core::CoreFoldLayout layout_{{}, 0, 0};
    std::optional<QRectF> rect_;
    QSizeF mediaSize_;
    int retries_ = 0;
    int rebuilds_ = 0;
};

} // namespace varnel::vexa_kit
