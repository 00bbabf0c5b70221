/*
 * Translates between path text, file URLs and shortcut text without keeping any state.
 * isPathString() judges the text alone, while getFolderPath() and pathExists() ask the file
 * system, so their answers can change between calls.
 */
#include "KxFilePathManager.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QRegularExpression>
#include <QStandardPaths>

namespace QuilvaneControl {

namespace {

bool startsWithFileScheme(const QString &text)
{
    return text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

} // namespace

KxFilePathManager::KxFilePathManager(QObject *parent)
    : QObject(parent)
{
}

QString KxFilePathManager::getFolderPath(const QString &filePath) const
{
    if (filePath.isEmpty())
        return getDocumentPath();
    const QFileInfo info(QDir::fromNativeSeparators(filePath));
    if (info.isDir())
        return filePath;
    // Only one level up is tried: with a missing parent folder the Documents folder is used. A
    // bare name such as "new.txt" has the current directory as its parent, so that directory's
    // absolute path is returned.
    const QDir folder = info.dir();
    if (folder.exists())
        return folder.absolutePath();
    return getDocumentPath();
}

QUrl KxFilePathManager::getFolderUrl(const QString &filePath) const
{
    return QUrl::fromLocalFile(getFolderPath(filePath));
}

QString KxFilePathManager::getPathFromUrl(const QUrl &url, bool nativeSepalator) const
{
    // A URL that is not a local file, such as an http one, gives an empty string.
    const QString path = url.toLocalFile();
    return nativeSepalator ? QDir::toNativeSeparators(path) : path;
}

QString KxFilePathManager::getPathFromUrl(const QUrl &url) const
{
    return getPathFromUrl(url, true);
}

QString KxFilePathManager::getLocalPath(const QString &path) const
{
    QString result = path;
    // Only text with the scheme is parsed as a URL, so a "%20" or "#" in a plain path stays
    // literal.
    if (startsWithFileScheme(result))
        result = QUrl(result, QUrl::TolerantMode).toLocalFile();
    return QDir::toNativeSeparators(result);
}

QUrl KxFilePathManager::getUrlFromPath(const QString &path) const
{
    return QUrl::fromLocalFile(path);
}

QString KxFilePathManager::getDocumentPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString KxFilePathManager::shortcutText(const QVariant &key) const
{
    // A native action's own shortcut arrives as a key sequence, which would
    // also convert to a number (its first key) and be mistaken for a
    // standard key.
    if (key.metaType() == QMetaType::fromType<QKeySequence>())
        return key.value<QKeySequence>().toString(QKeySequence::NativeText);
    bool isNumber = false;
    const int standardKey = key.toInt(&isNumber);
    if (isNumber)
        return QKeySequence(QKeySequence::StandardKey(standardKey)).toString(QKeySequence::NativeText);
    // Text such as "Ctrl+S" fails the integer conversion and arrives here; parsing it and writing
    // it back gives the platform's own notation.
    return QKeySequence::fromString(key.toString(), QKeySequence::NativeText)
        .toString(QKeySequence::NativeText);
}

bool KxFilePathManager::isPathString(const QString &str) const
{
    // The drive part is optional but the slash is not: "C:\a" and "/a" match, "C:a" and "a/b" do
    // not.
    static const QRegularExpression absoluteStart(QStringLiteral(R"(^(?:[a-zA-Z]\:)?[\\\/])"));
    QString text = str;
    if (startsWithFileScheme(text))
        text = QUrl(text, QUrl::TolerantMode).toLocalFile();
    return absoluteStart.match(text).hasMatch();
}

bool KxFilePathManager::pathExists(const QString &str, bool isDir) const
{
    const QFileInfo info(str);
    // The kind must match too: an existing folder gives false when a file is asked for.
    return isDir ? info.isDir() : info.isFile();
}

bool KxFilePathManager::pathExists(const QString &str) const
{
    return pathExists(str, false);
}

bool KxFilePathManager::urlIsEmpty(const QUrl &url) const
{
    return url.isEmpty();
}

} // namespace QuilvaneControl
