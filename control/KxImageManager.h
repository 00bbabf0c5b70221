#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace QuilvaneControl {

// Installs the recolouring image provider in the engine of an item
// (QML singleton ImManager). Controls call init() from their image's
// completion handler and set the image source afterwards.
class KxImageManager : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ImManager)
    QML_SINGLETON

public:
    static constexpr char ProviderId[] = "KxImageProvider";

    explicit KxImageManager(QObject *parent = nullptr);

    // False when the item was not created by QML or its context has no engine.
    Q_INVOKABLE bool init(QQuickItem *item);
};

} // namespace QuilvaneControl
