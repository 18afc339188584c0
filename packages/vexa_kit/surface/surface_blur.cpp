/*
 * Keeps a glass layer's inputs and derives three things from them: the depth given to enclosed
 * views, the look of its fade box, bevel and sheen, and a backdrop item made from QML. Setters
 * store a value and then run the steps that depend on it, restack() for the painted layers and
 * placePass() for the backdrop. Both can be run again at any time, since they work from the stored
 * fields. The refraction program may arrive later through a coroutine, which places the pass once
 * more. Completion and window changes repeat the steps that need an engine or a window.
 */
#include "vexa_kit/surface/surface_blur.h"

#include "base/async.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/surface/backdrop_color_matrix.h"
#include "vexa_kit/surface/fade_shadows.h"
#include "vexa_kit/surface/outlined_container_internal.h"

#include <QMatrix4x4>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {

SurfaceBlur::SurfaceBlur(QQuickItem* parent)
    : SurfaceDepth(parent),
      box_(new SurfaceFadeBox(this)),
      bevel_(new InsetShadowPainter(this)),
      sheenPainter_(new SurfaceSheenPainter(this))
{
    box_->setObjectName(QStringLiteral("varnel.vexa_kit.surfaceBlur.content"));
    bevel_->setObjectName(QStringLiteral("varnel.vexa_kit.surfaceBlur.bevel"));
    sheenPainter_->setObjectName(QStringLiteral("varnel.vexa_kit.surfaceBlur.sheen"));
    // Content stays at z 0, the bevel lies over it and the sheen over both; the pass item later
    // goes in at -1.
    bevel_->setZ(1);
    sheenPainter_->setZ(2);
    restack();
}

QQmlListProperty<QObject> SurfaceBlur::content()
{
    return QQmlListProperty<QObject>(this, nullptr, &SurfaceBlur::appendContent, &SurfaceBlur::contentCount,
                                     &SurfaceBlur::contentAt, nullptr);
}

void SurfaceBlur::appendContent(QQmlListProperty<QObject>* list, QObject* object)
{
    auto* self = static_cast<SurfaceBlur*>(list->object);
    // Only items get a visual parent, but each object is owned by the box. A non-visual child such
    // as a timer therefore lives as long as the box yet is not among the items that contentCount()
    // and contentAt() go through.
    if (auto* item = qobject_cast<QQuickItem*>(object))
        item->setParentItem(self->box_);
    object->setParent(self->box_);
}

qsizetype SurfaceBlur::contentCount(QQmlListProperty<QObject>* list)
{
    return static_cast<SurfaceBlur*>(list->object)->box_->childItems().size();
}

QObject* SurfaceBlur::contentAt(QQmlListProperty<QObject>* list, qsizetype index)
{
    // value() gives a null pointer for an index out of range, where at() would assert.
    return static_cast<SurfaceBlur*>(list->object)->box_->childItems().value(index);
}

void SurfaceBlur::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    // All three results depend on the flag: the depth step, the fade and sheen, and whether pass()
    // gives anything.
    updateDepth();
    restack();
    placePass();
    emit valuesChanged();
}

namespace {

// The fade's alpha as the fade box draws it: round(clamp(p, 0, 1) × 255).
int fadeAlpha(std::optional<double> progress)
{
    // Half rounds away from zero, so 0.5 gives 127.5 and then 128, while 0.001 gives 0.255 and
    // then 0. No progress means fully opaque.
    return progress ? int(std::lround(std::clamp(*progress, 0.0, 1.0) * 255)) : 255;
}

std::optional<double> optionalReal(const QVariant& value)
{
    return value.isValid() && !value.isNull() ? std::optional(value.toDouble()) : std::nullopt;
}

QMatrix4x4 colourMatrixOf(const vexa_core::CoreSurfaceBackdropPass& pass)
{
    const auto m = backdropColorMatrix(pass.brightness.value_or(1), pass.saturation.value_or(1));
    // The source has five entries per row and the 4 × 4 matrix takes four, row by row, so the
    // fifth of each row (4, 9, 14, 19) is left out.
    return QMatrix4x4(float(m[0]), float(m[1]), float(m[2]), float(m[3]), float(m[5]), float(m[6]), float(m[7]),
                      float(m[8]), float(m[10]), float(m[11]), float(m[12]), float(m[13]), float(m[15]), float(m[16]),
                      float(m[17]), float(m[18]));
}

// One pass component per engine, made on the first pass.
QQmlComponent* passComponentOf(QQmlEngine* engine)
{
    static const QString name = QStringLiteral("varnel.vexa_kit.surfaceBlur.passComponent");
    // The engine is the component's parent, so the component is deleted with it, and the object
    // name is what finds it again on later calls.
    if (auto* component = engine->findChild<QQmlComponent*>(name, Qt::FindDirectChildrenOnly))
        return component;
    auto* component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/vexa_kit/BackdropPass.qml")),
                                        QQmlComponent::PreferSynchronous, engine);
    component->setObjectName(name);
    return component;
}

} // namespace

void SurfaceBlur::setBlur(std::optional<double> blur)
{
    // Two absent blurs compare equal and return here; a NaN equals nothing, so it is stored and
    // announced on each call.
    if (blur == blur_ && !(blur && std::isnan(*blur)))
        return;
    blur_ = blur;
    placePass();
    emit valuesChanged();
}

void SurfaceBlur::setSaturation(std::optional<double> saturation)
{
    saturation_ = saturation;
    placePass();
}

void SurfaceBlur::setBackdropBrightness(std::optional<double> brightness)
{
    backdropBrightness_ = brightness;
    placePass();
}

void SurfaceBlur::setSaturationValue(const QVariant& saturation)
{
    setSaturation(optionalReal(saturation));
    // setSaturation() sends no signal itself, so the property's setter does; setBlurValue() leaves
    // that to setBlur().
    emit valuesChanged();
}

void SurfaceBlur::setBrightnessValue(const QVariant& brightness)
{
    setBackdropBrightness(optionalReal(brightness));
    emit valuesChanged();
}

void SurfaceBlur::setRefractionValue(const QVariant& refraction)
{
    // Undefined, or a value of a type that does not convert, clears the refraction.
    setRefraction(refraction.canConvert<vexa_core::CoreSurfaceRefraction>()
                          ? std::optional(refraction.value<vexa_core::CoreSurfaceRefraction>())
                          : std::nullopt);
    emit valuesChanged();
}

void SurfaceBlur::setBlurValue(const QVariant& blur)
{
    setBlur(optionalReal(blur));
}

void SurfaceBlur::setSheenValue(const QVariant& sheen)
{
    setSheen(sheen.canConvert<ResolvedSurfaceSheen>() ? std::optional(sheen.value<ResolvedSurfaceSheen>()) : std::nullopt);
}

void SurfaceBlur::updateDepth()
{
    setDepth(SurfaceDepth::of(this) + (active_ ? 1 : 0));
}

void SurfaceBlur::setRefraction(const std::optional<vexa_core::CoreSurfaceRefraction>& refraction)
{
    refraction_ = refraction;
    // Runs before placePass() so that a cached program is already in `program_` when the pass is
    // placed.
    loadRefractionIfPossible();
    placePass();
}

void SurfaceBlur::setSheen(const std::optional<ResolvedSurfaceSheen>& sheen)
{
    sheen_ = sheen;
    restack();
}

void SurfaceBlur::setFadeProgress(std::optional<double> progress)
{
    if (progress == fadeProgress_)
        return;
    fadeProgress_ = progress;
    restack();
    placePass();
    emit valuesChanged();
}

void SurfaceBlur::setFadeProgressValue(const QVariant& progress)
{
    setFadeProgress(progress.isValid() && !progress.isNull() ? std::optional(progress.toDouble()) : std::nullopt);
}

void SurfaceBlur::setCorners(const SurfaceCorners& corners)
{
    // The sheen painter's copy is the only one corners() and placePass() read, even while that
    // painter is hidden, so it is also the one to compare with. The bevel must be given the same
    // corners.
    if (corners == sheenPainter_->corners())
        return;
    sheenPainter_->setCorners(corners);
    bevel_->setCorners(corners);
    placePass();
    emit valuesChanged();
}

std::optional<double> SurfaceBlur::drawnBlur() const
{
    return surfaceDrawnBlur(blur_, refraction_);
}

std::optional<vexa_core::CoreSurfaceBackdropPass> SurfaceBlur::pass() const
{
    const std::optional<double> blur = drawnBlur();
    // The test uses the rounded alpha, not the progress: 0.001 rounds to alpha 0 and yields no
    // pass, though the progress is above 0.
    if (!active_ || !blur || fadeAlpha(fadeProgress_) == 0)
        return std::nullopt;
    const vexa_core::CoreSurfaceBackdropPass whole{.blur = *blur,
                                                   .saturation = saturation_,
                                                   .brightness = backdropBrightness_,
                                                   .refraction = refraction_};
    return fadeProgress_ ? whole.dissolvedAt(std::clamp(*fadeProgress_, 0.0, 1.0)) : whole;
}

void SurfaceBlur::loadRefractionIfPossible()
{
    // Asked for once, where shader filters run; a failed load is not asked for again.
    if (!refraction_ || refractionRequested_ || !window() || !surfaceShaderFiltersSupported(this))
        return;
    // Set before the load starts, so a scene change during the wait does not start a second one.
    refractionRequested_ = true;
    SurfaceRefractionProgram& program = VexaKitServices::of(this).refractionProgram();
    // A program already loaded is used at once, without a coroutine.
    if (program.cached()) {
        program_ = program.cached();
        placePass();
        return;
    }
    detach(loadRefraction(), QStringLiteral("glass refraction program"));
}

QCoro::Task<> SurfaceBlur::loadRefraction()
{
    // The item can be destroyed while the coroutine waits, so after co_await its members are
    // reached only through this guarded pointer.
    QPointer<SurfaceBlur> self(this);
    const std::optional<BakedShader> loaded = co_await VexaKitServices::of(this).refractionProgram().loaded();
    // Kept only while the view lives.
    if (!self || !loaded)
        co_return;
    self->program_ = loaded;
    self->placePass();
    emit self->valuesChanged();
}

// Brings the pass item in line with the present state: creates it when a pass is due, updates it
// when it exists, and deletes it when there is no pass, window, shader support or QML engine. Call
// it after changing a field that pass() or the properties below read.
void SurfaceBlur::placePass()
{
    const std::optional<vexa_core::CoreSurfaceBackdropPass> pass = window() && surfaceShaderFiltersSupported(this)
                                                                           ? this->pass()
                                                                           : std::nullopt;
    QQmlEngine* engine = qmlEngine(this);
    if (!pass || !engine) {
        if (passItem_) {
            delete passItem_;
            passItem_ = nullptr;
            // Must be reset along with the item. With the old material kept, an equal one would
            // count as unchanged, and the next pass item would never receive its sigma and colour
            // matrix.
            backdrop_ = SurfaceBackdrop();
            emit valuesChanged();
        }
        return;
    }
    if (!passItem_) {
        QQmlComponent* component = passComponentOf(engine);
        QObject* made = component->create(qmlContext(this) ? qmlContext(this) : engine->rootContext());
        passItem_ = qobject_cast<QQuickItem*>(made);
        if (!passItem_) {
            // Creation failed or made something that is not an item; `passItem_` stays null, so
            // the next call tries again.
            delete made;
            return;
        }
        passItem_->setObjectName(QStringLiteral("varnel.vexa_kit.surfaceBlur.pass"));
        // The visual parent places the item in the scene and the QObject parent owns it; each has
        // to be set.
        passItem_->setParentItem(this);
        passItem_->setParent(this);
        // A negative z draws the pass beneath this item's own content and its other layers.
        passItem_->setZ(-1);
        // geometryChange() resizes only an existing pass, so a new one takes the present size
        // here.
        passItem_->setSize(size());
        emit valuesChanged();
    }
    const ToolkitBorderRadius& corners = sheenPainter_->corners().radius;
    // The filter cache: the blur and colour effects keep their values while the material is equal.
    const bool newMaterial = backdrop_.setMaterial(std::make_shared<const BackdropMaterial>(
            BackdropMaterial{pass->blur, pass->saturation.value_or(1), pass->brightness.value_or(1)}));
    if (newMaterial) {
        const BackdropMaterial& material = *backdrop_.material();
        passItem_->setProperty("sigma", material.blur);
        // With saturation and brightness both 1 the colour step is marked as not needed.
        passItem_->setProperty("colours", material.saturation != 1 || material.brightness != 1);
        passItem_->setProperty("colourMatrix", colourMatrixOf(*pass));
    }
    backdrop_.setProgram(program_);
    backdrop_.setRefraction(pass->refraction);
    backdrop_.setBodyShade(pass->bodyShade);
    // One radius stands for the outline here, the top left: corners 12, 12, 0, 0 give 12. The four
    // separate radii go to the item below.
    backdrop_.setCornerRadius(corners.topLeft);
    backdrop_.setDevicePixelRatio(window()->effectiveDevicePixelRatio());
    const std::optional<QUrl> shader = backdrop_.shader();
    passItem_->setProperty("refraction", backdropRefractionMap(backdrop_.refraction()));
    passItem_->setProperty("bodyShade", backdrop_.bodyShade());
    // The string is empty until a program is loaded, even if the refraction values are already
    // set.
    passItem_->setProperty("program", shader ? shader->toString() : QString());
    passItem_->setProperty("cornerRadius", backdrop_.cornerRadius());
    passItem_->setProperty("topLeftRadius", corners.topLeft);
    passItem_->setProperty("topRightRadius", corners.topRight);
    passItem_->setProperty("bottomRightRadius", corners.bottomRight);
    passItem_->setProperty("bottomLeftRadius", corners.bottomLeft);
}

void SurfaceBlur::restack()
{
    // Also guards the reads of `sheen_` below, which must not happen while it is empty.
    const bool sheen = active_ && sheen_;
    // An inactive layer ignores the fade: at progress 0.4 its content is still drawn at 1.
    box_->setProgress(active_ ? fadeProgress_.value_or(1) : 1);
    bevel_->setVisible(sheen && !sheen_->bevelLayers.isEmpty());
    sheenPainter_->setVisible(sheen);
    if (sheen) {
        // The bevel fades through its shadows and the sheen through its opacity. Neither is
        // updated while hidden, so a change that shows them again must come through here.
        bevel_->setShadows(fadeShadows(sheen_->bevelLayers, fadeProgress_));
        sheenPainter_->setSheen(*sheen_);
        sheenPainter_->setSheenOpacity(fadeProgress_.value_or(1));
    }
}

void SurfaceBlur::componentComplete()
{
    SurfaceDepth::componentComplete();
    // Repeats what earlier setters may have had to skip for want of a parent, window or engine.
    updateDepth();
    loadRefractionIfPossible();
    placePass();
}

void SurfaceBlur::itemChange(ItemChange change, const ItemChangeData& value)
{
    SurfaceDepth::itemChange(change, value);
    // A new parent can put the layer under a different number of glass surfaces.
    if (change == ItemParentHasChanged)
        updateDepth();
    // Loading and placing both need a window; without one, placePass() removes the pass.
    if (change == ItemSceneChange) {
        loadRefractionIfPossible();
        placePass();
    }
}

void SurfaceBlur::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    SurfaceDepth::geometryChange(newGeometry, oldGeometry);
    // The layers have no anchors, so each takes the new size by hand.
    for (QQuickItem* layer : {static_cast<QQuickItem*>(box_), static_cast<QQuickItem*>(bevel_),
                              static_cast<QQuickItem*>(sheenPainter_)})
        layer->setSize(newGeometry.size());
    if (passItem_)
        passItem_->setSize(newGeometry.size());
}

} // namespace varnel::vexa_kit
