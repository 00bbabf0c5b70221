#include "ExObject.h"

#include <QDebug>

ExObject::ExObject(QObject *parent)
    : QObject(parent)
{
}

void ExObject::setText(const QString &text)
{
    qDebug().noquote() << QStringLiteral("text: ") + text;
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}
