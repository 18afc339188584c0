#include "vexa_kit/command/command_look.h"

#include "vexa_kit/motion/motion_rules.h"

#include <QGuiApplication>
#include <QQuickItem>

namespace varnel::vexa_kit {

CommandStyle::CommandStyle(QObject* parent) : DisplayStyleOf(parent) {}

void CommandStyle::styleContainer(OutlinedContainerStyle* container) const
{
    if (container)
        container->setStyle(value().container);
}

void CommandStyle::styleSearchField(TextFieldStyle* field) const
{
    if (field)
        field->setStyle(value().searchFieldStyle);
}

void CommandStyle::styleEmptyState(EmptyStateStyle* empty) const
{
    if (empty)
        empty->setStyle(vexa_core::CoreEmptyStateStyle{.maxWidth = 240});
}

ResolvedCommand CommandStyle::resolve(const ThemeData& theme) const
{
    // The application's direction, read when the palette resolves, as the kit's other views do.
    return resolveCommand(theme, MotionRules::resolveReducedMotion(qobject_cast<QQuickItem*>(parent())),
                          QGuiApplication::layoutDirection() == Qt::RightToLeft,
                          vexa_core::CoreCommandPresentation(int(presentation_)), vexa_core::CoreCommandSize(int(size_)));
}

} // namespace varnel::vexa_kit
