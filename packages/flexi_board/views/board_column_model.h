#pragma once
// One column of a board (qml/BoardColumnView.qml): which cards it lists while a drag runs (the
// dragged card left out of its own column unless the physics keeps it), where the drop placeholder
// goes and in which colour, and the hover: the slot a dragged card would take here, asked of the
// policy and recorded in the session. Its card list scrolls by itself near its top and bottom edges.

#include "flexi_board/views/flexi_board_metatypes.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace varnel::flexi_board {

class FlexiBoardScope;
class BoardCanvasBase;

class BoardColumnModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString boardId READ boardId WRITE setBoardId NOTIFY inputsChanged)
    Q_PROPERTY(QString columnId READ columnId WRITE setColumnId NOTIFY inputsChanged)
    Q_PROPERTY(int columnIndex MEMBER columnIndex_ NOTIFY inputsChanged)
    Q_PROPERTY(bool isPaged MEMBER isPaged_ NOTIFY inputsChanged)
    // The canvas that walks its columns on a hover; the column's box and its card list (a Flickable).
    Q_PROPERTY(varnel::flexi_board::BoardCanvasBase* canvas READ canvas WRITE setCanvas NOTIFY inputsChanged)
    Q_PROPERTY(QQuickItem* box MEMBER box_ NOTIFY inputsChanged)
    Q_PROPERTY(QQuickItem* list READ list WRITE setList NOTIFY inputsChanged)
    Q_PROPERTY(QStringList shownCardIds READ shownCardIds NOTIFY shownChanged)
    // Bumped whenever the column's cards or the drag changed, for bindings that read cardIndex.
    Q_PROPERTY(int revision READ revision NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap columnProperties READ columnProperties NOTIFY stateChanged)
    // The placeholder's slot among the shown cards (it goes last when it equals their count); -1: none.
    Q_PROPERTY(int placeholderSlot READ placeholderSlot NOTIFY stateChanged)
    Q_PROPERTY(double placeholderHeight READ placeholderHeight NOTIFY stateChanged)
    Q_PROPERTY(bool hovered READ hovered NOTIFY stateChanged)
    Q_PROPERTY(bool rejected READ rejected NOTIFY stateChanged)
    Q_PROPERTY(bool showEmpty READ showEmpty NOTIFY stateChanged)

public:
    explicit BoardColumnModel(QObject* parent = nullptr);
    ~BoardColumnModel() override;

    void classBegin() override {}
    void componentComplete() override;

    QString boardId() const { return boardId_; }
    void setBoardId(const QString& id);
    QString columnId() const { return columnId_; }
    void setColumnId(const QString& id);
    BoardCanvasBase* canvas() const { return canvas_; }
    void setCanvas(BoardCanvasBase* canvas);
    QQuickItem* list() const { return list_; }
    void setList(QQuickItem* list);
    QQuickItem* box() const { return box_; }
    int columnIndex() const { return columnIndex_; }

    QStringList shownCardIds() const { return shownCardIds_; }
    int revision() const { return revision_; }
    QVariantMap columnProperties() const;
    int placeholderSlot() const;
    double placeholderHeight() const;
    bool hovered() const;
    bool rejected() const;
    bool showEmpty() const { return shownCardIds_.isEmpty() && placeholderSlot() < 0; }

    // The card's index in the whole column; -1 when it is not there.
    Q_INVOKABLE int cardIndex(const QString& cardId, int revision) const;
    // A card slot's box, for the slot centres.
    Q_INVOKABLE void setSlotBox(const QString& cardId, QQuickItem* box);
    Q_INVOKABLE void longPressHeader();

    void handleHover(QPointF position, bool forceInside = false);
    void stopScrolling();
    EdgeAutoScroller* autoScroller() const { return scroller_.get(); }
    // The vertical centres of the shown card slots in the list's coordinates.
    QList<double> slotCentres() const;

signals:
    void inputsChanged();
    void shownChanged();
    void stateChanged();

private:
    FlexiBoardScope* scope() const { return scope_; }
    std::optional<FlexiBoardColumn> column() const;
    // The dragged card while this column leaves it out; empty otherwise.
    QString hiddenCardId() const;
    void refresh();
    void remakeScroller();

    QString boardId_, columnId_;
    int columnIndex_ = 0;
    bool isPaged_ = false;
    QPointer<BoardCanvasBase> canvas_;
    QPointer<QQuickItem> box_, list_;
    QPointer<FlexiBoardScope> scope_;
    QStringList shownCardIds_;
    int revision_ = 0;
    QHash<QString, QPointer<QQuickItem>> slotBoxes_;
    std::unique_ptr<ScrollPosition> scrollPosition_;
    std::unique_ptr<EdgeAutoScroller> scroller_;
};

} // namespace varnel::flexi_board
