import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// A status as a tonal label badge: the status text itself, in the tone of its group, with the
// group's dot before it.
Kit.Badge {
    id: badge

    required property string status

    label: badge.status
    form: Kit.BadgeStyle.Label
    size: Kit.BadgeStyle.Md
    tone: RenewalSessionRules.badgeTone(badge.status)
    icon: Component {
        VarnelAsset {
            source: RenewalSessionRules.dotIcon(badge.status)
            size: 6
            excludeFromSemantics: true
        }
    }
}
