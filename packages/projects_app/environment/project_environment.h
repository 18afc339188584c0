#pragma once
// The three deployment environments a project keeps variables for, each in its own file at the
// project folder's root.

#include "base/enum_text.h"

#include <QString>

namespace varnel::projects_app {

VARNEL_ENUM(ProjectEnvironment, development, staging, production)

// ".env.<value>", relative to the project folder.
QString fileNameOf(ProjectEnvironment environment);
// The switch's Korean label.
QString labelOf(ProjectEnvironment environment);

} // namespace varnel::projects_app
