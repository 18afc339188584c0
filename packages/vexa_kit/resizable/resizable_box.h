#pragma once
// The panes of a resizable split and the arithmetic between them. The box lays out its ResizablePane
// children along the main axis in shares of their sizes, keeps the sizes in a CoreResizableLayout
// (kept across new contents while the declared fractions stay the same), and gives the QML view
// everything a divider needs: its position, its range as a slider, and the moves that report
// `resized` with the new sizes. Which divider is hovered, focused or dragged is held here too, so a
// change in the number of panes drops indices that no longer name a divider.

#include "vexa_core/component/contracts/resizable/resizable_layout.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class FocusHighlight;

// One pane: its content are its children, laid out to fill it.
class ResizablePane : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double initialFraction READ initialFraction WRITE setInitialFraction NOTIFY fractionsChanged)
    Q_PROPERTY(double minFraction READ minFraction WRITE setMinFraction NOTIFY fractionsChanged)

public:
    explicit ResizablePane(QQuickItem* parent = nullptr);
    double initialFraction() const { return fractions_.initialFraction; }
    double minFraction() const { return fractions_.minFraction; }
    void setInitialFraction(double fraction);
    void setMinFraction(double fraction);
    const vexa_core::CoreResizablePaneFractions& fractions() const { return fractions_; }

signals:
    void fractionsChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void fillChildren();
    vexa_core::CoreResizablePaneFractions fractions_;
};

class ResizableBox : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Direction direction READ direction WRITE setDirection NOTIFY directionChanged)
    Q_PROPERTY(int dividerCount READ dividerCount NOTIFY layoutChanged)
    Q_PROPERTY(bool dividersShown READ dividersShown NOTIFY layoutChanged)
    Q_PROPERTY(QList<double> sizes READ sizes NOTIFY layoutChanged)
    Q_PROPERTY(int hoveredDivider READ hoveredDivider WRITE setHoveredDivider NOTIFY dividerStatesChanged)
    Q_PROPERTY(int focusedDivider READ focusedDivider WRITE setFocusedDivider NOTIFY dividerStatesChanged)
    Q_PROPERTY(int draggingDivider READ draggingDivider WRITE setDraggingDivider NOTIFY dividerStatesChanged)
    // Whether focus came by keyboard, so a focused divider shows its ring.
    Q_PROPERTY(bool keyboardHighlight READ keyboardHighlight NOTIFY keyboardHighlightChanged)

public:
    enum Direction { Horizontal, Vertical };
    Q_ENUM(Direction)

    explicit ResizableBox(QQuickItem* parent = nullptr);

    Direction direction() const { return direction_; }
    void setDirection(Direction direction);
    int dividerCount() const;
    bool dividersShown() const;
    QList<double> sizes() const { return layout_.sizes(); }
    const vexa_core::CoreResizableLayout& layout() const { return layout_; }
    int hoveredDivider() const { return hovered_; }
    int focusedDivider() const { return focused_; }
    int draggingDivider() const { return dragging_; }
    void setHoveredDivider(int index);
    void setFocusedDivider(int index);
    void setDraggingDivider(int index);
    bool keyboardHighlight() const;

    // The layout weight of each pane: its size × 1000, rounded half away from zero.
    static QList<qint64> weightsOf(const QList<double>& sizes);
    // Along the main axis, in logical pixels: extent × the running sum of weights through pane i / total.
    Q_INVOKABLE double dividerPosition(int index) const;
    // Pane `index` grows by `delta` (a share of the whole) at its neighbour's cost; reports `resized`
    // when anything changed.
    Q_INVOKABLE bool moveDivider(int index, double delta);
    // A pointer drag of `pixels` along the main axis.
    Q_INVOKABLE void dragDivider(int index, double pixels);
    // The divider as a slider: percents of pane `index`'s size now and at its range's ends.
    Q_INVOKABLE int dividerPercent(int index) const;
    Q_INVOKABLE int dividerMinimumPercent(int index) const;
    Q_INVOKABLE int dividerMaximumPercent(int index) const;
    // The spoken value of the size now plus `offset` (kept within the range), e.g. "Divider at 40%".
    Q_INVOKABLE QString dividerValueLabel(int index, double offset = 0) const;
    Q_INVOKABLE QString dividerLabel() const;

signals:
    void directionChanged();
    void layoutChanged();
    void dividerStatesChanged();
    void keyboardHighlightChanged();
    // Every pane's size after a change the user made.
    void resized(QList<double> sizes);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    QList<ResizablePane*> panes() const;
    void reconfigure();
    void dropStaleIndices();
    double extent() const;

    Direction direction_ = Horizontal;
    vexa_core::CoreResizableLayout layout_;
    QList<vexa_core::CoreResizablePaneFractions> declared_;
    bool configured_ = false;
    int hovered_ = -1;
    int focused_ = -1;
    int dragging_ = -1;
    QPointer<const FocusHighlight> highlight_;
};

} // namespace varnel::vexa_kit
