#pragma once
// What the code view paints with: the editor style (faces, sizes, the colours of text, caret and
// selection, and the code theme) and the highlight theme that gives each grammar class its colour,
// both made from the application's colour scheme and a syntax scheme.

#include "editor/theme/varnel_highlight_modes.h"
#include "editor/theme/varnel_syntax_scheme.h"
#include "vexa_core/color/resolved_color_scheme.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace varnel::editor {

struct VarnelHighlightStyle {
    QColor color;
    // Only "root" paints a background.
    std::optional<QColor> background = std::nullopt;
    bool operator==(const VarnelHighlightStyle&) const = default;
};

// Highlight class ("root", "keyword", "title" …) → its style.
using VarnelHighlightTheme = QHash<QString, VarnelHighlightStyle>;

struct VarnelCodeTheme {
    VarnelHighlightModes languages;
    VarnelHighlightTheme theme;
    bool operator==(const VarnelCodeTheme&) const = default;
};

struct VarnelEditorStyle {
    double fontSize = 13;
    QString fontFamily;
    QList<QString> fontFamilyFallback;
    double lineHeightFactor = 21.0 / 13.0;
    QColor textColor;
    QColor hintTextColor;
    QColor backgroundColor;
    QColor selectionColor;
    QColor highlightColor;
    QColor cursorColor;
    QColor gutterBackgroundColor;
    QColor dividerColor;
    // The gutter's least width and the size of its labels (0: the text's size), and the space between
    // the gutter and the text.
    double gutterMinWidth = 0;
    double gutterFontSize = 0;
    double textInset = 8;
    // None when the document's language has no grammar.
    std::optional<VarnelCodeTheme> codeTheme;
    bool operator==(const VarnelEditorStyle&) const = default;
};

namespace VarnelEditorTheme {

// Every highlight class of the grammars, each with the role whose colour it takes.
const QList<std::pair<QString, VarnelSyntaxRole>>& highlightClasses();
// "root" in the foreground on the background, then every class in its role's colour (the foreground
// where the scheme has none for the role).
VarnelHighlightTheme toHighlightTheme(const VarnelSyntaxScheme& scheme);
VarnelEditorStyle toEditorStyle(const vexa_core::ResolvedColorScheme& colors, const VarnelHighlightModes& modes,
                                const VarnelSyntaxScheme& scheme);

} // namespace VarnelEditorTheme

} // namespace varnel::editor
