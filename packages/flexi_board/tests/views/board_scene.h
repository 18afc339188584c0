#pragma once
// The board's gallery scene: a board view filling an offscreen window, with plain cards, column
// headers that show the title and count, and an empty-column text. The workspace, physics and
// policies come from C++; pointer helpers press, move and release in window coordinates.

#include "flexi_board/views/flexi_board_metatypes.h"
#include "flexi_board/views/flexi_board_view.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QPointingDevice>
#include <memory>

namespace varnel::flexi_board::testing {

// One board "sessions" of `columns` columns "0", "1", …, titled "Column <n>", with the given number
// of cards in each, ids "<column>-<row>".
FlexiBoardWorkspace boardOf(const QList<int>& cardsPerColumn, const QString& boardId = QStringLiteral("sessions"),
                            const QString& title = QStringLiteral("작업 보드"));
// The same cards spread over several boards.
FlexiBoardWorkspace workspaceOf(const QList<FlexiBoardBoard>& boards);
FlexiBoardBoard boardValue(const QString& id, const QString& title, const QList<int>& cardsPerColumn);

// Physics for the tests: columns 200 wide, no start delay unless given.
FlexiBoardPhysics testPhysics(bool keepSourceCard = true, std::chrono::milliseconds delay = {});

class BoardScene {
public:
    explicit BoardScene(const FlexiBoardWorkspace& workspace, const FlexiBoardPhysics& physics = testPhysics(),
                        const QString& layout = QStringLiteral("single"), QSize size = {960, 480});

    bool ok() const { return scene_->ok(); }
    std::string errors() const { return scene_->errors(); }
    vexa_kit::KitScene& scene() { return *scene_; }
    FlexiBoardView& view() const;
    QQuickItem* item(const QString& key) const { return scene_->item(key); }

    void setWorkspace(const FlexiBoardWorkspace& workspace);
    void setPolicies(FlexiBoardPolicies::Accepts accepts);
    // Lays the scene out (one rendered frame).
    void settle();

    // The centre of an item in window coordinates.
    QPointF centreOf(const QString& key) const;
    QRectF rectOf(const QString& key) const;

    void press(QPointF at);
    void moveTo(QPointF at);
    void release(QPointF at);
    // A touch pointer `id` of the scene's touch screen.
    void touch(QEventPoint::State state, int id, QPointF at);

    // Every accepted move reported, in order.
    const QList<FlexiBoardMove>& moves() const { return moves_; }

private:
    std::unique_ptr<vexa_kit::KitScene> scene_;
    QList<FlexiBoardMove> moves_;
    QPoint mouseAt_;
};

} // namespace varnel::flexi_board::testing
