#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QStringList>

class QTranslator;

namespace QuilvaneCommon {

// Installs every translation catalogue of one locale found in the standard
// translation folders (beside the program, in the bundle's resources, in the
// compiled-in resources) and in the caller's folders. Catalogue families are
// taken from the file names found (the part before the first "_"), so no
// family has to be known beforehand.
class Translator : public QObject
{
    Q_OBJECT

public:
    explicit Translator(QObject *parent = nullptr);
    // Leaves the translators installed: the texts they translate outlive the loader.
    ~Translator() override;

    // True when at least one catalogue loaded and was installed. Every call
    // adds translators; only unload() removes them.
    bool load(const QLocale &locale, const QStringList &extraDirs);
    // Uninstalls and deletes every translator created so far.
    void unload();

    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale &locale) { m_locale = locale; }
    QList<QTranslator *> translators() const { return m_translators; }
    QStringList extraDirs() const { return m_extraDirs; }
    void setExtraDirs(const QStringList &dirs) { m_extraDirs = dirs; }
    QStringList standardDirs() const { return m_standardDirs; }

private:
    QLocale m_locale;
    QList<QTranslator *> m_translators;
    QStringList m_extraDirs;
    QStringList m_standardDirs;
};

} // namespace QuilvaneCommon
