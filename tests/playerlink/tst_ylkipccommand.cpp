/*
 * Exercises the text layer of the player link with no socket involved: the fixed name lists, the
 * parser and builder for "(id)[COMMAND]parameter", and the codecs that turn rects, points, sizes
 * and bools into text and back. Most checks are table driven: Qt Test runs the slot ending in
 * _data first, then calls the slot of the same name once per row. The two halves are tied only by
 * column names and types, so a column renamed or retyped in one must change in the other. The rows
 * double as the description of how odd input is read, so a parser change that breaks one changes
 * the protocol.
 */
#include <QTest>
#include <QThread>

#include <climits>

#include "YlkIpcCommand.h"

using namespace Qt::StringLiterals;
using Yelk::YlkIpcCommand;

class TestYlkIpcCommand : public QObject
{
    Q_OBJECT

private slots:
    void listsKeepTheirOrder();
    void namesOutsideTheLists_data();
    void namesOutsideTheLists();
    void instanceIsSharedAcrossThreads();

    void parse_data();
    void parse();
    void buildSubstitutesOnce();
    void backslashDoesNotSurviveRoundTrip();

    void rectCodec_data();
    void rectCodec();
    void pointAndSizeCodecs_data();
    void pointAndSizeCodecs();
    void boolCodec_data();
    void boolCodec();
};

// Splits at every single space and keeps empty pieces, so the adjacent literals passed in must
// join with exactly one space. "QUIT " followed by "RELOAD" gives two names; without the trailing
// space they would merge into QUITRELOAD.
static QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(u' ');
}

// Comparing whole lists pins order and length as well as content, so a name added, dropped or
// moved fails here.
void TestYlkIpcCommand::listsKeepTheirOrder()
{
    QCOMPARE(YlkIpcCommand::commands(),
             words("GET_AUTOSTART GET_DATADIR GET_NAME GET_PLAYINGSTATUS GET_RECT START STOP PAUSE QUIT "
                   "RELOAD SET_AUTOSTART MOVE_TO_SCREEN SET_DATADIR SET_NAME SET_POS SET_RECT SET_SIZE"));
    QCOMPARE(YlkIpcCommand::responses(),
             words("RES_AUTOSTART RES_DATADIR RES_NAME RES_PAUSE RES_POS RES_QUIT RES_MOVE_TO_SCREEN "
                   "RES_RECT RES_RELOAD RES_SIZE RES_START RES_STOP"));
    QCOMPARE(YlkIpcCommand::returns(),
             words("RET_AUTOSTART RET_DATADIR RET_NAME RET_PLAYINGSTATUS RET_RECT"));
    QCOMPARE(YlkIpcCommand::parameters(), words("ACT Error false REJ true"));
}

// These names exist as constants but are deliberately absent from the published lists; each row
// pairs a constant with its exact spelling on the wire.
void TestYlkIpcCommand::namesOutsideTheLists_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("value");

    QTest::newRow("undefined") << YlkIpcCommand::Cmd_Undefined << u"UNDEFINED"_s;
    QTest::newRow("set state") << YlkIpcCommand::Cmd_SetWindowState << u"SET_WINDOWSTATE"_s;
    QTest::newRow("set pinning") << YlkIpcCommand::Cmd_SetWindowPinning << u"SET_WINDOWPINNING"_s;
    QTest::newRow("get running") << YlkIpcCommand::Cmd_GetRunning << u"GET_RUNNING"_s;
    QTest::newRow("get state") << YlkIpcCommand::Cmd_GetWindowState << u"GET_WINDOWSTATE"_s;
    QTest::newRow("get pinning") << YlkIpcCommand::Cmd_GetWindowPinning << u"GET_WINDOWPINNING"_s;
    QTest::newRow("res state") << YlkIpcCommand::Res_WindowState << u"RES_WINDOWSTATE"_s;
    QTest::newRow("res pinning") << YlkIpcCommand::Res_WindowPinning << u"RES_WINDOWPINNING"_s;
    QTest::newRow("ret running") << YlkIpcCommand::Ret_Running << u"RET_RUNNING"_s;
    QTest::newRow("ret state") << YlkIpcCommand::Ret_WindowState << u"RET_WINDOWSTATE"_s;
    QTest::newRow("ret pinning") << YlkIpcCommand::Ret_WindowPinning << u"RET_WINDOWPINNING"_s;
}

void TestYlkIpcCommand::namesOutsideTheLists()
{
    QFETCH(QString, member);
    QFETCH(QString, value);
    QCOMPARE(member, value);
    // Adding one of these names to a list must be a conscious change: it fails here and in the
    // list order test too.
    QVERIFY(!YlkIpcCommand::commands().contains(member));
    QVERIFY(!YlkIpcCommand::responses().contains(member));
    QVERIFY(!YlkIpcCommand::returns().contains(member));
}

void TestYlkIpcCommand::instanceIsSharedAcrossThreads()
{
    // The server thread may be the first to ask for the instance.
    YlkIpcCommand *fromThread = nullptr;
    // The lambda writes to a local through a reference. Reading that local is only sound once
    // wait() has returned true, because the thread has then ended and its write is visible.
    QThread *thread = QThread::create([&fromThread] { fromThread = YlkIpcCommand::instance(); });
    thread->start();
    QVERIFY(thread->wait(5000));
    // QThread::create hands ownership to the caller, and a QThread must not be destroyed while it
    // runs, so the delete follows the successful wait.
    delete thread;
    QVERIFY(fromThread);
    QCOMPARE(YlkIpcCommand::instance(), fromThread);
}

// Expected values written as QString() match null and empty alike, since QString compares the two
// as equal; these rows say nothing about which one the parser returns.
void TestYlkIpcCommand::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("parameter");

    QTest::newRow("plain") << u"(1)[GET_NAME]"_s << u"1"_s << u"GET_NAME"_s << QString();
    // Once the first command has closed, the rest of the text is the parameter, brackets included.
    // Text before the id and between the two pairs is dropped, as the next row shows with "xx" and
    // " y".
    QTest::newRow("request") << u"(7)[SET_NAME]Lobby"_s << u"7"_s << u"SET_NAME"_s << u"Lobby"_s;
    QTest::newRow("noise and brackets in parameter")
        << u"xx(1) y[SET_NAME]a(b)[c]"_s << u"1"_s << u"SET_NAME"_s << u"a(b)[c]"_s;
    QTest::newRow("foreign brackets inside") << u"(a[b)[c(d)]"_s << u"a[b"_s << u"c(d)"_s << QString();
    // A second opening bracket starts the id afresh, so "((1)" yields 1 and not "(1".
    QTest::newRow("reopened id") << u"((1)[X]"_s << u"1"_s << u"X"_s << QString();
    // A closing bracket ends its part even when nothing opened it: the part stays empty and
    // reading moves on. Here "1)" gives no id, yet the command X and the parameter y are still
    // found.
    QTest::newRow("id never opened") << u"1)[X]y"_s << QString() << u"X"_s << u"y"_s;
    QTest::newRow("command never opened") << u"(1)]xyz"_s << u"1"_s << QString() << u"xyz"_s;
    // Text that ends inside the command still yields what was collected, so an unclosed "[X"
    // counts as command X.
    QTest::newRow("command never closed") << u"(1)[X"_s << u"1"_s << u"X"_s << QString();
    QTest::newRow("no pairs") << u"abc"_s << QString() << QString() << QString();
    QTest::newRow("empty") << QString() << QString() << QString() << QString();
    // In the C++ literal "\\" is one backslash. The parser drops it and takes the next character
    // as plain text, so "a\)b" does not close the id at the first bracket.
    QTest::newRow("escaped close in id") << u"(a\\)b)[X]"_s << u"a)b"_s << u"X"_s << QString();
    QTest::newRow("escaped backslash") << u"(1)[X]\\\\"_s << u"1"_s << u"X"_s << u"\\"_s;
    // A backslash with nothing after it is dropped, leaving "ab".
    QTest::newRow("trailing backslash") << u"(1)[X]ab\\"_s << u"1"_s << u"X"_s << u"ab"_s;
    // Escaping works outside the pairs as well: the first bracket is skipped as noise and the
    // second one opens the id.
    QTest::newRow("escape outside pairs") << u"\\((1)[X]"_s << u"1"_s << u"X"_s << QString();
    QTest::newRow("escaped open in command") << u"(1)[A\\[B]"_s << u"1"_s << u"A[B"_s << QString();
    QTest::newRow("non-latin") << u"(ид)[SET_NAME]ロビー"_s << u"ид"_s << u"SET_NAME"_s << u"ロビー"_s;
}

void TestYlkIpcCommand::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, id);
    QFETCH(QString, command);
    QFETCH(QString, parameter);

    const YlkIpcCommand::Info info = YlkIpcCommand::parse(text);
    QCOMPARE(info.id, id);
    QCOMPARE(info.command, command);
    QCOMPARE(info.parameter, parameter);
}

void TestYlkIpcCommand::buildSubstitutesOnce()
{
    // A value that looks like a placeholder must come out as it went in. Filling a template one
    // arg() call at a time would let a later call replace the "%1" or "%2" brought in by an
    // earlier value.
    QCOMPARE(YlkIpcCommand::createCommandText({u"WID000000001"_s, u"RET_NAME"_s, u"%1"_s}),
             u"(WID000000001)[RET_NAME]%1"_s);
    QCOMPARE(YlkIpcCommand::createCommandText({u"%2"_s, u"%3"_s, u"%1%2"_s}), u"(%2)[%3]%1%2"_s);

    const YlkIpcCommand::Info info{u"7"_s, u"SET_DATADIR"_s, u"/a (b) [c]"_s};
    // Brackets in the parameter survive because the parser stops looking for pairs after the
    // command; the values used here hold no backslash.
    const YlkIpcCommand::Info back = YlkIpcCommand::parse(YlkIpcCommand::createCommandText(info));
    QCOMPARE(back.id, info.id);
    QCOMPARE(back.command, info.command);
    QCOMPARE(back.parameter, info.parameter);
}

void TestYlkIpcCommand::backslashDoesNotSurviveRoundTrip()
{
    // The builder escapes nothing, so a backslash in a value is read as an escape.
    const YlkIpcCommand::Info info{u"1"_s, u"SET_DATADIR"_s, u"C:\\dir"_s};
    // The value is C:\dir with a single backslash. The parser takes it as an escape for the "d"
    // and leaves C:dir.
    QCOMPARE(YlkIpcCommand::parse(YlkIpcCommand::createCommandText(info)).parameter, u"C:dir"_s);
}

// The text holds left, top, width and height. QRect() as the expected value stands for refused
// input.
void TestYlkIpcCommand::rectCodec_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("rect");

    QTest::newRow("plain") << u"10,20,300,400"_s << QRect(10, 20, 300, 400);
    // Empty pieces between commas are skipped, not read as zero, so doubled commas still give four
    // numbers.
    QTest::newRow("empty pieces") << u"10,,20,,300,,400"_s << QRect(10, 20, 300, 400);
    QTest::newRow("extra pieces") << u"1,2,3,4,5"_s << QRect(1, 2, 3, 4);
    QTest::newRow("negative") << u"-10,-20,30,40"_s << QRect(-10, -20, 30, 40);
    QTest::newRow("too few") << u"10,20,300"_s << QRect();
    QTest::newRow("not a number") << u"10,20,x,400"_s << QRect();
    // 4294967296 is 2 to the power 32. It must be refused, not cut down to 0.
    QTest::newRow("beyond 32 bits") << u"1,2,3,4294967296"_s << QRect();
    // Edges a QRect cannot hold: reading them must not overflow.
    QTest::newRow("right edge overflows") << u"2147483647,0,2,1"_s << QRect();
    // A QRect stores its last row as top + height - 1: here -2147483648 - 1 - 1 = -2147483650,
    // below what an int can hold.
    QTest::newRow("bottom edge underflows") << u"0,-2147483648,1,-1"_s << QRect();
    // The right edge itself fits: 1 - 2147483648 - 1 = -2147483648. Getting the width back as
    // right - left + 1 does not, since its first step gives -2147483649.
    QTest::newRow("extent overflows") << u"1,0,-2147483648,1"_s << QRect();
    // Edges that fit although left plus width does not.
    QTest::newRow("right edge at the limit") << u"2147483647,0,1,1"_s
                                             << QRect(QPoint(2147483647, 0), QPoint(2147483647, 0));
    // The right edge is 1 + 2147483647 - 1 = 2147483647. The expected rect is given by its corners
    // so that the test does not form the sum 2147483648 itself.
    QTest::newRow("widest from one") << u"1,0,2147483647,1"_s << QRect(QPoint(1, 0), QPoint(2147483647, 0));
    QTest::newRow("tallest from one") << u"0,1,1,2147483647"_s << QRect(QPoint(0, 1), QPoint(0, 2147483647));
}

void TestYlkIpcCommand::rectCodec()
{
    QFETCH(QString, text);
    QFETCH(QRect, rect);

    const QRect read = YlkIpcCommand::rectFromString(text);
    QCOMPARE(read, rect);
    // A refused text and "0,0,0,0" give the same value, because QRect(0, 0, 0, 0) has its right
    // edge at 0 + 0 - 1 = -1, just like QRect(). Callers therefore cannot tell the two apart.
    if (rect.isNull())
        QCOMPARE(YlkIpcCommand::rectToString(read), u"0,0,0,0"_s);
    else
        QCOMPARE(YlkIpcCommand::rectFromString(YlkIpcCommand::rectToString(read)), rect);
}

// One text feeds both codecs, but their refusals differ: QPoint() is (0, 0), the same as a valid
// "0,0", while QSize() is (-1, -1) and stays distinct from a size of zero.
void TestYlkIpcCommand::pointAndSizeCodecs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QSize>("size");

    QTest::newRow("two") << u"5,6"_s << QPoint(5, 6) << QSize(5, 6);
    QTest::newRow("three") << u"5,6,7"_s << QPoint(5, 6) << QSize(5, 6);
    QTest::newRow("zero") << u"0,0"_s << QPoint(0, 0) << QSize(0, 0);
    QTest::newRow("negative") << u"-1,5"_s << QPoint(-1, 5) << QSize(-1, 5);
    // One unreadable number refuses the whole text; the 5 is not kept.
    QTest::newRow("one bad") << u"5,y"_s << QPoint() << QSize();
    QTest::newRow("one piece") << u"5"_s << QPoint() << QSize();
    QTest::newRow("word") << u"abc"_s << QPoint() << QSize();
    // 2147483648 is one more than the largest int.
    QTest::newRow("beyond 32 bits") << u"1,2147483648"_s << QPoint() << QSize();
}

void TestYlkIpcCommand::pointAndSizeCodecs()
{
    QFETCH(QString, text);
    QFETCH(QPoint, point);
    QFETCH(QSize, size);

    QCOMPARE(YlkIpcCommand::pointFromString(text), point);
    QCOMPARE(YlkIpcCommand::sizeFromString(text), size);
    // Refused rows make the trip as well, so the default point and size must also survive being
    // written and read.
    QCOMPARE(YlkIpcCommand::pointFromString(YlkIpcCommand::pointToString(point)), point);
    QCOMPARE(YlkIpcCommand::sizeFromString(YlkIpcCommand::sizeToString(size)), size);
}

// Only "true" in any letter case and the exact text "1" read as true in these rows. Nothing is
// trimmed or parsed as a number, and other text is false with no sign of an error.
void TestYlkIpcCommand::boolCodec_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("value");

    QTest::newRow("true") << u"true"_s << true;
    QTest::newRow("TRUE") << u"TRUE"_s << true;
    QTest::newRow("True") << u"True"_s << true;
    QTest::newRow("1") << u"1"_s << true;
    QTest::newRow("leading space") << u" true"_s << false;
    QTest::newRow("yes") << u"yes"_s << false;
    QTest::newRow("01") << u"01"_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("false") << u"false"_s << false;
}

void TestYlkIpcCommand::boolCodec()
{
    QFETCH(QString, text);
    QFETCH(bool, value);

    QCOMPARE(YlkIpcCommand::boolFromString(text), value);
    // Writing always uses the lower-case words, so "TRUE" and "1" do not come back as they were
    // typed.
    QCOMPARE(YlkIpcCommand::boolToString(value), value ? u"true"_s : u"false"_s);
}

// Supplies main() with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestYlkIpcCommand)
#include "tst_ylkipccommand.moc"
