/*
 * Carries the resolved look of the editor stack from the C++ theme to QML as one value. The free
 * function resolveEditorStack() maps a theme to an EditorStackLook, and EditorStackStyle plugs
 * that function into its base class as the resolve step. QML then reads single colours and lengths
 * through the style's value property.
 */
#pragma once
// What the editor stack page draws round its tabs: the strip's bar, lines and chip width, the badges'
// colours, the drop marks and previews of a tab drag, and the page's row spacing.

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace varnel::editor_app {

// A gadget has a meta-object without being a QObject, so this stays a copyable value whose fields
// QML can read. A new field needs three edits: the member, its Q_PROPERTY line, without which QML
// cannot see it, and an assignment in resolveEditorStack(), without which it keeps its default.
struct EditorStackLook {
    Q_GADGET
    Q_PROPERTY(double stripHeight MEMBER stripHeight)
    Q_PROPERTY(QColor stripColor MEMBER stripColor)
    Q_PROPERTY(QColor stripBottomLineColor MEMBER stripBottomLineColor)
    Q_PROPERTY(double stripBottomLineWidth MEMBER stripBottomLineWidth)
    Q_PROPERTY(QColor activeLineColor MEMBER activeLineColor)
    Q_PROPERTY(double activeLineWidth MEMBER activeLineWidth)
    Q_PROPERTY(double chipWidth MEMBER chipWidth)
    Q_PROPERTY(double toolIconSize MEMBER toolIconSize)
    Q_PROPERTY(QColor dirtyBadgeColor MEMBER dirtyBadgeColor)
    Q_PROPERTY(QColor externalBadgeColor MEMBER externalBadgeColor)
    Q_PROPERTY(double badgeFontSize MEMBER badgeFontSize)
    Q_PROPERTY(double bannerButtonHeight MEMBER bannerButtonHeight)
    Q_PROPERTY(double bannerSpacing MEMBER bannerSpacing)
    Q_PROPERTY(QColor insertMarkColor MEMBER insertMarkColor)
    Q_PROPERTY(double insertMarkWidth MEMBER insertMarkWidth)
    Q_PROPERTY(QColor stripHoverColor MEMBER stripHoverColor)
    Q_PROPERTY(QColor dropPreviewFill MEMBER dropPreviewFill)
    Q_PROPERTY(QColor dropPreviewOutline MEMBER dropPreviewOutline)
    Q_PROPERTY(double dropPreviewOutlineWidth MEMBER dropPreviewOutlineWidth)
    Q_PROPERTY(QColor toolbarTextColor MEMBER toolbarTextColor)
    Q_PROPERTY(double toolbarFontSize MEMBER toolbarFontSize)
    Q_PROPERTY(double toolbarPadding MEMBER toolbarPadding)
    Q_PROPERTY(QColor feedbackColor MEMBER feedbackColor)
    Q_PROPERTY(QColor feedbackTextColor MEMBER feedbackTextColor)
    Q_PROPERTY(double feedbackRadius MEMBER feedbackRadius)
    Q_PROPERTY(double feedbackOffset MEMBER feedbackOffset)

public:
    // Lengths start at 0 and colours as invalid QColor values, so a default-constructed look holds
    // no usable style until it is replaced by a resolved one.
    double stripHeight = 0;
    QColor stripColor;
    QColor stripBottomLineColor;
    double stripBottomLineWidth = 0;
    QColor activeLineColor;
    double activeLineWidth = 0;
    double chipWidth = 0;
    double toolIconSize = 0;
    QColor dirtyBadgeColor;
    QColor externalBadgeColor;
    double badgeFontSize = 0;
    double bannerButtonHeight = 0;
    double bannerSpacing = 0;
    QColor insertMarkColor;
    double insertMarkWidth = 0;
    QColor stripHoverColor;
    QColor dropPreviewFill;
    QColor dropPreviewOutline;
    double dropPreviewOutlineWidth = 0;
    QColor toolbarTextColor;
    double toolbarFontSize = 0;
    double toolbarPadding = 0;
    QColor feedbackColor;
    QColor feedbackTextColor;
    double feedbackRadius = 0;
    double feedbackOffset = 0;
    // Defaulted, so it compares member by member and takes in new fields without an edit here. A
    // single differing colour or length makes two looks unequal.
    bool operator==(const EditorStackLook&) const = default;
};

// Needs no style object, so C++ code can compute a look directly from a theme.
EditorStackLook resolveEditorStack(const vexa_kit::ThemeData& theme);

// Makes the look available to QML as a read-only property. The value() getter and the valueChanged
// signal are inherited from the base class. The property spells its type with the full namespace
// because moc records the type name as it is written.
class EditorStackStyle : public vexa_kit::ResolvedStyleOf<EditorStackLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::editor_app::EditorStackLook value READ value NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

protected:
    // Only forwards, so a look read through QML and one computed directly from the same theme
    // follow the same rules.
    EditorStackLook resolve(const vexa_kit::ThemeData& theme) const override { return resolveEditorStack(theme); }
};

} // namespace varnel::editor_app

// Has to stand outside the namespace with the fully qualified name, because the macro specializes
// a template from Qt's own namespace. It lets the look be stored in a QVariant.
Q_DECLARE_METATYPE(varnel::editor_app::EditorStackLook)
