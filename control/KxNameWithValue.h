#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

namespace QuilvaneControl {

// A display name paired with the value it stands for (a year, a day of the
// month). An object, so QML sees its properties, that also copies, compares
// and orders like a value; identity is the name alone, compared
// case-sensitively, and only isMatch() looks at the value as well.
class KxNameWithValue : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged FINAL)

public:
    explicit KxNameWithValue(QObject *parent = nullptr);
    KxNameWithValue(const QString &name, const QVariant &value, QObject *parent = nullptr);
    // A copy never takes the parent of the object it copies.
    KxNameWithValue(const KxNameWithValue &other);
    // Takes name and value without change signals; parent untouched.
    KxNameWithValue &operator=(const KxNameWithValue &other);

    void copyFrom(const KxNameWithValue &other);

    int compare(const KxNameWithValue &other, Qt::CaseSensitivity cs) const;
    bool isMatch(const KxNameWithValue &other) const;

    bool operator==(const KxNameWithValue &other) const { return compare(other, Qt::CaseSensitive) == 0; }
    bool operator!=(const KxNameWithValue &other) const { return compare(other, Qt::CaseSensitive) != 0; }
    bool operator<(const KxNameWithValue &other) const { return compare(other, Qt::CaseSensitive) < 0; }
    bool operator<=(const KxNameWithValue &other) const { return compare(other, Qt::CaseSensitive) <= 0; }
    bool operator>(const KxNameWithValue &other) const { return compare(other, Qt::CaseSensitive) > 0; }
    bool operator>=(const KxNameWithValue &other) const { return compare(other, Qt::CaseSensitive) >= 0; }

    QString name() const { return m_name; }
    void setName(const QString &name);
    QVariant value() const { return m_value; }
    void setValue(const QVariant &value);

signals:
    void nameChanged();
    void valueChanged();

private:
    QString m_name;
    QVariant m_value;
};

} // namespace QuilvaneControl

Q_DECLARE_METATYPE(QuilvaneControl::KxNameWithValue)
Q_DECLARE_METATYPE(QList<QuilvaneControl::KxNameWithValue *>)
