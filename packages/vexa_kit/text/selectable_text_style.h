#pragma once
// The kit's read-only selectable text: its text style (body-medium in on-surface, under the
// caller's), a cursor 2 × scaling wide in primary, selections in primary-container.

#include "vexa_core/typography/core_text_style.h"
#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QFont>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedSelectableText {
    double cursorWidth = 0;
    QColor selectionColor;
    ToolkitTextStyle textStyle;
    QColor cursorColor;

    bool operator==(const ResolvedSelectableText&) const = default;
};

// `textStyle` is the one field of the selectable text's style record (kept apart here because that
// record's header is more than moc can read).
ResolvedSelectableText resolveSelectableText(const ThemeData& theme, const std::optional<vexa_core::CoreTextStyle>& textStyle);

struct SelectableTextLook {
    Q_GADGET
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QColor selectionColor MEMBER selectionColor)
    Q_PROPERTY(QColor cursorColor MEMBER cursorColor)
    Q_PROPERTY(double cursorWidth MEMBER cursorWidth)

public:
    QFont font;
    QColor color;
    QColor selectionColor;
    QColor cursorColor;
    double cursorWidth = 0;

    bool operator==(const SelectableTextLook&) const = default;
};

class SelectableTextStyle : public ResolvedStyleOf<SelectableTextLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::SelectableTextLook value READ value NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

    void setTextStyle(const std::optional<vexa_core::CoreTextStyle>& style) { update(textStyle_, style); }

protected:
    SelectableTextLook resolve(const ThemeData& theme) const override;

private:
    std::optional<vexa_core::CoreTextStyle> textStyle_;
};

} // namespace varnel::vexa_kit
