/*
 * Resolves an avatar's tile from size, shape and style, and pushes the result into the container
 * it was given whenever the value changes.
 */
#include "vexa_kit/display/avatar_look.h"


namespace varnel::vexa_kit {

AvatarStyle::AvatarStyle(QObject* parent) : ResolvedStyleOf(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &AvatarStyle::handOver);
}

void AvatarStyle::setSize(Size size)
{
    if (size_ == size)
        return;
    update(size_, size);
    emit inputsChanged();
}

void AvatarStyle::setShape(Shape shape)
{
    if (shape_ == shape)
        return;
    update(shape_, shape);
    emit inputsChanged();
}

void AvatarStyle::setName(const QVariant& name)
{
    if (name_ == name)
        return;
    // The name does not enter resolve(), so it is stored directly and just the initials are
    // announced.
    name_ = name;
    emit inputsChanged();
}

QString AvatarStyle::initials() const
{
    // Undefined and null mean no name; an empty string is still passed on as a name.
    const bool absent = !name_.isValid() || name_.isNull();
    return avatarInitials(absent ? std::nullopt : std::optional(name_.toString()));
}

void AvatarStyle::setContainer(OutlinedContainerStyle* container)
{
    if (container_ == container)
        return;
    container_ = container;
    // A new container gets the current style at once instead of waiting for the next change.
    handOver();
    emit inputsChanged();
}

void AvatarStyle::handOver()
{
    if (container_)
        container_->setStyle(value().containerStyle);
}

ResolvedAvatar AvatarStyle::resolve(const ThemeData& theme) const
{
    // Both enums are cast by number, so their order must match the core enums: Md is passed as 2.
    return resolveAvatar(theme, style_, vexa_core::CoreAvatarShape(int(shape_)), vexa_core::CoreComponentSize(int(size_)));
}

} // namespace varnel::vexa_kit
