/*
 * Keeps the icon data in step with the name. A new name and the end of QML construction both lead
 * to resolve, which shows what the resolver has at once and otherwise starts load in the
 * background; show signals only real changes.
 */
#include "vexa_kit/icons/icon_controller.h"

#include "base/async.h"
#include "base/failures.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/icons/icon_resolver.h"

#include <QLoggingCategory>

namespace varnel::vexa_kit {

Q_LOGGING_CATEGORY(lcIcons, "varnel.vexa_kit.icons")

IconController::IconController(QObject* parent) : QObject(parent) {}

void IconController::setName(const QString& name)
{
    if (name_ == name)
        return;
    name_ = name;
    emit nameChanged();
    resolve();
}

void IconController::componentComplete()
{
    complete_ = true;
    resolve();
}

void IconController::resolve()
{
    // QML can assign the name during construction; componentComplete then resolves the latest one.
    if (!complete_)
        return;
    IconResolver& resolver = VexaKitServices::of(this).iconResolver();
    std::optional<vexa_core::IconSvgData> data;
    try {
        data = resolver.get(name_);
    } catch (const varnel::InvalidArgumentError& error) {
        qCWarning(lcIcons).noquote() << error.text();
        // Returning after this also avoids a preload, which would reject the same id.
        show({});
        return;
    }
    show({data});
    if (!data)
        varnel::detach(load(name_), QStringLiteral("icon load"));
}

QCoro::Task<void> IconController::load(QString id)
{
    const varnel::LifetimeGuard guard = lifetime_.guard();
    IconResolver& resolver = VexaKitServices::of(this).iconResolver();
    const QStringList ids{id};
    co_await resolver.preload(ids);
    // The guard comes first, because name_ is gone with a destroyed controller. If the name
    // changed during the wait, this result is dropped.
    if (!guard.alive() || id != name_)
        co_return;
    show({resolver.get(id)});
}

void IconController::show(const IconDataValue& icon)
{
    if (icon_ == icon)
        return;
    icon_ = icon;
    emit iconChanged();
}

} // namespace varnel::vexa_kit
