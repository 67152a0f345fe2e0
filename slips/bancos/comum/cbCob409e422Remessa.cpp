/*
 * Maps a title's occurrence to its instruction code and picks the header date. The acceptance
 * check asks the mapping itself, so a case added to the switch is accepted at once.
 */
#include "slips/bancos/comum/cbCob409e422Remessa.h"

#include "slips/cbCobranca.h"
#include "slips/cbTitulo.h"

using namespace Qt::Literals::StringLiterals;

namespace Cobranca409e422 {

QString InstrucaoRemessa(const TcbTitulo &titulo)
{
    switch (titulo.TipoOcorrencia) {
    case TTipoOcorrencia::toRemessaRegistrar: return u"01"_s;
    case TTipoOcorrencia::toRemessaConcederAbatimento: return u"04"_s;
    case TTipoOcorrencia::toRemessaProtestar: return u"09"_s;
    default: break;
    }
    return {};
}

bool InstrucaoAceita(const TcbTitulo &titulo)
{
    return !InstrucaoRemessa(titulo).isEmpty();
}

QDate DataCabecalho(const TcbCobranca &cobranca)
{
    // Needs at least one title; later titles have no say in the date.
    const QDate processamento = cobranca.Titulos.Items(0).DataProcessamento;
    return processamento.isValid() ? processamento : cobranca.DataArquivo;
}

} // namespace Cobranca409e422
