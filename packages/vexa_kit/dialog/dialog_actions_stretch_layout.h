#pragma once
// The stretched action row a caller can build for a dialog: the actions share the row's width, one
// that needs more keeps its natural width, and they break into further lines when they do not fit
// (CoreDialogActionsStretch::place decides both). Each line is as high as its tallest action, which
// the others are centred against; lines are `lineSpacing` apart. Without a width of its own the row
// takes its natural width, so every action is as wide as the widest. The row is laid out left to
// right and mirrored for `Qt.RightToLeft`.
//
// Qt Quick has no minimum intrinsic width: an action's minimum and natural width are both its
// implicit width, and its height is its implicit height at the width it is given.

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

// One action as the row measures it.
struct DialogStretchChild {
    double minWidth = 0;
    double maxWidth = 0;
    double height = 0;
    // From the action's top; none when it has no text line.
    std::optional<double> baseline;
};

// Where one action goes within the row.
struct DialogStretchPlacement {
    int line = 0;
    QRectF rect;
    bool operator==(const DialogStretchPlacement&) const = default;
};

// The row's arithmetic, apart from any item.
struct DialogActionsStretchMeasure {
    double spacing = 0;
    double lineSpacing = 0;

    double naturalRowWidth(const QList<DialogStretchChild>& children) const;
    // A finite available width, else the natural row width.
    double rowWidth(const QList<DialogStretchChild>& children, std::optional<double> available) const;
    QList<DialogStretchPlacement> place(const QList<DialogStretchChild>& children, double rowWidth,
                                               Qt::LayoutDirection direction) const;
    double heightAt(const QList<DialogStretchChild>& children, double rowWidth) const;
    // The highest text line among the children as placed; none when no child has one.
    std::optional<double> baseline(const QList<DialogStretchChild>& children, double rowWidth) const;
    double minIntrinsicWidth(const QList<DialogStretchChild>& children) const;
};

class DialogActionsStretchLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(double lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY lineSpacingChanged)
    Q_PROPERTY(Qt::LayoutDirection layoutDirection READ layoutDirection WRITE setLayoutDirection NOTIFY
                       layoutDirectionChanged)
    // How many layouts ran; for the kit's tests.
    Q_PROPERTY(int layoutCount READ layoutCount NOTIFY laidOut)

public:
    explicit DialogActionsStretchLayout(QQuickItem* parent = nullptr);

    double spacing() const { return measure_.spacing; }
    void setSpacing(double spacing);
    double lineSpacing() const { return measure_.lineSpacing; }
    void setLineSpacing(double lineSpacing);
    Qt::LayoutDirection layoutDirection() const { return direction_; }
    void setLayoutDirection(Qt::LayoutDirection direction);
    int layoutCount() const { return layoutCount_; }

    double minIntrinsicWidth() const { return measure_.minIntrinsicWidth(measured()); }
    double maxIntrinsicWidth() const;
    // The height the row takes at `width` (the natural row width for an infinite one).
    double intrinsicHeight(double width) const;
    // The size the row would take within `maxWidth` (infinite: unbounded), without laying out.
    QSizeF dryLayout(double maxWidth) const;
    std::optional<double> dryBaseline(double maxWidth) const;

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

signals:
    void spacingChanged();
    void lineSpacingChanged();
    void layoutDirectionChanged();
    void laidOut();

private:
    QList<QQuickItem*> actions() const;
    QList<DialogStretchChild> measured() const;
    void markNeedsLayout();

    DialogActionsStretchMeasure measure_;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
    int layoutCount_ = 0;
    bool laying_ = false;
};

} // namespace varnel::vexa_kit
