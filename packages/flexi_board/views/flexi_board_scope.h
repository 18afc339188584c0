#pragma once
// What the board view hands down to its canvases, columns and card slots: its inputs, its drag
// session and drop registry, the builders and the active-board request. Found from any item below
// the view (`of`); `changed` fires only when the workspace, physics, policies or session differs, so
// a caller that rebuilds with the same objects rebuilds nothing below.

#include "flexi_board/views/flexi_board_metatypes.h"

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQuickItem;

namespace varnel::flexi_board {

class BoardCardSlotModel;

class FlexiBoardScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The board view makes its scope")
    Q_PROPERTY(QQmlComponent* cardBuilder READ cardBuilder NOTIFY buildersChanged)
    Q_PROPERTY(QQmlComponent* columnHeaderBuilder READ columnHeaderBuilder NOTIFY buildersChanged)
    Q_PROPERTY(QQmlComponent* emptyColumnBuilder READ emptyColumnBuilder NOTIFY buildersChanged)
    Q_PROPERTY(QQmlComponent* tabBuilder READ tabBuilder NOTIFY buildersChanged)
    Q_PROPERTY(QQmlComponent* secondColumnBuilder READ secondColumnBuilder NOTIFY buildersChanged)
    Q_PROPERTY(QQmlComponent* columnWrapper READ columnWrapper NOTIFY buildersChanged)
    Q_PROPERTY(QVariant theme READ themeValue NOTIFY themeChanged)
    // A column's width outside the paged canvas, for the width the board view is given.
    Q_PROPERTY(double columnWidth READ columnWidth NOTIFY columnWidthChanged)
    Q_PROPERTY(double cardSpacing READ cardSpacing NOTIFY changed)
    Q_PROPERTY(double columnSpacing READ columnSpacing NOTIFY changed)
    // A drag runs: the lists beneath stop flicking so the drag's moves stay the drag's.
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)

public:
    struct Builders {
        QPointer<QQmlComponent> card, columnHeader, emptyColumn, tab, secondColumn, columnWrapper;
        bool operator==(const Builders&) const = default;
    };

    FlexiBoardScope(DragSession* session, DropRegistry* registry, QObject* parent = nullptr);

    // The scope of the nearest board view above `item` (or above the item it was handed over to);
    // StateError when there is none.
    static FlexiBoardScope& of(const QQuickItem* item);
    static FlexiBoardScope* maybeOf(const QQuickItem* item);

    const FlexiBoardWorkspace& workspace() const { return workspace_; }
    const FlexiBoardPhysics& physics() const { return physics_; }
    const FlexiBoardPolicies& policies() const { return policies_; }
    const FlexiBoardTheme& theme() const { return theme_; }
    FlexiBoardLayout layout() const { return layout_; }
    DragSession* session() const { return session_; }
    DropRegistry* registry() const { return registry_; }
    const Builders& builders() const { return builders_; }

    QQmlComponent* cardBuilder() const { return builders_.card; }
    QQmlComponent* columnHeaderBuilder() const { return builders_.columnHeader; }
    QQmlComponent* emptyColumnBuilder() const { return builders_.emptyColumn; }
    QQmlComponent* tabBuilder() const { return builders_.tab; }
    QQmlComponent* secondColumnBuilder() const { return builders_.secondColumn; }
    QQmlComponent* columnWrapper() const { return builders_.columnWrapper; }
    QVariant themeValue() const { return QVariant::fromValue(theme_); }
    double columnWidth() const { return physics_.columnWidth ? physics_.columnWidth(boardWidth_) : 0; }
    double cardSpacing() const { return physics_.cardSpacing; }
    double columnSpacing() const { return physics_.columnSpacing; }
    bool dragging() const { return session_->isActive(); }

    // The board's column-reorder request; the board view ignores it.
    void onColumnReorder(const FlexiBoardColumnReorder& reorder) const;
    Q_INVOKABLE void requestActiveBoard(const QString& boardId) const;

    // The board view's own setters.
    void setInputs(const FlexiBoardWorkspace& workspace, const FlexiBoardPhysics& physics,
                   const FlexiBoardPolicies& policies);
    void setTheme(const FlexiBoardTheme& theme);
    void setBoardWidth(double width);
    void setLayout(FlexiBoardLayout layout) { layout_ = layout; }
    void setBuilders(const Builders& builders);
    void setActiveBoardRequest(std::function<void(const QString&)> request) { request_ = std::move(request); }

    // Card slots that take presses, in the order they appeared.
    void addSlot(BoardCardSlotModel* slot);
    void removeSlot(BoardCardSlotModel* slot);
    QList<BoardCardSlotModel*> slotModels() const;

signals:
    void changed();
    void themeChanged();
    void buildersChanged();
    void draggingChanged();
    void columnWidthChanged();

private:
    FlexiBoardWorkspace workspace_;
    FlexiBoardPhysics physics_;
    FlexiBoardPolicies policies_;
    FlexiBoardTheme theme_;
    FlexiBoardLayout layout_ = FlexiBoardLayout::single;
    DragSession* session_;
    DropRegistry* registry_;
    Builders builders_;
    std::function<void(const QString&)> request_;
    QList<QPointer<BoardCardSlotModel>> slots_;
    bool dragging_ = false;
    double boardWidth_ = 0;
};

} // namespace varnel::flexi_board
