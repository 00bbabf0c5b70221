#pragma once

#include <QObject>
#include <QQuickItem>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace KxHoliday {

class Manager;

// The QML singleton HolidaySupervisor (module KxHoliday), one per engine:
// hands every holiday page of that engine the same facade, made by the
// first request from a page's item.
class KxHolidaySupervisor : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(HolidaySupervisor)
    QML_SINGLETON
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)

public:
    explicit KxHolidaySupervisor(QObject *parent = nullptr);
    ~KxHolidaySupervisor() override;

    // The first call creates the facade from `item`; later calls return it
    // whatever item they pass.
    Q_INVOKABLE KxHoliday::Manager *manager(QQuickItem *item);
    // The same without an item: a facade made this way publishes nothing.
    Q_INVOKABLE KxHoliday::Manager *manager();

    QString text() const { return m_text; }
    void setText(const QString &text);

signals:
    void textChanged();

private:
    QString m_text = QStringLiteral("inited.");
    Manager *m_manager = nullptr;
};

} // namespace KxHoliday
