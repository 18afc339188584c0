/*
 * Chooses how a source file is coloured. customerSourceSyntax maps a path to highlight modes, and
 * customerSourceEditorStyle joins those modes with the fixed colour scheme into one surface style.
 * The caller passes the modes from the first to the second, and can also take the language name
 * from their key.
 */
#include "customer_app/source/customer_source_syntax.h"

#include <QHash>

namespace varnel::customer_app {

using editor::VarnelHighlightGrammar;
using editor::VarnelSyntaxRole;

editor::VarnelHighlightModes customerSourceSyntax(const QString& path)
{
    static const QHash<QString, VarnelHighlightGrammar> grammars{
            {QStringLiteral("dart"), VarnelHighlightGrammar::dart}, {QStringLiteral("js"), VarnelHighlightGrammar::javascript},
            {QStringLiteral("mjs"), VarnelHighlightGrammar::javascript}, {QStringLiteral("jsx"), VarnelHighlightGrammar::javascript},
            {QStringLiteral("html"), VarnelHighlightGrammar::xml}, {QStringLiteral("xml"), VarnelHighlightGrammar::xml},
            {QStringLiteral("css"), VarnelHighlightGrammar::css}, {QStringLiteral("json"), VarnelHighlightGrammar::json},
    };
    // "lib/Main.DART" gives "dart". Without a dot, lastIndexOf returns -1 and the key is the whole
    // path in lower case, which as a rule matches nothing here and falls through to the lookup by
    // name.
    const QString key = path.mid(path.lastIndexOf(u'.') + 1).toLower();
    const auto found = grammars.constFind(key);
    if (found != grammars.cend())
        return {{key, *found}};
    return editor::varnelHighlightModesForFile(path.mid(path.lastIndexOf(u'/') + 1));
}

const editor::VarnelSyntaxScheme& customerSourceSyntaxScheme()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const editor::VarnelSyntaxScheme scheme(
            QColor::fromRgba(0xFF0D1013), QColor::fromRgba(0xFFF2F2F5),
            {{VarnelSyntaxRole::keyword, QColor::fromRgba(0xFFC792EA)}, {VarnelSyntaxRole::modifier, QColor::fromRgba(0xFFC792EA)},
             {VarnelSyntaxRole::string, QColor::fromRgba(0xFFC3E88D)}, {VarnelSyntaxRole::type, QColor::fromRgba(0xFFFFCB6B)},
             {VarnelSyntaxRole::classType, QColor::fromRgba(0xFFFFCB6B)}, {VarnelSyntaxRole::function, QColor::fromRgba(0xFF82AAFF)},
             {VarnelSyntaxRole::method, QColor::fromRgba(0xFF82AAFF)}});
    return scheme;
}

editor::VarnelEditorStyle customerSourceEditorStyle(const editor::VarnelHighlightModes& modes)
{
    editor::VarnelEditorStyle style;
    style.fontSize = 13;
    style.fontFamily = QStringLiteral("packages/ui/GeistMono");
    style.fontFamilyFallback = {QStringLiteral("packages/ui/Pretendard")};
    // 13 × this is 21: every line exactly 21 px high, which the band and the bar count on.
    style.lineHeightFactor = 1.6153846153846154;
    style.textColor = QColor::fromRgba(0xFFF2F2F5);
    style.hintTextColor = QColor::fromRgba(0xFF90959B);
    style.backgroundColor = Qt::transparent;
    style.selectionColor = QColor::fromRgba(0xFF1B2A44);
    style.highlightColor = QColor::fromRgba(0xFF1B2A44);
    style.cursorColor = QColor::fromRgba(0xFFF4F5F6);
    style.gutterBackgroundColor = Qt::transparent;
    style.dividerColor = Qt::transparent;
    // This width and the text inset of 14 below add up to the 52 px from which
    // customerSourceBarPosition measures. Changing either means changing kBarTextStart too, or the
    // bar no longer lines up with the text's end.
    style.gutterMinWidth = 38;
    style.gutterFontSize = 12;
    style.textInset = 14;
    // With no modes the code theme keeps its default, and the text is drawn in textColor.
    if (!modes.isEmpty())
        style.codeTheme = editor::VarnelCodeTheme{.languages = modes,
                                                  .theme = editor::VarnelEditorTheme::toHighlightTheme(customerSourceSyntaxScheme())};
    return style;
}

} // namespace varnel::customer_app
