#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

#include "KxDialogProvider.h"

using namespace Qt::StringLiterals;

// The real message boxes of the program quote paths and SQLite's messages:
// whatever those hold is shown as typed, never as markup.
class TestKxDialogProvider : public QObject
{
    Q_OBJECT

private slots:
    void boxesShowPlainText_data();
    void boxesShowPlainText();
    void textsAreShownWhole_data();
    void textsAreShownWhole();

private:
    // Runs `show` and answers the box it opens with its first button once
    // `inspect` has seen it.
    void answerBox(const std::function<void()> &show, const std::function<void(QMessageBox *)> &inspect);
};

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
    QCOMPARE(shown.size(), 2);
    for (const auto &[labelText, format] : std::as_const(shown)) {
        QCOMPARE(labelText, text);
        QCOMPARE(format, Qt::PlainText);
    }
}

QTEST_MAIN(TestKxDialogProvider)
#include "tst_kxdialogprovider.moc"
