#pragma once

#include <QObject>
#include <QString>

// Reads one licence text from the licence folder of the installed resource
// files. It is made for one read on a thread of its own: start() reads the
// file it was made for and reports the text or the error, then finished().
class KxLicenseReader : public QObject
{
    Q_OBJECT

public:
    explicit KxLicenseReader(const QString &name, QObject *parent = nullptr);

    QString name() const { return m_name; }
    QString lastError() const { return m_lastError; }

signals:
    void finished();
    void readingCompleted(QString name, QString license);
    void errorOccured(QString name, QString errorText);

public slots:
    void start();
    void readLicense(const QString &name);

private:
    QString getLicenseFolderPath() const;

    QString m_name;
    QString m_lastError;
};
