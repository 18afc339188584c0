#pragma once
// The pieces of the context-menu lift layer (qml/ContextMenuLiftLayer.qml): its look at lift t in
// the theme where it sits, and the box that follows the lifted target's top-left corner once a
// frame, shown only while the target is in the layer's window. Nothing starts a lift yet.

#include "vexa_kit/menu/context_menu_style.h"
#include "vexa_kit/scroll/kit_frame_link.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct ContextMenuLiftLook {
    Q_GADGET
    Q_PROPERTY(double scale READ scale)
    Q_PROPERTY(QColor dimColor READ dimColor)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList shadows READ shadows)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners corners READ corners)

public:
    ResolvedContextMenuLift resolved;

    double scale() const { return resolved.scale; }
    QColor dimColor() const { return resolved.dimColor; }
    BoxShadowList shadows() const { return {resolved.shadows}; }
    SurfaceCorners corners() const { return {resolved.cornerRadius}; }
    bool operator==(const ContextMenuLiftLook&) const = default;
};

class ContextMenuLiftStyle : public ResolvedStyleOf<ContextMenuLiftLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ContextMenuLiftLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(double lift READ lift WRITE setLift)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

    double lift() const { return lift_; }
    void setLift(double lift) { update(lift_, lift); }

protected:
    ContextMenuLiftLook resolve(const ThemeData& theme) const override;

private:
    double lift_ = 0;
};

class ContextMenuLiftFollower : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)

public:
    explicit ContextMenuLiftFollower(QQuickItem* parent = nullptr);

    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);
    void setFrameScheduler(FrameScheduler* scheduler);

signals:
    void targetChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void follow();

    QPointer<QQuickItem> target_;
    FrameTicker ticker_;
    KitFrameLink frames_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ContextMenuLiftLook)
