#include "KxLicenseReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "KxResourceFolder.h"

KxLicenseReader::KxLicenseReader(const QString &name, QObject *parent)
    : QObject(parent)
    , m_name(name)
{
}

void KxLicenseReader::start()
{
    readLicense(m_name);
    emit finished();
}

void KxLicenseReader::readLicense(const QString &name)
{
    QFile file(QDir(getLicenseFolderPath()).absoluteFilePath(name));
    if (!QFileInfo::exists(file.fileName())) {
        m_lastError = tr("The \"%1\" file cannot be found.").arg(name);
        emit errorOccured(name, m_lastError);
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = tr("Cannot open the file \"%1\"").arg(name);
        emit errorOccured(name, m_lastError);
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // Bytes that are not UTF-8 become replacement characters.
    emit readingCompleted(name, QString::fromUtf8(bytes));
}

// The licence folder of the installed resource files (the bundle's
// Resources/LICENSE on macOS). It is never searched for upwards from the
// program: a folder of that name elsewhere is not ours.
QString KxLicenseReader::getLicenseFolderPath() const
{
    return KxResourceFolder::licensePath();
}
