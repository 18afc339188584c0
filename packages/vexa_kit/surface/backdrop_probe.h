#pragma once
// Where a backdrop pass reads its picture from, and whether it reads it aligned. Qt Quick cannot read
// back what was drawn below an item in the same frame, so a pass captures an item that lies behind
// it: the one given, else the one the nearest BackdropScope around it publishes, never one of its own
// ancestors (that would blur the surface's own last frame into itself). The probe follows the pass's
// box in that item every frame the window renders, so scrolling moves the pass without new items.

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

// Publishes the item whose picture lies behind the glass inside it (a page under its bars, the
// window's content under the overlay). The window's overlay (popovers, menus, dialogs) lies outside
// every page, so a scope that `publishesForOverlay` also serves the glass on its window's overlay.
class BackdropScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* backdrop READ backdrop WRITE setBackdrop NOTIFY backdropChanged)
    Q_PROPERTY(bool publishesForOverlay READ publishesForOverlay WRITE setPublishesForOverlay NOTIFY backdropChanged)

public:
    explicit BackdropScope(QQuickItem* parent = nullptr) : QQuickItem(parent) {}
    ~BackdropScope() override;

    QQuickItem* backdrop() const { return backdrop_; }
    void setBackdrop(QQuickItem* backdrop);
    bool publishesForOverlay() const { return forOverlay_; }
    void setPublishesForOverlay(bool publishes);

    // The scope that serves `window`'s overlay; null when none does.
    static BackdropScope* forOverlayOf(const QQuickWindow* window);

signals:
    void backdropChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void registerOn(QQuickWindow* window);
    void unregister();

    QPointer<QQuickItem> backdrop_;
    QPointer<QQuickWindow> registeredOn_;
    bool forOverlay_ = false;
};

// Whether `item` is `of` or lies inside it, by the real parent chain.
bool isWithin(const QQuickItem* item, const QQuickItem* of);

// The item a pass at `pass` reads: `given` unless it is one of the pass's ancestors, else the nearest
// scope's published item that is not; null when none qualifies.
QQuickItem* backdropSourceFor(const QQuickItem* pass, QQuickItem* given);

// The one capture of `source` every pass reading it shares: a hidden, live texture of the whole item,
// made on first use and deleted with the source. A capture per pass would draw the source's whole
// tree once per pass each frame. It draws only while a pass reads it, and only the part the passes
// read (the source's atlas of first passes sees to both).
QQuickItem* sharedBackdropCapture(QQuickItem* source);

// A hidden ShaderEffectSource made by `source`'s engine with `properties` (QML lines), named `name`,
// owned by `owner` and drawn beside `source` (in its parent; in it when it has none); null without
// an engine.
QQuickItem* makeHiddenEffectSource(QQuickItem* source, QObject* owner, const QString& name, const char* properties);

// Whether `pass` reads `source` aligned: the transform from the pass to the source has no rotation,
// skew or perspective, and no ancestor of the pass draws it through an effect (a layer effect, or a
// ShaderEffectSource that hides it to feed a shader). Only then does a refraction know where the
// surface lies in the captured picture.
bool backdropReadsAligned(const QQuickItem* pass, const QQuickItem* source);

class BackdropProbe : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* pass READ pass WRITE setPass NOTIFY inputsChanged)
    // An item to read instead of the scope's; ignored when it is one of the pass's ancestors.
    Q_PROPERTY(QQuickItem* given READ given WRITE setGiven NOTIFY inputsChanged)
    Q_PROPERTY(QQuickItem* source READ source NOTIFY changed)
    // The source's shared capture (a texture provider); null without a source.
    Q_PROPERTY(QQuickItem* capture READ capture NOTIFY changed)
    // The pass's box in the source's coordinates (its bounding box).
    Q_PROPERTY(QRectF box READ box NOTIFY changed)
    Q_PROPERTY(bool aligned READ aligned NOTIFY changed)
    // Whether `aligned` is looked at: it walks the pass's ancestors and the window's effect sources
    // before every frame, which a blur that never refracts does without (then it stays false).
    Q_PROPERTY(bool checksAlignment READ checksAlignment WRITE setChecksAlignment NOTIFY inputsChanged)

public:
    explicit BackdropProbe(QObject* parent = nullptr) : QObject(parent) {}

    QQuickItem* pass() const { return pass_; }
    void setPass(QQuickItem* pass);
    QQuickItem* given() const { return given_; }
    void setGiven(QQuickItem* given);
    QQuickItem* source() const { return source_; }
    QQuickItem* capture() const { return source_ ? sharedBackdropCapture(source_) : nullptr; }
    QRectF box() const { return box_; }
    bool aligned() const { return aligned_; }
    bool checksAlignment() const { return checksAlignment_; }
    void setChecksAlignment(bool checks);

    // Looks again now (the window does so before each frame it renders).
    Q_INVOKABLE void update();

signals:
    void inputsChanged();
    void changed();

private:
    void follow();

    QPointer<QQuickItem> pass_;
    QPointer<QQuickItem> given_;
    QPointer<QQuickItem> source_;
    QPointer<QQuickWindow> window_;
    QMetaObject::Connection frames_;
    QMetaObject::Connection syncs_;
    QMetaObject::Connection windowChanges_;
    QRectF box_;
    bool aligned_ = false;
    bool checksAlignment_ = true;
};

} // namespace varnel::vexa_kit
