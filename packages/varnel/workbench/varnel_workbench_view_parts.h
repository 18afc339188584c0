#pragma once
// What the workbench state needs to describe its window: the layout's and the editor area's
// decisions, the top bar's inputs, the editor pages, the settings page and the native menus.

#include "varnel/shell_views/desktop_about_section.h"
#include "varnel/workbench/varnel_workbench_editor_area.h"
#include "varnel/workbench/varnel_workbench_layout.h"

#include "renewal_app/navigation/renewal_navigation_request.h"
#include "editor_app/stack/varnel_editor_stack_page_controller.h"
#include "settings_app/page/settings_page.h"
#include "shell_app/menu/native_menus.h"
#include "shell_app/top_bar/varnel_shell_top_bar.h"

#include <functional>
#include <map>
#include <optional>

namespace varnel::app {

// What a caller of the settings page may change; the defaults are the page over the workbench.
struct SettingsPageRequest {
    // None: closing clears the workbench's settings flag.
    std::function<void()> closeOverride;
    // None: the agents section.
    std::optional<settings_app::SettingsSection> initialSection;
    std::function<void(settings_app::SettingsSection, const QString&)> onSectionChanged;
    bool showHeader = true;
};

} // namespace varnel::app
