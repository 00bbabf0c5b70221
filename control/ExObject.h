#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Sample singleton of the control library, read by its sample button ExButton.
class ExObject : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit ExObject(QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

signals:
    void textChanged();

private:
    QString m_text;
};
