#pragma once
// The draggable session board's model: the one board "sessions" with its four status columns over
// the visible sessions (all of a column's sessions ordered by the card order first), the board
// settings, and the move rule: a card moves only inside its own column, and an accepted move
// rewrites that column's card order with hidden cards keeping their places.

#include "flexi_board/model/flexi_board_physics.h"
#include "flexi_board/model/flexi_board_policies.h"
#include "flexi_board/model/flexi_board_theme.h"
#include "flexi_board/model/flexi_board_workspace.h"
#include "renewal_app/board/renewal_board_columns.h"
#include "renewal_app/board/renewal_board_content_model.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace varnel::renewal_app {

class RenewalSessionBoardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Where all sessions and the visible ones come from.
    Q_PROPERTY(varnel::renewal_app::RenewalBoardContentModel* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QVariant workspace READ workspace NOTIFY changed)
    Q_PROPERTY(QVariant physics READ physics CONSTANT)
    Q_PROPERTY(QVariant policies READ policies CONSTANT)
    Q_PROPERTY(QVariant theme READ theme CONSTANT)

public:
    explicit RenewalSessionBoardModel(QObject* parent = nullptr);

    RenewalBoardContentModel* source() const { return source_; }
    void setSource(RenewalBoardContentModel* source);
    // The caller's card order (the window keeps it in memory); without one the model keeps its own.
    void setCardOrder(RenewalCardOrder* order);
    RenewalCardOrder* cardOrder() const { return order_ ? order_.data() : &ownOrder_; }

    const flexi_board::FlexiBoardWorkspace& boardWorkspace() const { return workspace_; }
    QVariant workspace() const { return QVariant::fromValue(workspace_); }
    static flexi_board::FlexiBoardPhysics boardPhysics();
    static flexi_board::FlexiBoardTheme boardTheme();
    QVariant physics() const { return QVariant::fromValue(boardPhysics()); }
    QVariant policies() const { return QVariant::fromValue(policies_); }
    QVariant theme() const { return QVariant::fromValue(boardTheme()); }

    bool accepts(const flexi_board::FlexiBoardMove& move, const flexi_board::FlexiBoardWorkspace& workspace) const;
    // Applies an accepted move (a FlexiBoardMove) to the card order; the board rebuilds.
    Q_INVOKABLE void applyMove(const QVariant& move);
    Q_INVOKABLE int cardCount(const QString& columnId) const;
    Q_INVOKABLE static QString columnTitle(const QString& columnId);
    Q_INVOKABLE static QColor columnColor(const QString& columnId);

signals:
    void sourceChanged();
    void changed();

private:
    void rebuild();

    QPointer<RenewalBoardContentModel> source_;
    QPointer<RenewalCardOrder> order_;
    mutable RenewalCardOrder ownOrder_;
    flexi_board::FlexiBoardPolicies policies_;
    flexi_board::FlexiBoardWorkspace workspace_;
    // What the shown cards hold: the session values (identity) and their views' objects.
    QList<std::shared_ptr<const RenewalSession>> held_;
    QList<RenewalBoardColumnCards> columns_;
};

} // namespace varnel::renewal_app
