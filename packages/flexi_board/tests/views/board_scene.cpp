/*
 * Builds boards of numbered cards and runs a board view on them in an offscreen window for the
 * view tests. The constructor loads a QML snippet, hands the view its physics, layout and
 * workspace, starts recording the moves it reports, and renders one frame so that items have their
 * geometry. From then on tests find items by object name, turn them into window coordinates and
 * feed these back as mouse or touch events. A test has to check `ok()` first, since the view can
 * be reached only if the snippet loaded.
 */
#include "board_scene.h"

#include <QTest>

namespace varnel::flexi_board::testing {

namespace {

// The object names are the keys that tests pass to `item` and `rectOf`, such as "card.0-0" or
// "empty.1". Sizes matter as well: the card height of 56 is part of what the drag tests expect for
// the dragged card and the placeholder.
const char* const boardSnippet = R"(
FlexiBoard {
    objectName: "board"
    anchors.fill: parent
    cardBuilder: Component {
        Rectangle {
            required property var card
            required property var details
            objectName: "card." + card.id
            implicitHeight: 56
            radius: 10
            color: details.isDragging ? "#3A4048" : "#22272E"
            Text {
                anchors.centerIn: parent
                text: parent.card.id
                color: "#F4F5F6"
            }
        }
    }
    columnHeaderBuilder: Component {
        Item {
            required property var column
            objectName: "header." + column.id
            implicitHeight: 40
            Text {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                text: parent.column.title + "  " + parent.column.cardCount
                color: "#F4F5F6"
            }
        }
    }
    emptyColumnBuilder: Component {
        Text {
            required property var column
            objectName: "empty." + column.id
            text: "No cards"
            color: "#8B949E"
        }
    }
}
)";

} // namespace

// Counts {3, 1} give column "0" with cards 0-0, 0-1, 0-2 and column "1" with card 1-0; a count of
// 0 gives an empty column.
FlexiBoardBoard boardValue(const QString& id, const QString& title, const QList<int>& cardsPerColumn)
{
    QList<FlexiBoardColumn> columns;
    for (int c = 0; c < cardsPerColumn.size(); ++c) {
        const QString columnId = QString::number(c);
        QList<FlexiBoardCard> cards;
        for (int r = 0; r < cardsPerColumn[c]; ++r) {
            // Boards other than "sessions" put their id in front, as in "other/0-1", so that
            // boards shown together do not share card ids. A search by id stops at its first match
            // and would otherwise find the wrong board's card.
            const QString cardId = (id == QStringLiteral("sessions") ? QString() : id + QLatin1Char('/'))
                                   + QStringLiteral("%1-%2").arg(c).arg(r);
            // Each call allocates new strings, and items compare by identity, so two boards built
            // with the same counts are not equal. The second argument is the value that QML sees.
            cards.append(FlexiBoardCard(cardId, FlexiBoardItem(std::make_shared<const QString>(cardId), cardId),
                                        columnId, id));
        }
        columns.append(FlexiBoardColumn(columnId, QStringLiteral("Column %1").arg(c), cards));
    }
    return FlexiBoardBoard(id, title, columns);
}

FlexiBoardWorkspace boardOf(const QList<int>& cardsPerColumn, const QString& boardId, const QString& title)
{
    return FlexiBoardWorkspace({boardValue(boardId, title, cardsPerColumn)});
}

FlexiBoardWorkspace workspaceOf(const QList<FlexiBoardBoard>& boards)
{
    return FlexiBoardWorkspace(boards);
}

FlexiBoardPhysics testPhysics(bool keepSourceCard, std::chrono::milliseconds delay)
{
    FlexiBoardPhysics physics;
    // Ignores the available width, so that pixel positions in the tests do not depend on the
    // window size.
    physics.columnWidth = [](qreal) { return 200; };
    physics.keepSourceCard = keepSourceCard;
    physics.dragStartDelay = delay;
    return physics;
}

BoardScene::BoardScene(const FlexiBoardWorkspace& workspace, const FlexiBoardPhysics& physics, const QString& layout,
                       QSize size)
    : scene_(std::make_unique<vexa_kit::KitScene>(QString::fromUtf8(boardSnippet),
                                                  QStringList{QStringLiteral("varnel.flexi_board")}, size))
{
    // Leaves before `view()`, which would have nothing to dereference. The caller learns of the
    // failure through `ok()` and `errors()`.
    if (!scene_->ok())
        return;
    auto& board = view();
    board.setPhysics(QVariant::fromValue(physics));
    board.setLayoutName(layout);
    board.setWorkspace(QVariant::fromValue(workspace));
    // The handler keeps a pointer to this object, so a `BoardScene` has to stay where it was
    // constructed for as long as its view can report moves.
    QObject::connect(&board, &FlexiBoardView::move, &board,
                     [this](const QVariant& move) { moves_.append(move.value<FlexiBoardMove>()); });
    settle();
}

FlexiBoardView& BoardScene::view() const
{
    return *scene_->find<FlexiBoardView>(QStringLiteral("varnel.flexi_board.view"));
}

void BoardScene::setWorkspace(const FlexiBoardWorkspace& workspace)
{
    view().setWorkspace(QVariant::fromValue(workspace));
    settle();
}

void BoardScene::setPolicies(FlexiBoardPolicies::Accepts accepts)
{
    // No frame is rendered here, unlike after a new workspace; a test that reads geometry
    // afterwards calls `settle` itself.
    view().setPolicies(QVariant::fromValue(FlexiBoardPolicies(std::move(accepts))));
}

void BoardScene::settle()
{
    scene_->grab();
}

QRectF BoardScene::rectOf(const QString& key) const
{
    QQuickItem* found = item(key);
    // A key without an item gives an empty rectangle, whose centre is (0, 0), and a press there
    // would hit the window's corner. Tests that depend on an item being there should check `item`
    // first.
    return found ? QRectF(found->mapToScene(QPointF(0, 0)), found->size()) : QRectF();
}

QPointF BoardScene::centreOf(const QString& key) const
{
    return rectOf(key).center();
}

void BoardScene::press(QPointF at)
{
    mouseAt_ = at.toPoint();
    QTest::mousePress(&scene_->window(), Qt::LeftButton, {}, mouseAt_);
}

void BoardScene::moveTo(QPointF at)
{
    mouseAt_ = at.toPoint();
    QTest::mouseMove(&scene_->window(), mouseAt_);
}

void BoardScene::release(QPointF at)
{
    mouseAt_ = at.toPoint();
    QTest::mouseRelease(&scene_->window(), Qt::LeftButton, {}, mouseAt_);
}

void BoardScene::touch(QEventPoint::State state, int id, QPointF at)
{
    // Created on the first touch and shared by later scenes, so a test run registers one touch
    // screen instead of one per event.
    static QPointingDevice* const touchScreen = QTest::createTouchDevice();
    auto sequence = QTest::touchEvent(&scene_->window(), touchScreen);
    if (state == QEventPoint::Pressed)
        sequence.press(id, at.toPoint());
    else if (state == QEventPoint::Released)
        sequence.release(id, at.toPoint());
    else
        sequence.move(id, at.toPoint());
    // The point is sent to the window here, so the view has reacted by the time the call returns
    // and the test can read its state directly.
    sequence.commit();
}

} // namespace varnel::flexi_board::testing
