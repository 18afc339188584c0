#pragma once
// What the annotation card, path chips and list draw: their colours from the theme in force and the
// measures of their gaps, chips and numbered discs. `mono` gives the one-line code face of these
// views: the inherited font in the application's coding face, then Geist Mono, then Pretendard.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QFont>
#include <QtQml/qqmlregistration.h>

namespace varnel::run_app {

struct PreviewAnnotationLook {
    Q_GADGET
    Q_PROPERTY(QColor cardFill MEMBER cardFill)
    Q_PROPERTY(QColor border MEMBER border)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(double padding MEMBER padding)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(QColor chipFill MEMBER chipFill)
    Q_PROPERTY(double chipRadius MEMBER chipRadius)
    Q_PROPERTY(double chipPaddingX MEMBER chipPaddingX)
    Q_PROPERTY(double chipPaddingY MEMBER chipPaddingY)
    Q_PROPERTY(QColor warningFill MEMBER warningFill)
    Q_PROPERTY(QColor warningIcon MEMBER warningIcon)
    Q_PROPERTY(QColor onWarningFill MEMBER onWarningFill)
    Q_PROPERTY(QColor mutedIcon MEMBER mutedIcon)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(double chevronSize MEMBER chevronSize)
    Q_PROPERTY(double pathGap MEMBER pathGap)
    Q_PROPERTY(QColor hoverFill MEMBER hoverFill)
    Q_PROPERTY(QColor disc MEMBER disc)
    Q_PROPERTY(QColor onDisc MEMBER onDisc)
    Q_PROPERTY(double discSize MEMBER discSize)
    Q_PROPERTY(QColor intentFill MEMBER intentFill)
    Q_PROPERTY(QColor onIntentFill MEMBER onIntentFill)
    Q_PROPERTY(double rowGap MEMBER rowGap)
    Q_PROPERTY(double rowPadding MEMBER rowPadding)
    Q_PROPERTY(double rowColumnGap MEMBER rowColumnGap)
    Q_PROPERTY(double rowWrapGap MEMBER rowWrapGap)
    Q_PROPERTY(QColor segmentFill MEMBER segmentFill)

public:
    QColor cardFill;
    QColor border;
    double borderWidth = 0;
    double radius = 0;
    double padding = 0;
    // Between the card's lines and the list's parts.
    double gap = 0;
    QColor chipFill;
    double chipRadius = 0;
    double chipPaddingX = 0;
    double chipPaddingY = 0;
    QColor warningFill;
    QColor warningIcon;
    QColor onWarningFill;
    QColor mutedIcon;
    double iconSize = 0;
    double chevronSize = 0;
    double pathGap = 0;
    QColor hoverFill;
    QColor disc;
    QColor onDisc;
    double discSize = 0;
    QColor intentFill;
    QColor onIntentFill;
    double rowGap = 0;
    double rowPadding = 0;
    double rowColumnGap = 0;
    double rowWrapGap = 0;
    QColor segmentFill;

    bool operator==(const PreviewAnnotationLook&) const = default;
};

PreviewAnnotationLook resolvePreviewAnnotation(const vexa_kit::ThemeData& theme);
// The inherited font drawn in the coding face, with its fallbacks.
QFont previewMonoFont(const QFont& base);

class PreviewAnnotationStyle : public vexa_kit::ResolvedStyleOf<PreviewAnnotationLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::run_app::PreviewAnnotationLook value READ value NOTIFY valueChanged)

public:
    explicit PreviewAnnotationStyle(QObject* parent = nullptr);
    Q_INVOKABLE QFont mono(const QFont& base) const { return previewMonoFont(base); }

protected:
    PreviewAnnotationLook resolve(const vexa_kit::ThemeData& theme) const override { return resolvePreviewAnnotation(theme); }
};

} // namespace varnel::run_app

Q_DECLARE_METATYPE(varnel::run_app::PreviewAnnotationLook)
