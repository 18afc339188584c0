#pragma once
// The board view's root (qml/FlexiBoard.qml): it takes the caller's inputs, owns the drag session,
// the drop registry and the scope, and is the one pointer listener of the board. It filters its
// children's pointer events, so it sees every press, move, release and cancel while the cards keep
// their own gestures; presses go to the card slot under the pointer, the rest to the session and
// the registry. On release it turns the drag into a move and reports it through `move` only when
// the policy accepts it and it changes something; the workspace is never changed here.

#include "flexi_board/views/flexi_board_metatypes.h"
#include "flexi_board/views/flexi_board_scope.h"

#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::flexi_board {

class FlexiBoardView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant workspace READ workspace WRITE setWorkspace NOTIFY inputsChanged)
    // "single", "tabs", "sideBySide" or "paged".
    Q_PROPERTY(QString layout READ layoutName WRITE setLayoutName NOTIFY inputsChanged)
    Q_PROPERTY(QVariant physics READ physics WRITE setPhysics NOTIFY inputsChanged)
    Q_PROPERTY(QVariant policies READ policies WRITE setPolicies NOTIFY inputsChanged)
    Q_PROPERTY(QVariant theme READ theme WRITE setTheme NOTIFY inputsChanged)
    Q_PROPERTY(QQmlComponent* cardBuilder READ cardBuilder WRITE setCardBuilder NOTIFY inputsChanged)
    Q_PROPERTY(QQmlComponent* columnHeaderBuilder READ columnHeaderBuilder WRITE setColumnHeaderBuilder NOTIFY inputsChanged)
    Q_PROPERTY(QQmlComponent* emptyColumnBuilder READ emptyColumnBuilder WRITE setEmptyColumnBuilder NOTIFY inputsChanged)
    Q_PROPERTY(QQmlComponent* tabBuilder READ tabBuilder WRITE setTabBuilder NOTIFY inputsChanged)
    Q_PROPERTY(QQmlComponent* secondColumnBuilder READ secondColumnBuilder WRITE setSecondColumnBuilder NOTIFY inputsChanged)
    Q_PROPERTY(QQmlComponent* columnWrapper READ columnWrapper WRITE setColumnWrapper NOTIFY inputsChanged)
    Q_PROPERTY(varnel::flexi_board::FlexiBoardScope* scope READ scope CONSTANT)
    // Every board as {id, title}, in order.
    Q_PROPERTY(QVariantList boards READ boards NOTIFY boardsChanged)
    Q_PROPERTY(QStringList boardIds READ boardIds NOTIFY boardsChanged)
    Q_PROPERTY(QString activeBoardId READ activeBoardId NOTIFY boardsChanged)
    // The board the single and paged layouts show.
    Q_PROPERTY(QString shownBoardId READ shownBoardId NOTIFY boardsChanged)
    Q_PROPERTY(QString hoverTabBoardId READ hoverTabBoardId NOTIFY boardsChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY feedbackChanged)
    // The drag feedback: shown, its box in window coordinates, its opacity and the card's builder
    // properties.
    Q_PROPERTY(bool feedbackShown READ feedbackShown NOTIFY feedbackChanged)
    Q_PROPERTY(QRectF feedbackRect READ feedbackRect NOTIFY feedbackChanged)
    Q_PROPERTY(double feedbackOpacity READ feedbackOpacity NOTIFY feedbackChanged)
    Q_PROPERTY(QVariantMap feedbackCard READ feedbackCard NOTIFY feedbackChanged)

public:
    explicit FlexiBoardView(QQuickItem* parent = nullptr);
    ~FlexiBoardView() override;

    QVariant workspace() const { return QVariant::fromValue(scope_->workspace()); }
    void setWorkspace(const QVariant& workspace);
    QString layoutName() const;
    void setLayoutName(const QString& name);
    QVariant physics() const { return QVariant::fromValue(scope_->physics()); }
    void setPhysics(const QVariant& physics);
    QVariant policies() const { return QVariant::fromValue(scope_->policies()); }
    void setPolicies(const QVariant& policies);
    QVariant theme() const { return scope_->themeValue(); }
    void setTheme(const QVariant& theme);
    QQmlComponent* cardBuilder() const { return scope_->cardBuilder(); }
    void setCardBuilder(QQmlComponent* builder);
    QQmlComponent* columnHeaderBuilder() const { return scope_->columnHeaderBuilder(); }
    void setColumnHeaderBuilder(QQmlComponent* builder);
    QQmlComponent* emptyColumnBuilder() const { return scope_->emptyColumnBuilder(); }
    void setEmptyColumnBuilder(QQmlComponent* builder);
    QQmlComponent* tabBuilder() const { return scope_->tabBuilder(); }
    void setTabBuilder(QQmlComponent* builder);
    QQmlComponent* secondColumnBuilder() const { return scope_->secondColumnBuilder(); }
    void setSecondColumnBuilder(QQmlComponent* builder);
    QQmlComponent* columnWrapper() const { return scope_->columnWrapper(); }
    void setColumnWrapper(QQmlComponent* builder);

    FlexiBoardScope* scope() const { return scope_; }
    DragSession& session() { return session_; }
    DropRegistry& registry() { return registry_; }

    QVariantList boards() const;
    QStringList boardIds() const;
    // The board's {id, title}; empty when it is not there.
    Q_INVOKABLE QVariantMap board(const QString& id, const QStringList& ids) const;
    QString activeBoardId() const;
    QString shownBoardId() const;
    QString hoverTabBoardId() const { return hoverTabBoardId_; }
    bool dragging() const { return session_.isActive(); }
    bool feedbackShown() const;
    QRectF feedbackRect() const;
    double feedbackOpacity() const { return session_.isRejected() ? 0.45 : 0.95; }
    QVariantMap feedbackCard() const;

    Q_INVOKABLE void requestActiveBoard(const QString& boardId);
    // Puts the feedback, which sits on the window's overlay, under this view for the scopes it reads.
    Q_INVOKABLE void adoptOverlayItem(QQuickItem* item);

    // The pointer listener's four kinds of event, in window coordinates.
    enum class PointerPhase { down, move, up, cancel };
    void routePointer(PointerPhase phase, int pointer, QPointF position);

signals:
    void inputsChanged();
    void boardsChanged();
    void feedbackChanged();
    // The accepted move, a FlexiBoardMove.
    void move(const QVariant& boardMove);
    // The optional hooks: the drag's hover as {boardId, columnId, index, position}, and the drop as
    // {cardId, accepted} (accepted: a move was reported).
    void dragUpdated(const QVariantMap& details);
    void dropped(const QVariantMap& details);

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;
    void geometryChange(const QRectF& next, const QRectF& old) override;

private:
    void setBuilder(QPointer<QQmlComponent> FlexiBoardScope::Builders::*slot, QQmlComponent* builder);
    void seeEvent(QEvent* event);
    void onSessionChanged();
    void drop();
    void cancel();

    DragSession session_;
    DropRegistry registry_;
    FlexiBoardScope* scope_;
    std::optional<QString> requestedActiveBoardId_;
    QString hoverTabBoardId_;
    bool dragReported_ = false;
    QString reportedBoard_, reportedColumn_;
    std::optional<int> reportedIndex_;
    // The last event seen: one event can pass the filter once per item on its way.
    const QEvent* lastEvent_ = nullptr;
    quint64 lastTimestamp_ = 0;
    int lastType_ = 0;
    // The mouse pointer that pressed last, for a grab taken away from the board.
    std::optional<int> mousePointer_;
};

} // namespace varnel::flexi_board
