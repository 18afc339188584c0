/*
 * Speaks the stored text through the screen reader when the QML component completes and again on
 * later changes; text set before completion is only stored, and empty text is not announced.
 */
#include "customer_app/preview/customer_live_region.h"

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/semantics/screen_reader_announcer.h"

namespace varnel::customer_app {

void CustomerLiveRegion::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    if (complete_)
        announce();
    emit textChanged();
}

void CustomerLiveRegion::componentComplete()
{
    complete_ = true;
    announce();
}

void CustomerLiveRegion::announce()
{
    if (text_.isEmpty())
        return;
    ++announced_;
    vexa_kit::VexaKitServices::of(this).announcer().announce(text_, vexa_core::CoreTextDirection::ltr);
}

} // namespace varnel::customer_app
