#include "KxDialogProvider.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>

namespace {

KxDialogProvider *s_installed = nullptr;
constexpr int MinimumTextWidth = 320;

// The box sizes itself to its main text; a short text would squeeze the
// informative text below it into a narrow column. A long one keeps its own
// width: a minimum set on it would stand in for the text's width when the
// box measures whether to wrap it, and the text would be cut off instead.
void widenShortText(QMessageBox &box)
{
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        if (label->sizeHint().width() < MinimumTextWidth)
            label->setMinimumWidth(MinimumTextWidth);
    }
}

// The boxes quote paths and SQLite's messages: plain text, so that a name
// that looks like markup shows as typed and loads nothing it names.
void showAsPlainText(QMessageBox &box)
{
    box.setTextFormat(Qt::PlainText);
    if (auto *informative = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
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
    return QFileDialog::getSaveFileName(parent, caption, proposedPath, filter);
}

void KxDialogProvider::showWarning(QWidget *parent, const QString &text, const QString &informativeText)
{
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, parent);
    box.setInformativeText(informativeText);
    showAsPlainText(box);
    widenShortText(box);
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
        widenShortText(box);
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
