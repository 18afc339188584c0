#include "project_builder_app/session/workspace_chat_status.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"

#include <QVariantMap>

namespace varnel::project_builder_app {
namespace {

constexpr double kStatusBorderAlpha = 0.16;
constexpr double kStatusFadeAlpha = 0.14;
constexpr double kStatusTitleSize = 14;
constexpr double kStatusDetailSize = 13;
constexpr double kStatusMarkSize = 20;
constexpr double kStatusMarkIconSize = 14;
constexpr double kStatusRadius = 12;
constexpr double kStatusPadding = 14;
constexpr double kStatusGap = 8;

QColor withAlpha(QColor colour, double alpha)
{
    // The colour is a by-value copy, so the caller's tone stays opaque.
    colour.setAlphaF(float(alpha));
    return colour;
}

QFont interfaceFont(double size, QFont::Weight weight)
{
    QFont font(ui::VarnelFonts::interfaceFamily());
    font.setPixelSize(int(size));
    font.setWeight(weight);
    return font;
}

} // namespace

QList<WorkspaceChatStatusStep> workspaceChatStatusSteps(int step)
{
    static const QStringList labels{QStringLiteral("바꿀 곳 찾기"), QStringLiteral("화면 고치기"), QStringLiteral("파일에 반영")};
    QList<WorkspaceChatStatusStep> steps;
    for (int i = 0; i < labels.size(); ++i) {
        using State = WorkspaceChatStatusStep::State;
        const State state = i < step ? State::done : i == step ? State::current : State::todo;
        steps.append({labels[i], state, state == State::todo ? QStringLiteral("대기") : QString()});
    }
    return steps;
}

QVariantList WorkspaceChatStatusStyle::steps(int step) const
{
    QVariantList rows;
    for (const WorkspaceChatStatusStep& row : workspaceChatStatusSteps(step)) {
        // Indexed by the state's integer value, so the order must match the enum's; QML compares
        // these strings.
        static const char* const states[] = {"done", "current", "todo"};
        rows.append(QVariantMap{{QStringLiteral("label"), row.label},
                                {QStringLiteral("state"), QString::fromLatin1(states[int(row.state)])},
                                {QStringLiteral("note"), row.note}});
    }
    return rows;
}

WorkspaceChatStatusLook resolveWorkspaceChatStatus(const vexa_kit::ThemeData& theme, bool warning)
{
    using vexa_kit::CoreColorToToolkit;
    const auto& scheme = theme.colorScheme();
    WorkspaceChatStatusLook look;
    look.tone = CoreColorToToolkit::toValue(warning ? scheme.warning() : scheme.success());
    look.border = withAlpha(look.tone, kStatusBorderAlpha);
    // Success has no fade: the colour is fully transparent, while a warning gets its tone at 14
    // percent.
    look.fade = warning ? withAlpha(look.tone, kStatusFadeAlpha) : QColor(Qt::transparent);
    look.panel = CoreColorToToolkit::toValue(scheme.surfaceContainer());
    look.onTone = CoreColorToToolkit::toValue(scheme.surface());
    look.muted = CoreColorToToolkit::toValue(scheme.onSurfaceVariant());
    look.titleFont = interfaceFont(kStatusTitleSize, QFont::DemiBold);
    look.detailFont = interfaceFont(kStatusDetailSize, QFont::Normal);
    // Exactly one of icon and text is filled: a check icon for success, an exclamation mark for a
    // warning. The empty one tells the view which to leave out.
    look.markIcon = warning ? QString() : QStringLiteral("check");
    look.markText = warning ? QStringLiteral("!") : QString();
    look.markSize = kStatusMarkSize;
    look.markIconSize = kStatusMarkIconSize;
    look.radius = kStatusRadius;
    look.padding = kStatusPadding;
    look.gap = kStatusGap;
    look.borderWidth = vexa_kit::resolveStrokeWidth(1, theme.geometry(), theme.scaling());
    return look;
}

} // namespace varnel::project_builder_app
