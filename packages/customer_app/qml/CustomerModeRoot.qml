import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The customer mode's application root, made by the sign-in gate: the stock controls in the
// application's dark theme, the gate's customer workspace as its home.
Kit.VexaApp {
    id: root
    objectName: "customer.app"

    // The CustomerAuthGate that made this root.
    required property var gate

    title: "Varnel IDE"
    theme: VarnelTheme.dark
    darkTheme: VarnelTheme.dark
    themeMode: Kit.VexaLayerController.System
    supportedLocales: ["en_US"]
    home: Component {
        Item {
            objectName: "customer.home"
            Component.onCompleted: root.gate.fillHome(this)
        }
    }
}
