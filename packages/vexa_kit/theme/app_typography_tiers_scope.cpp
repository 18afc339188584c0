#include "vexa_kit/theme/app_typography_tiers_scope.h"

#include "vexa_kit/theme/publication_registry.h"

namespace varnel::vexa_kit {

namespace {

bool publishesTiers(QQuickItem* at)
{
    return TypographyTiersPublication::of(at) != nullptr;
}

} // namespace

TypographyTiersPublication::TypographyTiersPublication(QQuickItem* owner) : QObject(owner), owner_(owner)
{
    PublicationRegistry<TypographyTiersPublication>::add(owner, this);
}

TypographyTiersPublication::~TypographyTiersPublication()
{
    PublicationRegistry<TypographyTiersPublication>::remove(owner_);
}

void TypographyTiersPublication::setTiers(const std::optional<AppTypographyTiers>& tiers)
{
    if (tiers == tiers_)
        return;
    tiers_ = tiers;
    emit tiersChanged();
}

TypographyTiersPublication* TypographyTiersPublication::of(QQuickItem* item)
{
    return PublicationRegistry<TypographyTiersPublication>::of(item);
}

TypographyTiersReader::TypographyTiersReader(QQuickItem* item, QObject* parent)
    : QObject(parent), watch_(new AncestorWatch(item, publishesTiers, this))
{
    connect(watch_, &AncestorWatch::foundChanged, this, &TypographyTiersReader::attach);
    attach();
}

void TypographyTiersReader::attach()
{
    const auto before = tiers();
    disconnect(connection_);
    publication_ = TypographyTiersPublication::of(watch_->found());
    if (publication_)
        connection_ = connect(publication_, &TypographyTiersPublication::tiersChanged, this,
                              &TypographyTiersReader::tiersChanged);
    if (tiers() != before)
        emit tiersChanged();
}

std::optional<AppTypographyTiers> TypographyTiersReader::tiers() const
{
    return publication_ ? publication_->tiers() : std::nullopt;
}

AppTypographyTiersScope::AppTypographyTiersScope(QQuickItem* parent)
    : QQuickItem(parent), publication_(new TypographyTiersPublication(this))
{
    connect(publication_, &TypographyTiersPublication::tiersChanged, this, &AppTypographyTiersScope::tiersChanged);
}

QVariant AppTypographyTiersScope::tiersValue() const
{
    return tiers() ? QVariant::fromValue(*tiers()) : QVariant();
}

void AppTypographyTiersScope::setTiersValue(const QVariant& value)
{
    setTiers(value.canConvert<AppTypographyTiers>() ? std::optional(value.value<AppTypographyTiers>()) : std::nullopt);
}

std::optional<AppTypographyTiers> AppTypographyTiersScope::maybeOf(QQuickItem* item)
{
    auto* publication = TypographyTiersPublication::of(AncestorWatch::nearest(item, publishesTiers));
    return publication ? publication->tiers() : std::nullopt;
}

} // namespace varnel::vexa_kit
