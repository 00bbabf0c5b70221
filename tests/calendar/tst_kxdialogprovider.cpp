/*
 * Opens dialogs through KxDialogProvider::instance() and examines the live widgets. Each dialog
 * call has to keep the event loop running until its dialog closes, so a 20 ms QTimer is started
 * beforehand; its callback finds the active modal widget, reads or checks it and closes it, which
 * lets the call return. Results travel back through locals captured by reference. A flag or list
 * filled in the callback is checked after the call, so a dialog that was never seen fails the test
 * instead of passing it unexamined.
 */
#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "KxDialogProvider.h"

using namespace Qt::StringLiterals;

namespace {

// Shows a box through the real provider and hands it to `look` once it is
// up and laid out; then the box is answered.
void withOpenBox(bool warning, const QString &text, const QString &informativeText,
                 const std::function<void(QMessageBox *)> &look)
{
    // The timer is local, so it can only find the box while the show call below is still running.
    // The by-reference captures stay valid for the same reason: timer and connection are gone
    // before this function returns.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A tick may come before the box is up. Sizes read then would not be the final ones, so
        // the callback waits for a later tick.
        if (!box || !box->isVisible())
            return;
        // Stopped first, so that no further tick handles the same box while `look` is at work or
        // the box is closing.
        poll.stop();
        look(box);
        // A failing QVERIFY inside `look` returns from `look` only, so this line is still reached
        // and the box closes after a failed check too.
        box->done(QMessageBox::Ok);
    });
    poll.start();
    if (warning)
        KxDialogProvider::instance()->showWarning(nullptr, text, informativeText);
    else
        KxDialogProvider::instance()->showMessage(nullptr, QMessageBox::Critical, u"Change File Error"_s, text,
                                                  informativeText, QMessageBox::Ok);
}

// Why a label of an open box does not show its text whole, or empty when it
// does: each line fits the label, and the label the box.
QString cutOf(const QMessageBox *box, const QLabel *label)
{
    // A widget's geometry is in its parent's coordinates and rect() in the box's own, so the two
    // compare directly only for a label that is a direct child of the box.
    if (!box->rect().contains(label->geometry()))
        return u"the label %1 lies outside the box %2"_s.arg(QDebug::toString(label->geometry()),
                                                              QDebug::toString(box->rect()));
    // A wrapped label can lose lines at the bottom, so its height is what counts. With 48 px
    // needed at the present width and 32 px given, the result says it needs 48 and has 32.
    if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        return needed > label->height() ? u"wrapped, it needs %1 px of height and has %2"_s.arg(needed).arg(label->height())
                                        : QString();
    }
    // Without wrapping the text cannot move to another line, so a label narrower than its size
    // hint cuts the end off.
    const int needed = label->sizeHint().width();
    return needed > label->width() ? u"it needs %1 px of width and has %2"_s.arg(needed).arg(label->width())
                                   : QString();
}

} // namespace

// The real message boxes of the program quote paths and SQLite's messages:
// whatever those hold is shown as typed, never as markup, and every line of
// it shows whole.
class TestKxDialogProvider : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once per row of the slot with the same name plus "_data". The column
    // names and types declared there must match the QFETCH calls in the test.
    void boxesShowPlainText_data();
    void boxesShowPlainText();
    void textsAreShownWhole_data();
    void textsAreShownWhole();
    void linesShowWhole_data();
    void linesShowWhole();
    void savedNamesTakeTheFilterExtension_data();
    void savedNamesTakeTheFilterExtension();

private:
    // Runs `show` and answers the box it opens with its first button once
    // `inspect` has seen it.
    void answerBox(const std::function<void()> &show, const std::function<void(QMessageBox *)> &inspect);
};

// `show` must open a modal box and return only once it is closed. The box is closed with Cancel
// whatever buttons it has, after `inspect` has returned, even if a check in there failed.
void TestKxDialogProvider::answerBox(const std::function<void()> &show,
                                     const std::function<void(QMessageBox *)> &inspect)
{
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        inspect(box);
        box->done(QMessageBox::Cancel);
    });
    poll.start();
    show();
}

void TestKxDialogProvider::textsAreShownWhole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    const QString question = u"The schedule file \"/home/someone/Documents/Lumivarta/schedule/week.lvkep\" has "
                             "been changed by another program since it was opened."_s;
    // The kind selects the provider method in the test: "warning" and "message" are matched by
    // name, and anything else goes to showChoice. Three kinds with two texts give six rows.
    for (const char *kind : {"warning", "message", "choice"}) {
        QTest::addRow("%s, a long text", kind) << QString::fromLatin1(kind) << question;
        QTest::addRow("%s, a short text", kind) << QString::fromLatin1(kind) << u"Confirm Save"_s;
    }
}

void TestKxDialogProvider::textsAreShownWhole()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    const QString informative = u"Overwrite replaces the file with the schedule shown here."_s;
    bool seen = false;
    answerBox(
        [&] {
            KxDialogProvider *provider = KxDialogProvider::instance();
            if (kind == "warning"_L1)
                provider->showWarning(nullptr, text, informative);
            else if (kind == "message"_L1)
                provider->showMessage(nullptr, QMessageBox::Question, QString(), text, informative,
                                      QMessageBox::Save | QMessageBox::Cancel);
            else
                provider->showChoice(nullptr, QMessageBox::Warning, QString(), text, informative,
                                     QMessageBox::Save | QMessageBox::SaveAll | QMessageBox::Cancel,
                                     {{QMessageBox::Save, u"Overwrite"_s}, {QMessageBox::SaveAll, u"Save As..."_s}},
                                     QMessageBox::Cancel);
        },
        [&](QMessageBox *box) {
            // Set before the checks, because a failing one leaves this lambda at once. The flag
            // thus tells only whether a box was reached, and the failed check is reported by
            // itself.
            seen = true;
            const auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
            QVERIFY(label);
            // The whole text fits into the label: on one line, or wrapped.
            if (label->wordWrap())
                QVERIFY(label->heightForWidth(label->width()) <= label->height());
            else
                QVERIFY2(label->sizeHint().width() <= label->width(),
                         qPrintable(u"%1 of %2 pixels shown"_s.arg(label->width()).arg(label->sizeHint().width())));
            // A short text still leaves the informative text room.
            QVERIFY(label->width() >= 320);
            if (kind == "choice"_L1) {
                // The buttons are looked up by their standard roles while the captions come from
                // the caller, so this proves that relabelling keeps the role and that Cancel stays
                // the default.
                QCOMPARE(box->button(QMessageBox::Save)->text(), u"Overwrite"_s);
                QCOMPARE(box->button(QMessageBox::SaveAll)->text(), u"Save As..."_s);
                QCOMPARE(static_cast<QAbstractButton *>(box->defaultButton()), box->button(QMessageBox::Cancel));
            }
        });
    QVERIFY(seen);
}

void TestKxDialogProvider::boxesShowPlainText_data()
{
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("text");

    // Two tags and an entity: read as markup, the last would show as "R&D" and the first as a bold
    // x without its tags.
    for (const QString &text : {u"<b>x</b>"_s, u"<img src=\"file:///nonexistent/kx-probe.png\"> folder"_s,
                                u"R&amp;D"_s}) {
        QTest::addRow("message %s", qPrintable(text)) << false << text;
        QTest::addRow("warning %s", qPrintable(text)) << true << text;
    }
}

void TestKxDialogProvider::boxesShowPlainText()
{
    QFETCH(bool, warning);
    QFETCH(QString, text);

    // What the open box shows, read once it is up; then it is answered.
    QList<std::pair<QString, Qt::TextFormat>> shown;
    // This poll does not wait for visibility, since it reads only the text and format of the
    // labels and no sizes.
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        for (const char *name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
            const auto *label = box->findChild<QLabel *>(QLatin1String(name));
            if (label)
                shown.append({label->text(), label->textFormat()});
        }
        box->done(QMessageBox::Ok);
    });
    poll.start();
    if (warning)
        KxDialogProvider::instance()->showWarning(nullptr, text, text);
    else
        KxDialogProvider::instance()->showMessage(nullptr, QMessageBox::Critical, u"Title"_s, text, text,
                                                  QMessageBox::Ok);
    // Two entries mean that the poll ran and that both the main and the informative label were
    // found. Without this, an empty list would let the loop below pass without a single
    // comparison.
    QCOMPARE(shown.size(), 2);
    for (const auto &[labelText, format] : std::as_const(shown)) {
        QCOMPARE(labelText, text);
        // The format is the decisive check: QLabel::text() returns the string as it was set, tags
        // included, even when the label renders it as rich text.
        QCOMPARE(format, Qt::PlainText);
    }
}

void TestKxDialogProvider::linesShowWhole_data()
{
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informativeText");

    // The switch after "Save As..." and the start's error, as the program
    // words them in English and in Japanese, with the kind of detail that
    // comes below them.
    const QString detail = u"unable to open database file: /home/user/.local/share/com.quilvane.Lumivarta"_s;
    const QList<std::pair<const char *, QString>> texts = {
        {"switch", u"Failed to switch to a schedule saved under a different name."_s},
        {"start", u"Lumivarta Scheduler cannot open a schedule and ends."_s},
        {"switch ja", u"保存されたスケジュールを別名に切り替えることに失敗しました。"_s},
        {"start ja", u"Lumivartaスケジューラはスケジュールを開けないため終了します。"_s},
        // Longer than a box grows: it wraps.
        {"long", u"The schedule could not be written because the folder it is kept in was removed, renamed or "
                 "made read-only by another program while the window was open."_s},
        {"long ja", u"ウインドウを開いている間に別のプログラムが保存先のフォルダを削除したか、名前を変えたか、"
                    "読み取り専用にしたため、スケジュールを書き込めませんでした。"_s},
    };
    // Six texts, two kinds of box, with and without the detail, make 24 rows; the two short texts
    // with a long detail bring it to 26.
    for (const auto &[name, text] : texts) {
        for (const bool warning : {false, true}) {
            const char *kind = warning ? "warning" : "message";
            QTest::addRow("%s, %s", kind, name) << warning << text << QString();
            QTest::addRow("%s, %s, detail", kind, name) << warning << text << detail;
        }
    }
    // A short text keeps a long detail below it readable.
    QTest::addRow("message, short, long detail") << false << u"Error"_s << detail + u" "_s + detail;
    // The detail has 76 characters, so doubled with a space it has 153. That takes it over the 100
    // from which linesShowWhole also checks the width of a wrapped label.
    QTest::addRow("warning, short, long detail") << true << u"Error"_s << detail + u" "_s + detail;
}

void TestKxDialogProvider::linesShowWhole()
{
    QFETCH(bool, warning);
    QFETCH(QString, text);
    QFETCH(QString, informativeText);

    bool looked = false;
    withOpenBox(warning, text, informativeText, [&](QMessageBox *box) {
        looked = true;
        for (const char *name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
            const auto *label = box->findChild<QLabel *>(QLatin1String(name));
            // Rows without informative text may have no such label or a hidden one, which has
            // nothing to check.
            if (!label || !label->isVisible())
                continue;
            const QString cut = cutOf(box, label);
            QVERIFY2(cut.isEmpty(), qPrintable(u"%1 of a box %2 wide: %3"_s.arg(QLatin1String(name))
                                                   .arg(box->width())
                                                   .arg(cut)));
            // Text squeezed into a narrow, tall column would still pass cutOf, so long wrapped
            // text must also get at least 300 px. The long Japanese text stays under 100
            // characters and is exempt.
            if (label->wordWrap() && label->text().size() > 100)
                QVERIFY2(label->width() >= 300, qPrintable(u"%1 wraps in a column %2 px wide"_s.arg(
                                                    QLatin1String(name)).arg(label->width())));
        }
    });
    QVERIFY(looked);
}

void TestKxDialogProvider::savedNamesTakeTheFilterExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("a bare name") << u"week"_s << false << u"week.lvkep"_s;
    QTest::newRow("the extension typed") << u"week.lvkep"_s << false << u"week.lvkep"_s;
    // The question about replacing names the file that would be written.
    QTest::newRow("a bare name of a file there") << u"week"_s << true << u"week.lvkep"_s;
}

// The real save dialog, typed into as a user does: what it returns is the
// file the schedule is written to.
void TestKxDialogProvider::savedNamesTakeTheFilterExtension()
{
    QFETCH(QString, typed);
    QFETCH(bool, exists);
    QFETCH(QString, chosen);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir dir(folder.path());
    // The file is created under the full name, "week.lvkep", while only "week" is typed. The
    // question about replacing can therefore come up only if the extension is added before the
    // dialog looks for an existing file. The inner scope closes the file before the dialog opens.
    if (exists) {
        QFile file(dir.filePath(chosen));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    bool typedIn = false;
    bool askedToReplace = false;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // The poll keeps running after the name is typed, because the question about replacing
        // appears later as a modal box over the dialog. Yes lets the save dialog finish with the
        // chosen name.
        if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isVisible()) {
            askedToReplace = true;
            box->button(QMessageBox::Yes)->click();
            return;
        }
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        // `typedIn` keeps later ticks from typing and accepting a second time while the dialog is
        // still closing.
        if (typedIn || !dialog || !dialog->isVisible())
            return;
        // The line edit is found by the object name it has in Qt's own widget dialog, so the test
        // depends on the provider showing that one and not the platform's native dialog.
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        QVERIFY(name);
        name->setText(typed);
        typedIn = true;
        // Queued: accepting may ask about replacing in a box of its own.
        QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
    });
    poll.start();
    const QString answer = KxDialogProvider::instance()->getSaveFileName(
        nullptr, u"Schedule File Name"_s, dir.filePath(u"schedule_new.lvkep"_s), u"Schedules (*.lvkep)"_s);
    QVERIFY(typedIn);
    QCOMPARE(answer, dir.filePath(chosen));
    // Checked both ways: an existing file must bring up the question, and a new name must not.
    QCOMPARE(askedToReplace, exists);
}

// Supplies a main() with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestKxDialogProvider)
#include "tst_kxdialogprovider.moc"
