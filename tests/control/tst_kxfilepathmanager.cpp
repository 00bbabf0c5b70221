/*
 * Checks conversions between paths, URLs and shortcut texts on a single manager object that the
 * test methods share. Qt Test calls initTestCase() first, which builds a real folder with one file
 * in it; the later tests only read these fixtures, so they do not depend on each other's order. A
 * method ending in _data fills a table, and the method of the same name without that ending runs
 * once per row and fetches the columns by name. The other tests compare directly, without a table.
 */
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "KxFilePathManager.h"

using QuilvaneControl::KxFilePathManager;

// Path and URL conversions of the path field and the menu item.
class TestKxFilePathManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void folderPath_data();
    void folderPath();
    void folderUrlIsTheFolderPathAsUrl();
    void localPath_data();
    void localPath();
    void pathFromUrl();
    void isPathString_data();
    void isPathString();
    void pathExists();
    void shortcutText_data();
    void shortcutText();

private:
    // Removes the folder and all in it when the test object is destroyed, so both fixtures below
    // outlast the test methods.
    QTemporaryDir m_dir;
    QString m_folder; // an existing folder
    QString m_file;   // an existing file inside it
    KxFilePathManager m_manager;
};

void TestKxFilePathManager::initTestCase()
{
    // Switched on before any location is asked for, so the manager's answer and the expected
    // Documents folder are worked out under the same setting.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    m_folder = m_dir.path() + QStringLiteral("/folder");
    QVERIFY(QDir().mkpath(m_folder));
    m_file = m_folder + QStringLiteral("/file.txt");
    // Opening for writing is enough to create the file. It stays empty, and the destructor closes
    // it at the end of this method.
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestKxFilePathManager::folderPath_data()
{
    // The rows hold markers that folderPath() expands, in the input as well as in the expected
    // text.
    QTest::addColumn<QString>("path");     // "<folder>" and "<file>" stand for the fixtures
    QTest::addColumn<QString>("expected"); // "<documents>" is the Documents folder
    QTest::newRow("empty") << QString() << QStringLiteral("<documents>");
    // The trailing slash must survive: the result is compared as text, so a cleaned path without
    // the slash would fail.
    QTest::newRow("folder, returned as given") << QStringLiteral("<folder>/") << QStringLiteral("<folder>/");
    QTest::newRow("file") << QStringLiteral("<file>") << QStringLiteral("<folder>");
    // The file need not exist as long as its parent does. One level deeper, in the next row, the
    // parent "gone" is missing too, and the answer falls back to Documents instead of climbing to
    // the nearest existing folder.
    QTest::newRow("missing file in existing folder") << QStringLiteral("<folder>/new.lvkep") << QStringLiteral("<folder>");
    QTest::newRow("file in missing folder") << QStringLiteral("<folder>/gone/new.lvkep") << QStringLiteral("<documents>");
}

void TestKxFilePathManager::folderPath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    // Takes its text by value because replace() changes the string in place. "<folder>/new.lvkep"
    // becomes m_folder followed by "/new.lvkep", while a text without markers, such as the empty
    // one, passes through unchanged.
    const auto expand = [this](QString text) {
        return text.replace(QStringLiteral("<folder>"), m_folder)
            .replace(QStringLiteral("<file>"), m_file)
            .replace(QStringLiteral("<documents>"),
                     QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    };
    QCOMPARE(m_manager.getFolderPath(expand(path)), expand(expected));
}

void TestKxFilePathManager::folderUrlIsTheFolderPathAsUrl()
{
    // For the same input, getFolderUrl() drops the file name and getUrlFromPath() keeps it.
    QCOMPARE(m_manager.getFolderUrl(m_file), QUrl::fromLocalFile(m_folder));
    QCOMPARE(m_manager.getUrlFromPath(m_file), QUrl::fromLocalFile(m_file));
    QCOMPARE(m_manager.getDocumentPath(),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void TestKxFilePathManager::localPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // Percent escapes are decoded on the way, so %20 comes back as a real space.
    QTest::newRow("file url") << QStringLiteral("file:///tmp/a%20b/c.lvkep") << QStringLiteral("/tmp/a b/c.lvkep");
    QTest::newRow("scheme in capitals") << QStringLiteral("FILE:///tmp/c.lvkep") << QStringLiteral("/tmp/c.lvkep");
    QTest::newRow("plain absolute path") << QStringLiteral("/tmp/c.lvkep") << QStringLiteral("/tmp/c.lvkep");
    // A URL of another scheme has no local path and comes back as it was given, not as an empty
    // string. getPathFromUrl() differs here, see pathFromUrl().
    QTest::newRow("other scheme untouched") << QStringLiteral("http://host/c") << QStringLiteral("http://host/c");
}

void TestKxFilePathManager::localPath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(m_manager.getLocalPath(path), expected);
}

void TestKxFilePathManager::pathFromUrl()
{
    const QUrl url = QUrl::fromLocalFile(QStringLiteral("/tmp/x y.lvkep"));
    QCOMPARE(m_manager.getPathFromUrl(url), QStringLiteral("/tmp/x y.lvkep"));
    // For a local file the second argument makes no difference to the result.
    QCOMPARE(m_manager.getPathFromUrl(url, false), QStringLiteral("/tmp/x y.lvkep"));
    // A URL that is not a local file gives an empty string. QString() compares equal to any empty
    // string, so null and empty are not told apart.
    QCOMPARE(m_manager.getPathFromUrl(QUrl(QStringLiteral("https://example.invalid/x"))), QString());
    QVERIFY(m_manager.urlIsEmpty(QUrl()));
    QVERIFY(!m_manager.urlIsEmpty(url));
}

void TestKxFilePathManager::isPathString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("slash") << QStringLiteral("/Users/a") << true;
    QTest::newRow("file url of an absolute path") << QStringLiteral("file:///tmp/a") << true;
    // After C++ escaping the text is C:\data. The backslash row below likewise stands for
    // \\server\share.
    QTest::newRow("drive letter and backslash") << QStringLiteral("C:\\data") << true;
    QTest::newRow("drive letter and slash") << QStringLiteral("d:/data") << true;
    QTest::newRow("backslash") << QStringLiteral("\\\\server\\share") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("relative") << QStringLiteral("data/a") << false;
    // A drive letter counts only with a separator after the colon: "d:/data" passes, "C:data" does
    // not.
    QTest::newRow("drive letter and name") << QStringLiteral("C:data") << false;
    QTest::newRow("tilde") << QStringLiteral("~/data") << false;
    QTest::newRow("other scheme") << QStringLiteral("http://host/a") << false;
    // The text is judged as it stands, with no trimming first.
    QTest::newRow("leading space") << QStringLiteral(" /tmp") << false;
}

void TestKxFilePathManager::isPathString()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(m_manager.isPathString(text), expected);
}

void TestKxFilePathManager::pathExists()
{
    // The second argument chooses what must exist: a file by default, a folder when true. An
    // existing path of the wrong kind counts as missing, in both directions.
    QVERIFY(!m_manager.pathExists(m_folder));
    QVERIFY(m_manager.pathExists(m_folder, true));
    QVERIFY(m_manager.pathExists(m_file));
    QVERIFY(!m_manager.pathExists(m_file, true));
    QVERIFY(!m_manager.pathExists(m_folder + QStringLiteral("/gone"), true));
}

void TestKxFilePathManager::shortcutText_data()
{
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("standard key number") << QVariant(int(QKeySequence::Undo)) << QStringLiteral("Ctrl+Z");
    QTest::newRow("standard key as a JavaScript number") << QVariant(double(QKeySequence::Copy)) << QStringLiteral("Ctrl+C");
    // A string made of digits is read as the number of a standard key, not as the key with that
    // digit. Text holding anything else is parsed as a key sequence, as in the next row.
    QTest::newRow("digits only are a standard key") << QVariant(QString::number(int(QKeySequence::Cut))) << QStringLiteral("Ctrl+X");
    QTest::newRow("key sequence text") << QVariant(QStringLiteral("Ctrl+Shift+S")) << QStringLiteral("Ctrl+Shift+S");
    // An invalid variant, an empty text and an empty key sequence all give an empty text.
    QTest::newRow("no shortcut") << QVariant() << QString();
    QTest::newRow("empty text") << QVariant(QString()) << QString();
    // A native action's shortcut, which would also convert to a number.
    QTest::newRow("key sequence") << QVariant::fromValue(QKeySequence(QStringLiteral("Ctrl+Z")))
                                  << QStringLiteral("Ctrl+Z");
    QTest::newRow("empty key sequence") << QVariant::fromValue(QKeySequence()) << QString();
}

void TestKxFilePathManager::shortcutText()
{
    QFETCH(QVariant, key);
    QFETCH(QString, expected);
    QCOMPARE(m_manager.shortcutText(key), expected);
}

QTEST_MAIN(TestKxFilePathManager)
#include "tst_kxfilepathmanager.moc"
