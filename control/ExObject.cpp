/*
 * Keeps one text and announces real changes to it.
 */
#include "ExObject.h"

#include <QLoggingCategory>

namespace {

// Debug messages stay off unless logging rules enable this category.
Q_LOGGING_CATEGORY(lcExObject, "kx.control.exobject", QtInfoMsg)

} // namespace

ExObject::ExObject(QObject *parent)
    : QObject(parent)
{
}

void ExObject::setText(const QString &text)
{
    qCDebug(lcExObject).noquote() << QStringLiteral("text: ") + text;
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}
