import QtQuick
import varnel.vexa_kit as Kit

// A titled part of the network policy: the title in the medium title role and, 6 below, its
// description in small secondary text.
Column {
    property string title
    property string description

    spacing: 6

    Kit.WrappedText {
        width: parent.width
        wrapMode: Text.Wrap
        steps: ["titleMedium"]
        text: parent.title
        Accessible.role: Accessible.Heading
        Accessible.name: parent.title
    }

    Kit.WrappedText {
        width: parent.width
        wrapMode: Text.Wrap
        steps: ["bodySmall", "onSurfaceVariant"]
        text: parent.description
    }
}
