#include "vexa_kit/toggle_group/toggle_group_look.h"

#include "vexa_kit/motion/motion_rules.h"

#include <QMetaMethod>
#include <QQuickItem>

namespace varnel::vexa_kit {

namespace {
// QObject::isSignalConnected is protected; a member pointer taken through a subclass reaches it.
struct ToggleGroupSignalPeek : QObject {
    static bool connected(const QObject* object, const QMetaMethod& signal)
    {
        return (object->*(&ToggleGroupSignalPeek::isSignalConnected))(signal);
    }
};
} // namespace

ToggleGroupStyle::ToggleGroupStyle(QObject* parent) : DisplayStyleOf(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &ToggleGroupStyle::handOver);
}

void ToggleGroupStyle::setContainer(OutlinedContainerStyle* container)
{
    if (container_ == container)
        return;
    container_ = container;
    handOver();
    emit inputsChanged();
}

void ToggleGroupStyle::handOver()
{
    if (container_)
        container_->setStyle(value().containerStyle);
}

bool ToggleGroupStyle::handles(QObject* view, const QString& signature) const
{
    if (!view)
        return false;
    const int index = view->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(qPrintable(signature)));
    return index >= 0 && ToggleGroupSignalPeek::connected(view, view->metaObject()->method(index));
}

ResolvedToggleGroup ToggleGroupStyle::resolve(const ThemeData& theme) const
{
    return resolveToggleGroup(theme, MotionRules::resolveReducedMotion(qobject_cast<QQuickItem*>(parent())),
                              enabled_, vexa_core::CoreComponentSize(int(size_)), style_);
}

} // namespace varnel::vexa_kit
