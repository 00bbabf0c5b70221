#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "AppTestSupport.h"
#include "KxAboutView.h"
#include "KxConfig.h"
#include "KxLicenseTextModel.h"
#include "KxLicenseView.h"
#include "KxMainWindow.h"
#include "KxResourceFolder.h"
#include "KxSplashWindow.h"
#include "KxStartup.h"
#include "KxTestPalettes.h"

using namespace Qt::StringLiterals;

namespace {

// Takes the URLs the program hands to the desktop, so that no browser starts.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler(u"https"_s, this, "open");
        QDesktopServices::setUrlHandler(u"http"_s, this, "open");
    }
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler(u"https"_s);
        QDesktopServices::unsetUrlHandler(u"http"_s);
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

template<typename T>
T *item(QQuickView *view, const QString &name)
{
    return view->rootObject()->findChild<T *>(name);
}

QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(item->boundingRect().center()).toPoint();
}

QList<KxLicenseView *> licenseWindows()
{
    QList<KxLicenseView *> found;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *view = qobject_cast<KxLicenseView *>(window); view && view->isVisible())
            found << view;
    }
    return found;
}

void closeLicenseWindows()
{
    for (KxLicenseView *view : licenseWindows())
        view->close();
    QTRY_VERIFY(licenseWindows().isEmpty());
}

// Lets every zero-delay timer started so far run.
void settle()
{
    bool done = false;
    QTimer::singleShot(0, [&done] { done = true; });
    QTRY_VERIFY(done);
}

} // namespace

// The about window: its set-up and texts, its keys, its modality, the
// rights holder's line as a link and the minimum size that follows the
// notice.
class TestKxAboutView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void windowSetUpAndTexts();
    void everyCommandMakesANewWindow();
    void aboutCommandOfTheMainWindow();
    void translated();
    void keysCloseOrDoNothing_data();
    void keysCloseOrDoNothing();
    void detailsOpensModalLicenseWindows();
    void noticeLineIsALink();
    void minimumSizeFollowsTheNotice_data();
    void minimumSizeFollowsTheNotice();
    void gallery();

private:
    QTemporaryDir m_resources;
};

void TestKxAboutView::initTestCase()
{
    // Licence windows opened here read texts of the test's own.
    QDir(m_resources.path()).mkpath(u"LICENSE"_s);
    for (const QString &name : KxLicenseTextModel().licenseNames()) {
        QFile file(m_resources.filePath(u"LICENSE/"_s + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Text of " + name.toUtf8());
    }
    qputenv(KxResourceFolder::EnvironmentVariable, m_resources.path().toLocal8Bit());
}

void TestKxAboutView::cleanup()
{
    closeLicenseWindows();
}

// Qt 6.4's software scene graph frees the texture of an image whose window
// has gone (the logo's) only when some window renders a frame after that.
// The program always renders again; this test renders one more frame
// before it ends, or the texture would show as a leak.
void TestKxAboutView::cleanupTestCase()
{
    QQuickWindow last;
    QSignalSpy frames(&last, &QQuickWindow::frameSwapped);
    last.resize(40, 40);
    last.show();
    QTRY_VERIFY(!frames.isEmpty());
}

void TestKxAboutView::windowSetUpAndTexts()
{
    QPointer<KxAboutView> view = KxAboutView::showNew();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QCOMPARE(view->title(), u"About Lumivarta Scheduler"_s);
    QVERIFY(view->flags().testFlag(Qt::Dialog));
    QCOMPARE(view->modality(), Qt::ApplicationModal);
    QCOMPARE(QGuiApplication::modalWindow(), view.data());
    QCOMPARE(view->size(), QSize(540, 320));
    QCOMPARE(view->rootObject()->size(), QSizeF(540, 320));
    QVERIFY(!view->icon().isNull());

    QCOMPARE(item<QQuickItem>(view, u"productName"_s)->property("text").toString(), u"Lumivarta Scheduler"_s);
    QCOMPARE(item<QQuickItem>(view, u"version"_s)->property("text").toString(), u"Version 3.0.0.0"_s);
    QCOMPARE(item<QQuickItem>(view, u"detailsButton"_s)->property("text").toString(), u"Details..."_s);
    QQuickItem *logo = item<QQuickItem>(view, u"logo"_s);
    QCOMPARE(logo->property("status").toInt(), 1 /* Image.Ready */);
    QCOMPARE(logo->size(), QSizeF(128, 128));

    // The notice line is the splash window's, rights holder and year.
    KxSplashWindow splash(QString{});
    const QString copyright = item<QQuickItem>(view, u"copyright"_s)->property("text").toString();
    QCOMPARE(copyright, u"Copyright \u00a9 %1 %2"_s.arg(splash.copyrightYear(), splash.copyrightHolder()));
    QCOMPARE(view->version(), splash.version());

    // The notice names Qt's licence and, in its last line, each library
    // whose licence the licence window lists.
    const QString notice = item<QQuickItem>(view, u"shortLicense"_s)->property("text").toString();
    QVERIFY(notice.contains(u"GNU Lesser General Public License version 3"_s));
    const QStringList lines = notice.split(u'\n');
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines.last().split(u", "_s), KxLicenseTextModel::furtherLibraryNames());
    QVERIFY(KxLicenseTextModel::furtherLibraryNames().contains(u"ICU"_s));
    view->close();
    QTRY_VERIFY(view.isNull());
}

void TestKxAboutView::everyCommandMakesANewWindow()
{
    QPointer<KxAboutView> first = KxAboutView::showNew();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    first->close();
    QPointer<KxAboutView> second = KxAboutView::showNew();
    QVERIFY(second != first);
    // The same icon: the pixmaps the window system takes of it are cached
    // once, not once more for every window.
    QCOMPARE(second->icon().cacheKey(), first->icon().cacheKey());
    QVERIFY(!first.isNull()); // closed, deleted from the event loop
    QTRY_VERIFY(first.isNull());
    QVERIFY(second->isVisible());
    const qint64 icon = second->icon().cacheKey();
    second->close();
    QTRY_VERIFY(second.isNull());
    QPointer<KxLicenseView> license = KxLicenseView::showNew();
    QCOMPARE(license->icon().cacheKey(), icon);
    license->close();
    QTRY_VERIFY(license.isNull());
}

// The Help menu's "About..." of a main window: never translated, the About
// role, a new about window once the menu has closed, on every use.
void TestKxAboutView::aboutCommandOfTheMainWindow()
{
    KxTest::FreshData data;
    QList<QTranslator *> translators = KxStartup::installTranslators(QLocale(u"ja_JP"_s));
    auto *window = new KxMainWindow(QString());
    QVERIFY(KxTest::waitForLoad(window));
    QAction *about = window->menuAction(KxDefs::Act_About);
    QVERIFY(about);
    QCOMPARE(about->text(), u"About..."_s);
    QCOMPARE(about->menuRole(), QAction::AboutRole);

    const auto aboutWindows = [] {
        QList<KxAboutView *> found;
        for (QWindow *top : QGuiApplication::topLevelWindows()) {
            if (auto *view = qobject_cast<KxAboutView *>(top); view && view->isVisible())
                found << view;
        }
        return found;
    };
    about->trigger();
    QVERIFY(aboutWindows().isEmpty()); // not from within the menu's trigger
    QTRY_COMPARE(aboutWindows().size(), 1);
    about->trigger();
    QTRY_COMPARE(aboutWindows().size(), 2);
    for (KxAboutView *view : aboutWindows())
        view->close();
    QTRY_VERIFY(aboutWindows().isEmpty());
    KxStartup::removeTranslators(translators);
    KxTest::closeAllWindows();
}

void TestKxAboutView::translated()
{
    QList<QTranslator *> translators = KxStartup::installTranslators(QLocale(u"ja_JP"_s));
    QPointer<KxAboutView> view = KxAboutView::showNew();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QCOMPARE(view->title(), u"Lumivartaスケジューラについて"_s);
    QCOMPARE(item<QQuickItem>(view, u"productName"_s)->property("text").toString(), u"Lumivartaスケジューラ"_s);
    QCOMPARE(item<QQuickItem>(view, u"version"_s)->property("text").toString(), u"バージョン 3.0.0.0"_s);
    QCOMPARE(item<QQuickItem>(view, u"detailsButton"_s)->property("text").toString(), u"詳細..."_s);
    const QString notice = view->shortLicense();
    QVERIFY(notice.contains(u"GNU劣等一般公衆利用許諾書"_s));
    QVERIFY(notice.endsWith(KxLicenseTextModel::furtherLibraryNames().join(u", "_s)));
    QVERIFY(item<QQuickItem>(view, u"copyright"_s)->property("text").toString().startsWith(u"Copyright \u00a9 "_s));
    view->close();
    QTRY_VERIFY(view.isNull());

    KxLicenseView license;
    QCOMPARE(license.title(), u"Lumivartaスケジューラ"_s);
    KxStartup::removeTranslators(translators);
}

void TestKxAboutView::keysCloseOrDoNothing_data()
{
    QTest::addColumn<bool>("about");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("closes");
    const struct
    {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    } keys[] = {
        {"Escape", Qt::Key_Escape, {}, true},
        {"Shift+Escape", Qt::Key_Escape, Qt::ShiftModifier, true},
        {"Control+Alt+Escape", Qt::Key_Escape, Qt::ControlModifier | Qt::AltModifier, true},
        {"Control+W", Qt::Key_W, Qt::ControlModifier, true},
        {"Control+Shift+W", Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Control+Alt+W", Qt::Key_W, Qt::ControlModifier | Qt::AltModifier, false},
        {"W", Qt::Key_W, {}, false},
        {"Control+Q", Qt::Key_Q, Qt::ControlModifier, false},
        {"Return on the focused button", Qt::Key_Return, {}, false},
        {"Space on the focused button", Qt::Key_Space, {}, false},
        {"Tab", Qt::Key_Tab, {}, false},
        {"Down", Qt::Key_Down, {}, false},
    };
    for (bool about : {true, false}) {
        for (const auto &key : keys) {
            QTest::addRow("%s, %s", about ? "about" : "licence", key.name)
                << about << key.key << key.modifiers << key.closes;
        }
    }
}

void TestKxAboutView::keysCloseOrDoNothing()
{
    QFETCH(bool, about);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, closes);
    QPointer<QQuickView> view = about ? static_cast<QQuickView *>(KxAboutView::showNew())
                                      : static_cast<QQuickView *>(KxLicenseView::showNew());
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // The button has the focus: a key the window let through would press it
    // (a new licence window, or this one closing) or move the focus on.
    auto *button = item<QQuickItem>(view, about ? u"detailsButton"_s : u"closeButton"_s);
    QMetaObject::invokeMethod(button, "forceActiveFocus");
    QVERIFY(button->hasActiveFocus());
    QQuickItem *list = about ? nullptr : item<QQuickItem>(view, u"listView"_s);
    if (list)
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 2), Q_ARG(int, 0 /* ListView.Beginning */));
    const qreal contentY = list ? list->property("contentY").toReal() : 0;
    const qsizetype licenceWindows = licenseWindows().size();

    QTest::keyClick(view.data(), Qt::Key(key), modifiers);
    settle();
    if (closes) {
        QTRY_VERIFY(view.isNull());
        return;
    }
    QVERIFY(view->isVisible());
    QVERIFY(button->hasActiveFocus());
    QCOMPARE(licenseWindows().size(), licenceWindows);
    if (list)
        QCOMPARE(list->property("contentY").toReal(), contentY);
    view->close();
    QTRY_VERIFY(view.isNull());
}

void TestKxAboutView::detailsOpensModalLicenseWindows()
{
    // Another window of the program, one that counts its clicks.
    QQuickView behind;
    QQmlComponent component(behind.engine());
    component.setData("import QtQuick\nMouseArea { property int clicks: 0; width: 200; height: 200; "
                      "onClicked: clicks++ }",
                      QUrl());
    behind.setContent(QUrl(), &component, component.create());
    behind.show();
    QVERIFY(QTest::qWaitForWindowExposed(&behind));
    QObject *counter = behind.rootObject();
    QTest::mouseClick(&behind, Qt::LeftButton, {}, QPoint(100, 100));
    QTRY_COMPARE(counter->property("clicks").toInt(), 1);

    // While the about window is open, the other windows take no click.
    QPointer<KxAboutView> view = KxAboutView::showNew();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QTest::mouseClick(&behind, Qt::LeftButton, {}, QPoint(100, 100));
    settle();
    QCOMPARE(counter->property("clicks").toInt(), 1);
    QQuickItem *details = item<QQuickItem>(view, u"detailsButton"_s);
    QTest::mouseClick(view.data(), Qt::LeftButton, {}, centreOf(details));
    QTRY_COMPARE(licenseWindows().size(), 1);
    KxLicenseView *license = licenseWindows().first();
    QVERIFY(QTest::qWaitForWindowExposed(license));
    QCOMPARE(license->modality(), Qt::ApplicationModal);
    QCOMPARE(QGuiApplication::modalWindow(), license);
    QVERIFY(license->transientParent() == nullptr);

    // The newer modal window takes the input: "Details..." is out of reach.
    QTest::mouseClick(view.data(), Qt::LeftButton, {}, centreOf(details));
    settle();
    QCOMPARE(licenseWindows().size(), 1);
    license->close();
    QTRY_VERIFY(licenseWindows().isEmpty());

    // Each click opens another window; none is remembered, none closes with
    // the about window.
    QTest::mouseClick(view.data(), Qt::LeftButton, {}, centreOf(details));
    QTRY_COMPARE(licenseWindows().size(), 1);
    view->openDetails();
    QCOMPARE(licenseWindows().size(), 2);
    view->close();
    QTRY_VERIFY(view.isNull());
    QCOMPARE(licenseWindows().size(), 2);
    closeLicenseWindows();
    QTest::mouseClick(&behind, Qt::LeftButton, {}, QPoint(100, 100));
    QTRY_COMPARE(counter->property("clicks").toInt(), 2);
}

void TestKxAboutView::noticeLineIsALink()
{
    UrlCatcher urls;
    QPointer<KxAboutView> view = KxAboutView::showNew();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QQuickItem *line = item<QQuickItem>(view, u"copyright"_s);
    const QObject *palette = line->property("palette").value<QObject *>();
    QVERIFY(palette);
    const QColor link = palette->property("link").value<QColor>();
    const QColor normal = palette->property("text").value<QColor>();
    QVERIFY(link != normal);
    const auto colour = [line] { return line->property("color").value<QColor>(); };
    QCOMPARE(colour(), normal);

    const QPoint inside = centreOf(line);
    const QPoint outside = inside + QPoint(0, -60);
    QTest::mouseMove(view.data(), outside);
    QTest::mouseMove(view.data(), inside);
    QTRY_COMPARE(colour(), link);
    QTest::mousePress(view.data(), Qt::LeftButton, {}, inside);
    QColor faded = link;
    faded.setAlphaF(0.7f);
    QTRY_COMPARE(colour().rgba(), faded.rgba());
    QTest::mouseRelease(view.data(), Qt::LeftButton, {}, inside);
    QTRY_COMPARE(colour(), link);
    QCOMPARE(urls.opened, QList<QUrl>{QUrl(u"https://www.quilvane.com/lumivarta/scheduler/"_s)});

    // Released after the pointer has left: the normal colour, nothing opens.
    QTest::mousePress(view.data(), Qt::LeftButton, {}, inside);
    QTRY_COMPARE(colour().rgba(), faded.rgba());
    QTest::mouseMove(view.data(), outside);
    QTest::mouseRelease(view.data(), Qt::LeftButton, {}, outside);
    QTRY_COMPARE(colour(), normal);
    QCOMPARE(urls.opened.size(), 1);
    view->close();
    QTRY_VERIFY(view.isNull());
}

void TestKxAboutView::minimumSizeFollowsTheNotice_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("heightFollows");
    QTest::newRow("program's font") << 9 << true;
    // So small that the content never needs more than 240 pixels.
    QTest::newRow("tiny font") << 2 << false;
}

void TestKxAboutView::minimumSizeFollowsTheNotice()
{
    QFETCH(int, pointSize);
    QFETCH(bool, heightFollows);
    const QFont font = QGuiApplication::font();
    QFont small = font;
    small.setPointSize(pointSize);
    QGuiApplication::setFont(small);
    QPointer<KxAboutView> view = KxAboutView::showNew();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // Width: the pane's less 13, from the first layout on.
    QCOMPARE(view->minimumWidth(), 527);

    if (!heightFollows) {
        // Once the document measures its height, and again at a new width.
        QTRY_VERIFY(view->rootObject()->property("heightTracked").toBool());
        QCOMPARE(view->minimumHeight(), 0);
        view->resize(900, 320);
        QTRY_COMPARE(view->rootObject()->width(), 900.0);
        QCOMPARE(view->minimumHeight(), 0);
    } else {
        QTRY_VERIFY(view->minimumHeight() > 240);
        const int first = view->minimumHeight();
        QVERIFY(first <= 320);
        // Wider, the notice needs fewer lines; narrower again, as many as
        // before.
        view->resize(700, 320);
        QTRY_VERIFY(view->minimumHeight() < first);
        view->resize(540, 320);
        QTRY_COMPARE(view->minimumHeight(), first);
    }
    QGuiApplication::setFont(font);
    view->close();
    QTRY_VERIFY(view.isNull());
}

// With KX_GALLERY_OUTPUT set, pictures of both windows in a light and a
// dark palette, with the licence texts the build installs; in Japanese
// when the system's language is (LANG=ja_JP.UTF-8: the licence rows follow
// the language the process starts with).
void TestKxAboutView::gallery()
{
    const QString output = qEnvironmentVariable("KX_GALLERY_OUTPUT");
    if (output.isEmpty())
        QSKIP("KX_GALLERY_OUTPUT is not set");
    qputenv(KxResourceFolder::EnvironmentVariable, QByteArrayLiteral(KX_BUILD_RESOURCE_DIR));
    const QPalette original = QGuiApplication::palette();
    const bool japanese = QLocale::system().language() == QLocale::Japanese;
    QList<QTranslator *> translators;
    if (japanese)
        translators = KxStartup::installTranslators(QLocale::system());
    for (const bool dark : {false, true}) {
        QGuiApplication::setPalette(dark ? KxTest::darkPalette() : KxTest::lightPalette());
        const QString suffix = (dark ? u"_dark"_s : u"_light"_s) + (japanese ? u"_ja"_s : QString());
        QPointer<KxAboutView> about = KxAboutView::showNew();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QTRY_VERIFY(about->rootObject()->property("heightTracked").toBool());
        QVERIFY(about->grabWindow().save(output + u"/about"_s + suffix + u".png"_s));
        about->close();
        QPointer<KxLicenseView> license = KxLicenseView::showNew();
        QVERIFY(QTest::qWaitForWindowExposed(license));
        QTRY_COMPARE(license->licenseModel()->readsUnderWay(), 0);
        QVERIFY(license->grabWindow().save(output + u"/license"_s + suffix + u".png"_s));
        QQuickItem *list = item<QQuickItem>(license, u"listView"_s);
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 2), Q_ARG(int, 0 /* ListView.Beginning */));
        QTRY_COMPARE(license->licenseModel()->readsUnderWay(), 0);
        QVERIFY(license->grabWindow().save(output + u"/license_gpl"_s + suffix + u".png"_s));
        license->close();
        QTRY_VERIFY(about.isNull() && license.isNull());
    }
    KxStartup::removeTranslators(translators);
    QGuiApplication::setPalette(original);
    qputenv(KxResourceFolder::EnvironmentVariable, m_resources.path().toLocal8Bit());
}

QTEST_MAIN(TestKxAboutView)
#include "tst_kxaboutview.moc"
