/*
 * Reduces three flags to one tone and maps the tone to an opaque foreground and background pair.
 * Equal flags therefore give equal colours wherever the two functions are used together.
 */
#include "customer_app/publication/publication_badge.h"

namespace varnel::customer_app {

PublicationTone publicationTone(bool active, bool progress, bool danger)
{
    // The order of the tests is the priority: danger and active both set gives danger.
    if (danger)
        return PublicationTone::danger;
    if (active)
        return PublicationTone::active;
    return progress ? PublicationTone::progress : PublicationTone::none;
}

PublicationToneColors publicationToneColors(PublicationTone tone)
{
    switch (tone) {
    case PublicationTone::danger: return {QColor::fromRgba(0xFFFD9286), QColor::fromRgba(0xFF3A1D22)};
    case PublicationTone::active: return {QColor::fromRgba(0xFF14C37E), QColor::fromRgba(0xFF173327)};
    case PublicationTone::progress: return {QColor::fromRgba(0xFF3182F6), QColor::fromRgba(0xFF1B2A44)};
    case PublicationTone::none: break;
    }
    // Outside the switch, so a value that matches no case also gets the neutral pair.
    return {QColor::fromRgba(0xFFB1B5BA), QColor::fromRgba(0xFF31353C)};
}

} // namespace varnel::customer_app
