#pragma once
// The overview look's fixed colours: the main window paints its pages on a near-black of the design
// tokens whatever the theme, so texts, borders and highlights over it are fixed too.

#include <QColor>
#include <QVariantMap>

namespace varnel::settings_app {

struct SettingsOverviewPalette {
    QColor background;
    QColor text;
    QColor secondaryText;
    QColor border;
    QColor selectedFill;
};

const SettingsOverviewPalette& settingsOverviewPalette();

// The step of a kit `WrappedText` that sets the text's colour.
QVariantMap textColourStep(const QColor& colour);

} // namespace varnel::settings_app
