#include "KxDialogProvider.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSpacerItem>

namespace {

KxDialogProvider *s_installed = nullptr;
// The boxes quote paths and SQLite's messages: plain text, so that a name
// that looks like markup shows as typed and loads nothing it names.
void showAsPlainText(QMessageBox &box)
{
    box.setTextFormat(Qt::PlainText);
    if (auto *informative = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
}

// The box sizes itself to its main text; a short text would squeeze the
// informative text below it into a narrow column. A minimum width on the
// main label would keep the box from growing past it, and a longer main
// text would then be cut at its edge: the box's grid gets an empty row of
// that width instead, and the box still widens, or wraps, to show every
// line of its texts.
void keepInformativeTextWide(QMessageBox &box)
{
    constexpr int MinimumWidth = 320;
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const int index = grid && label ? grid->indexOf(label) : -1;
    if (index < 0)
        return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    grid->addItem(new QSpacerItem(MinimumWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
                  column, 1, columns);
}

} // namespace

KxDialogProvider::~KxDialogProvider()
{
    if (s_installed == this)
        s_installed = nullptr;
}

QString KxDialogProvider::getExistingDirectory(QWidget *parent, const QString &title, const QString &startFolder)
{
    return QFileDialog::getExistingDirectory(parent, title, startFolder, QFileDialog::ShowDirsOnly);
}

QString KxDialogProvider::getOpenFileName(QWidget *parent, const QString &caption, const QString &startFolder,
                                         const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, startFolder, filter);
}

QString KxDialogProvider::getSaveFileName(QWidget *parent, const QString &caption, const QString &proposedPath,
                                         const QString &filter)
{
    // As the system's save panel does, a name typed without an extension
    // gets the filter's, before the dialog asks about replacing a file: a
    // schedule saved as "week" is "week.lvkep", which the open dialog's
    // filter shows.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QString extension = pattern.match(filter).captured(1);
    // The dialog goes with its parent should that go while it is open.
    const QPointer<QFileDialog> dialog = new QFileDialog(parent, caption, proposedPath, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(extension);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return QString();
    const QString chosen = accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog;
    return chosen;
}

void KxDialogProvider::showWarning(QWidget *parent, const QString &text, const QString &informativeText)
{
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, parent);
    box.setInformativeText(informativeText);
    showAsPlainText(box);
    keepInformativeTextWide(box);
    box.exec();
}

QMessageBox::StandardButton KxDialogProvider::showMessage(QWidget *parent, QMessageBox::Icon icon,
                                                          const QString &title, const QString &text,
                                                          const QString &informativeText,
                                                          QMessageBox::StandardButtons buttons,
                                                          QMessageBox::StandardButton defaultButton)
{
    return runMessageBox(parent, icon, title, text, informativeText, buttons, {}, defaultButton);
}

QMessageBox::StandardButton KxDialogProvider::showChoice(QWidget *parent, QMessageBox::Icon icon,
                                                         const QString &title, const QString &text,
                                                         const QString &informativeText,
                                                         QMessageBox::StandardButtons buttons,
                                                         const QMap<QMessageBox::StandardButton, QString> &texts,
                                                         QMessageBox::StandardButton defaultButton)
{
    return runMessageBox(parent, icon, title, text, informativeText, buttons, texts, defaultButton);
}

QMessageBox::StandardButton KxDialogProvider::runMessageBox(QWidget *parent, QMessageBox::Icon icon,
                                                            const QString &title, const QString &text,
                                                            const QString &informativeText,
                                                            QMessageBox::StandardButtons buttons,
                                                            const QMap<QMessageBox::StandardButton, QString> &texts,
                                                            QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (QAbstractButton *button = box.button(it.key()))
            button->setText(it.value());
    }
    box.setInformativeText(informativeText);
    showAsPlainText(box);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    if (!informativeText.isEmpty())
        keepInformativeTextWide(box);
    return QMessageBox::StandardButton(box.exec());
}

KxDialogProvider *KxDialogProvider::instance()
{
    static KxDialogProvider real;
    return s_installed ? s_installed : &real;
}

void KxDialogProvider::setInstance(KxDialogProvider *provider)
{
    s_installed = provider;
}
