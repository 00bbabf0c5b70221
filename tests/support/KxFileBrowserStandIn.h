#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

namespace KxTest {

// Takes the place of the desktop's file browser while it lives: keeps the
// file URLs the program asks it to open.
class FileBrowserStandIn : public QObject
{
    Q_OBJECT

public:
    FileBrowserStandIn() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FileBrowserStandIn() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace KxTest
