#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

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
};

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
