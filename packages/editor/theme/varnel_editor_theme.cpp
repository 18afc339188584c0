/*
 * Turns the application's colours and a syntax scheme into the values a code view paints with. A
 * fixed table pairs highlight classes with syntax roles; toHighlightTheme walks it to colour each
 * class, and toEditorStyle joins that theme with the grammars, fonts and remaining colours. Text
 * and background come from the syntax scheme, while caret, selection, gutter and divider come from
 * the application's. Only the class table is kept between calls.
 */
#include "editor/theme/varnel_editor_theme.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"

namespace varnel::editor::VarnelEditorTheme {

namespace {

QColor editorThemeColor(const vexa_core::ResolvedColorScheme& colors, const vexa_core::CoreColor& color)
{
    return vexa_kit::CoreColorToToolkit::toValue(colors.resolve(color));
}

// Sets the alpha outright and does not scale the one already there. The colour is a copy, so the
// caller's keeps its own.
QColor editorColorWithAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

const QList<std::pair<QString, VarnelSyntaxRole>>& highlightClasses()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<std::pair<QString, VarnelSyntaxRole>> classes = [] {
        using Role = VarnelSyntaxRole;
        // A role, then the classes that take its colour.
        const std::pair<Role, const char*> rows[] = {
            {Role::comment, "comment quote doctag"},
            {Role::keyword, "keyword literal"},
            {Role::string, "string meta-string constructor-string subst symbol"},
            {Role::number, "number"},
            {Role::regexp, "regexp"},
            {Role::operator_, "operator punctuation"},
            {Role::type, "type built_in tag tag-name selector-tag name"},
            {Role::classType, "class class-title"},
            {Role::function, "function function-title title"},
            {Role::parameter, "params function-params"},
            {Role::variable, "variable template-variable"},
            {Role::property, "property attr attribute selector-id selector-class selector-attr tag-attr"},
            {Role::decorator, "meta meta-keyword"},
            {Role::namespace_, "module-access-module"},
        };
        // Each name in a row becomes its own entry: "comment quote doctag" gives three, all with
        // the comment role. Names must be parted by exactly one space, as split keeps empty parts
        // and would add a class with no name.
        QList<std::pair<QString, Role>> list;
        for (const auto& [role, names] : rows)
            for (const QString& name : QString::fromLatin1(names).split(u' '))
                list.append({name, role});
        return list;
    }();
    return classes;
}

VarnelHighlightTheme toHighlightTheme(const VarnelSyntaxScheme& scheme)
{
    VarnelHighlightTheme theme;
    theme.insert(QStringLiteral("root"), {.color = scheme.foreground(), .background = scheme.background()});
    // An insert overwrites, so a class listed in two rows would take the later row's colour.
    for (const auto& [name, role] : highlightClasses())
        theme.insert(name, {.color = scheme.colorOf(role).value_or(scheme.foreground())});
    return theme;
}

VarnelEditorStyle toEditorStyle(const vexa_core::ResolvedColorScheme& colors, const VarnelHighlightModes& modes,
                                const VarnelSyntaxScheme& scheme)
{
    std::optional<VarnelCodeTheme> codeTheme;
    if (!modes.isEmpty())
        codeTheme = VarnelCodeTheme{.languages = modes, .theme = toHighlightTheme(scheme)};
    // The fields must stay in the order the struct declares them. Those not named, such as
    // textInset, keep their defaults. The line height comes to 13 × 21/13 = 21.
    return {
        .fontSize = 13,
        // The application's families, which the bundled fonts stand for once ui installs them.
        .fontFamily = ui::VarnelFonts::monoFamily(),
        .fontFamilyFallback = {ui::VarnelFonts::diffFamily(), QStringLiteral("Geist Mono"), QStringLiteral("Pretendard")},
        .lineHeightFactor = 21.0 / 13.0,
        .textColor = scheme.foreground(),
        .hintTextColor = editorThemeColor(colors, colors.onSurfaceVariant()),
        .backgroundColor = scheme.background(),
        .selectionColor = editorColorWithAlpha(editorThemeColor(colors, colors.primary()), 0.3),
        .highlightColor = editorColorWithAlpha(editorThemeColor(colors, colors.secondary()), 0.3),
        .cursorColor = editorThemeColor(colors, colors.primary()),
        .gutterBackgroundColor = editorThemeColor(colors, colors.surfaceContainer()),
        .dividerColor = editorThemeColor(colors, colors.outline()),
        .codeTheme = codeTheme,
    };
}

} // namespace varnel::editor::VarnelEditorTheme
