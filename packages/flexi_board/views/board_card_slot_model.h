#pragma once
// One card's slot on the board (qml/BoardCardSlot.qml): the card's drag details, and press-to-drag.
// The board view hands it the presses under its box and every later event of the same pointer; a
// press becomes a drag after the physics' start delay unless the pointer moved more than 18 px, was
// lifted or cancelled first. With no delay the drag starts on the press itself.

#include "flexi_board/views/flexi_board_metatypes.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace varnel::flexi_board {

class FlexiBoardScope;

class BoardCardSlotModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString boardId MEMBER boardId_ NOTIFY inputsChanged)
    Q_PROPERTY(QString columnId MEMBER columnId_ NOTIFY inputsChanged)
    Q_PROPERTY(int index MEMBER index_ NOTIFY inputsChanged)
    Q_PROPERTY(QString cardId MEMBER cardId_ NOTIFY inputsChanged)
    // The slot's box (presses inside it are this slot's) and the card's own view (its laid-out size
    // is the drag's card size).
    Q_PROPERTY(QQuickItem* box MEMBER box_ NOTIFY inputsChanged)
    Q_PROPERTY(QQuickItem* cardView MEMBER cardView_ NOTIFY inputsChanged)
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY detailsChanged)
    Q_PROPERTY(bool sourceHidden READ sourceHidden NOTIFY detailsChanged)
    Q_PROPERTY(bool pressDragging READ pressDragging NOTIFY detailsChanged)
    // The card builder's properties for this card.
    Q_PROPERTY(QVariantMap builderProperties READ builderProperties NOTIFY detailsChanged)

public:
    explicit BoardCardSlotModel(QObject* parent = nullptr);
    ~BoardCardSlotModel() override;

    void classBegin() override {}
    void componentComplete() override;

    bool isDragging() const;
    bool sourceHidden() const;
    bool pressDragging() const { return pressDragging_; }
    QVariantMap builderProperties() const;

    bool contains(QPointF position) const;
    std::optional<int> pointer() const { return pointer_; }
    void pointerDown(int pointer, QPointF position);
    void pointerMove(int pointer, QPointF position);
    void pointerUp(int pointer);
    void pointerCancel(int pointer);

signals:
    void inputsChanged();
    void detailsChanged();

private:
    FlexiBoardScope* scope();
    void startCheck(int pointer, QPointF position);
    QCoro::Task<void> startAfter(std::chrono::milliseconds delay, int pointer, QPointF position, int press);
    void forgetPress();

    QString boardId_, columnId_, cardId_;
    int index_ = 0;
    QPointer<QQuickItem> box_, cardView_;
    QPointer<FlexiBoardScope> scope_;
    std::optional<int> pointer_;
    std::optional<QPointF> downPosition_;
    bool pressDragging_ = false;
    bool pressCancelled_ = false;
    // Which press a delayed start check belongs to.
    int press_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace varnel::flexi_board
