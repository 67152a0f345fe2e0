/*
 * Builds the text listing of a collection file as a list of lines without line ends. Relatorio
 * writes a header framed by two rules and then hands each title, in stored order, to titulo, which
 * appends its own lines to the same list and calls pessoa twice, for the Cedente and the Sacado.
 * Optional fields are left out when blank, invalid or not above zero, so the number of lines per
 * title varies. The labels are padded to a common width to keep the values in one column.
 */
#include "slips/cbCobranca.h"

#include "platform/core/BrFormat.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbRotinas.h"
#include "slips/cbTipoOcorrencia.h"

namespace {

// Blanks alone count as not filled in. Callers also pass several fields joined together, to ask
// whether at least one of them holds something.
bool preenchido(const QString &texto)
{
    return !texto.trimmed().isEmpty();
}

QString data(const QDate &valor)
{
    return BrFormat::date(valor);
}

// "#,##0.00"
QString quantia(Currency valor)
{
    return valor.toBrText(2, true);
}

// The plain form of an amount: "2468,1", "100".
QString valorSimples(Currency valor)
{
    // Starts from four decimals and strips from the right: "2468,1000" becomes "2468,1", while
    // "100,0000" becomes "100," and then "100". The comma stops the loop, so zeros of the whole
    // part survive; it may be removed only after the zeros.
    QString texto = valor.toBrText(4, false);
    while (texto.endsWith(u'0'))
        texto.chop(1);
    if (texto.endsWith(u','))
        texto.chop(1);
    return texto;
}

QString layout(TLayoutArquivo valor)
{
    // There is no default, so a compiler that checks switches can report a member added to the
    // enumeration without a label here. A value outside the enumeration gives an empty text.
    switch (valor) {
    case TLayoutArquivo::laCNAB240: return QStringLiteral("CNAB240");
    case TLayoutArquivo::laCNAB400: return QStringLiteral("CNAB400");
    case TLayoutArquivo::laOutro: return QStringLiteral("Outro");
    }
    return {};
}

QString movimento(TTipoMovimento valor)
{
    switch (valor) {
    case TTipoMovimento::tmRemessa: return QStringLiteral("Remessa");
    case TTipoMovimento::tmRetorno: return QStringLiteral("Retorno");
    case TTipoMovimento::tmRemessaTeste: return QStringLiteral("Remessa - Teste");
    case TTipoMovimento::tmRetornoTeste: return QStringLiteral("Retorno - Teste");
    case TTipoMovimento::tmOutro: return QStringLiteral("Outro");
    }
    return {};
}

// Appends up to three lines for one party: the name with its registration number, the address and
// the bank account.
void pessoa(QStringList &linhas, const TcbPessoa &p)
{
    switch (p.TipoInscricao) {
    case TTipoInscricao::tiPessoaFisica:
        // The mask has 11 digit positions: "12345678901" is shown as "123.456.789-01". The "!"
        // pads a shorter number with blanks on the left, so its last digits stay in place after
        // the hyphen.
        linhas << QStringLiteral(" Nome / CPF      : ") + p.Nome + QStringLiteral(" / ")
                      + FormatarMascara(u"!###\\.###\\.###\\-##;0; ", p.NumeroCPFCGC);
        break;
    case TTipoInscricao::tiPessoaJuridica:
        // Same scheme with 14 positions: "12345678000195" becomes "12.345.678/0001-95".
        linhas << QStringLiteral(" Nome / CNPJ     : ") + p.Nome + QStringLiteral(" / ")
                      + FormatarMascara(u"!##\\.###\\.###\\/####\\-##;0; ", p.NumeroCPFCGC);
        break;
    case TTipoInscricao::tiOutro:
        linhas << QStringLiteral(" Nome / Inscrição: ") + p.Nome + QStringLiteral(" / ") + p.NumeroCPFCGC;
        break;
    }
    const TcbEndereco &e = p.Endereco;
    // One filled part is enough for the line to appear. The separators are fixed, so missing parts
    // leave their hyphens behind.
    if (preenchido(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado.texto() + e.CEP.texto()))
        linhas << QStringLiteral(" Endereço        : ") + e.Rua + u' ' + e.Numero + u' ' + e.Complemento + QStringLiteral(" - ")
                      + e.Bairro + QStringLiteral(" - ") + e.Cidade + QStringLiteral(" - ") + e.Estado.texto()
                      + QStringLiteral(" - ") + e.CEP.texto();
    const TcbContaBancaria &c = p.ContaBancaria;
    // The bank code alone decides; an agency or account number without it is not listed.
    if (preenchido(c.Banco.Codigo()))
        linhas << QStringLiteral(" Banco/Ag./Conta : ") + c.Banco.Codigo() + u'-' + c.Banco.Digito() + QStringLiteral(" - ")
                      + c.Banco.Nome() + QStringLiteral(" / ") + c.CodigoAgencia.trimmed() + QStringLiteral(" / ")
                      + c.NumeroConta.trimmed() + u'-' + c.DigitoConta.trimmed();
}

void titulo(QStringList &linhas, const TcbTitulo &t)
{
    linhas << QString();
    linhas << QStringLiteral("Tipo ocorrência  : ") + TextoTipoOcorrencia(t.TipoOcorrencia);
    // The description is preferred and the code stands in when it is blank. A description without
    // a code is not shown.
    if (preenchido(t.OcorrenciaOriginal))
        linhas << QStringLiteral("Ocorrênc original: ")
                      + (preenchido(t.DescricaoOcorrenciaOriginal) ? t.DescricaoOcorrenciaOriginal : t.OcorrenciaOriginal);
    if (preenchido(t.MotivoRejeicaoComando))
        linhas << QStringLiteral("Motivo rejeição  : ") + t.MotivoRejeicaoComando;
    if (preenchido(t.SeuNumero))
        linhas << QStringLiteral("Seu número       : ") + t.SeuNumero;
    if (preenchido(t.NossoNumero))
        linhas << QStringLiteral("Nosso número     : ") + t.NossoNumero + u'-' + t.DigitoNossoNumero();
    if (preenchido(t.Carteira))
        linhas << QStringLiteral("Carteira         : ") + t.Carteira;
    if (preenchido(t.NumeroDocumento))
        linhas << QStringLiteral("Número documento : ") + t.NumeroDocumento;
    if (t.DataDocumento.isValid())
        linhas << QStringLiteral("Data documento   : ") + data(t.DataDocumento);
    if (t.DataVencimento.isValid())
        linhas << QStringLiteral("Data vencimento  : ") + data(t.DataVencimento);
    if (t.DataOcorrencia.isValid())
        linhas << QStringLiteral("Data ocorrência  : ") + data(t.DataOcorrencia);
    if (t.DataCredito.isValid())
        linhas << QStringLiteral("Data crédito     : ") + data(t.DataCredito);
    // Listed even when zero, and in the plain form: 100 appears as "100", where quantia would give
    // "100,00".
    linhas << QStringLiteral("Valor documento  : ") + valorSimples(t.ValorDocumento);
    if (t.ValorDespesaCobranca > Currency())
        linhas << QStringLiteral("Despesa cobrança : ") + quantia(t.ValorDespesaCobranca);
    if (t.DataAbatimento.isValid())
        linhas << QStringLiteral("Abatimento até   : ") + data(t.DataAbatimento);
    if (t.ValorAbatimento > Currency())
        linhas << QStringLiteral("Valor abatimento : ") + quantia(t.ValorAbatimento);
    // The date changes the wording as well as the number of lines: with one there are two lines
    // and the amount is labelled per day, without one a single line with the bare amount. The
    // interest below follows the same pattern.
    if (t.ValorDesconto > Currency()) {
        if (t.DataDesconto.isValid())
            linhas << QStringLiteral("Desconto até     : ") + data(t.DataDesconto)
                   << QStringLiteral("Vr. desconto/dia : ") + quantia(t.ValorDesconto);
        else
            linhas << QStringLiteral("Valor desconto   : ") + quantia(t.ValorDesconto);
    }
    // A rate is listed as the amount it comes to.
    const Currency juros = CamposComuns::JurosPorDia(t);
    if (juros > Currency()) {
        if (t.DataMoraJuros.isValid())
            linhas << QStringLiteral("Juros a partir de: ") + data(t.DataMoraJuros)
                   << QStringLiteral("Valor juros/dia  : ") + quantia(juros);
        else
            linhas << QStringLiteral("Valor mora/juros : ") + quantia(juros);
    }
    if (t.ValorOutrosCreditos > Currency())
        linhas << QStringLiteral("Outros acréscimos: ") + quantia(t.ValorOutrosCreditos);
    if (t.ValorIOF > Currency())
        linhas << QStringLiteral("Valor IOF        : ") + quantia(t.ValorIOF);
    // Listed only once a credit date is known. With a face value of 100, a collection expense of
    // 2.50, a discount of 10 and the rest zero, it shows "87,5". ValorOutrasDespesas has no line
    // of its own, so it is visible here only through the result.
    if (t.DataCredito.isValid())
        linhas << QStringLiteral("Valor do crédito : ")
                      + valorSimples(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto
                                     + juros + t.ValorOutrosCreditos - t.ValorOutrasDespesas);
    if (t.DataProtesto.isValid())
        linhas << QStringLiteral("Protestar em     : ") + data(t.DataProtesto);
    if (t.DataBaixa.isValid())
        linhas << QStringLiteral("Baixar em        : ") + data(t.DataBaixa);
    linhas << QStringLiteral("CEDENTE");
    pessoa(linhas, t.Cedente);
    if (preenchido(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente))
        linhas << QStringLiteral(" Código cedente  : ") + t.Cedente.CodigoCedente.trimmed() + u'-'
                      + t.Cedente.DigitoCodigoCedente.trimmed();
    linhas << QStringLiteral("SACADO");
    pessoa(linhas, t.Sacado);
    // Joining the lines tests them all at once. When one has content the whole list is appended,
    // blank lines included, to keep the layout of the instructions.
    if (preenchido(t.Instrucoes.join(QString())))
        linhas << QStringLiteral("<INSTRUÇÕES>     :") << t.Instrucoes;
    linhas << QString() << QString(80, u'-');
}

} // namespace

QStringList TcbCobranca::Relatorio() const
{
    QStringList linhas;
    // "+" binds tighter than "<<", so each label and its value form one line. Without titles the
    // listing ends after this header.
    linhas << QString(80, u'=') << QString() << QStringLiteral("Nome do arquivo  : ") + NomeArquivo
           << QStringLiteral("Número do arquivo: ") + QString::number(NumeroArquivo)
           << QStringLiteral("Data do arquivo  : ") + data(DataArquivo)
           << QStringLiteral("Layout do arquivo: ") + layout(LayoutArquivo)
           << QStringLiteral("Tipo de movimento: ") + movimento(TipoMovimento) << QString() << QString(80, u'=');
    for (int i = 0; i < Titulos.Count(); ++i)
        titulo(linhas, Titulos.Items(i));
    return linhas;
}
