// For the tests of DropUrl: the settings window's helper `configManager`
// and `fixture`, a temporary folder holding two folders and a file, with
// their "file:" URLs and local paths and the URL of a path that does not
// exist.

#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QUrl>

#include "KxConfigManager.h"
#include "KxQuickTest.h"

namespace {

// The properties can be CONSTANT, without change signals, because the temporary folder gets its
// path once and keeps it for the life of the object.
class DropFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString folderUrl READ folderUrl CONSTANT)
    Q_PROPERTY(QString folderPath READ folderPath CONSTANT)
    Q_PROPERTY(QString secondFolderUrl READ secondFolderUrl CONSTANT)
    Q_PROPERTY(QString secondFolderPath READ secondFolderPath CONSTANT)
    Q_PROPERTY(QString fileUrl READ fileUrl CONSTANT)
    Q_PROPERTY(QString filePath READ filePath CONSTANT)
    Q_PROPERTY(QString missingUrl READ missingUrl CONSTANT)

public:
    explicit DropFixture(QObject *parent)
        : QObject(parent)
    {
        // The folder names hold a space, so drops are tried with paths that need care when turned
        // into URLs and back.
        QDir root(m_dir.path());
        root.mkdir(QStringLiteral("data one"));
        root.mkdir(QStringLiteral("data two"));
        // The file is closed when the constructor ends, so its content is written before a test
        // can use it.
        QFile file(root.filePath(QStringLiteral("player.sh")));
        if (file.open(QIODevice::WriteOnly))
            file.write("#!/bin/sh\n");
    }

    QString folderPath() const { return m_dir.filePath(QStringLiteral("data one")); }
    QString secondFolderPath() const { return m_dir.filePath(QStringLiteral("data two")); }
    QString filePath() const { return m_dir.filePath(QStringLiteral("player.sh")); }
    QString folderUrl() const { return QUrl::fromLocalFile(folderPath()).toString(); }
    QString secondFolderUrl() const { return QUrl::fromLocalFile(secondFolderPath()).toString(); }
    QString fileUrl() const { return QUrl::fromLocalFile(filePath()).toString(); }
    // Nothing creates "gone", so the URL is well formed but names no file or folder.
    QString missingUrl() const { return QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("gone"))).toString(); }

private:
    // Removes the folder and its content when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// Initialised before main() runs, which registers the hook without a call from elsewhere. A
// context property does not own its object, so the fixture gets the engine as its parent and is
// deleted with it.
const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("configManager"), new KxConfigManager(engine));
    engine->rootContext()->setContextProperty(QStringLiteral("fixture"), new DropFixture(engine));
});

} // namespace

#include "DropUrlHook.moc"
