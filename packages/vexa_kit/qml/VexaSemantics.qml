import QtQuick
import varnel.vexa_kit

// Gives its content the accessibility meaning of a design-core role: the role Qt announces (only
// when the role's precondition holds), the label as the name, and the states the caller knows. The
// presentation role takes the content out of the accessibility tree.
Item {
    id: semantics

    property alias role: resolver.role
    property alias label: resolver.label
    property alias selected: resolver.selected
    property alias expanded: resolver.expanded
    property alias checked: resolver.checked
    property alias enabledState: resolver.enabledState
    property alias container: resolver.container
    property alias explicitChildNodes: resolver.explicitChildNodes

    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height

    Accessible.role: resolver.value.role
    Accessible.name: resolver.value.name
    Accessible.checkable: resolver.value.checkable
    Accessible.checked: resolver.value.checked
    Accessible.selected: resolver.value.selected
    Accessible.ignored: resolver.value.excluded

    VexaSemanticsResolver {
        id: resolver
    }
}
