#pragma once
// The board's values as the views hand them through QML: the caller sets the board view's inputs
// from C++ as QVariants of these, and `move` reports a FlexiBoardMove.

#include "flexi_board/drag/drag_geometry.h"
#include "flexi_board/drag/drag_session.h"
#include "flexi_board/drag/drop_registry.h"
#include "flexi_board/drag/edge_auto_scroller.h"
#include "flexi_board/drag/move_from_session.h"
#include "flexi_board/model/flexi_board_card_drag_details.h"
#include "flexi_board/model/flexi_board_column_reorder.h"
#include "flexi_board/model/flexi_board_layout.h"
#include "flexi_board/model/flexi_board_move.h"
#include "flexi_board/model/flexi_board_physics.h"
#include "flexi_board/model/flexi_board_policies.h"
#include "flexi_board/model/flexi_board_theme.h"
#include "flexi_board/model/flexi_board_workspace.h"

#include <QMetaType>

Q_DECLARE_METATYPE(varnel::flexi_board::FlexiBoardWorkspace)
Q_DECLARE_METATYPE(varnel::flexi_board::FlexiBoardPolicies)
Q_DECLARE_METATYPE(varnel::flexi_board::FlexiBoardPhysics)
Q_DECLARE_METATYPE(varnel::flexi_board::FlexiBoardTheme)
Q_DECLARE_METATYPE(varnel::flexi_board::FlexiBoardMove)
