#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "KxLicenseReader.h"
#include "KxLicenseTextModel.h"
#include "KxLicenseView.h"
#include "KxResourceFolder.h"

using namespace Qt::StringLiterals;

namespace {

// A resource folder of the test's own whose "LICENSE" folder holds a short
// text for every row ("text of <name>"), unless told to leave one out.
class LicenseFolder
{
public:
    explicit LicenseFolder(const QStringList &missing = {})
    {
        QDir(m_dir.path()).mkpath(u"LICENSE"_s);
        for (const QString &name : KxLicenseTextModel().licenseNames()) {
            if (!missing.contains(name))
                write(name, textOf(name).toUtf8());
        }
        qputenv(KxResourceFolder::EnvironmentVariable, m_dir.path().toLocal8Bit());
    }
    ~LicenseFolder() { qunsetenv(KxResourceFolder::EnvironmentVariable); }

    static QString textOf(const QString &name) { return u"text of "_s + name; }
    QString filePath(const QString &name) const { return m_dir.filePath(u"LICENSE/"_s + name); }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private:
    QTemporaryDir m_dir;
};

// Delegates are the list's visual children, not its QObject children.
QQuickItem *findItem(QQuickItem *item, const QString &objectName)
{
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

QQuickItem *entry(KxLicenseView *view, const QString &name)
{
    return findItem(view->rootObject(), u"entry_"_s + name);
}

QString entryText(KxLicenseView *view, const QString &name)
{
    QQuickItem *item = entry(view, name);
    QQuickItem *body = item ? item->findChild<QQuickItem *>(u"textAreaBody"_s) : nullptr;
    return body ? body->property("text").toString() : u"<no entry>"_s;
}

} // namespace

// The licence texts: the reader of one file, the model that reads each text
// once on a thread of its own, and the window that lists them.
class TestKxLicense : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void rowsFollowTheLocale_data();
    void rowsFollowTheLocale();
    void theBuildInstallsEveryListedText();

    void readerReportsTextOrError_data();
    void readerReportsTextOrError();

    void textArrivesOnceAndChangesOnlyItsRow();
    void failedReadIsReadAgainOnTheNextRequest();
    void modelDestroyedWhileReadingWaitsForItsThreads();

    void windowSetUp();
    void windowListsTheTextsAndKeepsItsPlace();
    void entriesFollowTheirTextsWhenTheWidthChanges();
    void windowClosedWhileReading();
};

void TestKxLicense::initTestCase()
{
    // The rows are fixed at their first use: by the default locale then.
    QLocale::setDefault(QLocale(u"ja_JP"_s));
}

void TestKxLicense::rowsFollowTheLocale_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("first");
    QTest::newRow("Japanese") << u"ja_JP"_s << u"License_ja.txt"_s;
    QTest::newRow("Japanese in other case") << u"JA_jp"_s << u"License_ja.txt"_s;
    QTest::newRow("English") << u"en_US"_s << u"License_en.txt"_s;
    QTest::newRow("German") << u"de_DE"_s << u"License_en.txt"_s;
    QTest::newRow("Javanese") << u"jv_ID"_s << u"License_en.txt"_s;
    QTest::newRow("language alone") << u"ja"_s << u"License_en.txt"_s;
    QTest::newRow("C") << u"C"_s << u"License_en.txt"_s;
}

void TestKxLicense::rowsFollowTheLocale()
{
    QFETCH(QString, localeName);
    QFETCH(QString, first);
    const QStringList names = KxLicenseTextModel::licenseNamesFor(localeName);
    QCOMPARE(names.first(), first);
    QCOMPARE(names.mid(1, 3), QStringList({u"LICENSE-LGPL-3"_s, u"LICENSE-GPL-3"_s, u"LICENSE_ZLIB"_s}));
    // Libraries this program does not use have no row.
    for (const QString &unused : {u"LICENSE.Chromium"_s, u"LICENSE_MEDIAINFO"_s, u"LICENSE_PDFIUM"_s, u"LICENSE_TinyEXIF"_s})
        QVERIFY(!names.contains(unused));

    // The model's rows were fixed by the default locale of its first use,
    // and a later default locale changes nothing.
    QLocale::setDefault(QLocale(localeName));
    KxLicenseTextModel model;
    QCOMPARE(model.licenseNames().first(), u"License_ja.txt"_s);
    QCOMPARE(model.rowCount(), int(names.size()));
    QLocale::setDefault(QLocale(u"ja_JP"_s));
}

void TestKxLicense::theBuildInstallsEveryListedText()
{
    qputenv(KxResourceFolder::EnvironmentVariable, QByteArrayLiteral(KX_BUILD_RESOURCE_DIR));
    const QDir folder(KxResourceFolder::licensePath());
    qunsetenv(KxResourceFolder::EnvironmentVariable);

    QStringList listed = KxLicenseTextModel::licenseNamesFor(u"ja_JP"_s);
    listed << KxLicenseTextModel::licenseNamesFor(u"en_US"_s).first();
    listed.sort();
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), listed);
    for (const QString &name : std::as_const(listed))
        QVERIFY2(QFileInfo(folder.filePath(name)).size() > 0, qPrintable(name));
}

void TestKxLicense::readerReportsTextOrError_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("text") << u"text"_s << u"Permission is granted\n"_s << QString();
    QTest::newRow("empty file") << u"empty"_s << QString() << QString();
    QTest::newRow("not UTF-8") << u"latin1"_s << u"Gr\uFFFD\uFFFDe"_s << QString();
    QTest::newRow("missing") << u"missing"_s << QString() << u"The \"LICENSE_TEST\" file cannot be found."_s;
    QTest::newRow("link to nothing") << u"dangling"_s << QString() << u"The \"LICENSE_TEST\" file cannot be found."_s;
    QTest::newRow("a folder") << u"folder"_s << QString() << u"Cannot open the file \"LICENSE_TEST\""_s;
}

void TestKxLicense::readerReportsTextOrError()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, error);
    const QString name = u"LICENSE_TEST"_s;
    LicenseFolder folder;
    if (kind == u"text")
        folder.write(name, text.toUtf8());
    else if (kind == u"empty")
        folder.write(name, QByteArray());
    else if (kind == u"latin1")
        folder.write(name, QByteArrayLiteral("Gr\xfc\xdf" "e"));
    else if (kind == u"dangling")
        QVERIFY(QFile::link(folder.filePath(u"gone"_s), folder.filePath(name)));
    else if (kind == u"folder")
        QVERIFY(QDir().mkpath(folder.filePath(name)));

    KxLicenseReader reader(name);
    QSignalSpy completed(&reader, &KxLicenseReader::readingCompleted);
    QSignalSpy failed(&reader, &KxLicenseReader::errorOccured);
    QSignalSpy finished(&reader, &KxLicenseReader::finished);
    reader.start();

    QCOMPARE(finished.size(), 1);
    QCOMPARE(reader.lastError(), error);
    if (error.isEmpty()) {
        QCOMPARE(failed.size(), 0);
        QCOMPARE(completed.size(), 1);
        QCOMPARE(completed.first(), QVariantList({name, text}));
    } else {
        QCOMPARE(completed.size(), 0);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first(), QVariantList({name, error}));
    }
}

void TestKxLicense::textArrivesOnceAndChangesOnlyItsRow()
{
    LicenseFolder folder;
    KxLicenseTextModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Every text asked for, each arrives (the tester checks every change).
    for (int row = 0; row < model.rowCount(); ++row)
        QVERIFY(model.data(model.index(row), KxLicenseTextModel::TextRole).toString().isNull());
    QTRY_COMPARE(model.readsUnderWay(), 0);
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.licenseText(row), LicenseFolder::textOf(model.licenseNames().at(row)));

    KxLicenseTextModel fresh;
    QSignalSpy changed(&fresh, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&fresh, &QAbstractItemModel::modelAboutToBeReset);
    const QModelIndex row2 = fresh.index(2);
    QCOMPARE(fresh.data(row2, KxLicenseTextModel::TitleRole).toString(), u"LICENSE-GPL-3"_s);
    // Asked three times before it arrives: one read.
    QVERIFY(fresh.data(row2, KxLicenseTextModel::TextRole).toString().isNull());
    QVERIFY(fresh.licenseText(2).isNull());
    fresh.readLicense(2);
    QCOMPARE(fresh.readsUnderWay(), 1);
    QTRY_COMPARE(fresh.readsUnderWay(), 0);

    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).value<QModelIndex>(), row2);
    QCOMPARE(changed.first().at(1).value<QModelIndex>(), row2);
    QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{KxLicenseTextModel::TextRole});
    QCOMPARE(reset.size(), 0);
    QCOMPARE(fresh.licenseText(2), LicenseFolder::textOf(u"LICENSE-GPL-3"_s));

    // Served from memory from then on, also when the file changes.
    folder.write(u"LICENSE-GPL-3"_s, "changed");
    QCOMPARE(fresh.data(row2, KxLicenseTextModel::TextRole).toString(), LicenseFolder::textOf(u"LICENSE-GPL-3"_s));
    QCOMPARE(fresh.readsUnderWay(), 0);

    // Rows outside the list and other roles read nothing.
    fresh.readLicense(-1);
    fresh.readLicense(fresh.rowCount());
    QVERIFY(!fresh.data(fresh.index(2), Qt::DisplayRole).isValid());
    QCOMPARE(fresh.readsUnderWay(), 0);
}

void TestKxLicense::failedReadIsReadAgainOnTheNextRequest()
{
    LicenseFolder folder({u"LICENSE_ICU"_s});
    KxLicenseTextModel model;
    QSignalSpy failed(&model, &KxLicenseTextModel::licenseReadingErrorOccurred);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const int row = int(model.licenseNames().indexOf(u"LICENSE_ICU"_s));

    QVERIFY(model.licenseText(row).isNull());
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(failed.first(), QVariantList({u"LICENSE_ICU"_s, u"The \"LICENSE_ICU\" file cannot be found."_s}));
    QTRY_COMPARE(model.readsUnderWay(), 0);
    QCOMPARE(changed.size(), 0);

    // Each later request is a new try.
    QVERIFY(model.licenseText(row).isNull());
    QTRY_COMPARE(failed.size(), 2);
    folder.write(u"LICENSE_ICU"_s, "ICU License");
    QVERIFY(model.licenseText(row).isNull());
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(model.licenseText(row), u"ICU License"_s);
    QCOMPARE(failed.size(), 2);
}

void TestKxLicense::modelDestroyedWhileReadingWaitsForItsThreads()
{
    LicenseFolder folder;
    auto model = std::make_unique<KxLicenseTextModel>();
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    for (int row = 0; row < model->rowCount(); ++row)
        model->readLicense(row);
    QCOMPARE(model->readsUnderWay(), model->rowCount());
    // Texts that arrive after this have no model to go to; every thread
    // and reader is gone when the model is (the sanitizer checks the rest).
    model.reset();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(changed.size(), 0);
}

void TestKxLicense::windowSetUp()
{
    LicenseFolder folder;
    QPointer<KxLicenseView> view = KxLicenseView::showNew();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QCOMPARE(view->title(), u"Lumivarta Scheduler"_s);
    QVERIFY(view->flags().testFlag(Qt::Dialog));
    QCOMPARE(view->modality(), Qt::ApplicationModal);
    QCOMPARE(view->size(), QSize(480, 640));
    QCOMPARE(view->resizeMode(), QQuickView::SizeRootObjectToView);
    QCOMPARE(view->rootObject()->size(), QSizeF(480, 640));
    QCOMPARE(view->licenseModel()->parent(), view.data());

    // "Close" closes it, and the window deletes itself.
    QQuickItem *close = view->rootObject()->findChild<QQuickItem *>(u"closeButton"_s);
    QVERIFY(close);
    QCOMPARE(close->property("text").toString(), u"Close"_s);
    QTest::mouseClick(view, Qt::LeftButton, {}, close->mapToScene(close->boundingRect().center()).toPoint());
    QTRY_VERIFY(view.isNull());
}

void TestKxLicense::windowListsTheTextsAndKeepsItsPlace()
{
    LicenseFolder folder({u"LICENSE-LGPL-3"_s});
    QPointer<KxLicenseView> view = KxLicenseView::showNew();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    KxLicenseTextModel *model = view->licenseModel();
    QQuickItem *list = view->rootObject()->findChild<QQuickItem *>(u"listView"_s);
    QVERIFY(list);
    QCOMPARE(list->property("count").toInt(), model->rowCount());

    // The texts are short, so every entry comes near the view in turn: each
    // is read and shown under its heading; the missing one says why.
    const QStringList names = model->licenseNames();
    for (const QString &name : names) {
        QTRY_COMPARE(entryText(view, name), name == u"LICENSE-LGPL-3"
                                                ? u"The \"LICENSE-LGPL-3\" file cannot be found."_s
                                                : LicenseFolder::textOf(name));
    }
    QTRY_COMPARE(model->readsUnderWay(), 0);
    QQuickItem *title = entry(view, names.first())->findChild<QQuickItem *>(u"titleLabel"_s);
    QCOMPARE(title->property("text").toString(), u"License_ja.txt"_s);

    // The missing text comes later, while the list shows a later entry:
    // it shows up in its place, and the list stays where it is.
    const auto topIndex = [list] {
        int index = -1;
        QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, 10),
                                  Q_ARG(qreal, list->property("contentY").toReal() + 1));
        return index;
    };
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 5), Q_ARG(int, 0 /* ListView.Beginning */));
    QCOMPARE(topIndex(), 5);
    folder.write(u"LICENSE-LGPL-3"_s, "GNU LESSER GENERAL PUBLIC LICENSE");
    QVERIFY(model->licenseText(1).isNull());
    QTRY_COMPARE(entryText(view, u"LICENSE-LGPL-3"_s), u"GNU LESSER GENERAL PUBLIC LICENSE"_s);
    QTRY_COMPARE(model->readsUnderWay(), 0);
    QCOMPARE(topIndex(), 5);
    view->close();
    QTRY_VERIFY(view.isNull());
}

void TestKxLicense::entriesFollowTheirTextsWhenTheWidthChanges()
{
    LicenseFolder folder;
    QByteArray longText;
    for (int word = 0; word < 300; ++word)
        longText += "licence ";
    folder.write(u"License_ja.txt"_s, longText.trimmed());
    QPointer<KxLicenseView> view = KxLicenseView::showNew();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QTRY_COMPARE(entryText(view, u"LICENSE-LGPL-3"_s), LicenseFolder::textOf(u"LICENSE-LGPL-3"_s));
    QQuickItem *first = entry(view, u"License_ja.txt"_s);
    QQuickItem *second = entry(view, u"LICENSE-LGPL-3"_s);
    QQuickItem *body = first->findChild<QQuickItem *>(u"textAreaBody"_s);

    const auto clear = [&] {
        return body->y() + body->height() <= first->height() && second->y() >= first->y() + first->height();
    };
    QTRY_VERIFY(clear());
    const qreal wide = first->height();
    // Narrower: the text wraps into more lines, and its entry grows with
    // it instead of running into the next one.
    view->resize(300, 640);
    QTRY_VERIFY(first->height() > wide * 1.3);
    QTRY_VERIFY(clear());
    view->resize(480, 640);
    QTRY_COMPARE(first->height(), wide);
    QTRY_VERIFY(clear());
    view->close();
    QTRY_VERIFY(view.isNull());
}

void TestKxLicense::windowClosedWhileReading()
{
    LicenseFolder folder;
    QPointer<KxLicenseView> view = KxLicenseView::showNew();
    KxLicenseTextModel *model = view->licenseModel();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    // Every text on its way, none delivered yet (that needs the event loop).
    for (int row = 0; row < model->rowCount(); ++row)
        model->readLicense(row);
    QCOMPARE(model->readsUnderWay(), model->rowCount());
    view->close();
    QVERIFY(!view->isVisible());
    // The deletion the close scheduled, before any text is delivered: none
    // reaches the model, and its threads and readers go with it (the
    // sanitizer would report a leak, a use after free or a running thread
    // destroyed).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(view.isNull());
    QCOMPARE(changed.size(), 0);
    bool settled = false;
    QTimer::singleShot(0, [&settled] { settled = true; });
    QTRY_VERIFY(settled);
}

QTEST_MAIN(TestKxLicense)
#include "tst_kxlicense.moc"
