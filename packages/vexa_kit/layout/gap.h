#pragma once
// The kit's spacer between the children of a row or column (Row, Column, RowLayout, ColumnLayout):
// `size` along their axis, `crossSize` across it, both scaled by the theme. Directly in neither, it
// takes the axis of the scrolling list or flickable around it; with no axis at all it warns and
// takes no space. Its size is (size, cross) in a row, (cross, size) in a column, and its implicit
// size too, except that Row and Column skip children with a zero extent: there a zero cross extent
// becomes a hundredth of a pixel, so the gap still takes its room along the axis.
//
//   Column { Text {} Gap { size: 8 } Text {} }

#include "vexa_kit/theme/theme.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The style records' header is more than moc can read, so it stays out of this one.
namespace varnel::vexa_core {
struct CoreGapStyle;
}

namespace varnel::vexa_kit {

class Gap : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Unset: the style leaves them unset (4 along the axis, 0 across it).
    Q_PROPERTY(qreal size READ size WRITE setSize RESET resetSize NOTIFY styleChanged)
    Q_PROPERTY(qreal crossSize READ crossSize WRITE setCrossSize RESET resetCrossSize NOTIFY styleChanged)

public:
    static constexpr auto kPlacementError = "A Gap widget must be placed directly inside a Flex widget or its "
                                            "fallbackDirection must not be null.";

    explicit Gap(QQuickItem* parent = nullptr);

    qreal size() const { return size_.value_or(0); }
    void setSize(qreal size);
    void resetSize();
    qreal crossSize() const { return crossSize_.value_or(0); }
    void setCrossSize(qreal size);
    void resetCrossSize();
    void setStyle(const std::optional<vexa_core::CoreGapStyle>& style);

    // The axis the gap spaces along at its place: its parent's when that is a row or column, else
    // the nearest enclosing list's or flickable's; none elsewhere.
    static std::optional<Qt::Orientation> directionAt(QQuickItem* gap);
    // (main, cross) or (cross, main) by the direction; empty without one.
    QSizeF layoutSize() const { return layoutSize_; }

signals:
    void styleChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void relayout();

    void setFields(std::optional<double> size, std::optional<double> crossSize);

    std::optional<double> size_;
    std::optional<double> crossSize_;
    QPointer<ScopeLink<ThemeValue>> theme_;
    QPointer<QQuickItem> reportedAt_;
    QSizeF layoutSize_;
};

} // namespace varnel::vexa_kit
