/*
 * Drives MacUtils against a live application object and live windows, then compares what Qt
 * reports with what was asked for: palettes, window flags, the icon and the words of a command
 * line. The helpers in the unnamed namespace turn palette state into plain values the tests can
 * compare. initTestCase() has to run first, because it sets the environment variables that the
 * splitting rows expand. Those rows carry placeholders for folder paths, and splitArguments()
 * fills them in before it hands the same line to both splitters.
 */
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "KxUtils.h"
#include "MacUtils.h"

using namespace Qt::StringLiterals;

namespace {

// Counts the application palette changes that reach the application object.
class PaletteChanges : public QObject
{
public:
    // Needs the application object to exist already. Qt drops the filter when this object is
    // destroyed, so a counter on the stack stops with its test.
    PaletteChanges() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter on the application object sees the events of other objects too, so without the
        // comparison with qApp the same event delivered elsewhere would be counted as well.
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
            ++count;
        return false;
    }
};

// Walks by property name from the window to its palette, to a colour group such as "inactive", to
// a role such as "windowText". If a step is missing the result is an invalid QColor, not a null
// dereference.
QColor quickWindowColor(QQuickWindow &window, const char *group, const char *role)
{
    QObject *palette = window.property("palette").value<QObject *>();
    QObject *colorGroup = palette ? palette->property(group).value<QObject *>() : nullptr;
    return colorGroup ? colorGroup->property(role).value<QColor>() : QColor();
}

// True only if each role of each colour group was set explicitly. NoRole is passed over because it
// stands for no role at all.
bool resolvesEveryRole(const QPalette &palette)
{
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role != QPalette::NoRole
                && !palette.isBrushSet(QPalette::ColorGroup(group), QPalette::ColorRole(role)))
                return false;
        }
    }
    return true;
}

} // namespace

class TestMacUtils : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void appearanceSwitchesApplicationPalette();
    void windowAppearance();
    void windowButtons();
    void applicationIcon();

    void splitArguments_data();
    void splitArguments();

private:
    QTemporaryDir m_home;
};

void TestMacUtils::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("KX_ARG_VALUE", "two words");
    // Cleared in case the caller's environment defines it: the "variables" row counts on this name
    // expanding to nothing.
    qunsetenv("KX_ARG_UNSET");
}

void TestMacUtils::appearanceSwitchesApplicationPalette()
{
    // Taken before the first switch, so that the reset further down can be compared with what the
    // platform gave.
    const QPalette platform = QGuiApplication::palette();
    QVERIFY(!MacUtils::isAppDarkMode()); // the offscreen platform's palette is light
    PaletteChanges changes;

    MacUtils::setAppDarkMode(true);
    QVERIFY(MacUtils::isAppDarkMode());
    QVERIFY(QGuiApplication::palette() != platform);
    QCOMPARE(QGuiApplication::palette().color(QPalette::Base),
             MacUtils::darkPalette().color(QPalette::Base));
    // Every role is the chosen appearance's: a change of the platform theme
    // cannot mix its colours in.
    QVERIFY(resolvesEveryRole(QGuiApplication::palette()));
    QCOMPARE(changes.count, 1);

    MacUtils::setAppDarkMode(false);
    QVERIFY(!MacUtils::isAppDarkMode());
    QVERIFY(resolvesEveryRole(QGuiApplication::palette()));

    MacUtils::setAppDarkMode(true);
    MacUtils::resetAppDarkMode();
    QCOMPARE(QGuiApplication::palette(), platform);
    // Resolving nothing, the palette follows the platform theme again.
    QCOMPARE(QGuiApplication::palette().resolveMask(), QPalette::ResolveMask(0));
    QVERIFY(!MacUtils::isAppDarkMode());
    // One event for each call so far: dark 1, light 2, dark again 3, reset 4. They are counted
    // without running an event loop, so they have to arrive during the calls.
    QCOMPARE(changes.count, 4);

    QVERIFY(MacUtils::isDarkPalette(MacUtils::darkPalette()));
    QVERIFY(!MacUtils::isDarkPalette(MacUtils::lightPalette()));
}

void TestMacUtils::windowAppearance()
{
    QQuickWindow first;
    QQuickWindow second;
    first.create();
    second.create();
    const QColor darkWindow = MacUtils::darkPalette().color(QPalette::Window);
    const QColor lightText = MacUtils::lightPalette().color(QPalette::Disabled, QPalette::Text);

    MacUtils::setWindowDarkMode(first.winId(), true);
    QCOMPARE(quickWindowColor(first, "active", "window"), darkWindow);
    QCOMPARE(quickWindowColor(first, "inactive", "windowText"),
             MacUtils::darkPalette().color(QPalette::Inactive, QPalette::WindowText));
    // The other window shows that the change stays with the window whose id was given.
    QVERIFY(quickWindowColor(second, "active", "window") != darkWindow);

    MacUtils::setWindowDarkMode(first.winId(), false);
    QCOMPARE(quickWindowColor(first, "disabled", "text"), lightText);

    MacUtils::setAllWindowDarkMode(true);
    QCOMPARE(quickWindowColor(first, "active", "window"), darkWindow);
    QCOMPARE(quickWindowColor(second, "active", "window"), darkWindow);

    // No handle, or a window without a palette of its own: nothing happens.
    QWindow plain;
    plain.create();
    MacUtils::setWindowDarkMode(0, false);
    MacUtils::setWindowDarkMode(plain.winId(), false);
    // Both calls above asked for light, so a dark first window shows that neither of them reached
    // it.
    QCOMPARE(quickWindowColor(first, "active", "window"), darkWindow);
}

void TestMacUtils::windowButtons()
{
    QWindow window;
    window.setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                    | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window.create();
    QWindow notCreated;

    MacUtils::setMinimizedAndMaximumedButtonDisable(0);
    // Meant as an id that belongs to no window here; the flags of the real window must survive the
    // call.
    MacUtils::setMinimizedAndMaximumedButtonDisable(window.winId() + 1000);
    QVERIFY(window.flags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(notCreated.handle(), nullptr); // the look-up creates no native windows

    MacUtils::setMinimizedAndMaximumedButtonDisable(window.winId());
    const Qt::WindowFlags flags = window.flags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // This hint tells Qt to use the title bar hints as given instead of its defaults, so it has to
    // go along with the two removed buttons.
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
}

void TestMacUtils::applicationIcon()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"icon.png"_s);
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));

    MacUtils::setDocIcon(path);
    const QIcon icon = QGuiApplication::windowIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.pixmap(32, 32).toImage().pixelColor(16, 16), QColor(Qt::red));

    // A file that is not an image keeps the icon there is.
    MacUtils::setDocIcon(dir.filePath(u"missing.png"_s));
    // Equal cache keys mean the very same icon data, a stricter test than comparing pixels.
    QCOMPARE(QGuiApplication::windowIcon().cacheKey(), icon.cacheKey());
}

void TestMacUtils::splitArguments_data()
{
    QTest::addColumn<QString>("line"); // %1 is a fresh folder that must stay empty
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("splits"); // false: the line cannot be split

    QTest::newRow("option, quotes, backslash")
        << uR"(-v "a b" c\ d)"_s << QStringList{u"-v"_s, u"a b"_s, u"c d"_s} << true;
    QTest::newRow("single quotes keep everything") << u"'$HOME \\ \"x\"'"_s
                                                   << QStringList{uR"($HOME \ "x")"_s} << true;
    // The tilde expands only at the start of a word, so "x~" stays as it is. %HOME% becomes the
    // path of m_home in splitArguments().
    QTest::newRow("tilde") << u"~ ~/docs x~"_s
                           << QStringList{u"%HOME%"_s, u"%HOME%/docs"_s, u"x~"_s} << true;
    // Unquoted, the value "two words" is split into two words; in double quotes it stays one. The
    // unset variable leaves no empty word behind, so four words come out.
    QTest::newRow("variables") << u"$KX_ARG_VALUE \"$KX_ARG_VALUE\" $KX_ARG_UNSET end"_s
                               << QStringList{u"two"_s, u"words"_s, u"two words"_s, u"end"_s} << true;
    QTest::newRow("UTF-8") << u"\"日本 語\" é"_s << QStringList{u"日本 語"_s, u"é"_s} << true;
    QTest::newRow("empty") << QString() << QStringList() << true;
    QTest::newRow("blank") << u"  \t "_s << QStringList() << true;
    QTest::newRow("unmatched quote") << u"a \"b"_s << QStringList() << false;
    QTest::newRow("unquoted semicolon") << u"a; b"_s << QStringList() << false;
    QTest::newRow("unquoted pipe") << u"a | b"_s << QStringList() << false;
    QTest::newRow("NUL inside") << u"a"_s + QChar(0) + u"b"_s << QStringList() << false;

    // Splitting never runs a command, however it is written.
    QTest::newRow("command substitution") << u"run $(touch %1/x)"_s << QStringList() << false;
    QTest::newRow("backticks") << u"run `touch %1/x`"_s << QStringList() << false;
    QTest::newRow("substitution in double quotes") << u"\"$(touch %1/x)\""_s << QStringList() << false;
    QTest::newRow("substitution in a variable's braces") << u"${X:-$(touch %1/x)}"_s
                                                         << QStringList() << false;
    QTest::newRow("literal in single quotes") << u"'$(touch x)'"_s
                                              << QStringList{u"$(touch x)"_s} << true;
}

void TestMacUtils::splitArguments()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    QFETCH(bool, splits);

    QTemporaryDir trap;
    QVERIFY(trap.isValid());
    // Rows without the placeholder skip arg(), which would otherwise warn about a missing
    // argument.
    if (line.contains(u"%1"_s))
        line = line.arg(trap.path());
    expected.replaceInStrings(u"%HOME%"_s, m_home.path());

    // Starts as the opposite of the expected result, so a splitter that never writes the flag
    // fails the comparison.
    bool ok = !splits;
    const QStringList words = MacUtils::parseCommandLineArgs(line, &ok);
    // Had the line been run by a shell, touch would have left a file named x here.
    QVERIFY(QDir(trap.path()).isEmpty());
    QCOMPARE(words, expected);
    QCOMPARE(ok, splits);
    ok = !splits;
    QCOMPARE(KxUtils::parseCommandLineArguments(line, &ok), expected);
    QCOMPARE(ok, splits);
}

QTEST_MAIN(TestMacUtils)
#include "tst_macutils.moc"
