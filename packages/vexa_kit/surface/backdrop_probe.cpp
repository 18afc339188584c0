/*
 * Picks the item a glass pass may read, builds the hidden textures that capture such items, and
 * tells a pass where it lies in the picked one. A scope announces its item to the passes inside it
 * through the parent chain, and to its window's overlay through a property on the window. The
 * probe hooks the window of its pass and repeats the whole search before a frame, so a reparented
 * item or a changed scope needs no signal of its own. It emits a change only when the source, the
 * box or the alignment differs from the last look.
 */
#include "vexa_kit/surface/backdrop_probe.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QThread>

namespace varnel::vexa_kit {

void BackdropScope::setBackdrop(QQuickItem* backdrop)
{
    if (backdrop == backdrop_)
        return;
    backdrop_ = backdrop;
    emit backdropChanged();
}

namespace {

// The window keeps the scope that serves its overlay as a dynamic property, so that the overlay's
// glass finds it without a registry of its own; the scope clears it before it goes.
constexpr char kOverlayScope[] = "varnelOverlayBackdropScope";

// Matched by class name, which needs no header of the controls module.
bool onOverlay(const QQuickItem* item)
{
    for (const QQuickItem* at = item; at; at = at->parentItem())
        if (at->inherits("QQuickOverlay"))
            return true;
    return false;
}

} // namespace

BackdropScope::~BackdropScope()
{
    unregister();
}

void BackdropScope::setPublishesForOverlay(bool publishes)
{
    if (publishes == forOverlay_)
        return;
    forOverlay_ = publishes;
    // Dropping the old entry first serves both directions: when the flag has just been cleared,
    // registerOn stops at its own test and the window is left without this scope.
    unregister();
    registerOn(window());
    emit backdropChanged();
}

void BackdropScope::itemChange(ItemChange change, const ItemChangeData& value)
{
    // The item's window is already the new one (or none) here, so the old one is the one remembered.
    if (change == ItemSceneChange) {
        unregister();
        registerOn(value.window);
    }
    QQuickItem::itemChange(change, value);
}

void BackdropScope::registerOn(QQuickWindow* window)
{
    // The first scope on a window wins; a later one leaves the entry alone and keeps registeredOn_
    // null. Registering is tried only on a scene change or a change of the flag.
    if (!window || !forOverlay_ || window->property(kOverlayScope).value<QObject*>())
        return;
    window->setProperty(kOverlayScope, QVariant::fromValue<QObject*>(this));
    registeredOn_ = window;
}

void BackdropScope::unregister()
{
    // The entry is cleared only if it still names this scope, so that another scope's entry
    // survives.
    if (registeredOn_ && registeredOn_->property(kOverlayScope).value<QObject*>() == this)
        registeredOn_->setProperty(kOverlayScope, QVariant());
    registeredOn_ = nullptr;
}

BackdropScope* BackdropScope::forOverlayOf(const QQuickWindow* window)
{
    return window ? qobject_cast<BackdropScope*>(window->property(kOverlayScope).value<QObject*>()) : nullptr;
}

bool isWithin(const QQuickItem* item, const QQuickItem* of)
{
    // The walk starts at the item itself, so an item counts as within itself; a null on either
    // side gives false.
    for (const QQuickItem* at = item; at; at = at->parentItem())
        if (at == of)
            return true;
    return false;
}

QQuickItem* backdropSourceFor(const QQuickItem* pass, QQuickItem* given)
{
    if (!pass)
        return nullptr;
    // A given item settles the answer: when the pass lies inside it the result is null, and no
    // scope is asked.
    if (given)
        return isWithin(pass, given) ? nullptr : given;
    // A scope that publishes nothing, or an item holding the pass, is passed over and the walk
    // goes on outwards. A pass inside the very page its inner scope publishes thus reads what an
    // outer scope offers.
    for (const QQuickItem* at = pass->parentItem(); at; at = at->parentItem())
        if (const auto* scope = qobject_cast<const BackdropScope*>(at))
            if (QQuickItem* published = scope->backdrop(); published && !isWithin(pass, published))
                return published;
    // Tried last, since an item on the overlay has no page among its ancestors; the published item
    // must pass the same test.
    if (onOverlay(pass))
        if (const BackdropScope* scope = BackdropScope::forOverlayOf(pass->window()))
            if (QQuickItem* published = scope->backdrop(); published && !isWithin(pass, published))
                return published;
    return nullptr;
}

namespace {

constexpr char kCaptureName[] = "varnel.vexa_kit.backdropCapture";

} // namespace

QQuickItem* makeHiddenEffectSource(QQuickItem* source, QObject* owner, const QString& name, const char* properties)
{
    QQmlEngine* engine = source ? qmlEngine(source) : nullptr;
    if (!engine)
        return nullptr;
    QQmlComponent component(engine);
    component.setData(QByteArrayLiteral("import QtQuick\nShaderEffectSource {\nvisible: false\n") + properties + "\n}", QUrl());
    // Creation is split so that the name, the owner and the visual parent are in place before
    // completeCreate finishes the object and its bindings.
    auto* made = qobject_cast<QQuickItem*>(component.beginCreate(engine->rootContext()));
    if (!made)
        return nullptr;
    made->setObjectName(name);
    made->setParent(owner);
    made->setParentItem(source->parentItem() ? source->parentItem() : source);
    component.completeCreate();
    return made;
}

// Nothing is cached: the capture is found again by name among the source's direct children, which
// is why the name and the owner given below must stay as they are. No sourceItem is set here, so
// the capture measures 0 by 0 until one is.
QQuickItem* sharedBackdropCapture(QQuickItem* source)
{
    if (!source)
        return nullptr;
    if (auto* made = source->findChild<QQuickItem*>(QLatin1String(kCaptureName), Qt::FindDirectChildrenOnly))
        return made;
    // Owned by the source, drawn (invisibly) beside it: inside it, it would capture itself.
    return makeHiddenEffectSource(source, source, QLatin1String(kCaptureName), R"(
            width: sourceItem ? sourceItem.width : 0
            height: sourceItem ? sourceItem.height : 0)");
}

namespace {

// An item drawn into a texture for a shader: a layer with an effect, or the source of a
// ShaderEffectSource that hides it (the shader draws it instead).
bool drawnThroughEffect(const QQuickItem* item, const QList<QQuickItem*>& hidingSources)
{
    // Both properties must be set: a plain layer without an effect still leaves the pass aligned.
    const QQmlProperty layered(const_cast<QQuickItem*>(item), QStringLiteral("layer.enabled"));
    const QQmlProperty effect(const_cast<QQuickItem*>(item), QStringLiteral("layer.effect"));
    if (layered.read().toBool() && effect.read().value<QObject*>())
        return true;
    return hidingSources.contains(const_cast<QQuickItem*>(item));
}

// Gathered once per check, so that each ancestor costs a list lookup instead of another search of
// the window's tree.
QList<QQuickItem*> hiddenEffectSources(const QQuickWindow* window)
{
    QList<QQuickItem*> hidden;
    if (!window)
        return hidden;
    for (QQuickItem* item : window->contentItem()->findChildren<QQuickItem*>())
        if (item->inherits("QQuickShaderEffectSource") && item->property("hideSource").toBool())
            if (auto* source = item->property("sourceItem").value<QQuickItem*>())
                hidden.append(source);
    return hidden;
}

} // namespace

bool backdropReadsAligned(const QQuickItem* pass, const QQuickItem* source)
{
    if (!pass || !source)
        return false;
    bool invertible = false;
    const QTransform toSource = pass->itemTransform(const_cast<QQuickItem*>(source), &invertible);
    // The transform types are ordered by complexity, so this lets moves and scales through,
    // mirrored ones too, and stops rotation, shear and projection. An item scaled to 0 has no
    // inverse and fails as well.
    if (!invertible || toSource.type() > QTransform::TxScale)
        return false;
    const QList<QQuickItem*> hidden = hiddenEffectSources(pass->window());
    for (const QQuickItem* at = pass; at; at = at->parentItem())
        if (drawnThroughEffect(at, hidden))
            return false;
    return true;
}

void BackdropProbe::setPass(QQuickItem* pass)
{
    if (pass == pass_)
        return;
    // The old pass must be let go first, or its window changes would go on calling follow for a
    // pass no longer held.
    disconnect(windowChanges_);
    pass_ = pass;
    if (pass_)
        windowChanges_ = connect(pass_, &QQuickItem::windowChanged, this, &BackdropProbe::follow);
    follow();
    emit inputsChanged();
}

void BackdropProbe::setGiven(QQuickItem* given)
{
    if (given == given_)
        return;
    given_ = given;
    update();
    emit inputsChanged();
}

void BackdropProbe::setChecksAlignment(bool checks)
{
    if (checks == checksAlignment_)
        return;
    checksAlignment_ = checks;
    update();
    emit inputsChanged();
}

// Called for a new pass and whenever the pass changes windows. Without a window no frame is
// followed, but the closing update still brings the results up to date.
void BackdropProbe::follow()
{
    disconnect(frames_);
    disconnect(syncs_);
    window_ = pass_ ? pass_->window() : nullptr;
    if (window_) {
        // Before each frame: after the animations on the GUI thread, and at the sync of a render loop
        // that syncs on the GUI thread (a grabbed window); the sync of a threaded loop runs elsewhere.
        frames_ = connect(window_, &QQuickWindow::afterAnimating, this, &BackdropProbe::update);
        syncs_ = connect(
                window_, &QQuickWindow::beforeSynchronizing, this,
                [this] {
                    // The direct connection runs this inside the sync rather than as an event
                    // queued after it. On a render thread the test drops the call, because update
                    // touches items that belong to the GUI thread.
                    if (QThread::currentThread() == thread())
                        update();
                },
                Qt::DirectConnection);
    }
    update();
}

void BackdropProbe::update()
{
    QQuickItem* source = backdropSourceFor(pass_, given_);
    QRectF box;
    bool aligned = false;
    if (source) {
        // A source implies a pass, since backdropSourceFor gives null without one.
        box = pass_->mapRectToItem(source, QRectF(0, 0, pass_->width(), pass_->height()));
        aligned = checksAlignment_ && backdropReadsAligned(pass_, source);
    }
    // Idle frames end here. A scroll that moves the box from y 200 to y 190 emits once, and the
    // next still frame emits nothing.
    if (source == source_ && box == box_ && aligned == aligned_)
        return;
    source_ = source;
    box_ = box;
    aligned_ = aligned;
    emit changed();
}

} // namespace varnel::vexa_kit
