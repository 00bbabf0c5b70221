#pragma once

#include <QQuickImageProvider>

namespace QuilvaneControl {

// Serves "image://KxImageProvider/<icon url>?type=monochrome&color=<colour>":
// the icon (SVG or bitmap) drawn at exactly the requested size and, when asked,
// with every visible pixel turned to one colour while keeping its alpha, so
// themed controls can draw any icon in their palette's colour.
class KxImageProvider : public QQuickImageProvider
{
public:
    KxImageProvider();

    QPixmap requestPixmap(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The same work on a QImage (32-bit ARGB, not premultiplied); a null image
    // when nothing can be drawn. `size` receives what requestPixmap reports.
    static QImage renderImage(const QString &id, const QSize &requestedSize, QSize *size);
};

} // namespace QuilvaneControl
