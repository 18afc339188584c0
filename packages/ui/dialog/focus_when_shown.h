#pragma once
// Gives a dialog's button the keyboard focus after the dialog's first frame. A dialog that pushes its
// own route gets its panel a frame or two later; the button is focused once it is shown there, or
// the route page's own focus would take it back. Dropped with `context`, so a dialog gone before
// its first frame moves no focus.

#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/interaction/focus_node.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace varnel::ui {

// How many frames a dialog route may take to show its panel.
inline constexpr int framesToWaitForADialogRoute = 4;

// `wanted`, when given, is asked before the focus moves (a dialog that started working keeps it).
void focusWhenShown(vexa_kit::FrameScheduler& scheduler, QObject* context, QPointer<vexa_kit::FocusNode> node,
                    int framesLeft = framesToWaitForADialogRoute, std::function<bool()> wanted = {});

} // namespace varnel::ui
