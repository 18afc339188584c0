import QtQuick

// A page whose views are still to come: an empty area keyed "customer.page." + `name`.
Item {
    id: page

    required property string name

    objectName: "customer.page." + page.name
}
