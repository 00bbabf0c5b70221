/*
 * Holds a name and a value as a QObject. The setters emit a change signal only when the content
 * differs, while copying transfers the two fields and leaves parent and connections behind.
 */
#include "KxNameWithValue.h"

namespace QuilvaneControl {

KxNameWithValue::KxNameWithValue(QObject *parent)
    : QObject(parent)
{
}

KxNameWithValue::KxNameWithValue(const QString &name, const QVariant &value, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_value(value)
{
}

// QObject itself cannot be copied, so the base starts afresh, without a parent.
KxNameWithValue::KxNameWithValue(const KxNameWithValue &other)
    : QObject(nullptr)
    , m_name(other.m_name)
    , m_value(other.m_value)
{
}

KxNameWithValue &KxNameWithValue::operator=(const KxNameWithValue &other)
{
    copyFrom(other);
    return *this;
}

void KxNameWithValue::copyFrom(const KxNameWithValue &other)
{
    m_name = other.m_name;
    m_value = other.m_value;
}

// Orders by name alone; isMatch() also needs equal values and respects case.
int KxNameWithValue::compare(const KxNameWithValue &other, Qt::CaseSensitivity cs) const
{
    return QString::compare(m_name, other.m_name, cs);
}

bool KxNameWithValue::isMatch(const KxNameWithValue &other) const
{
    return m_name == other.m_name && m_value == other.m_value;
}

void KxNameWithValue::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
}

void KxNameWithValue::setValue(const QVariant &value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged();
}

} // namespace QuilvaneControl
