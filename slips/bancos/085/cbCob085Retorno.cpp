// Cecred CNAB 400 return, in the layout of bank 001's, with the texts of the bank's return and
// rejection codes.
#include "slips/bancos/085/cbCob085.h"

#include "slips/bancos/001/cbCob001Retorno.h"
#include "slips/bancos/001/cbCob001Ocorrencias.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbRegistroArquivo.h"

namespace {

const QString banco = QStringLiteral("085");

constexpr Posicao NumeroArquivo{101, 7};

bool lerCnab400(TcbCobranca &cobranca, const QStringList &retorno)
{
    const auto ler = [](TcbTitulo &titulo, const QString &linha, const QString &nomeCedente) {
        // The occurrence date is required here; bank 001 reads zeros as no date.
        Cob001Cnab400::LerDetalhe(titulo, linha, banco, nomeCedente, LerData);
    };
    return Cnab400Comum::LerRetorno(cobranca, retorno, banco, QStringLiteral("CECRED"), NumeroArquivo, ler,
                                    u" com layout CNAB400", u"719");
}

} // namespace

QString TcbBanco085::DescricaoOcorrencia(const QString &codigo)
{
    return Ocorrencias001::DescricaoOcorrencia(codigo);
}

QString TcbBanco085::DescricaoMotivoRejeicao(const QString &codigo)
{
    return Ocorrencias001::DescricaoMotivoRejeicao(codigo);
}

bool TcbBanco085::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    return CobrancaComum::LerRetornoSoCNAB400(ACobranca, Retorno, lerCnab400);
}
