#pragma once
// The layers of one pose of the foldable mockup, rebuilt on every frame of the fold: the side buttons
// (profile mode, when the shells draw none), the inner face keyed "inner" (both bent halves drawn from
// a picture of the live inner screen, which stays laid out under them but is not drawn while the
// device is bent), the cover face keyed "cover" turned in 3D as an item transform (so taps map
// through it) with its dim and shade veils, the cover glass reflection and the cover optics.
//
// QML puts the inner screen's view into `innerSlot` and the cover's into `coverSlot`. The inner face's
// picture is taken with grabToImage, one grab at a time (a request during a grab runs once after it),
// whenever the controller asks for it and when the owner calls `renewSnapshot()`.

#include "vexa_kit/mockup/mockup_fold_painters.h"
#include "vexa_kit/mockup/mockup_foldable_controller.h"

#include <QMatrix4x4>
#include <QPointer>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickTransform>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

// A plane projection as an item transform.
class MockupFoldFaceTransform : public QQuickTransform {
    Q_OBJECT

public:
    using QQuickTransform::QQuickTransform;
    void setTransform(const QTransform& transform);
    const QTransform& transform() const { return transform_; }
    void applyTo(QMatrix4x4* matrix) const override;

private:
    QTransform transform_;
};

// A pointer-ignoring rounded box of one colour.
class MockupVeilPainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MockupVeilPainter(QQuickItem* parent = nullptr);
    void setColor(const QColor& color) { assign(color_, color); }
    const QColor& color() const { return color_; }
    void paint(QPainter* painter) override;

private:
    QColor color_;
};

class MockupFoldStage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::MockupFoldableController* controller READ controller WRITE setController NOTIFY
                       controllerChanged)
    Q_PROPERTY(QQuickItem* innerSlot READ innerSlot CONSTANT)
    Q_PROPERTY(QQuickItem* coverSlot READ coverSlot CONSTANT)
    // The inner face is exactly flat: it is drawn live and takes input.
    Q_PROPERTY(bool flat READ flat NOTIFY flatChanged)

public:
    explicit MockupFoldStage(QQuickItem* parent = nullptr);
    ~MockupFoldStage() override;

    MockupFoldableController* controller() const { return controller_; }
    void setController(MockupFoldableController* controller);
    QQuickItem* innerSlot() const { return innerSlot_; }
    QQuickItem* coverSlot() const { return coverSlot_; }
    bool flat() const { return flat_; }

    // Takes the inner face's picture again while the device is bent.
    Q_INVOKABLE void renewSnapshot();

    // The layers as they stand, for tests: null when absent.
    QQuickItem* innerLayer() const { return inner_; }
    QQuickItem* coverLayer() const { return cover_->isVisible() ? cover_ : nullptr; }
    MockupSideButtonPainter* sideButtons() const { return buttons_->isVisible() ? buttons_ : nullptr; }
    MockupGlassReflectionPainter* reflection() const { return reflection_->isVisible() ? reflection_ : nullptr; }
    MockupOpticsPainter* coverOptics() const { return optics_->isVisible() ? optics_ : nullptr; }
    MockupInnerFacePainter* innerPainter() const { return innerPainter_; }
    MockupVeilPainter* coverDim() const { return coverDim_->isVisible() ? coverDim_ : nullptr; }
    MockupVeilPainter* coverShade() const { return coverShade_->isVisible() ? coverShade_ : nullptr; }
    // Grabs finished so far.
    int snapshots() const { return snapshots_; }

signals:
    void controllerChanged();
    void flatChanged();
    void snapshotTaken();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void rebuild();
    void snapshotsAllowedChanged();
    void grab();
    void takeGrab();

    QPointer<MockupFoldableController> controller_;
    QList<QMetaObject::Connection> connections_;

    MockupSideButtonPainter* buttons_;
    QQuickItem* inner_;
    QQuickItem* innerLive_;
    QQuickItem* innerSlot_;
    MockupInnerFacePainter* innerPainter_;
    QQuickItem* cover_;
    MockupFoldFaceTransform* coverTransform_;
    QQuickItem* coverSlot_;
    MockupVeilPainter* coverDim_;
    MockupVeilPainter* coverShade_;
    MockupGlassReflectionPainter* reflection_;
    MockupOpticsPainter* optics_;

    bool flat_ = true;
    QSharedPointer<QQuickItemGrabResult> grabbing_;
    bool grabAgain_ = false;
    // The painter holds a picture of the present bend.
    bool pictured_ = false;
    QMetaObject::Connection waitingForWindow_;
    int snapshots_ = 0;
};

} // namespace varnel::vexa_kit
