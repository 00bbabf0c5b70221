/*
 * Checks where KxResourceFolder looks for resources, with and without its environment variable,
 * and how it joins file names to that folder. cleanup() unsets the variable after each test and
 * data row, so no value reaches the next one.
 */
#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include "KxResourceFolder.h"

using namespace Qt::StringLiterals;

// Where the program finds its installed resource files: beside its own
// folder, or where the environment says.
class TestKxResourceFolder : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv(KxResourceFolder::EnvironmentVariable); }
    void besideTheProgram();
    void environmentNamesAnother_data();
    void environmentNamesAnother();
};

void TestKxResourceFolder::besideTheProgram()
{
    QDir expected(QCoreApplication::applicationDirPath());
    // For a program in /x/bin this gives /x, and the expected folder is
    // /x/share/lumivarta-scheduler.
    QVERIFY(expected.cdUp());
    const QString folder = expected.absoluteFilePath(u"share/lumivarta-scheduler"_s);
    QCOMPARE(KxResourceFolder::path(), folder);
    QCOMPARE(KxResourceFolder::translationsPath(), folder + u"/translations"_s);
    QCOMPARE(KxResourceFolder::licensePath(), folder + u"/LICENSE"_s);
}

void TestKxResourceFolder::environmentNamesAnother_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("absolute") << u"/opt/res/"_s << u"/opt/res"_s;
    // "res/.." cancels out in the text alone, so no folder "res" has to exist.
    QTest::newRow("relative to the current folder") << u"res/../other"_s << QDir::currentPath() + u"/other"_s;
    QTest::newRow("empty is unset") << QString() << QString();
}

void TestKxResourceFolder::environmentNamesAnother()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    qputenv(KxResourceFolder::EnvironmentVariable, value.toLocal8Bit());
    // An empty expectation stands for the fallback: a variable that is set but empty leaves the
    // folder beside the program in use.
    if (expected.isEmpty()) {
        QVERIFY(KxResourceFolder::path().endsWith(u"/share/lumivarta-scheduler"_s));
        return;
    }
    QCOMPARE(KxResourceFolder::path(), expected);
    QCOMPARE(KxResourceFolder::filePath(u"LICENSE/qt.txt"_s), expected + u"/LICENSE/qt.txt"_s);
}

QTEST_GUILESS_MAIN(TestKxResourceFolder)
#include "tst_kxresourcefolder.moc"
