/*
 * Finds compiled translation files in the standard folders and any extra ones, and installs one
 * translator per file prefix and folder for the requested locale. The constructor fixes the
 * standard folders, load() fills the translator list, and unload() removes and deletes what the
 * list holds.
 */
#include "Translator.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace QuilvaneCommon {

Translator::Translator(QObject *parent)
    : QObject(parent)
{
    const QString folderName = QStringLiteral("translations");
    const QString appDir = QCoreApplication::applicationDirPath();
    m_standardDirs.append(QDir(appDir).absoluteFilePath(folderName));
    // Inside a macOS bundle the program sits in Contents/MacOS and its
    // resources in Contents/Resources; elsewhere this is the parent folder.
    QDir resources(appDir);
    resources.cdUp();
    // A failed cd() leaves the directory unchanged, so /opt/app/bin without a Resources sibling
    // yields /opt/app/translations.
    resources.cd(QStringLiteral("Resources"));
    m_standardDirs.append(resources.absoluteFilePath(folderName));
    m_standardDirs.append(QStringLiteral(":/%1").arg(folderName));
}

Translator::~Translator() = default;

bool Translator::load(const QLocale &locale, const QStringList &extraDirs)
{
    m_locale = locale;
    m_extraDirs = extraDirs;

    bool installed = false;
    // Qt searches the translator installed last first, so extra folders take precedence over
    // standard ones.
    const QStringList folders = m_standardDirs + m_extraDirs;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        const QStringList files = dir.entryList({QStringLiteral("*.qm")},
                                                QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
        QStringList prefixes;
        for (const QString &file : files) {
            const qsizetype separator = file.indexOf(QLatin1Char('_'));
            // For app_de.qm the prefix is app. Names with no underscore, or starting with one, are
            // skipped.
            if (separator <= 0)
                continue;
            const QString prefix = file.left(separator);
            if (prefixes.contains(prefix))
                continue;
            prefixes.append(prefix);
            auto *translator = new QTranslator; // owned through m_translators
            m_translators.append(translator);
            // Qt tries the locale's more general names too, so de_AT can be served by app_de.qm. A
            // translator that fails stays listed, uninstalled, until unload().
            if (translator->load(m_locale, prefix, QStringLiteral("_"), dir.absolutePath())) {
                QCoreApplication::installTranslator(translator);
                installed = true;
            }
        }
    }
    return installed;
}

void Translator::unload()
{
    for (QTranslator *translator : std::as_const(m_translators)) {
        // Removing one that was never installed does nothing, so failed loads need no separate
        // handling.
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    m_translators.clear();
}

} // namespace QuilvaneCommon
