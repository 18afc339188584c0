#pragma once
// Fixture documents and scene helpers of the knowledge reading views' tests.

#include "renewal_app/knowledge/documents/knowledge_document.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QStringList>

namespace varnel::renewal_app::testing {

// The modules the views' scenes import besides the kit.
inline const QStringList kKnowledgeSceneImports{QStringLiteral("varnel.ui"), QStringLiteral("varnel.renewal_app")};

// A rules document of twelve rules, five enforced and two still to confirm, under its title.
inline KnowledgeDocument rulesDocument()
{
    QString text = QStringLiteral("# 결제 규칙\n\n결제와 환불에서 지켜야 할 규칙입니다.\n\n| ID | 규칙 | 강제 | 확신도 |\n|---|---|---|---|\n");
    const QStringList enforcement{"서버 검증", "코드", "DB 제약", "서버 검증", "코드", "리뷰", "리뷰", "—", "—", "—", "—", "—"};
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("| R-%1 | 규칙 %1번 | %2 | %3 |\n")
                        .arg(i + 1)
                        .arg(enforcement[i], i < 2 ? QStringLiteral("확인 필요") : i % 3 == 0 ? QStringLiteral("중간") : QStringLiteral("높음"));
    return {QStringLiteral("docs/06-rules.md"), QStringLiteral("결제 규칙"), text};
}

inline KnowledgeDocument plainDocument(const QString& path, const QString& title, const QString& text)
{
    return {path, title, text};
}

inline void settle(vexa_kit::KitScene& scene)
{
    // Layouts (Column, Row) are placed when the window polishes, which a grab does.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        scene.grab();
        scene.step(std::chrono::milliseconds(16));
    }
}

inline QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& key)
{
    QList<QQuickItem*> found;
    if (!root)
        return found;
    if (root->objectName() == key)
        found.append(root);
    for (QQuickItem* child : root->childItems())
        found.append(itemsNamed(child, key));
    return found;
}

// The model object a scene holds in a property of its root item.
template <class T>
T* sceneModel(vexa_kit::KitScene& scene, const char* property)
{
    return qobject_cast<T*>(scene.item(QStringLiteral("page"))->property(property).value<QObject*>());
}

} // namespace varnel::renewal_app::testing
