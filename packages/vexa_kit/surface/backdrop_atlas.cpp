#include "vexa_kit/surface/backdrop_atlas.h"

#include "vexa_kit/surface/backdrop_probe.h"

#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {

namespace {

// A shelf is at most this wide, well under every GPU's texture limit.
constexpr int kShelfWidth = 4096;
// Room grows in these steps, so that a growing blur repacks now and then rather than every frame.
constexpr int kRoomStep = 8;
// Texels left empty between slots; the reads are clamped inside a slot anyway.
constexpr int kGutter = 1;
// The captured part's edges lie on this grid (source pixels).
constexpr double kCaptureGrid = 64;

int roomFor(int texels)
{
    return (std::max(1, texels) + kRoomStep - 1) / kRoomStep * kRoomStep;
}

} // namespace

BackdropAtlas::BackdropAtlas(QQuickItem* source, Stage stage) : QObject(source), stage_(stage) {}

BackdropAtlas* BackdropAtlas::of(QQuickItem* source, Stage stage)
{
    if (!source)
        return nullptr;
    for (auto* made : source->findChildren<BackdropAtlas*>(QString(), Qt::FindDirectChildrenOnly))
        if (made->stage_ == stage)
            return made;
    auto* atlas = new BackdropAtlas(source, stage);
    // Hidden wherever it lies, drawn only into its texture.
    atlas->texture_ = makeHiddenEffectSource(source, atlas,
                                             stage == FirstPasses ? QStringLiteral("varnel.vexa_kit.backdropAtlas")
                                                                  : QStringLiteral("varnel.vexa_kit.backdropAtlas.secondPasses"),
                                             "hideSource: true");
    if (!atlas->texture_) {
        delete atlas;
        return nullptr;
    }
    auto* holder = new QQuickItem;
    holder->setObjectName(QStringLiteral("varnel.vexa_kit.backdropAtlas.holder"));
    holder->setParent(atlas);
    holder->setParentItem(atlas->texture_->parentItem());
    atlas->holder_ = holder;
    return atlas;
}

void BackdropAtlas::join(BackdropAtlasSlot* slot)
{
    if (std::find(slots_.begin(), slots_.end(), slot) != slots_.end())
        return;
    slots_.push_back(slot);
    ratio_ = slot->ratio() > 0 ? slot->ratio() : 1;
    slot->room = QSize(roomFor(slot->texels().width()), roomFor(slot->texels().height()));
    pack();
}

void BackdropAtlas::leave(BackdropAtlasSlot* slot)
{
    const auto at = std::find(slots_.begin(), slots_.end(), slot);
    if (at == slots_.end())
        return;
    slots_.erase(at);
    pack();
}

void BackdropAtlas::resized(BackdropAtlasSlot* slot)
{
    const QSize wanted = slot->texels();
    if (slot->ratio() == ratio_ && wanted.width() <= slot->room.width() && wanted.height() <= slot->room.height()) {
        emit slot->placed();
        return;
    }
    ratio_ = slot->ratio() > 0 ? slot->ratio() : 1;
    slot->room = QSize(std::max(slot->room.width(), roomFor(wanted.width())), std::max(slot->room.height(), roomFor(wanted.height())));
    pack();
}

void BackdropAtlas::pack()
{
    int x = 0, y = 0, shelf = 0, width = 0;
    for (BackdropAtlasSlot* slot : slots_) {
        if (x > 0 && x + slot->room.width() > kShelfWidth) {
            y += shelf + kGutter;
            x = 0;
            shelf = 0;
        }
        slot->at = QPoint(x, y);
        x += slot->room.width() + kGutter;
        shelf = std::max(shelf, slot->room.height());
        width = std::max(width, x);
    }
    texels_ = QSize(std::max(1, width), std::max(1, y + shelf));
    if (holder_ && texture_) {
        holder_->setSize(QSizeF(texels_) / ratio_);
        texture_->setProperty("textureSize", texels_);
        // Without slots nothing is drawn into the texture.
        texture_->setProperty("sourceItem", QVariant::fromValue(slots_.empty() ? nullptr : holder_.data()));
    }
    feedCapture();
    emit packed();
    for (BackdropAtlasSlot* slot : slots_)
        emit slot->placed();
}

QQuickItem* BackdropAtlas::source() const
{
    return qobject_cast<QQuickItem*>(parent());
}

void BackdropAtlas::feedCapture()
{
    // The second passes read the first passes' atlas, never the capture.
    if (stage_ != FirstPasses)
        return;
    QQuickItem* source = this->source();
    QQuickItem* capture = sharedBackdropCapture(source);
    if (!capture)
        return;
    QRectF reads;
    for (const BackdropAtlasSlot* slot : slots_)
        reads |= slot->reads();
    QRectF captured;
    if (!reads.isEmpty()) {
        // Not cut at the source's edge: past it the capture is transparent, which a decal edge reads
        // by plain filtering instead of a test on every tap.
        const double grid = kCaptureGrid;
        captured = QRectF(QPointF(std::floor(reads.left() / grid) * grid, std::floor(reads.top() / grid) * grid),
                          QPointF(std::ceil(reads.right() / grid) * grid, std::ceil(reads.bottom() / grid) * grid));
    } else {
        // Nothing of the source is read: the smallest texture rather than the whole source.
        captured = QRectF(0, 0, std::min(1.0, source->width()), std::min(1.0, source->height()));
    }
    // The part first, so that a capture that starts drawing makes its texture once.
    capture->setProperty("sourceRect", captured);
    capture->setProperty("sourceItem", QVariant::fromValue(slots_.empty() ? nullptr : source));
    if (captured == captured_)
        return;
    captured_ = captured;
    for (BackdropAtlasSlot* slot : slots_)
        emit slot->placed();
}

BackdropAtlasSlot::~BackdropAtlasSlot()
{
    if (atlas_)
        atlas_->leave(this);
}

void BackdropAtlasSlot::setSource(QQuickItem* source)
{
    if (source == source_)
        return;
    source_ = source;
    rejoin();
    emit inputsChanged();
}

void BackdropAtlasSlot::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    rejoin();
    emit inputsChanged();
}

void BackdropAtlasSlot::setTexels(QSize texels)
{
    if (texels == texels_)
        return;
    texels_ = texels;
    rejoin();
    emit inputsChanged();
}

void BackdropAtlasSlot::setRatio(double ratio)
{
    if (ratio == ratio_)
        return;
    ratio_ = ratio;
    rejoin();
    emit inputsChanged();
}

void BackdropAtlasSlot::setReads(const QRectF& reads)
{
    if (reads == reads_)
        return;
    reads_ = reads;
    if (atlas_)
        atlas_->feedCapture();
    emit inputsChanged();
}

void BackdropAtlasSlot::setStage(int stage)
{
    if (stage == stage_)
        return;
    stage_ = stage;
    rejoin();
    emit inputsChanged();
}

QRectF BackdropAtlasSlot::captured() const
{
    if (atlas_ && !atlas_->captured().isEmpty())
        return atlas_->captured();
    return source_ ? QRectF(0, 0, source_->width(), source_->height()) : QRectF(0, 0, 1, 1);
}

void BackdropAtlasSlot::rejoin()
{
    BackdropAtlas* wanted = active_ && !texels_.isEmpty()
                                    ? BackdropAtlas::of(source_, stage_ == BackdropAtlas::FirstPasses ? BackdropAtlas::FirstPasses
                                                                                                     : BackdropAtlas::DownscaledSecondPasses)
                                    : nullptr;
    if (wanted == atlas_) {
        if (atlas_)
            atlas_->resized(this);
        return;
    }
    if (atlas_) {
        disconnect(atlas_, &QObject::destroyed, this, nullptr);
        atlas_->leave(this);
    }
    atlas_ = wanted;
    if (atlas_) {
        // The atlas goes with its source; the pass then draws on its own until it has another.
        connect(atlas_, &QObject::destroyed, this, [this] { emit placed(); });
        atlas_->join(this);
    } else {
        emit placed();
    }
}

QQuickItem* BackdropAtlasSlot::holder() const
{
    return atlas_ ? atlas_->holder() : nullptr;
}

QQuickItem* BackdropAtlasSlot::texture() const
{
    return atlas_ ? atlas_->texture() : nullptr;
}

QRectF BackdropAtlasSlot::rect() const
{
    if (!atlas_)
        return {};
    return QRectF(QPointF(at) / atlas_->ratio(), QSizeF(texels_) / atlas_->ratio());
}

QVector4D BackdropAtlasSlot::textureRect() const
{
    if (!atlas_)
        return QVector4D(0, 0, 1, 1);
    const QSizeF all(atlas_->texels());
    return QVector4D(at.x() / all.width(), at.y() / all.height(), texels_.width() / all.width(), texels_.height() / all.height());
}

QVector4D BackdropAtlasSlot::clampRect() const
{
    if (!atlas_)
        return QVector4D(0, 0, 1, 1);
    const QSizeF all(atlas_->texels());
    return QVector4D((at.x() + 0.5) / all.width(), (at.y() + 0.5) / all.height(), (at.x() + texels_.width() - 0.5) / all.width(),
                     (at.y() + texels_.height() - 0.5) / all.height());
}

} // namespace varnel::vexa_kit
