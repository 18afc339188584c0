#pragma once
// The canvases that show one board's columns: `BoardCanvasModel` behind the horizontally scrolling
// row (qml/BoardCanvas.qml) and `PagedBoardCanvasModel` behind the one-column-per-page view
// (qml/PagedBoardCanvas.qml). Each registers its pointer and stop handlers under its board id in the
// board view's drop registry while it lives, and turns a dragged pointer into a column's hover.

#include "flexi_board/views/flexi_board_metatypes.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace varnel::flexi_board {

class FlexiBoardScope;
class BoardColumnModel;

class BoardCanvasBase : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(QString boardId READ boardId WRITE setBoardId NOTIFY boardIdChanged)
    // The canvas item; its window rectangle bounds the hover.
    Q_PROPERTY(QQuickItem* view MEMBER view_ NOTIFY viewChanged)
    // The board's column ids, in order.
    Q_PROPERTY(QStringList columnIds READ columnIds NOTIFY columnsChanged)

public:
    explicit BoardCanvasBase(QObject* parent = nullptr);
    ~BoardCanvasBase() override;

    void classBegin() override {}
    void componentComplete() override;

    QString boardId() const { return boardId_; }
    void setBoardId(const QString& id);
    QStringList columnIds() const { return columnIds_; }

    void addColumn(BoardColumnModel* column);
    void removeColumn(BoardColumnModel* column);
    // The mounted column views in the board's order.
    QList<BoardColumnModel*> columnModels() const;

    virtual void handlePointer(QPointF position) = 0;
    virtual void stopScrolling();

signals:
    void boardIdChanged();
    void viewChanged();
    void columnsChanged();

protected:
    FlexiBoardScope* scope() const { return scope_; }
    // Every dependency resolution: the first, and each change of the scope or its theme.
    virtual void resolveDependencies();
    void registerInRegistry();
    bool dragRuns() const;

    QPointer<QQuickItem> view_;

private:
    void refreshColumns();

    QString boardId_;
    QString registeredId_;
    QStringList columnIds_;
    QPointer<FlexiBoardScope> scope_;
    QList<QPointer<BoardColumnModel>> columns_;
};

class BoardCanvasModel : public BoardCanvasBase {
    Q_OBJECT
    QML_ELEMENT
    // The horizontally scrolling row of columns (a Flickable).
    Q_PROPERTY(QQuickItem* row READ row WRITE setRow NOTIFY rowChanged)

public:
    using BoardCanvasBase::BoardCanvasBase;
    ~BoardCanvasModel() override;

    QQuickItem* row() const { return row_; }
    void setRow(QQuickItem* row);
    EdgeAutoScroller* autoScroller() const { return scroller_.get(); }

    void handlePointer(QPointF position) override;
    void stopScrolling() override;

signals:
    void rowChanged();

protected:
    void resolveDependencies() override;

private:
    QPointer<QQuickItem> row_;
    std::unique_ptr<ScrollPosition> scrollPosition_;
    std::unique_ptr<EdgeAutoScroller> scroller_;
};

class PagedBoardCanvasModel : public BoardCanvasBase {
    Q_OBJECT
    QML_ELEMENT
    // The page view (a Flickable of pages); the page controller exists once it is given.
    Q_PROPERTY(QQuickItem* pager MEMBER pager_ NOTIFY pagerChanged)
    Q_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage NOTIFY currentPageChanged)
    Q_PROPERTY(bool isAnimating READ isAnimating NOTIFY animatingChanged)
    Q_PROPERTY(bool controllerReady READ controllerReady NOTIFY controllerChanged)

public:
    using BoardCanvasBase::BoardCanvasBase;

    // The share of the width one page takes on a screen `screenWidth` wide.
    Q_INVOKABLE static double viewportFraction(double screenWidth);
    // The page view; StateError "PageController not ready" before it exists.
    QQuickItem* controller() const;
    bool controllerReady() const { return controllerReady_; }
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);
    bool isAnimating() const { return isAnimating_; }
    // The page view reports the end (or failure) of the animation it was asked for.
    Q_INVOKABLE void pageAnimationDone();

    void handlePointer(QPointF position) override;

signals:
    void pagerChanged();
    void currentPageChanged();
    void animatingChanged();
    void controllerChanged();
    // The page view animates to `page` over `milliseconds` with an ease-out cubic curve, and reports
    // pageAnimationDone when it ends.
    void animateToPage(int page, int milliseconds);
    // The page view jumps to `page` without animation.
    void jumpToPage(int page);

protected:
    void resolveDependencies() override;

private:
    void keepPageValid();
    void animateTo(int page);

    QPointer<QQuickItem> pager_;
    bool controllerReady_ = false;
    int currentPage_ = 0;
    bool isAnimating_ = false;
};

} // namespace varnel::flexi_board
