/*
 * Stores the message as UTF-8, the encoding message() decodes from what().
 */
#include "slips/cbErros.h"

SlipError::SlipError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}
