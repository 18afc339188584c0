#pragma once
// What the command palette draws for its presentation and size: the surface it sits on, the header
// with its search field, the results list with its headings and rows, the empty state's padding and
// the footer of key hints; and for a row's optional parts, the icon, the description under the label
// and the shortcut chip at the end. Unbounded widths and heights stay infinite. Right to left, the
// group headings' start padding is on the right and rows are mirrored.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/command/core_command_presentation.h"
#include "vexa_core/component/contracts/command/core_command_size.h"
#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"
#include "vexa_core/component/contracts/text_field/core_text_field_style.h"

#include <QColor>
#include <QEasingCurve>
#include <QMarginsF>
#include <QMetaType>
#include <QVariantMap>
#include <chrono>

namespace varnel::vexa_kit {

// Insets for QML: `left`, `top`, `right` and `bottom`.
QVariantMap commandInsetsValue(const QMarginsF& insets);

struct ResolvedCommand {
    Q_GADGET
    Q_PROPERTY(double minWidth MEMBER minWidth)
    Q_PROPERTY(double maxWidth MEMBER maxWidth)
    Q_PROPERTY(QVariantMap headerPadding READ headerPaddingValue)
    Q_PROPERTY(double headerHeight MEMBER headerHeight)
    Q_PROPERTY(double searchIconGap MEMBER searchIconGap)
    Q_PROPERTY(double searchIconSize MEMBER searchIconSize)
    Q_PROPERTY(QColor searchIconColor MEMBER searchIconColor)
    Q_PROPERTY(QVariantMap resultsPadding READ resultsPaddingValue)
    Q_PROPERTY(double itemSpacing MEMBER itemSpacing)
    Q_PROPERTY(double resultsMinHeight MEMBER resultsMinHeight)
    Q_PROPERTY(double resultsMaxHeight MEMBER resultsMaxHeight)
    Q_PROPERTY(QVariantMap headingPadding READ headingPaddingValue)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle headingStyle MEMBER headingStyle)
    Q_PROPERTY(QVariantMap itemPadding READ itemPaddingValue)
    Q_PROPERTY(double itemHeight MEMBER itemHeight)
    Q_PROPERTY(double itemRadius MEMBER itemRadius)
    Q_PROPERTY(QColor highlightColor MEMBER highlightColor)
    // The highlight's colour at alpha 0, so a row fades in and out of it.
    Q_PROPERTY(QColor clearHighlightColor READ clearHighlightColor)
    Q_PROPERTY(QColor hoverLayerColor MEMBER hoverLayerColor)
    Q_PROPERTY(QColor pressedLayerColor MEMBER pressedLayerColor)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle labelStyle MEMBER labelStyle)
    Q_PROPERTY(double itemGap MEMBER itemGap)
    Q_PROPERTY(double itemIconSize MEMBER itemIconSize)
    Q_PROPERTY(QColor itemIconColor MEMBER itemIconColor)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle descriptionStyle MEMBER descriptionStyle)
    Q_PROPERTY(QVariantMap shortcutPadding READ shortcutPaddingValue)
    Q_PROPERTY(double shortcutRadius MEMBER shortcutRadius)
    Q_PROPERTY(QColor shortcutColor MEMBER shortcutColor)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle shortcutStyle MEMBER shortcutStyle)
    Q_PROPERTY(bool mirrored MEMBER mirrored)
    Q_PROPERTY(int durationMs READ durationMs)
    Q_PROPERTY(QEasingCurve curve MEMBER curve)
    Q_PROPERTY(QVariantMap footerPadding READ footerPaddingValue)
    Q_PROPERTY(double footerSpacing MEMBER footerSpacing)
    Q_PROPERTY(QColor footerColor MEMBER footerColor)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle footerTextStyle MEMBER footerTextStyle)
    Q_PROPERTY(QVariantMap emptyPadding READ emptyPaddingValue)

public:
    vexa_core::CoreOutlinedContainerStyle container;
    double minWidth = 0;
    double maxWidth = 0;
    QMarginsF headerPadding;
    double headerHeight = 0;
    double searchIconGap = 0;
    // The search icon's style, drawn at its size as given.
    double searchIconSize = 0;
    QColor searchIconColor;
    vexa_core::CoreTextFieldStyle searchFieldStyle;
    QMarginsF resultsPadding;
    double itemSpacing = 0;
    double resultsMinHeight = 0;
    double resultsMaxHeight = 0;
    // Left, top, right, bottom: the start padding goes on the right when right to left.
    QMarginsF headingPadding;
    DisplayTextStyle headingStyle;
    QMarginsF itemPadding;
    double itemHeight = 0;
    double itemRadius = 0;
    QColor highlightColor;
    QColor hoverLayerColor;
    QColor pressedLayerColor;
    DisplayTextStyle labelStyle;
    // A row's optional parts: the gap between them, the icon's style (drawn at its size as given),
    // the description's text style and the shortcut chip.
    double itemGap = 0;
    double itemIconSize = 0;
    QColor itemIconColor;
    DisplayTextStyle descriptionStyle;
    QMarginsF shortcutPadding;
    double shortcutRadius = 0;
    QColor shortcutColor;
    DisplayTextStyle shortcutStyle;
    // Right to left: rows lay out from the right.
    bool mirrored = false;
    std::chrono::milliseconds duration{0};
    QEasingCurve curve;
    QMarginsF footerPadding;
    double footerSpacing = 0;
    QColor footerColor;
    DisplayTextStyle footerTextStyle;
    QMarginsF emptyPadding;

    int durationMs() const { return int(duration.count()); }
    QColor clearHighlightColor() const
    {
        QColor clear = highlightColor;
        clear.setAlpha(0);
        return clear;
    }
    QVariantMap headerPaddingValue() const { return commandInsetsValue(headerPadding); }
    QVariantMap resultsPaddingValue() const { return commandInsetsValue(resultsPadding); }
    QVariantMap headingPaddingValue() const { return commandInsetsValue(headingPadding); }
    QVariantMap itemPaddingValue() const { return commandInsetsValue(itemPadding); }
    QVariantMap footerPaddingValue() const { return commandInsetsValue(footerPadding); }
    QVariantMap shortcutPaddingValue() const { return commandInsetsValue(shortcutPadding); }
    QVariantMap emptyPaddingValue() const { return commandInsetsValue(emptyPadding); }
    bool operator==(const ResolvedCommand&) const = default;
};

ResolvedCommand resolveCommand(const ThemeData& theme, bool reducedMotion, bool rightToLeft,
                               vexa_core::CoreCommandPresentation presentation, vexa_core::CoreCommandSize size);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedCommand)
