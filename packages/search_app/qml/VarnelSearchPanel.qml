import QtQuick
import varnel.vexa_kit as Kit
import varnel.search_app

// The search panel over its model. Part "queryField" is the query field alone (the explorer's find
// slot); part "whole" is the failures alert, the inputs with the replace chevron, the error lines
// and the status row.
Item {
    id: root

    required property SearchPanelModel model
    property string part: "whole"
    property bool showQueryField: false
    property string label: "검색"
    // The query field's focus node, when the workbench moves the keyboard focus there.
    property Kit.FocusNode queryFocus: null

    implicitHeight: root.part === "queryField" ? queryField.implicitHeight : whole.implicitHeight

    SearchViewStyle {
        id: look
    }

    Component {
        id: queryFieldComponent

        Row {
            id: queryRow
            spacing: 2

            Kit.TextField {
                objectName: "varnel.search.query_field"
                width: Math.max(80, queryRow.width - 5 * 26)
                focusNode: root.part === "queryField" ? root.queryFocus : null
                value: root.model.query
                hintText: root.label
                onChanged: text => root.model.changeQuery(text)
                onSubmitted: root.model.submit()
            }
            VarnelSearchIconButton {
                key: "varnel.search.case_toggle"
                label: "대소문자 구분"
                icon: "case-sensitive"
                isToggle: true
                on: root.model.matchCase
                accessibleName: root.model.toggleLabel(label, on)
                onPressed: root.model.toggleCase()
            }
            VarnelSearchIconButton {
                key: "varnel.search.whole_word_toggle"
                label: "단어 단위로"
                icon: "whole-word"
                isToggle: true
                on: root.model.wholeWord
                accessibleName: root.model.toggleLabel(label, on)
                onPressed: root.model.toggleWholeWord()
            }
            VarnelSearchIconButton {
                key: "varnel.search.regex_toggle"
                label: "정규식"
                icon: "regex"
                isToggle: true
                on: root.model.isRegex
                accessibleName: root.model.toggleLabel(label, on)
                onPressed: root.model.toggleRegex()
            }
            VarnelSearchIconButton {
                visible: root.model.running
                key: "varnel.search.stop_button"
                label: "검색 중지"
                icon: "x"
                onPressed: root.model.stop()
            }
            VarnelSearchIconButton {
                visible: !root.model.running
                key: "varnel.search.run_button"
                label: "검색"
                icon: "search"
                enabled: root.model.canRun
                onPressed: root.model.run()
            }
        }
    }

    Loader {
        id: queryField
        width: root.width
        active: root.part === "queryField"
        visible: active
        sourceComponent: queryFieldComponent
    }

    Column {
        id: whole
        width: root.width
        visible: root.part === "whole"
        spacing: 4

        Loader {
            width: parent.width
            active: root.model.hasReplaceFailures
            visible: active
            sourceComponent: Kit.Alert {
                objectName: "varnel.search.replace_failure_alert"
                variant: Kit.AlertStyle.Destructive
                title: "저장하지 못한 파일이 있습니다"
                description: root.model.replaceFailureText
                dismissible: true
                onDismiss: root.model.dismissReplaceFailures()
            }
        }

        Row {
            width: parent.width
            spacing: 4

            VarnelSearchIconButton {
                key: "varnel.search.replace_toggle"
                label: root.model.replaceShown ? "바꾸기 숨기기" : "바꾸기 보이기"
                icon: root.model.replaceShown ? "chevron-down" : "chevron-right"
                onPressed: root.model.toggleReplaceShown()
            }

            Column {
                width: parent.width - 28
                spacing: 4

                Loader {
                    width: parent.width
                    active: root.showQueryField
                    visible: active
                    sourceComponent: queryFieldComponent
                }

                Row {
                    id: replaceRow
                    width: parent.width
                    visible: root.model.replaceShown
                    spacing: 2

                    Kit.TextField {
                        objectName: "varnel.search.replace_field"
                        width: Math.max(80, replaceRow.width - 2 * 26)
                        hintText: "바꾸기"
                    }
                    VarnelSearchIconButton {
                        key: "varnel.search.preserve_case_toggle"
                        label: "대소문자 보존"
                        icon: "case-upper"
                        isToggle: true
                        on: root.model.preserveCase
                        accessibleName: root.model.toggleLabel(label, on)
                        onPressed: root.model.togglePreserveCase()
                    }
                    VarnelSearchIconButton {
                        key: "varnel.search.replace_all_button"
                        label: "모두 바꾸기"
                        icon: "replace-all"
                        enabled: root.model.canReplaceAll
                        onPressed: root.model.replaceAll()
                    }
                }

                Kit.TextField {
                    objectName: "varnel.search.exclude_field"
                    width: parent.width
                    value: root.model.excludes
                    hintText: "제외할 파일 — 예: *.g.dart, build/"
                    onChanged: text => root.model.changeExcludes(text)
                    onSubmitted: root.model.submit()
                }
            }
        }

        Kit.WrappedText {
            objectName: "varnel.search.regex_error"
            width: parent.width
            visible: root.model.regexErrorLine !== ""
            steps: ["bodySmall"]
            color: look.value.error
            wrapMode: Text.Wrap
            text: root.model.regexErrorLine
        }

        Kit.WrappedText {
            objectName: "varnel.search.exclude_error"
            width: parent.width
            visible: root.model.excludeErrorLine !== ""
            steps: ["bodySmall"]
            color: look.value.error
            wrapMode: Text.Wrap
            text: root.model.excludeErrorLine
        }

        Row {
            spacing: 6
            width: parent.width

            Kit.Loading {
                objectName: "varnel.search.loading"
                visible: root.model.running
                width: visible ? 14 : 0
                height: 14
            }
            Kit.WrappedText {
                objectName: "varnel.search.summary"
                visible: root.model.hasSummary
                width: parent.width - 20
                steps: ["labelSmall", "onSurfaceVariant"]
                elide: Text.ElideRight
                maximumLineCount: 1
                text: root.model.summary
            }
        }
    }
}
