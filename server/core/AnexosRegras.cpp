/*
 * Registers a rule with RegrasProvider that walks a delta's records and throws AppError at the
 * first attachment whose kind or content is refused.
 */
#include "server/core/AnexosRegras.h"

#include "common/Anexos.h"
#include "platform/core/Errors.h"
#include "platform/packet/Delta.h"
#include "server/core/RegrasProvider.h"

namespace {

void anexosVerificar(Connection &, const Delta &delta)
{
    const int anexo = delta.fieldIndex(QStringLiteral("anexo"));
    const int extensao = delta.fieldIndex(QStringLiteral("extensao"));
    for (const DeltaRecord &registro : delta.records) {
        if (registro.kind == DeltaKind::Delete)
            continue;
        const bool novo = registro.kind == DeltaKind::Insert;
        // A column the delta lacks has a negative index and counts as not sent. An insert is
        // checked even where its fields are marked unchanged; an update only where one of the two
        // changed.
        const bool conteudo = anexo >= 0 && (novo || !registro.isUnchanged(anexo));
        const bool tipo = extensao >= 0 && (novo || !registro.isUnchanged(extensao));
        if (!conteudo && !tipo)
            continue;
        const QString tipoAtual = extensao >= 0 ? registro.currentValue(extensao).toString().trimmed() : QString();
        std::optional<QString> recusa;
        // New bytes are judged against the current kind, even when the kind itself did not change.
        if (conteudo)
            recusa = Anexos::ConteudoRecusa(tipoAtual, registro.currentValue(anexo).toByteArray());
        else if (tipoAtual != Anexos::Jpg && tipoAtual != Anexos::Pdf && tipoAtual != Anexos::Link)
            // The kind changed alone: the stored bytes are not sent again.
            recusa = Anexos::ConteudoRecusa(tipoAtual, {});
        if (recusa)
            throw AppError(*recusa);
    }
}

} // namespace

void AnexosRegraRegistrar(const QString &provider)
{
    RegrasProvider::RegraRegistrar(provider, {{}, {}, anexosVerificar});
}
