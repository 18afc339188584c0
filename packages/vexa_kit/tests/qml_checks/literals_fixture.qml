// What the literal check must refuse: each binding below is one kind of literal.
import QtQuick

Rectangle {
    color: "#ff0000"
    border.color: "red"
    Behavior on opacity { NumberAnimation { duration: 150 } }
    Timer { interval: 1000 }
}
