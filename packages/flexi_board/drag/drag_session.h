#pragma once
// What a running card drag carries: the card, where it came from, the slot it would land in and
// whether the policy refuses that slot. Listeners of `changed` run synchronously, once per
// announced change; every field is empty while no drag runs.

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace varnel::flexi_board {

class DragSession : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive NOTIFY changed)
    Q_PROPERTY(bool isRejected READ isRejected NOTIFY changed)
    Q_PROPERTY(QString cardId READ cardId NOTIFY changed)
    Q_PROPERTY(QString hoverBoardId READ hoverBoardId NOTIFY changed)
    Q_PROPERTY(QString hoverColumnId READ hoverColumnId NOTIFY changed)

public:
    explicit DragSession(QObject* parent = nullptr);

    bool isActive() const { return isActive_; }
    const QString& cardId() const { return cardId_; }
    const QString& sourceBoardId() const { return sourceBoardId_; }
    const QString& sourceColumnId() const { return sourceColumnId_; }
    std::optional<int> sourceIndex() const { return sourceIndex_; }
    const QString& hoverBoardId() const { return hoverBoardId_; }
    const QString& hoverColumnId() const { return hoverColumnId_; }
    // The slot in the hover column where the placeholder shows; with `keepSourceCard` the source
    // column's slots include the dragged card itself.
    std::optional<int> hoverIndex() const { return hoverIndex_; }
    // The pointer, in window coordinates.
    std::optional<QPointF> position() const { return position_; }
    // The dragged card's laid-out size at the start.
    std::optional<QSizeF> cardSize() const { return cardSize_; }
    // The id of the pointer that started the drag.
    std::optional<int> pointer() const { return pointer_; }
    bool isRejected() const { return isRejected_; }

    // Starts a drag with the hover at the source, not rejected. Notifies once.
    void start(const QString& cardId, const QString& boardId, const QString& columnId, QSizeF cardSize, QPointF position,
               int index, int pointer);
    // Stores the pointer and notifies (every pointer move).
    void updatePosition(QPointF position);
    // Stores the values that differ; notifies once when one did, not at all otherwise.
    void updateHover(const QString& boardId, const QString& columnId, int index, bool rejected);
    // Clears every field and notifies once.
    void end();

signals:
    void changed();

private:
    bool isActive_ = false;
    QString cardId_;
    QString sourceBoardId_;
    QString sourceColumnId_;
    std::optional<int> sourceIndex_;
    QString hoverBoardId_;
    QString hoverColumnId_;
    std::optional<int> hoverIndex_;
    std::optional<QPointF> position_;
    std::optional<QSizeF> cardSize_;
    std::optional<int> pointer_;
    bool isRejected_ = false;
};

} // namespace varnel::flexi_board
