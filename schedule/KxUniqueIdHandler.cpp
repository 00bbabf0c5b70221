/*
 * Ties one id to an object's lifetime: construction registers it, destruction releases it.
 */
#include "KxUniqueIdHandler.h"

#include "KxUniqueIdGenerator.h"

KxUniqueIdHandler::KxUniqueIdHandler()
    : m_id(KxUniqueIdGenerator::registerId())
{
}

KxUniqueIdHandler::~KxUniqueIdHandler()
{
    KxUniqueIdGenerator::unregisterId(m_id);
}
