#pragma once

#include <QtGlobal>

// Holds one id of KxUniqueIdGenerator for its lifetime. Never copied: copies
// of a KxCallbackInfo share one handler, so the id goes back only when the
// last of them is gone.
class KxUniqueIdHandler
{
public:
    KxUniqueIdHandler();
    ~KxUniqueIdHandler();
    Q_DISABLE_COPY_MOVE(KxUniqueIdHandler)

    quint64 id() const { return m_id; }

private:
    const quint64 m_id;
};
