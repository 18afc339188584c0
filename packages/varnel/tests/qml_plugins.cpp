// The QML modules this test binary links statically, imported once for the whole binary: a second
// import of one plugin in another file of the same unity batch would define its instance twice.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(varnel_vexa_kitPlugin)
Q_IMPORT_QML_PLUGIN(varnel_uiPlugin)
Q_IMPORT_QML_PLUGIN(varnel_shell_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_renewal_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_projects_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_varnelPlugin)
Q_IMPORT_QML_PLUGIN(varnel_customer_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_editor_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_search_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_source_control_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_run_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_project_builder_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_settings_appPlugin)
Q_IMPORT_QML_PLUGIN(varnel_agent_team_appPlugin)
