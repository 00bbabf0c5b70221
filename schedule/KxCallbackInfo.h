#pragma once

#include <QMap>
#include <QMetaType>
#include <QObject>

#include <functional>
#include <memory>

class KxUniqueIdHandler;

// What is to happen when a modal dialog asked through QML is answered: one
// callback per dialog button role (QDialogButtonBox::ButtonRole values) and
// a process-unique id that QML sends back with the answer.
//
// A QObject that is also copied as a value: copies share the id and start
// from the same callbacks (the map is implicitly shared, so a callback added
// to one copy is not seen by the other). A copy has no QObject parent;
// assignment keeps the target's parent.
class KxCallbackInfo : public QObject
{
public:
    explicit KxCallbackInfo(QObject *parent = nullptr);
    KxCallbackInfo(const KxCallbackInfo &other);
    KxCallbackInfo &operator=(const KxCallbackInfo &other);
    ~KxCallbackInfo() override;

    void copyFrom(const KxCallbackInfo &other);

    void add(int role, std::function<void()> function);
    void remove(int role);
    bool contains(int role) const;
    // Both give an empty function for a role without a callback: test
    // contains() before calling the result.
    std::function<void()> getFunction(int role) const;
    std::function<void()> takeFunction(int role);
    qsizetype count() const;

    quint64 id() const;
    const QMap<int, std::function<void()>> &callbackFunctions() const;

private:
    std::shared_ptr<KxUniqueIdHandler> m_handler;
    QMap<int, std::function<void()>> m_functions;
};

Q_DECLARE_METATYPE(KxCallbackInfo)
