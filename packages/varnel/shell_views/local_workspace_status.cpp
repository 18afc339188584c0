/*
 * Relays the session store's save error to QML, carries the retry back to the store, and resolves
 * the colours and text style of the strip. No error is cached: the store's signal is forwarded as
 * changed, and the readers then call plan() again, which asks the store afresh.
 */
#include "varnel/shell_views/local_workspace_status.h"

#include "project_builder_app/session/builder_session_store.h"
#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_core/typography/core_text_style_token.h"

namespace varnel::app {

LocalWorkspaceStatus::LocalWorkspaceStatus(project_builder_app::BuilderSessionStore& store, QObject* parent)
    : QObject(parent), store_(&store)
{
    connect(&store, &project_builder_app::BuilderSessionStore::saveErrorChanged, this, &LocalWorkspaceStatus::changed);
}

LocalWorkspaceStatusPlan LocalWorkspaceStatus::plan() const
{
    LocalWorkspaceStatusPlan plan;
    // The store is held weakly. Once it is destroyed the error stays absent, so hasError turns
    // false and retry does nothing.
    if (store_)
        plan.errorText = store_->saveError();
    return plan;
}

void LocalWorkspaceStatus::retry()
{
    if (store_)
        store_->retrySave();
}

LocalWorkspaceStatusLook resolveLocalWorkspaceStatus(const vexa_kit::ThemeData& theme)
{
    // Both are 0xAARRGGBB with alpha FF, so opaque. The theme plays a part only in converting the
    // text style, not in these colours.
    constexpr quint32 kStripFill = 0xFF14171B;
    constexpr quint32 kStripText = 0xFFFD9286;
    const vexa_core::CoreTextStyle text{.role = vexa_core::CoreTextStyleToken::labelMedium, .fontWeight = 500,
                                        .fontFamily = ui::VarnelFonts::interfaceFamily(),
                                        .color = vexa_core::CoreColor(kStripText)};
    return {.fill = QColor::fromRgba(kStripFill), .text = {vexa_kit::CoreTextStyleToToolkit::toValue(text, theme)}};
}

LocalWorkspaceStatusStyle::LocalWorkspaceStatusStyle(QObject* parent) : ResolvedStyleOf(parent) {}

LocalWorkspaceStatusLook LocalWorkspaceStatusStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveLocalWorkspaceStatus(theme);
}

} // namespace varnel::app
