#pragma once
// The publishing views' text rule: titles from 20 up are tightened twice as much as body text, and
// code-like values keep their letters apart.

#include "customer_app/views/customer_palette.h"

#include <QString>

namespace varnel::customer_app {

struct PublicationTextOptions {
    qreal size = 14;
    int weight = 400;
    bool mono = false;
    QColor color = QColor::fromRgba(0xFFF4F5F6);
    qreal lineHeight = 1.5;
};

CustomerTextStyle publicationText(const PublicationTextOptions& options = {});

} // namespace varnel::customer_app
