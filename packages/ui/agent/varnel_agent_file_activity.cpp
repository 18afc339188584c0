/*
 * Builds the sentence for a file an agent is editing, and the sizes and text style of the banner
 * that shows it. The free functions do the work, and the style object passes sentence and resolve
 * on to them, so QML and C++ callers get the same results. The theme affects the text style alone,
 * as the sizes are constants.
 */
#include "ui/agent/varnel_agent_file_activity.h"

#include "ui/agent/varnel_agent_text.h"
#include "vexa_kit/layout_surface/banner_style.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::ui {

namespace {

constexpr double kActivityMaxHeight = 144;
constexpr double kActivityGap = 8;
constexpr double kActivityIconSize = 14;
constexpr double kActivityTextSize = 13;
// −0.13 px at 13 px, in em.
constexpr double kActivityLetterSpacing = -0.01;
constexpr double kActivityLineHeight = 1.45;
constexpr vexa_core::CoreEdgeInsets kActivityPadding{16, 8, 12, 8};

} // namespace

QString varnelAgentFileName(const QString& path)
{
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and keeps the whole path. For
    // "src/a.cpp" it gives 3 and the result is "a.cpp". A trailing slash leaves an empty name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString varnelAgentFileActivitySentence(const VarnelAgentFileActivityEntry& entry)
{
    return entry.provider + QStringLiteral(" 가 ") + varnelAgentFileName(entry.path) +
           QStringLiteral(" 를 고치는 중이에요. 이 파일은 그대로 저장돼요.");
}

VarnelAgentFileActivityLook resolveVarnelAgentFileActivity(const vexa_kit::ThemeData& theme)
{
    VarnelAgentFileActivityLook look;
    look.maxHeight = kActivityMaxHeight;
    look.rowGap = kActivityGap;
    look.iconSize = kActivityIconSize;
    // Shares its constant with rowGap, so changing kActivityGap moves both.
    look.iconGap = kActivityGap;
    // The info banner's own text colour, so the sentences read as its title would.
    look.textStyle = varnelAgentText(theme, {.size = kActivityTextSize, .weight = 500, .letterSpacing = kActivityLetterSpacing,
                                             .lineHeight = kActivityLineHeight,
                                             .color = vexa_core::CoreColor::fromToken(vexa_core::CoreColorTokens::onInfoContainer)});
    return look;
}

VarnelAgentFileActivityStyle::VarnelAgentFileActivityStyle(QObject* parent) : ResolvedStyleOf(parent) {}

QString VarnelAgentFileActivityStyle::sentence(const QString& provider, const QString& path) const
{
    // The entry declares path first, the reverse of this method's parameters. Both are strings, so
    // a swap would compile unnoticed.
    return varnelAgentFileActivitySentence({path, provider});
}

void VarnelAgentFileActivityStyle::styleBanner(QObject* bannerStyle) const
{
    // The cast yields null for a null or unrelated object, which is then left untouched.
    if (auto* banner = qobject_cast<vexa_kit::BannerStyle*>(bannerStyle))
        banner->setStyle(vexa_core::CoreBannerStyle{
                .borderWidth = 0, .borderRadius = vexa_core::CoreBorderRadius{}, .padding = kActivityPadding});
}

VarnelAgentFileActivityLook VarnelAgentFileActivityStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveVarnelAgentFileActivity(theme);
}

} // namespace varnel::ui
