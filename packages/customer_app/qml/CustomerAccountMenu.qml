import QtQuick
import varnel.ui
import varnel.customer_app

// The account popover's content: who is signed in and the account's entries. Without an account it
// is empty and takes no room.
Column {
    id: menu
    objectName: "customer.account-menu"

    required property var shell

    width: menu.shell.hasAccount ? 282 : 0
    spacing: 2
    visible: menu.shell.hasAccount

    VarnelAccountHeader {
        objectName: "customer.account-menu.header"
        width: parent.width
        name: menu.shell.accountName
        detail: menu.shell.accountEmail
    }
    VarnelAccountMenuItem {
        objectName: "customer.account-menu.settings"
        width: parent.width
        label: "계정 설정"
        onPressed: menu.shell.menuNavigate("settings")
    }
    VarnelAccountMenuItem {
        objectName: "customer.account-menu.billing"
        width: parent.width
        label: "요금제 · 결제"
        onPressed: menu.shell.menuNavigate("billing")
    }
    VarnelAccountMenuItem {
        objectName: "customer.account-menu.help"
        width: parent.width
        label: "도움말"
        onPressed: menu.shell.menuHelp()
    }
    VarnelAccountMenuItem {
        objectName: "customer.account-menu.invitations"
        visible: menu.shell.invitationsOffered
        width: parent.width
        label: "받은 초대"
        onPressed: menu.shell.menuInvitations()
    }
    VarnelAccountMenuItem {
        objectName: "customer.account-menu.updates"
        width: parent.width
        label: "업데이트 확인"
        onPressed: menu.shell.menuUpdates()
    }
    VarnelAccountMenuItem {
        objectName: "customer.account-menu.signOut"
        width: parent.width
        label: "로그아웃"
        destructive: true
        onPressed: menu.shell.menuSignOut()
    }
}
