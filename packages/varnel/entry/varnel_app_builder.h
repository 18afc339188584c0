#pragma once
// The entry's app builder: the app state of the opened scope with the renewed main window and the
// workbench of its root.

#include "varnel/entry/varnel_app_entry.h"

namespace varnel::app {

VarnelAppBuilder varnelAppBuilder(VarnelAppBuildInputs inputs);

} // namespace varnel::app
