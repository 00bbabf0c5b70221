#include "KxLicenseTextModel.h"

#include <QLocale>
#include <QThread>

#include "KxLicenseReader.h"

namespace {

struct LibraryLicense
{
    const char *fileName;
    // The name the about window gives the library; none for Qt's own terms.
    const char *libraryName;
};

// The libraries this program links, and the ones Qt's modules link on
// Debian, that are not part of the operating system; the files are
// installed from the texts Debian ships with each package.
constexpr LibraryLicense LibraryLicenses[] = {
    {"LICENSE-LGPL-3", nullptr},
    // The LGPL-3 adds permissions to the GPL-3 and must travel with it.
    {"LICENSE-GPL-3", nullptr},
    {"LICENSE_ZLIB", "zlib"},
    {"LICENSE_ICU", "ICU"},
    {"LICENSE_SQLITE", "SQLite"},
    {"LICENSE_PCRE2", "PCRE2"},
    {"LICENSE_DOUBLE_CONVERSION", "double-conversion"},
    {"LICENSE_ZSTD", "Zstandard"},
    {"LICENSE_LIBB2", "libb2"},
    {"LICENSE_HARFBUZZ", "HarfBuzz"},
    {"LICENSE_FREETYPE", "FreeType"},
    {"LICENSE_LIBPNG", "libpng"},
    {"LICENSE_MD4C", "MD4C"},
    {"LICENSE_BROTLI", "Brotli"},
};

} // namespace

KxLicenseTextModel::KxLicenseTextModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

KxLicenseTextModel::~KxLicenseTextModel()
{
    for (QThread *thread : std::as_const(m_threads))
        thread->quit();
    for (QThread *thread : std::as_const(m_threads)) {
        // The reader goes with its thread's end (deleteLater on finished).
        thread->wait();
        delete thread;
    }
}

QStringList KxLicenseTextModel::licenseNamesFor(const QString &localeName)
{
    const bool japanese = localeName.startsWith(QLatin1String("ja_"), Qt::CaseInsensitive);
    QStringList names{QStringLiteral("License_%1.txt").arg(japanese ? QLatin1String("ja") : QLatin1String("en"))};
    for (const LibraryLicense &license : LibraryLicenses)
        names << QString::fromLatin1(license.fileName);
    return names;
}

QStringList KxLicenseTextModel::furtherLibraryNames()
{
    QStringList names;
    for (const LibraryLicense &license : LibraryLicenses) {
        if (license.libraryName)
            names << QString::fromLatin1(license.libraryName);
    }
    return names;
}

QStringList KxLicenseTextModel::licenseNames() const
{
    static const QStringList names = licenseNamesFor(QLocale().name());
    return names;
}

int KxLicenseTextModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(licenseNames().size());
}

QVariant KxLicenseTextModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    switch (role) {
    case TitleRole:
        return licenseNames().at(index.row());
    case TextRole:
        return licenseText(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> KxLicenseTextModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{TitleRole, "title"}, {TextRole, "text"}};
    return names;
}

QString KxLicenseTextModel::licenseText(int row) const
{
    const auto cached = m_texts.constFind(row);
    if (cached != m_texts.cend())
        return *cached;
    // Asking for a text is what starts its read; the model itself is not
    // const to that.
    const_cast<KxLicenseTextModel *>(this)->readLicense(row);
    return QString();
}

void KxLicenseTextModel::readLicense(int row)
{
    const QStringList names = licenseNames();
    if (row < 0 || row >= names.size() || m_reading.contains(row))
        return;
    m_reading.insert(row);

    auto *thread = new QThread;
    auto *reader = new KxLicenseReader(names.at(row));
    connect(thread, &QThread::started, reader, &KxLicenseReader::start);
    // QThread::quit is thread-safe; called from the worker, the thread ends
    // without a round through the GUI thread.
    connect(reader, &KxLicenseReader::finished, thread, &QThread::quit, Qt::DirectConnection);
    connect(thread, &QThread::finished, reader, &QObject::deleteLater);
    connect(reader, &KxLicenseReader::errorOccured, this, &KxLicenseTextModel::onLicenseError,
            Qt::QueuedConnection);
    connect(reader, &KxLicenseReader::readingCompleted, this, &KxLicenseTextModel::onLicenseRead,
            Qt::QueuedConnection);
    connect(thread, &QThread::finished, this, [this, thread] { onThreadFinished(thread); }, Qt::QueuedConnection);
    reader->moveToThread(thread);
    m_threads << thread;
    thread->start();
}

void KxLicenseTextModel::onLicenseRead(const QString &name, const QString &text)
{
    const int row = int(licenseNames().indexOf(name));
    if (row < 0)
        return;
    m_reading.remove(row);
    m_texts.insert(row, text);
    // Only this row changes: the list keeps its place and its other entries.
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed, {TextRole});
}

void KxLicenseTextModel::onLicenseError(const QString &name, const QString &errorText)
{
    // The text stays missing, so the next request reads the file again.
    m_reading.remove(int(licenseNames().indexOf(name)));
    emit licenseReadingErrorOccurred(name, errorText);
}

void KxLicenseTextModel::onThreadFinished(QThread *thread)
{
    m_threads.removeOne(thread);
    // finished is emitted just before the thread ends.
    thread->wait();
    delete thread;
}
