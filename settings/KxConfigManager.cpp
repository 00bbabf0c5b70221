#include "KxConfigManager.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include "MacUtils.h"

KxConfigManager::KxConfigManager(QObject *parent)
    : QObject(parent)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        connect(clipboard, &QClipboard::dataChanged, this, &KxConfigManager::clipboardChanged);
        // A page that enables a paste button from the flag must not wait for
        // the next copy to learn that the clipboard already holds text.
        m_hasClipboardText = !clipboard->text(QClipboard::Clipboard).isEmpty();
    }
}

void KxConfigManager::setHasClipboardText(bool has)
{
    if (has == m_hasClipboardText)
        return;
    m_hasClipboardText = has;
    emit hasClipboardTextChanged();
}

void KxConfigManager::clipboardChanged()
{
    setHasClipboardText(!QGuiApplication::clipboard()->text(QClipboard::Clipboard).isEmpty());
}

void KxConfigManager::copyToClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void KxConfigManager::clearClipboard()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

QString KxConfigManager::imageToDataUrl(const QString &imagePath) const
{
    QString path = imagePath;
    if (path.startsWith(QLatin1String("qrc:/")))
        path.remove(0, 3); // keeps the ":/" of the resource path
    QByteArray bytes;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    return QStringLiteral("data:image/svg;base64,") + QString::fromLatin1(bytes.toBase64());
}

void KxConfigManager::openFolderWithFileBrowser(const QString &path) const
{
    const QString entry = QDir::fromNativeSeparators(path);
    // A path ending in a separator names the folder itself; otherwise the
    // folder is the path without its last component.
    const int slash = entry.lastIndexOf(QLatin1Char('/'));
    QString folder = slash < 0 ? QString() : entry.left(slash);
    if (slash == 0)
        folder = QStringLiteral("/");
    folder = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

int KxConfigManager::fileExists(const QString &path) const
{
    const QFileInfo info(QDir::fromNativeSeparators(path));
    if (info.exists()) {
        if (info.isFile())
            return 1;
        if (info.isDir())
            return 2;
        return 3;
    }
    return QFileInfo(info.absolutePath()).isDir() ? 0 : -1;
}

namespace {

// Only a text that is a "file:" URL as written names a local entry here.
QString localPathOfFileUrl(const QString &text)
{
    if (!text.startsWith(QLatin1String("file:")))
        return {};
    return QUrl(text, QUrl::TolerantMode).toLocalFile();
}

} // namespace

bool KxConfigManager::isDirectory(const QString &path) const
{
    const QString local = localPathOfFileUrl(path);
    return !local.isEmpty() && QFileInfo(local).isDir();
}

bool KxConfigManager::isFile(const QString &path) const
{
    const QString local = localPathOfFileUrl(path);
    return !local.isEmpty() && QFileInfo(local).isFile();
}

QString KxConfigManager::getLocalPathFromUrl(const QString &url) const
{
    if (!url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return url;
    return QDir::toNativeSeparators(QUrl(url, QUrl::TolerantMode).toLocalFile());
}

void KxConfigManager::setMacDarkMode(bool darkMode)
{
    MacUtils::setAppDarkMode(darkMode);
}

void KxConfigManager::resetMacDarkMode()
{
    MacUtils::resetAppDarkMode();
}
