/*
 * Supplies the wallet code, our-number digit, document kind codes, free field and printed texts of
 * bank 341. The agency and account joined by agenciaConta are the shared base: they open the sum
 * for the our-number digit and return in the free field with a digit of their own.
 * DigitoNossoNumero serves both the bar code and the printed number, so the two agree. Remittance
 * and return go to common routines, which receive the CNAB 400 functions of Banco341.
 */
#include "slips/bancos/341/cbCob341.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using namespace Qt::Literals::StringLiterals;
using CobrancaComum::Zeros;

namespace {

QString agenciaConta(const TcbContaBancaria &conta)
{
    return Zeros(conta.CodigoAgencia, 4) + Zeros(conta.NumeroConta, 5);
}

} // namespace

namespace Banco341 {

QString DigitoNossoNumero(const TcbTitulo &titulo)
{
    // With wallet 109, 4 + 5 + 3 + 8 = 20 digits enter Modulo10, in this order.
    return Modulo10(agenciaConta(titulo.Cedente.ContaBancaria) + TcbBanco341::CodigoCarteira(titulo.Carteira)
                    + Zeros(titulo.NossoNumero, 8));
}

QString Inscricao(TTipoInscricao tipo)
{
    return CobrancaComum::Inscricao(tipo, u"05"_s);
}

QString Especie(TEspecieDocumento especie)
{
    using E = TEspecieDocumento;
    // Related kinds share a code, as both duplicata mercantil kinds give 01, so the code alone
    // can't bring the exact kind back.
    switch (especie) {
    case E::edDuplicataMercantil:
    case E::edDuplicataMercantialIndicacao: return u"01"_s;
    case E::edNotaPromissoria:
    case E::edNotaPromissoriaRural: return u"02"_s;
    case E::edNotaSeguro: return u"03"_s;
    case E::edMensalidadeEscolar: return u"04"_s;
    case E::edRecibo: return u"05"_s;
    case E::edContrato: return u"06"_s;
    case E::edCosseguros: return u"07"_s;
    case E::edDuplicataServico:
    case E::edDuplicataServicoIndicacao: return u"08"_s;
    case E::edLetraCambio: return u"09"_s;
    case E::edNotaDebito: return u"13"_s;
    default: break;
    }
    return u"99"_s;
}

TEspecieDocumento EspecieLida(const QString &codigo)
{
    using E = TEspecieDocumento;
    static const struct {
        const char16_t *codigo;
        E especie;
    } especies[] = {
        {u"01", E::edDuplicataMercantil}, {u"02", E::edNotaPromissoria}, {u"03", E::edNotaSeguro},
        {u"04", E::edMensalidadeEscolar}, {u"05", E::edRecibo},          {u"06", E::edContrato},
        {u"07", E::edCosseguros},         {u"08", E::edDuplicataServico}, {u"09", E::edLetraCambio},
        {u"13", E::edNotaDebito},
    };
    // 01 reads back as edDuplicataMercantil and 08 as edDuplicataServico, not as the Indicacao
    // kinds. 99 is not in the table and ends as edOutros, like an unknown code.
    for (const auto &e : especies)
        if (codigo == QStringView(e.codigo))
            return e.especie;
    return E::edOutros;
}

} // namespace Banco341

QString TcbBanco341::CodigoCarteira(const QString &Carteira)
{
    if (Carteira == u"109" || Carteira == u"112")
        return Carteira;
    // The description is dropped so that only digits enter the sums and the free field.
    if (Carteira == u"173" || Carteira == u"173 - Com Código Flash")
        return u"173"_s;
    if (Carteira == u"175 - Cobrança sem registro")
        return u"175"_s;
    return u"00"_s;
}

QString TcbBanco341::GetNomeBanco() const
{
    return QString::fromUtf16(Banco341::nome);
}

QString TcbBanco341::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    return Banco341::DigitoNossoNumero(ATitulo);
}

QString TcbBanco341::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    const QString agenciaEConta = agenciaConta(ATitulo.Cedente.ContaBancaria);
    // With wallet 109, 3 + 8 + 1 + 9 + 1 + 3 = 25 positions. The second digit covers agency and
    // account only.
    return CodigoCarteira(ATitulo.Carteira) + Zeros(ATitulo.NossoNumero, 8) + Banco341::DigitoNossoNumero(ATitulo)
         + agenciaEConta + Modulo10(agenciaEConta) + u"000"_s;
}

void TcbBanco341::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbCedente &cedente = ATitulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const QString carteira = CodigoCarteira(ATitulo.Carteira);
    cedente.ContaBancaria.Banco.UsoBanco.clear();
    ATitulo.LocalPagamento = u"Pagável em qualquer banco até o vencimento"_s;
    // Agency 57, account 1234 and digit 5 print as 0057/01234-5.
    cedente.AgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 4) + u'/' + Zeros(conta.NumeroConta, 5) + u'-'
                                 + Zeros(conta.DigitoConta, 1);
    ATitulo.NossoNumeroSaida = carteira + u'/' + Zeros(ATitulo.NossoNumero, 8) + u'-' + Banco341::DigitoNossoNumero(ATitulo);
    ATitulo.CarteiraSaida = carteira;
}

bool TcbBanco341::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    // Only a CNAB 400 writer is supplied; the other slot is null.
    return CobrancaComum::GerarRemessaPorLayout(ACobranca, Remessa, nullptr, Banco341::GerarRemessaCNAB400);
}

bool TcbBanco341::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    return CobrancaComum::LerRetornoSoCNAB400(ACobranca, Retorno, Banco341::LerRetornoCNAB400);
}
