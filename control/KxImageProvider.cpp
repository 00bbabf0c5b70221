#include "KxImageProvider.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>

namespace QuilvaneControl {

namespace {

QString filePathOf(const QUrl &url)
{
    const QString path = url.path(QUrl::FullyDecoded);
    if (url.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0)
        return QLatin1Char(':') + path;
    return path;
}

// Parameters of the query, names in lower case; a later one of the same name
// wins and parts without "=" are ignored. Pieces are decoded after splitting,
// so "%23" arrives as "#".
QHash<QString, QString> queryParameters(const QUrl &url)
{
    QHash<QString, QString> parameters;
    const QString query = url.query(QUrl::FullyEncoded);
    const QStringList parts = query.split(QLatin1Char('&'));
    for (const QString &part : parts) {
        const QStringList pieces = part.split(QLatin1Char('='));
        if (pieces.size() < 2)
            continue;
        const QString name = QUrl::fromPercentEncoding(pieces.at(0).toUtf8()).toLower();
        parameters.insert(name, QUrl::fromPercentEncoding(pieces.at(1).toUtf8()));
    }
    return parameters;
}

// SVG is recognised by content so that a bitmap is never fed to the SVG
// parser, which would complain about it on the console.
bool looksLikeSvg(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.peek(4096);
    if (head.startsWith("\x1f\x8b")) // compressed SVG
        return true;
    return head.contains("<svg");
}

void recolour(QImage &image, const QColor &colour)
{
    const QRgb rgb = colour.rgb();
    const int red = qRed(rgb);
    const int green = qGreen(rgb);
    const int blue = qBlue(rgb);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha > 0)
                line[x] = qRgba(red, green, blue, alpha);
        }
    }
}

} // namespace

KxImageProvider::KxImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
{
}

QImage KxImageProvider::renderImage(const QString &id, const QSize &requestedSize, QSize *size)
{
    // Without a size there is nothing to draw on; an empty answer keeps the
    // painter away from a null image.
    if (requestedSize.width() <= 0 || requestedSize.height() <= 0) {
        if (size)
            *size = QSize(0, 0);
        return {};
    }

    const QUrl url(id, QUrl::TolerantMode);
    const QString filePath = filePathOf(url);
    const QHash<QString, QString> parameters = queryParameters(url);

    QColor colour;
    const bool monochrome =
        parameters.value(QStringLiteral("type")).compare(QLatin1String("monochrome"), Qt::CaseInsensitive) == 0
        && parameters.contains(QStringLiteral("color"))
        && QColor::isValidColor(parameters.value(QStringLiteral("color")));
    if (monochrome)
        colour = QColor(parameters.value(QStringLiteral("color")));

    QImage image(requestedSize, QImage::Format_ARGB32);
    if (image.isNull()) { // the size cannot be allocated
        if (size)
            *size = QSize(-1, -1);
        return {};
    }
    image.fill(Qt::transparent);

    bool drawn = false;
    if (looksLikeSvg(filePath)) {
        QSvgRenderer renderer(filePath);
        if (renderer.isValid()) {
            renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
            QPainter painter(&image);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(requestedSize)));
            drawn = true;
        }
    }
    if (!drawn) {
        QImageReader reader(filePath);
        QImage bitmap = reader.read();
        if (bitmap.isNull()) {
            if (size)
                *size = QSize(-1, -1);
            return {};
        }
        image = bitmap.scaled(requestedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32);
    }

    if (monochrome)
        recolour(image, colour);

    if (size)
        *size = image.size();
    return image;
}

QPixmap KxImageProvider::requestPixmap(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QImage image = renderImage(id, requestedSize, size);
    if (image.isNull())
        return {};
    return QPixmap::fromImage(image);
}

} // namespace QuilvaneControl
