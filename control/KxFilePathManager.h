#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace QuilvaneControl {

// Stateless path and URL conversions for QML (singleton FpManager): the path
// field's validation, drops and dialogs, and the menu item's shortcut column.
class KxFilePathManager : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FpManager)
    QML_SINGLETON

public:
    explicit KxFilePathManager(QObject *parent = nullptr);

    // An existing folder comes back as given; anything else gives the absolute
    // path of its containing folder when that exists, else the Documents folder.
    Q_INVOKABLE QString getFolderPath(const QString &filePath) const;
    Q_INVOKABLE QUrl getFolderUrl(const QString &filePath) const;
    Q_INVOKABLE QString getPathFromUrl(const QUrl &url, bool nativeSepalator) const;
    Q_INVOKABLE QString getPathFromUrl(const QUrl &url) const;
    // A path, or a "file:" URL text (scheme in any case), as a local path
    // with native separators.
    Q_INVOKABLE QString getLocalPath(const QString &path) const;
    Q_INVOKABLE QUrl getUrlFromPath(const QString &path) const;
    Q_INVOKABLE QString getDocumentPath() const;
    // A QKeySequence is taken as it is; an integer is a
    // QKeySequence::StandardKey; any other value is key-sequence text. All
    // come back in the platform's native text form.
    Q_INVOKABLE QString shortcutText(const QVariant &key) const;
    // Whether the text (or the local path of a "file:" URL) starts like an
    // absolute path: "/", "\", or a drive letter and colon before one of them.
    Q_INVOKABLE bool isPathString(const QString &str) const;
    Q_INVOKABLE bool pathExists(const QString &str, bool isDir) const;
    Q_INVOKABLE bool pathExists(const QString &str) const;
    Q_INVOKABLE bool urlIsEmpty(const QUrl &url) const;
};

} // namespace QuilvaneControl
