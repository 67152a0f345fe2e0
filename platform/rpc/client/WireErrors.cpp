/*
 * Rethrows the exception being handled, so that its type picks the message and the abort flag the
 * client gets.
 */
#include "platform/rpc/client/WireErrors.h"

#include "platform/core/Errors.h"

WireError WireError::fromCurrentException()
{
    try {
        throw;
    } catch (const SilentAbort &) {
        return {QString(), true};
    } catch (const AppError &e) {
        return {e.message(), false};
    } catch (const std::exception &e) {
        return {QString::fromUtf8(e.what()), false};
    } catch (...) {
        return {QStringLiteral("Erro interno no servidor."), false};
    }
}
