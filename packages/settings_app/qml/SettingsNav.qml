import QtQuick
import varnel.vexa_kit as Kit
import varnel.settings_app

// The page's navigation: a column with the heading "설정" beside the section, or, when compact, a
// strip of the same entries above it. Each entry is a ghost button; the selected one stands on the
// look's highlight. A press hands the entry's section name to `chosen`.
Item {
    id: nav

    // [{ name, label, key, selected }] in display order.
    property var entries: []
    property bool compact: false
    property bool overview: false

    signal chosen(string name)

    SettingsPageStyle {
        id: navLook
        objectName: "varnel.settings.nav.style"
        overview: nav.overview
    }

    Rectangle {
        objectName: "varnel.settings.nav.border"
        color: navLook.value.border
        x: nav.compact ? 0 : nav.width - 1
        y: nav.compact ? nav.height - 1 : 0
        width: nav.compact ? nav.width : 1
        height: nav.compact ? 1 : nav.height
    }

    Flickable {
        objectName: "varnel.settings.nav.column"
        visible: !nav.compact
        anchors.fill: parent
        anchors.rightMargin: 1
        contentHeight: column.implicitHeight + 2 * navLook.value.navPadding
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: navLook.value.navPadding
            y: navLook.value.navPadding
            width: parent.width - 2 * navLook.value.navPadding
            spacing: navLook.value.columnGap

            Kit.WrappedText {
                objectName: "varnel.settings.nav.heading"
                width: parent.width
                bottomPadding: navLook.value.headingGap
                steps: navLook.value.headingSteps
                text: "설정"
                Accessible.role: Accessible.Heading
                Accessible.name: "설정"
            }

            Repeater {
                model: nav.compact ? [] : nav.entries

                SettingsNavEntry {
                    required property var modelData
                    width: column.width
                    entry: modelData
                    look: navLook.value
                    overview: nav.overview
                    onChosen: (name) => nav.chosen(name)
                }
            }
        }
    }

    Flickable {
        id: stripView
        objectName: "varnel.settings.nav.strip"
        visible: nav.compact
        anchors.fill: parent
        anchors.bottomMargin: 1
        contentWidth: strip.implicitWidth + 2 * navLook.value.navPadding
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Row {
            id: strip
            x: navLook.value.navPadding
            y: Math.max(0, (stripView.height - strip.height) / 2)
            spacing: navLook.value.stripGap

            Repeater {
                model: nav.compact ? nav.entries : []

                SettingsNavEntry {
                    required property var modelData
                    entry: modelData
                    look: navLook.value
                    overview: nav.overview
                    onChosen: (name) => nav.chosen(name)
                }
            }
        }
    }
}
