/*
 * Defers focusing a node through the frame scheduler, with a guarded pointer because the node may
 * vanish first; without a scheduler nothing happens.
 */
#include "agent_team_app/pages/team_dialog_focus.h"

#include "ui/dialog/focus_when_shown.h"
#include "vexa_kit/app/vexa_kit_services.h"

namespace varnel::agent_team_app {

void TeamDialogFocus::focusAfterFirstFrame(vexa_kit::FocusNode* node)
{
    if (vexa_kit::FrameScheduler* scheduler = vexa_kit::VexaKitServices::of(this).frameScheduler())
        ui::focusWhenShown(*scheduler, this, QPointer<vexa_kit::FocusNode>(node));
}

} // namespace varnel::agent_team_app
