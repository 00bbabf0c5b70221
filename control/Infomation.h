#pragma once

#include <QObject>
#include <QString>

namespace QuilvaneControl {

// Reports the control library's module URI.
class Infomation : public QObject
{
    Q_OBJECT

public:
    explicit Infomation(QObject *parent = nullptr);

    static QString name();
};

} // namespace QuilvaneControl
