#include "KxCallbackInfo.h"

#include "KxUniqueIdHandler.h"

namespace {
// Registered by name so that the value can travel through queued connections.
void registerCallbackInfoType()
{
    qRegisterMetaType<KxCallbackInfo>("KxCallbackInfo");
}
} // namespace
Q_CONSTRUCTOR_FUNCTION(registerCallbackInfoType)

KxCallbackInfo::KxCallbackInfo(QObject *parent)
    : QObject(parent)
    , m_handler(std::make_shared<KxUniqueIdHandler>())
{
}

KxCallbackInfo::KxCallbackInfo(const KxCallbackInfo &other)
    : QObject(nullptr)
{
    copyFrom(other);
}

KxCallbackInfo &KxCallbackInfo::operator=(const KxCallbackInfo &other)
{
    copyFrom(other);
    return *this;
}

KxCallbackInfo::~KxCallbackInfo() = default;

void KxCallbackInfo::copyFrom(const KxCallbackInfo &other)
{
    // Dropping the previous handler gives its id back once no copy holds it.
    m_handler = other.m_handler;
    m_functions = other.m_functions;
}

void KxCallbackInfo::add(int role, std::function<void()> function)
{
    m_functions.insert(role, std::move(function));
}

void KxCallbackInfo::remove(int role)
{
    m_functions.remove(role);
}

bool KxCallbackInfo::contains(int role) const
{
    return m_functions.contains(role);
}

std::function<void()> KxCallbackInfo::getFunction(int role) const
{
    return m_functions.value(role);
}

std::function<void()> KxCallbackInfo::takeFunction(int role)
{
    return m_functions.take(role);
}

qsizetype KxCallbackInfo::count() const
{
    return m_functions.size();
}

quint64 KxCallbackInfo::id() const
{
    return m_handler ? m_handler->id() : 0;
}

const QMap<int, std::function<void()>> &KxCallbackInfo::callbackFunctions() const
{
    return m_functions;
}
