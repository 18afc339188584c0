#pragma once
// Where the previewed page may take the preview: its main frame stays within the origin (scheme,
// host and port) of the page address; another web address opens in the default browser instead,
// and any other scheme goes nowhere. A page that is being built must not turn the preview into a
// browser of whatever it links to.

#include "base/enum_text.h"

#include <QUrl>

namespace varnel::run_app {

VARNEL_ENUM(PreviewNavigation, allow, openExternally, ignore)

PreviewNavigation decidePreviewNavigation(const QUrl& page, const QUrl& target);

} // namespace varnel::run_app
