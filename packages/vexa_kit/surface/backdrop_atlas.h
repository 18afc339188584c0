#pragma once
// The first (across) passes of every blur over one backdrop source, drawn side by side into one
// shared texture. Each render target costs a software GPU a whole flush and a wait for its
// rasterising threads, so fifteen fold bands with a render target each cost far more than their
// pixels; in one texture they cost one. A pass claims a slot of the texels it needs, parents its
// first pass to the atlas's holder at the slot, and reads its second pass from the atlas's texture
// within the slot (clamped there, so that neighbours never bleed in). The second passes of the
// downscaled blurs over the source, which run at the downscaled size, share a second atlas the same
// way, read back at full size.

#include <QPointer>
#include <QQuickItem>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QVector4D>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace varnel::vexa_kit {

class BackdropAtlasSlot;

// One per source, made on first use and deleted with it: the holder item the slots' first passes
// are drawn into, and the hidden texture of it. Slots are packed in shelves; a slot keeps the room
// it had while it asks for no more, so a band whose blur shrinks (a fold settling) moves nothing.
// It also sets what the source's shared capture draws: nothing while no slot reads it, else only
// the part the slots read (a popover's neighbourhood rather than the whole window), widened to a
// grid so that a moving pass seldom makes the texture anew, and past the source's edge where they
// read there (transparent, so that a decal edge needs no test per read).
class BackdropAtlas : public QObject {
    Q_OBJECT

public:
    enum Stage { FirstPasses, DownscaledSecondPasses };

    // The shared atlas of `source`'s passes at `stage`; null without a source or a QML engine.
    static BackdropAtlas* of(QQuickItem* source, Stage stage = FirstPasses);

    QQuickItem* holder() const { return holder_; }
    QQuickItem* texture() const { return texture_; }
    // Texels per logical pixel (the window's device pixel ratio).
    double ratio() const { return ratio_; }
    QSize texels() const { return texels_; }
    // The part of the source the capture holds, in the source's coordinates.
    QRectF captured() const { return captured_; }

    void join(BackdropAtlasSlot* slot);
    void leave(BackdropAtlasSlot* slot);
    // A slot's wanted size changed: it is packed anew only when it no longer fits its room.
    void resized(BackdropAtlasSlot* slot);

    // Sets what the capture draws for the slots in the atlas now.
    void feedCapture();
    QQuickItem* source() const;

signals:
    void packed();

private:
    BackdropAtlas(QQuickItem* source, Stage stage);
    void pack();

    Stage stage_;

    QPointer<QQuickItem> holder_;
    QPointer<QQuickItem> texture_;
    std::vector<BackdropAtlasSlot*> slots_;
    QSize texels_;
    QRectF captured_;
    double ratio_ = 1;
};

// A pass's place in its source's atlas. Active while the pass is drawn; inactive (or without a
// source) it holds no room and `holder` is null, and the pass draws its first pass into a texture
// of its own.
class BackdropAtlasSlot : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* source READ source WRITE setSource NOTIFY inputsChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY inputsChanged)
    // The texels the first pass needs, and the device pixel ratio they are counted in.
    Q_PROPERTY(QSize texels READ texels WRITE setTexels NOTIFY inputsChanged)
    Q_PROPERTY(double ratio READ ratio WRITE setRatio NOTIFY inputsChanged)
    // What the first pass reads of the source, in the source's coordinates.
    Q_PROPERTY(QRectF reads READ reads WRITE setReads NOTIFY inputsChanged)
    // Which of the source's atlases: its first passes' (0) or its downscaled second passes' (1).
    Q_PROPERTY(int stage READ stage WRITE setStage NOTIFY inputsChanged)
    // The part of the source its capture holds (the whole source while the slot is not placed).
    Q_PROPERTY(QRectF captured READ captured NOTIFY placed)
    // Where the first pass lies in the holder (logical pixels); the holder null while not placed.
    Q_PROPERTY(QQuickItem* holder READ holder NOTIFY placed)
    Q_PROPERTY(QQuickItem* texture READ texture NOTIFY placed)
    Q_PROPERTY(QRectF rect READ rect NOTIFY placed)
    // The slot in the texture's coordinates (x, y, width, height), and the span a read is clamped to
    // (left, top, right, bottom: the slot's outer texel centres).
    Q_PROPERTY(QVector4D textureRect READ textureRect NOTIFY placed)
    Q_PROPERTY(QVector4D clampRect READ clampRect NOTIFY placed)

public:
    explicit BackdropAtlasSlot(QObject* parent = nullptr) : QObject(parent) {}
    ~BackdropAtlasSlot() override;

    QQuickItem* source() const { return source_; }
    void setSource(QQuickItem* source);
    bool active() const { return active_; }
    void setActive(bool active);
    QSize texels() const { return texels_; }
    void setTexels(QSize texels);
    double ratio() const { return ratio_; }
    void setRatio(double ratio);
    QRectF reads() const { return reads_; }
    void setReads(const QRectF& reads);
    int stage() const { return stage_; }
    void setStage(int stage);
    QRectF captured() const;

    QQuickItem* holder() const;
    QQuickItem* texture() const;
    QRectF rect() const;
    QVector4D textureRect() const;
    QVector4D clampRect() const;

    // The room the atlas keeps for the slot and where it lies (texels); set by the atlas.
    QSize room;
    QPoint at;

signals:
    void inputsChanged();
    void placed();

private:
    friend class BackdropAtlas;
    void rejoin();

    QPointer<QQuickItem> source_;
    QPointer<BackdropAtlas> atlas_;
    QSize texels_;
    double ratio_ = 1;
    bool active_ = false;
    int stage_ = BackdropAtlas::FirstPasses;
    QRectF reads_;
};

} // namespace varnel::vexa_kit
