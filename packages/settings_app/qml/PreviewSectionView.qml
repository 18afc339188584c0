import QtQuick
import varnel.ui

// "편집기 · 미리보기": the application's editor and preview section view over a settings_app
// PreviewSection. Restart-server and defer-composing get no handler, so the view keeps them off.
VarnelEditorPreviewSection {
    id: view
    objectName: "varnel.settings.preview.section"

    required property QtObject section

    reflectOnSave: view.section.reflectOnSave
    keepLastGood: view.section.keepLastGood
    keepLastGoodHandler: (value) => view.section.setKeepLastGood(value)
    showAgentFiles: view.section.showAgentFiles
    showAgentFilesHandler: (value) => view.section.setShowAgentFiles(value)
    enabled: view.section.enabled
    note: view.section.note
    error: view.section.error
    onReflectChanged: (onSave) => view.section.chooseReflectOnSave(onSave)
}
