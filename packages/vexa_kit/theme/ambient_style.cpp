#include "vexa_kit/theme/ambient_style.h"

#include "vexa_kit/theme/publication_registry.h"

namespace varnel::vexa_kit {

namespace {

template <class T>
std::optional<T> pick(const std::optional<T>& own, const std::optional<T>& ambient)
{
    return own ? own : ambient;
}

} // namespace

AmbientStyle AmbientStyle::over(const AmbientStyle& ambient) const
{
    return {
            .textFont = pick(textFont, ambient.textFont),
            .textColor = pick(textColor, ambient.textColor),
            .textLineHeight = pick(textLineHeight, ambient.textLineHeight),
            .iconSize = pick(iconSize, ambient.iconSize),
            .iconColor = pick(iconColor, ambient.iconColor),
    };
}

AmbientStyleReader::AmbientStyleReader(QObject* subject, QObject* parent)
    : QObject(parent),
      watch_(new AncestorWatch(
              subject, [](QQuickItem* at) { return AmbientStylePublication::of(at) != nullptr; }, this))
{
    connect(watch_, &AncestorWatch::foundChanged, this, &AmbientStyleReader::attach);
    attach();
}

void AmbientStyleReader::attach()
{
    disconnect(connection_);
    publication_ = watch_->found() ? AmbientStylePublication::of(watch_->found()) : nullptr;
    if (publication_)
        connection_ = connect(publication_, &AmbientStylePublication::styleChanged, this, &AmbientStyleReader::refresh);
    refresh();
}

void AmbientStyleReader::refresh()
{
    AmbientStyle style = publication_ ? publication_->style() : AmbientStyle{};
    if (style == style_)
        return;
    style_ = std::move(style);
    emit styleChanged();
}

AmbientStylePublication::AmbientStylePublication(QQuickItem* owner)
    : QObject(owner), owner_(owner), above_(new AmbientStyleReader(owner, this))
{
    PublicationRegistry<AmbientStylePublication>::add(owner, this);
    connect(above_, &AmbientStyleReader::styleChanged, this, &AmbientStylePublication::remerge);
    remerge();
}

void AmbientStylePublication::setOwn(const AmbientStyle& own)
{
    if (own == own_)
        return;
    own_ = own;
    remerge();
}

AmbientStylePublication::~AmbientStylePublication()
{
    PublicationRegistry<AmbientStylePublication>::remove(owner_);
}

bool AmbientStylePublication::edit(const std::function<void(AmbientStyle&)>& edit)
{
    AmbientStyle own = own_;
    edit(own);
    if (own == own_)
        return false;
    setOwn(own);
    return true;
}

void AmbientStylePublication::remerge()
{
    AmbientStyle merged = own_.over(above_->style());
    if (merged == merged_)
        return;
    merged_ = std::move(merged);
    emit styleChanged();
}

AmbientStylePublication* AmbientStylePublication::of(QQuickItem* item)
{
    return PublicationRegistry<AmbientStylePublication>::of(item);
}

} // namespace varnel::vexa_kit
