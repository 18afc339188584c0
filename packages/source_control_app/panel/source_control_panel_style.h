/*
 * Holds one panel look as a plain value and offers it to QML through a style object.
 * SourceControlPanelStyle adds only resolve(), which makes a look from a theme; value and its
 * change signal come from the ResolvedStyleOf base.
 */
#pragma once
// What the source-control panels draw beyond the kit's own views: the refresh and file pictures for
// the surface's lightness, the selected row's fill and the panel's background and dividers.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::source_control_app {

struct SourceControlPanelLook {
    // A gadget has properties but no signals, so a single field cannot announce a change; QML
    // learns of a new look as a whole, through the style's valueChanged.
    Q_GADGET
    Q_PROPERTY(QString refreshPicture MEMBER refreshPicture)
    Q_PROPERTY(QString filePicture MEMBER filePicture)
    Q_PROPERTY(QColor selectedBackground MEMBER selectedBackground)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor mutedText MEMBER mutedText)
    Q_PROPERTY(double rowHeight MEMBER rowHeight)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(double spacing MEMBER spacing)
    Q_PROPERTY(double padding MEMBER padding)

public:
    QString refreshPicture;
    QString filePicture;
    QColor selectedBackground;
    QColor background;
    QColor mutedText;
    // The sizes are zero only in a default-made look; resolveSourceControlPanel() fills each of
    // them.
    double rowHeight = 0;
    double iconSize = 0;
    double spacing = 0;
    double padding = 0;

    // Compares member by member, so a field added later takes part without a change here.
    bool operator==(const SourceControlPanelLook&) const = default;
};

SourceControlPanelLook resolveSourceControlPanel(const vexa_kit::ThemeData& theme);

class SourceControlPanelStyle : public vexa_kit::ResolvedStyleOf<SourceControlPanelLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::source_control_app::SourceControlPanelLook value READ value NOTIFY valueChanged)

public:
    explicit SourceControlPanelStyle(QObject* parent = nullptr);

protected:
    SourceControlPanelLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::source_control_app

// Lets the look travel in a QVariant. The macro must stand outside the namespace and give the
// type's full name.
Q_DECLARE_METATYPE(varnel::source_control_app::SourceControlPanelLook)
