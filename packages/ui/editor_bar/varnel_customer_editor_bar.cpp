/*
 * Decides how an editor bar folds, which mode segments it offers and what its texts say.
 * Everything is computed from the arguments, with no state kept. A caller passes the list from
 * `segments` on to `selectedSegment`, so the index found belongs to the list being shown.
 */
#include "ui/editor_bar/varnel_customer_editor_bar.h"

#include "ui/settings/varnel_settings_section_style.h"

namespace varnel::ui {

namespace {

constexpr double kLargeAbove = 16;
constexpr double kCompactBelow = 1100;
constexpr double kLargeCompactBelow = 1300;
constexpr double kIconSegmentsBelow = 360;
constexpr double kCompactSwitcher = 46;

} // namespace

QString toString(VarnelCustomerEditorMode mode)
{
    switch (mode) {
    case VarnelCustomerEditorMode::chat:
        return QStringLiteral("VarnelCustomerEditorMode.chat");
    case VarnelCustomerEditorMode::code:
        return QStringLiteral("VarnelCustomerEditorMode.code");
    case VarnelCustomerEditorMode::preview:
        return QStringLiteral("VarnelCustomerEditorMode.preview");
    }
    // Reached only by a value outside the enumeration, for example one cast from an int.
    return {};
}

VarnelCustomerEditorBarLayout VarnelCustomerEditorBar::layout(double width, double scaledThirteen)
{
    VarnelCustomerEditorBarLayout bar;
    bar.large = scaledThirteen > kLargeAbove;
    // Large text folds the bar sooner: at width 1200 it stays wide with 13 px text but turns
    // compact with 17 px. The limits are strict, so exactly 1100 with normal text is not compact.
    bar.compact = width < kCompactBelow || (bar.large && width < kLargeCompactBelow);
    bar.iconSegments = bar.large || width < kIconSegmentsBelow;
    bar.padding = bar.compact ? 8 : 16;
    // A wide bar gives the switcher a quarter of its width, 300 at 1200; a compact one gives it a
    // fixed 46.
    bar.switcherMaxWidth = bar.compact ? kCompactSwitcher : width / 4;
    return bar;
}

QList<VarnelCustomerEditorSegment> VarnelCustomerEditorBar::segments(bool codeAvailable)
{
    QList<VarnelCustomerEditorSegment> segments{{VarnelCustomerEditorMode::chat, QStringLiteral("대화"), QStringLiteral("messages-square")}};
    if (codeAvailable)
        segments.append({VarnelCustomerEditorMode::code, QStringLiteral("코드"), QStringLiteral("code-xml")});
    segments.append({VarnelCustomerEditorMode::preview, QStringLiteral("미리보기"), QStringLiteral("monitor")});
    return segments;
}

std::optional<qsizetype> VarnelCustomerEditorBar::selectedSegment(const QList<VarnelCustomerEditorSegment>& segments,
                                                                  VarnelCustomerEditorMode mode)
{
    // Searched by mode because positions shift: without the code segment, preview sits at index 1
    // instead of 2.
    for (qsizetype i = 0; i < segments.size(); ++i)
        if (segments[i].mode == mode)
            return i;
    return std::nullopt;
}

QString VarnelCustomerEditorBar::appInitial(const QString& appName)
{
    // An empty name has no first character, so the fallback keeps the avatar from being blank.
    const QString first = varnelFirstGrapheme(appName);
    return first.isEmpty() ? QStringLiteral("앱") : first;
}

QString VarnelCustomerEditorBar::appTooltip(const QString& appName) { return QStringLiteral("앱 전환 · ") + appName; }

QString VarnelCustomerEditorBar::historyLabel(qint64 count) { return QStringLiteral("변경 기록 ") + QString::number(count); }

} // namespace varnel::ui
