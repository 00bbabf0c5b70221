/*
 * Exercises KxConfigManager through its calls and properties: the clipboard flag, path checks, URL
 * conversion, image embedding, opening a folder and the dark palette. The table tests take their
 * rows from the matching _data slot and swap "@" for the path of one temporary folder just before
 * the call. initTestCase() fills that folder once, and the rows count on exactly those entries, so
 * tests must leave them alone. The clipboard, the current directory and the palette outlive a
 * single test, so they are cleared before it or put back by it.
 */
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

#include "KxConfigManager.h"
#include "KxFileBrowserStandIn.h"
#include "MacUtils.h"

using namespace Qt::StringLiterals;

class TestKxConfigManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void clipboardWatch();
    void fileExists_data();
    void fileExists();
    void fileUrls_data();
    void fileUrls();
    void imageToDataUrl_data();
    void imageToDataUrl();
    void openFolderWithFileBrowser_data();
    void openFolderWithFileBrowser();
    void appearance();

private:
    // "@" in table texts stands for the test's temporary folder.
    QString expand(const QString &text) const { return QString(text).replace(u'@', m_dir.path()); }
    // Exists before initTestCase() runs and is deleted with its contents when the test object is
    // destroyed.
    QTemporaryDir m_dir;
};

void TestKxConfigManager::initTestCase()
{
    // A failure in this slot makes Qt Test skip the test functions, so they can rely on the
    // entries made here.
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(u"folder/inner"_s));
    QFile file(m_dir.filePath(u"folder/file.txt"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // These four bytes are the content that the "file" row of imageToDataUrl_data() expects.
    file.write("text");
    file.close();
    // A pipe exists but is neither a regular file nor a folder, which gives fileExists() a third
    // kind of entry to report.
    QVERIFY(::mkfifo(QFile::encodeName(m_dir.filePath(u"folder/pipe"_s)).constData(), 0600) == 0);
}

void TestKxConfigManager::init()
{
    // Qt Test calls this before each data row too, so text left by an earlier test can't set the
    // flag.
    QGuiApplication::clipboard()->clear();
}

void TestKxConfigManager::clipboardWatch()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(u"before"_s);
    KxConfigManager manager;
    QVERIFY(manager.hasClipboardText()); // known from the start, not after the next copy
    QSignalSpy spy(&manager, &KxConfigManager::hasClipboardTextChanged);

    manager.copyToClipboard(u"first"_s);
    QCOMPARE(clipboard->text(), u"first"_s);
    clipboard->setText(u"second"_s); // still text: no change of the flag
    QCOMPARE(spy.count(), 0);

    // A null string counts as no text, so the flag drops. The spy adds up from here: 1 for this
    // drop, 2 for the next copy, 3 for clearClipboard().
    manager.copyToClipboard(QString());
    QCOMPARE(clipboard->text(), QString());
    QVERIFY(!manager.hasClipboardText());
    QCOMPARE(spy.count(), 1);

    manager.copyToClipboard(u"again"_s);
    QVERIFY(manager.hasClipboardText());
    QCOMPARE(spy.count(), 2);
    manager.clearClipboard();
    QCOMPARE(clipboard->text(), QString());
    QVERIFY(!manager.hasClipboardText());
    QCOMPARE(spy.count(), 3);

    // A write of the property itself: only a different value is a change.
    QVERIFY(manager.setProperty("hasClipboardText", false));
    // The flag was already false after clearClipboard(), hence still 3.
    QCOMPARE(spy.count(), 3);
    // The clipboard is still empty, so this change comes from the write alone. setProperty() would
    // return false if the property were not declared.
    QVERIFY(manager.setProperty("hasClipboardText", true));
    QCOMPARE(spy.count(), 4);
}

void TestKxConfigManager::fileExists_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("result");

    QTest::newRow("file") << u"@/folder/file.txt"_s << 1;
    QTest::newRow("folder") << u"@/folder"_s << 2;
    QTest::newRow("folder with separator") << u"@/folder/inner/"_s << 2;
    QTest::newRow("pipe") << u"@/folder/pipe"_s << 3;
    // The last two rows split missing entries by their parent: 0 when it exists, so a file could
    // be saved there, -1 when it does not.
    QTest::newRow("missing in existing folder") << u"@/folder/new.lvkep"_s << 0;
    QTest::newRow("missing with missing folder") << u"@/nowhere/new.lvkep"_s << -1;
}

void TestKxConfigManager::fileExists()
{
    QFETCH(QString, path);
    QFETCH(int, result);
    KxConfigManager manager;
    QCOMPARE(manager.fileExists(QDir::toNativeSeparators(expand(path))), result);
}

void TestKxConfigManager::fileUrls_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isFile");
    QTest::addColumn<bool>("isDirectory");
    QTest::addColumn<QString>("localPath");

    QTest::newRow("file URL of a file") << u"file://@/folder/file.txt"_s << true << false << u"@/folder/file.txt"_s;
    QTest::newRow("file URL of a folder") << u"file://@/folder"_s << false << true << u"@/folder"_s;
    // The file exists, yet isFile() is false: the two checks want the scheme in lower case, while
    // the conversion to a local path accepts it in either case.
    QTest::newRow("upper-case scheme") << u"FILE://@/folder/file.txt"_s << false << false << u"@/folder/file.txt"_s;
    QTest::newRow("mixed-case scheme") << u"File://@/folder"_s << false << false << u"@/folder"_s;
    QTest::newRow("escaped blank") << u"file://@/folder/a%20b"_s << false << false << u"@/folder/a b"_s;
    // A path without a scheme is no file URL, so both checks say false even for an existing file,
    // and the conversion returns it unchanged.
    QTest::newRow("plain path") << u"@/folder/file.txt"_s << false << false << u"@/folder/file.txt"_s;
    QTest::newRow("missing file") << u"file://@/folder/none.txt"_s << false << false << u"@/folder/none.txt"_s;
    QTest::newRow("other scheme") << u"https://example.invalid/x"_s << false << false << u"https://example.invalid/x"_s;
    QTest::newRow("empty") << QString() << false << false << QString();
}

void TestKxConfigManager::fileUrls()
{
    QFETCH(QString, text);
    QFETCH(bool, isFile);
    QFETCH(bool, isDirectory);
    QFETCH(QString, localPath);

    KxConfigManager manager;
    QCOMPARE(manager.isFile(expand(text)), isFile);
    QCOMPARE(manager.isDirectory(expand(text)), isDirectory);
    QCOMPARE(manager.getLocalPathFromUrl(expand(text)), QDir::toNativeSeparators(expand(localPath)));
}

void TestKxConfigManager::imageToDataUrl_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("content");

    QFile resource(u":/settings-test/mark.svg"_s);
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QByteArray svg = resource.readAll();
    // With an empty resource, the rows below would also pass for code that failed to open it.
    QVERIFY(!svg.isEmpty());

    QTest::newRow("resource URL") << u"qrc:/settings-test/mark.svg"_s << svg;
    QTest::newRow("resource path") << u":/settings-test/mark.svg"_s << svg;
    QTest::newRow("upper-case scheme is not a resource") << u"QRC:/settings-test/mark.svg"_s << QByteArray();
    QTest::newRow("file") << u"@/folder/file.txt"_s << QByteArray("text");
    // An unreadable file still yields the data URL prefix, followed by an empty payload, not an
    // empty string.
    QTest::newRow("missing file") << u"@/folder/none.svg"_s << QByteArray();
}

void TestKxConfigManager::imageToDataUrl()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    KxConfigManager manager;
    // For "text" the result is "data:image/svg;base64,dGV4dA==". The prefix does not depend on the
    // kind of file.
    QCOMPARE(manager.imageToDataUrl(expand(path)),
             u"data:image/svg;base64,"_s + QString::fromLatin1(content.toBase64()));
}

void TestKxConfigManager::openFolderWithFileBrowser_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");

    QTest::newRow("file") << u"@/folder/file.txt"_s << u"@/folder"_s;
    QTest::newRow("missing entry") << u"@/folder/new.lvkep"_s << u"@/folder"_s;
    // A trailing separator marks the path as the folder itself, so "inner" is opened and not its
    // parent.
    QTest::newRow("trailing separator") << u"@/folder/inner/"_s << u"@/folder/inner"_s;
    QTest::newRow("entry at the root") << u"/schedule.lvkep"_s << u"/"_s;
    // Relative paths resolve against the current directory, which the test sets to the temporary
    // folder.
    QTest::newRow("relative path") << u"folder/file.txt"_s << u"@/folder"_s;
    QTest::newRow("bare name") << u"file.txt"_s << u"@"_s;
}

void TestKxConfigManager::openFolderWithFileBrowser()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);

    KxTest::FileBrowserStandIn browser;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));

    KxConfigManager manager;
    manager.openFolderWithFileBrowser(QDir::toNativeSeparators(expand(path)));

    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // later tests in the temporary folder.
    QDir::setCurrent(previous);
    QCOMPARE(browser.urls, QList<QUrl>{QUrl::fromLocalFile(expand(folder))});
}

void TestKxConfigManager::appearance()
{
    // Calls a palette dark when its text is lighter than its window. It fetches the palette on
    // each call, since the manager replaces it in between.
    auto isDark = [] {
        const QPalette palette = QGuiApplication::palette();
        return palette.color(QPalette::WindowText).lightnessF() > palette.color(QPalette::Window).lightnessF();
    };
    const QColor platformWindow = QGuiApplication::palette().color(QPalette::Window);

    KxConfigManager manager;
    manager.setMacDarkMode(true);
    QVERIFY(isDark());
    manager.setMacDarkMode(false);
    QVERIFY(!isDark());
    // Going dark again gives the reset something to undo; on a light platform the light palette
    // set before could already match.
    manager.setMacDarkMode(true);
    manager.resetMacDarkMode();
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), platformWindow);
}

// The clipboard and the palette need a GUI application, which this macro creates.
QTEST_MAIN(TestKxConfigManager)
#include "tst_kxconfigmanager.moc"
