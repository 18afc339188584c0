import QtQuick
import varnel.customer_app

// An app's name over a page title; without a name only the title.
Column {
    id: heading

    property string name
    property string title

    spacing: 4

    PublicationText {
        objectName: "publication.heading.name"
        visible: heading.name !== ""
        width: Math.min(implicitWidth, heading.width > 0 ? heading.width : implicitWidth)
        text: heading.name
        size: 15
        weight: 500
        lineHeight: 1.4
        color: PublicationPalette.secondary
    }

    PublicationText {
        objectName: "publication.heading.title"
        text: heading.title
        size: 20
        weight: 700
        lineHeight: 1.4
    }
}
