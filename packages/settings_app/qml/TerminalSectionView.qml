import QtQuick
import varnel.ui

// "터미널": the application's terminal section view over a settings_app TerminalSection.
VarnelTerminalSection {
    id: view
    objectName: "varnel.settings.terminal.section"

    required property QtObject section

    scrollbackLines: view.section.scrollbackLines
    shellId: view.section.shellId
    shells: view.section.shells
    enabled: view.section.enabled
    revision: view.section.revision
    hint: view.section.hint
    error: view.section.error
    onScrollbackChanged: (count) => view.section.chooseLines(count)
    onShellChanged: (id) => view.section.chooseShell(id)
}
