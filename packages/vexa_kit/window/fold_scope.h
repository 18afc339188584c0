#pragma once
// The fold layout of a window, read from the display features of the nearest media data: the folds
// and hinges that cross the window and the segments between them. QML reads the attached
// `FoldScope.segmentCount` (it notifies only when the features differ); C++ takes `FoldScope::of`,
// and places a box in the window's viewport with `viewportOf` and `rectOf`.

#include "vexa_core/viewport/core_fold_layout.h"
#include "vexa_kit/media/media_data_scope.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class FoldScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("FoldScope is read through its attached properties.")
    QML_ATTACHED(varnel::vexa_kit::FoldScope)
    Q_PROPERTY(int segmentCount READ segmentCount NOTIFY changed)

public:
    explicit FoldScope(QObject* attachee);
    static FoldScope* qmlAttachedProperties(QObject* object);

    const vexa_core::CoreFoldLayout& layout() const { return layout_; }
    int segmentCount() const { return int(layout_.segments().size()); }

    // The empty layout without media data; else a fold for each fold or hinge, in reported order.
    static vexa_core::CoreFoldLayout ofMedia(const std::optional<MediaData>& media);
    static vexa_core::CoreFoldLayout of(QQuickItem* item);
    // `item` or the nearest ancestor whose size is within half a pixel of `size`; null when none is.
    static QQuickItem* viewportOf(QQuickItem* item, const QSizeF& size);
    // `item`'s rectangle in its viewport for `size` (or in the root when there is none). Inside
    // scrolled content only the cross-axis position counts, so scrolling never moves a box into
    // another segment.
    static QRectF rectOf(QQuickItem* item, const QSizeF& size);

signals:
    void changed();

private:
    void reread();

    QPointer<ScopeLink<MediaDataValue>> link_;
    vexa_core::CoreFoldLayout layout_{{}, 0, 0};
};

} // namespace varnel::vexa_kit
