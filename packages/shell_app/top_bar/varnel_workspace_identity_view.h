#pragma once
// The project switcher's one piece of state: the popover controller of its menu, made with the view
// and disposed with it, so a rebuild with new inputs keeps the menu's open state.

#include "shell_app/top_bar/varnel_workspace_identity.h"

#include <QObject>

namespace varnel::vexa_kit {
class PopoverController;
}

namespace varnel::shell_app {

class VarnelWorkspaceIdentityView : public QObject {
    Q_OBJECT

public:
    explicit VarnelWorkspaceIdentityView(QObject* parent = nullptr);
    ~VarnelWorkspaceIdentityView() override;

    vexa_kit::PopoverController* popover() const { return popover_; }
    // The button: opens the menu.
    void press();
    // A menu row: closes the menu, then runs the row's action with the inputs of this build.
    void pick(const VarnelWorkspaceIdentityInputs& inputs, const VarnelIdentityMenuRow& row);

private:
    vexa_kit::PopoverController* popover_;
};

} // namespace varnel::shell_app
