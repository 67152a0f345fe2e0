#include "slips/bancos/comum/cbCob001e104Remessa.h"

#include "slips/bancos/comum/cbCob001e104.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace Cnab240_001e104 {

QString FinalSegmentoP(const TcbTitulo &titulo, QChar semJuros, bool descontoAteVencimento)
{
    // Written as a record of its own, so the positions below are those of segment P less 117.
    constexpr int p = 117;
    const Currency juros = CamposComuns::JurosPorDia(titulo);
    const bool comJuros = juros > Currency();
    const bool comDesconto = titulo.ValorDesconto > Currency();
    const bool protestar = titulo.DataProtesto.isValid() && titulo.DataProtesto > titulo.DataVencimento;
    const bool baixar = titulo.DataBaixa.isValid() && titulo.DataBaixa > titulo.DataVencimento;
    QDate dataDesconto = comDesconto ? titulo.DataDesconto : QDate();
    if (!dataDesconto.isValid() && descontoAteVencimento)
        dataDesconto = titulo.DataVencimento;
    const QString &documento = titulo.NumeroDocumento;
    return MontarRegistro(240 - p, documento, {
        Campo::Literal(118 - p, comJuros ? QStringLiteral("1") : QString(semJuros)),
        Campo::Data(119 - p, comJuros ? titulo.DataMoraJuros : QDate(), FormatoData::DDMMAAAA),
        Campo::Valor(127 - p, 15, comJuros ? juros : Currency(), QStringLiteral("juros")),
        Campo::Literal(142 - p, comDesconto ? QStringLiteral("1") : QStringLiteral("0")),
        Campo::Data(143 - p, dataDesconto, FormatoData::DDMMAAAA),
        Campo::Valor(151 - p, 15, comDesconto ? titulo.ValorDesconto : Currency(), QStringLiteral("desconto")),
        Campo::Valor(166 - p, 15, titulo.ValorIOF, QStringLiteral("IOF")),
        Campo::Valor(181 - p, 15, titulo.ValorAbatimento, QStringLiteral("abatimento")),
        Campo::Texto(196 - p, 25, titulo.SeuNumero),
        Campo::Literal(221 - p, protestar ? QStringLiteral("1") : QStringLiteral("3")),
        protestar ? Campo::Numero(222 - p, 2, QString::number(DiasEntreDatas(titulo.DataVencimento, titulo.DataProtesto)),
                                  QStringLiteral("dias de protesto"))
                  : Campo::Zeros(222 - p, 2),
        Campo::Literal(224 - p, baixar ? QStringLiteral("1") : QStringLiteral("2")),
        baixar ? Campo::Numero(225 - p, 3, QString::number(DiasEntreDatas(titulo.DataVencimento, titulo.DataBaixa)),
                               QStringLiteral("dias para baixa"))
               : Campo::Zeros(225 - p, 3),
        Campo::Literal(228 - p, QStringLiteral("09")),
        Campo::Brancos(230 - p, 11),
    });
}

QString SegmentoQ(const QString &banco, int sequencia, const TcbTitulo &titulo)
{
    const TcbPessoa &sacado = titulo.Sacado;
    const TcbEndereco &endereco = sacado.Endereco;
    const QString &documento = titulo.NumeroDocumento;
    return MontarRegistro(240, documento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, QStringLiteral("0001")),
        Campo::Literal(8, QStringLiteral("3")),
        Campo::Numero(9, 5, QString::number(sequencia), QStringLiteral("sequência")),
        Campo::Literal(14, QStringLiteral("Q")),
        Campo::Brancos(15, 1),
        Campo::Literal(16, CodigoMovimento(titulo)),
        Campo::Literal(18, InscricaoSacado(sacado.TipoInscricao)),
        Campo::Numero(19, 15, sacado.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do sacado")),
        Campo::Texto(34, 40, sacado.Nome),
        Campo::Texto(74, 40, endereco.Rua + u' ' + endereco.Numero + u' ' + endereco.Complemento),
        Campo::Texto(114, 15, endereco.Bairro),
        Campo::Codigo(129, 8, endereco.CepDigitos(), QStringLiteral("CEP do sacado"), u'0'),
        Campo::Texto(137, 15, endereco.Cidade),
        Cob001e104::Estado(152, endereco.Estado),
        Campo::Literal(154, QStringLiteral("0")),
        Campo::Zeros(155, 15),
        Campo::Brancos(170, 71),
    });
}

QStringList Remessa(const TcbCobranca &cobranca, const QString &banco, QStringView nomeBanco, QStringList cabecalhos,
                    const SegmentoP &segmentoP, const QString &finalTrailerLote)
{
    QStringList linhas = std::move(cabecalhos);
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TcbTitulo &titulo = cobranca.Titulos.Items(i);
        ExigirBanco(titulo, banco, nomeBanco);
        linhas.append(segmentoP(2 * i + 1, titulo));
        linhas.append(SegmentoQ(banco, 2 * i + 2, titulo));
    }
    const QString &documento = cobranca.Titulos.Items(0).NumeroDocumento;
    linhas.append(TrailerLote(banco, int(linhas.size()), documento, finalTrailerLote));
    linhas.append(TrailerArquivo(banco, int(linhas.size()) + 1, documento, QString(211, u' ')));
    return linhas;
}

} // namespace Cnab240_001e104
