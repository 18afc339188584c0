import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// What the preview shows when its page did not load: the failure's compact empty state, centred and
// scrolling when the room is short, with the failure text under the note and a button that loads
// the page again.
Flickable {
    id: root
    objectName: "varnel.preview.load_failure"

    required property string message
    signal retry()

    contentWidth: root.width
    contentHeight: Math.max(root.height, emptyState.implicitHeight)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Kit.EmptyState {
        id: emptyState
        width: root.width
        height: root.contentHeight
        variant: Kit.EmptyStateStyle.Compact
        tone: Kit.EmptyStateStyle.Failure
        showIcon: true
        icon: Component {
            VarnelAsset {
                source: "assets/settings/recovery-unplug.svg"
                size: Kit.IconThemeScope.size
                tint: Kit.IconThemeScope.color
                excludeFromSemantics: true
            }
        }
        title: "미리보기를 불러오지 못했어요"
        description: "러너가 아직 준비 중일 수 있어요\n" + root.message
        action: Component {
            VarnelButton {
                objectName: "varnel.preview.load_retry"
                label: "새로고침"
                height: 32
                leading: Component {
                    VarnelAsset {
                        source: "assets/settings/recovery-refresh-action.svg"
                        size: 14
                        excludeFromSemantics: true
                    }
                }
                onPressed: root.retry()
            }
        }
    }
}
