/*
 * Looks up the frame scheduler and the clock for an item on first use and keeps the pointers, and
 * passes on changes of the item's theme.
 */
#include "ui/preview/varnel_preview_frame_services.h"

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/theme/theme.h"

#include <QtQml/qqml.h>

namespace varnel::ui {

vexa_kit::FrameScheduler& PreviewFrameServices::scheduler()
{
    if (!scheduler_)
        scheduler_ = vexa_kit::VexaKitServices::of(item_).frameScheduler();
    if (!scheduler_) {
        ownScheduler_ = std::make_unique<vexa_kit::FrameScheduler>();
        scheduler_ = ownScheduler_.get();
    }
    return *scheduler_;
}

const varnel::Clock& PreviewFrameServices::clock()
{
    if (!clock_)
        clock_ = &vexa_kit::VexaKitServices::of(item_).clock();
    return *clock_;
}

void PreviewFrameServices::followTheme(std::function<void()> changed)
{
    // With item_ as the context object, Qt drops the connection when the item is destroyed.
    if (auto* theme = qobject_cast<vexa_kit::Theme*>(qmlAttachedPropertiesObject<vexa_kit::Theme>(item_, true)))
        QObject::connect(theme, &vexa_kit::Theme::dataChanged, item_, std::move(changed));
}

} // namespace varnel::ui
