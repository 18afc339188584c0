#pragma once
// Gives a dialog's button the keyboard focus once the dialog has drawn its first frame, on the frame
// scheduler of the engine it is declared in.

#include "vexa_kit/interaction/focus_node.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::agent_team_app {

class TeamDialogFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    Q_INVOKABLE void focusAfterFirstFrame(varnel::vexa_kit::FocusNode* node);
};

} // namespace varnel::agent_team_app
