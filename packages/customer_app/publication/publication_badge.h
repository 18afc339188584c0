#pragma once
// The tone of a publishing badge, and of the share page's status chip, by its flags: danger wins over
// active, active over in progress.

#include <QColor>

namespace varnel::customer_app {

enum class PublicationTone { danger, active, progress, none };

struct PublicationToneColors {
    // The dot and the label.
    QColor foreground;
    QColor background;

    bool operator==(const PublicationToneColors&) const = default;
};

PublicationTone publicationTone(bool active, bool progress, bool danger);
PublicationToneColors publicationToneColors(PublicationTone tone);

} // namespace varnel::customer_app
