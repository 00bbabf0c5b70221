// Watches for images that text from outside the program might make a QML
// engine load: `probe` counts the requests that reach the image provider
// "kxprobe". (Qt 6.4 passes the images of rich text by no URL interceptor;
// a file: image that cannot be read shows as a warning, which fails a Quick
// Test.) `urlHistoryModel` and `kxcmgr` stand where the entry editor's
// folder history and the check page find their window's objects; `kxcmgr`
// answers every stored-schedule check with the error text it is given.

#include <QDateTime>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickImageProvider>

#include <atomic>

#include "KxQuickTest.h"
#include "KxUrlHistoryModel.h"

namespace {

std::atomic_int s_imageRequests{0};

class ProbeImages : public QQuickImageProvider
{
public:
    ProbeImages()
        : QQuickImageProvider(QQuickImageProvider::Image)
    {
    }

    QImage requestImage(const QString &, QSize *size, const QSize &) override
    {
        ++s_imageRequests;
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        if (size)
            *size = image.size();
        return image;
    }
};

class Probe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int imageRequests READ imageRequests CONSTANT)

public:
    using QObject::QObject;

    int imageRequests() const { return s_imageRequests; }
    Q_INVOKABLE void reset() { s_imageRequests = 0; }
};

// What the check page asks of its window's controller.
class ControllerStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString error MEMBER m_error NOTIFY errorChanged)
    // The check page shows the controller's note on the holidays' region.
    Q_PROPERTY(QString holidayRegionNote READ holidayRegionNote CONSTANT)

public:
    using QObject::QObject;

    Q_INVOKABLE QVariantMap getScheduleInfo(const QDateTime &, bool) const
    {
        return {{QStringLiteral("error"), m_error}, {QStringLiteral("dateTimeString"), QStringLiteral("now")}};
    }
    QString holidayRegionNote() const { return {}; }

signals:
    void errorChanged();

private:
    QString m_error;
};

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) {
    engine->addImageProvider(QStringLiteral("kxprobe"), new ProbeImages);
    QQmlContext *context = engine->rootContext();
    context->setContextProperty(QStringLiteral("probe"), new Probe(engine));
    context->setContextProperty(QStringLiteral("urlHistoryModel"), new KxUrlHistoryModel(engine));
    context->setContextProperty(QStringLiteral("kxcmgr"), new ControllerStandIn(engine));
});

} // namespace

#include "OutsideTextHook.moc"
