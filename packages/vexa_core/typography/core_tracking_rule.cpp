/*
 * Derives a two-step letter spacing rule from a list of text styles and answers which step a font
 * size falls on. Reading groups the sans styles by tracking, requires exactly two groups split by
 * size, and takes the smallest size of the tighter group as the threshold. The default scale's
 * rule is read from its 22 roles on first use and then shared.
 */
#include "vexa_core/typography/core_tracking_rule.h"

#include "base/failures.h"
#include "base/number_text.h"
#include "vexa_core/typography/core_typography.h"

#include <QHashFunctions>
#include <QStringList>
#include <algorithm>
#include <ostream>

namespace varnel::vexa_core {

double CoreTrackingRule::trackingAt(double fontSize) const { return fontSize >= threshold ? tight : loose; }

CoreTrackingRule CoreTrackingRule::read(const QList<CoreTextStyle>& styles)
{
    // Trackings in order of first appearance, each with the sizes that track at it.
    QList<std::pair<double, QList<double>>> groups;
    for (const CoreTextStyle& style : styles) {
        // The default scale's monospace roles track at 0.0, which would form a third group and
        // make the read fail.
        if (style.fontFamily == QStringLiteral("Geist Mono"))
            continue;
        if (!style.fontSize || !style.letterSpacing)
            throw varnel::FormatError(QStringLiteral("a sans role states no font size or no tracking"));
        // Trackings are matched exactly, so two values that differ only by rounding would form
        // separate groups.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& entry) { return entry.first == *style.letterSpacing; });
        if (group == groups.end())
            groups.append({*style.letterSpacing, {*style.fontSize}});
        else
            group->second.append(*style.fontSize);
    }
    if (groups.size() != 2) {
        QStringList spacings;
        for (const auto& group : groups)
            spacings.append(varnel::realText(group.first));
        throw varnel::FormatError(QStringLiteral("the sans roles track at ") + spacings.join(QStringLiteral(", "))
                                + QStringLiteral(" em — not two steps, so there is no rule to extend to the sizes no role sits at"));
    }
    // Sorting puts the smaller, tighter tracking first: -0.02 before -0.01.
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto& [tight, tightSizes] = groups.at(0);
    const auto& [loose, looseSizes] = groups.at(1);
    // In the default scale the tight sizes run from 52 down to 20 and the loose ones from 18 down
    // to 11, so a = 20, b = 18 and the threshold is 20. A size between the two, such as 19, tracks
    // loose.
    const double a = *std::min_element(tightSizes.begin(), tightSizes.end());
    const double b = *std::max_element(looseSizes.begin(), looseSizes.end());
    // Equal sizes fail as well, since one size cannot follow two trackings.
    if (!(a > b)) {
        throw varnel::FormatError(QStringLiteral("a %1px sans role tracks looser than a %2px one — the two steps are not split by size")
                                        .arg(varnel::realText(b), varnel::realText(a)));
    }
    return CoreTrackingRule{a, tight, loose};
}

const CoreTrackingRule& CoreTrackingRule::vexa()
{
    static const CoreTrackingRule rule = [] {
        const CoreTypography& scale = CoreTypography::defaultScale();
        QList<CoreTextStyle> styles;
        for (const auto& role : CoreTextStyleToken::values())
            styles.append(scale.styleOf(role));
        return read(styles);
    }();
    return rule;
}

QString CoreTrackingRule::toString() const
{
    return QStringLiteral("CoreTrackingRule(threshold: %1, tight: %2, loose: %3)")
            .arg(varnel::realText(threshold), varnel::realText(tight), varnel::realText(loose));
}

size_t qHash(const CoreTrackingRule& rule, size_t seed) { return qHashMulti(seed, rule.threshold, rule.tight, rule.loose); }

void PrintTo(const CoreTrackingRule& rule, std::ostream* out) { *out << rule.toString().toStdString(); }

} // namespace varnel::vexa_core
