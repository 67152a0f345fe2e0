// Nossa Caixa CNAB 240 remittance: file header, one batch with segments P and Q per title, batch and
// file trailers. Segment P follows the positions of the CNAB 240 segment P (sequence of fields from
// 63 on, protest and write-off at 221-227, currency at 228-229), 240 characters like every record.
#include "slips/bancos/151/cbCob151.h"

#include "slips/bancos/comum/cbCnab240Registros.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCnab240Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

namespace {

const QString banco = QStringLiteral("151");
const QString nomeBanco = QStringLiteral("Nossa Caixa");

// The bank takes fewer movements than the other CNAB 240 files: no discount nor interest waiver.
QString codigoMovimento(const TcbTitulo &titulo)
{
    // These three are stopped here because the default branch would hand them to the mapping
    // shared with other banks.
    switch (titulo.TipoOcorrencia) {
    case TTipoOcorrencia::toRemessaConcederDesconto:
    case TTipoOcorrencia::toRemessaCancelarDesconto:
    case TTipoOcorrencia::toRemessaDispensarJuros: throw SlipError(CobrancaComum::OcorrenciaInvalida(titulo));
    default: return Cnab240Comum::CodigoMovimento(titulo);
    }
}

// The two characters fill columns 61 and 62 of segment P. A title without one of the two known
// issuers stops the remittance instead of going out with a guessed code.
QString emissao(const TcbTitulo &titulo)
{
    switch (titulo.EmissaoBoleto) {
    case TEmissaoBoleto::ebBancoEmite: return QStringLiteral("10");
    case TEmissaoBoleto::ebClienteEmite: return QStringLiteral("20");
    default:
        throw SlipError(QStringLiteral("Identificação inválida de emissão de boleto em remessa - Nosso número: %1 / Seu número: %2")
                            .arg(titulo.NossoNumero, titulo.SeuNumero));
    }
}

// Unlike the issuer code, a document kind without a case is accepted and goes out as 99.
QString especie(TEspecieDocumento especie)
{
    switch (especie) {
    case TEspecieDocumento::edApoliceSeguro: return QStringLiteral("20");
    case TEspecieDocumento::edDuplicataMercantil: return QStringLiteral("02");
    case TEspecieDocumento::edDuplicataServico: return QStringLiteral("04");
    case TEspecieDocumento::edDuplicataRural: return QStringLiteral("06");
    case TEspecieDocumento::edLetraCambio: return QStringLiteral("07");
    case TEspecieDocumento::edNotaPromissoria: return QStringLiteral("12");
    case TEspecieDocumento::edNotaPromissoriaRural: return QStringLiteral("13");
    case TEspecieDocumento::edNotaSeguro: return QStringLiteral("16");
    case TEspecieDocumento::edRecibo: return QStringLiteral("17");
    case TEspecieDocumento::edFatura: return QStringLiteral("18");
    case TEspecieDocumento::edNotaDebito: return QStringLiteral("19");
    case TEspecieDocumento::edTriplicataMercantil: return QStringLiteral("22");
    case TEspecieDocumento::edTriplicataServico: return QStringLiteral("23");
    default: return QStringLiteral("99");
    }
}

// The agency and account as the headers (53-71) and segment P (18-36) write them.
QString agenciaConta(const TcbTitulo &titulo)
{
    const TcbContaBancaria &conta = titulo.Cedente.ContaBancaria;
    // Columns here are relative to the block: 5 + 1 + 6 + 6 + 1 = 19 characters. The width must
    // stay 19, because the headers and segment P place the block among fixed columns and
    // everything after it would shift.
    return MontarRegistro(19, titulo.NumeroDocumento, {
        Campo::Numero(1, 5, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(6, 1, conta.DigitoAgencia),
        Campo::Literal(7, QStringLiteral("000013")),
        Campo::Numero(13, 6, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(19, 1, conta.DigitoConta),
    });
}

// Positions 33-72 of the file header, 34-73 of the batch header.
QString contaCedente(const TcbTitulo &primeiro)
{
    // 20 blanks, the 19 characters of the account and one blank make the 40 columns that both
    // headers expect.
    return QString(20, u' ') + agenciaConta(primeiro) + u' ';
}

// The first title speaks for the whole file, so the collection must hold at least one. The
// numbered members tell the column where a piece starts: 69 blanks from 172 end exactly at 240.
// The lambdas refer to the local primeiro and are valid only during this call.
QStringList cabecalhos(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    return Cnab240Registros::Cabecalhos(banco, cobranca, primeiro, {
        .contaArquivo = [&] { return contaCedente(primeiro); },
        .contaLote = [&] { return contaCedente(primeiro); },
        .nomeBanco = QStringLiteral("NOSSA CAIXA-NOSSO BANCO"),
        // The collection's file date carries no time of day.
        .hora = QStringLiteral("000000"),
        .versaoArquivo = QStringLiteral("020"),
        .final172 = QString(69, u' '),
        .servico = QStringLiteral("00"),
        .versaoLote = QStringLiteral("020"),
        .final104 = QStringLiteral("000000") + QString(74, u' '),
        .final200 = QStringLiteral("00000000"),
    });
}

// Protest and write-off days after the due date, as the CNAB 240 segment P writes them.
Campo diasAposVencimento(int inicio, int largura, const TcbTitulo &titulo, const QDate &data, const QString &nome)
{
    // A missing date, or one on or before the due date, gives zeros. Segment P uses the same
    // strict comparison to choose its protest and write-off codes, so code 1 goes with a day count
    // and the other codes with zeros; change both together. Due on the 10th with protest on the
    // 15th gives 5 days.
    if (!data.isValid() || data <= titulo.DataVencimento)
        return Campo::Zeros(inicio, largura);
    return Campo::Numero(inicio, largura, QString::number(DiasEntreDatas(titulo.DataVencimento, data)), nome);
}

// Positions 18-77 of segment P: account, our number with its `digito`, carteira and `codigoEmissao`,
// and the assignor's number.
QString contaSegmentoP(const TcbTitulo &titulo, const QString &digito, const QString &codigoEmissao)
{
    const QString conta = agenciaConta(titulo);
    // p is the last column already written by agenciaConta. Subtracting it lets the fields keep
    // their column numbers in the full record: 37 - p is 1, and the piece is 77 - 36 = 41
    // characters long, which with the 19 before it fills columns 18 to 77.
    constexpr int p = 36;
    return conta + MontarRegistro(77 - p, titulo.NumeroDocumento, {
        Campo::Literal(37 - p, QStringLiteral("00")),
        Campo::Brancos(39 - p, 3),
        Campo::Literal(42 - p, QStringLiteral("000000")),
        Campo::Numero(48 - p, 9, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Literal(57 - p, digito),
        Campo::Literal(58 - p, QStringLiteral("06")),
        Campo::Literal(60 - p, QStringLiteral("2")),
        Campo::Literal(61 - p, codigoEmissao),
        Campo::Brancos(63 - p, 2),
        Campo::Numero(65 - p, 13, titulo.SeuNumero, QStringLiteral("seu número")),
    });
}

// Supplies the bank's own pieces to the shared segment P builder. The lambdas capture locals by
// reference, so they must run before this function returns.
QString segmentoP(const TcbTitulo &titulo, const QString &movimento, const QString &digito, int sequencia)
{
    const Currency juros = CamposComuns::JurosPorDia(titulo);
    const QString codigoEmissao = emissao(titulo);
    return Cnab240Registros::SegmentoP(banco, sequencia, titulo, {
        .movimento = movimento,
        .conta = [&] { return contaSegmentoP(titulo, digito, codigoEmissao); },
        .posicao106 = QStringLiteral(" "),
        .especie = especie(titulo.EspecieDocumento),
        .final118 = [&] {
            // Same offset method as in contaSegmentoP: this tail starts at column 118 and is 240 -
            // 117 = 123 characters long. A field added or widened here needs the same number of
            // columns taken from the blanks.
            constexpr int p = 117;
            // The code and the amount depend on one test, so interest of zero or less is written
            // as code 3 with a zero amount.
            const bool comJuros = juros > Currency();
            // Date and amount are dropped together: a DataDesconto on a title without a discount
            // value is not sent.
            const bool comDesconto = titulo.ValorDesconto > Currency();
            const bool protestar = titulo.DataProtesto.isValid() && titulo.DataProtesto > titulo.DataVencimento;
            const bool baixar = titulo.DataBaixa.isValid() && titulo.DataBaixa > titulo.DataVencimento;
            return MontarRegistro(240 - p, titulo.NumeroDocumento, {
                Campo::Literal(118 - p, comJuros ? QStringLiteral("1") : QStringLiteral("3")),
                Campo::Brancos(119 - p, 8),
                Campo::Valor(127 - p, 15, comJuros ? juros : Currency(), QStringLiteral("juros")),
                Campo::Literal(142 - p, QStringLiteral("1")),
                Campo::Data(143 - p, comDesconto ? titulo.DataDesconto : QDate(), FormatoData::DDMMAAAA),
                Campo::Valor(151 - p, 15, comDesconto ? titulo.ValorDesconto : Currency(), QStringLiteral("desconto")),
                Campo::Brancos(166 - p, 30),
                Campo::Texto(196 - p, 25, titulo.SeuNumero),
                Campo::Literal(221 - p, protestar ? QStringLiteral("1") : QStringLiteral("3")),
                diasAposVencimento(222 - p, 2, titulo, titulo.DataProtesto, QStringLiteral("dias de protesto")),
                Campo::Literal(224 - p, baixar ? QStringLiteral("1") : QStringLiteral("2")),
                diasAposVencimento(225 - p, 3, titulo, titulo.DataBaixa, QStringLiteral("dias para baixa")),
                Campo::Literal(228 - p, QStringLiteral("09")),
                Campo::Brancos(230 - p, 11),
            });
        },
    });
}

QString segmentoQ(const TcbTitulo &titulo, const QString &movimento, int sequencia)
{
    return Cnab240Registros::SegmentoQ(banco, sequencia, titulo, movimento,
                                       Campo::Texto(129, 8, titulo.Sacado.Endereco.CepDigitos(), u'0'), QString(71, u' '));
}

QString trailerLote(const TcbCobranca &cobranca)
{
    // The count covers the batch header, this trailer and two segments per title: 3 titles give 2
    // + 6 = 8. It must follow any change in the number of segments written by gerarCnab240.
    return MontarRegistro(240, cobranca.Titulos.Items(0).NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, QStringLiteral("0001")),
        Campo::Literal(8, QStringLiteral("5")),
        Campo::Brancos(9, 9),
        Campo::Numero(18, 6, QString::number(2 + 2 * cobranca.Titulos.Count()), QStringLiteral("registros do lote")),
        Campo::Brancos(24, 217),
    });
}

QString trailerArquivo(const TcbCobranca &cobranca)
{
    // Counts the batch records plus the file header and this trailer, so 3 titles give 4 + 6 = 10.
    // The batch count is fixed at 1 because gerarCnab240 writes a single batch.
    return MontarRegistro(240, cobranca.Titulos.Items(0).NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, QStringLiteral("9999")),
        Campo::Literal(8, QStringLiteral("9")),
        Campo::Brancos(9, 9),
        Campo::Literal(18, QStringLiteral("000001")),
        Campo::Numero(24, 6, QString::number(4 + 2 * cobranca.Titulos.Count()), QStringLiteral("registros do arquivo")),
        Campo::Literal(30, QStringLiteral("000000")),
        Campo::Brancos(36, 205),
    });
}

// Writes the records in file order straight into the caller's list. If a title is refused halfway,
// the exception leaves the records appended so far in remessa, so the list is complete only when
// the function returns.
void gerarCnab240(const TcbCobranca &cobranca, QStringList &remessa, const TcbBanco151 &driver)
{
    remessa.clear();
    // The first title is checked before the headers because they are built from its data; the loop
    // then checks each title again.
    Cnab240Comum::ExigirBanco(cobranca.Titulos.Items(0), banco, nomeBanco);
    remessa.append(cabecalhos(cobranca));
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TcbTitulo &titulo = cobranca.Titulos.Items(i);
        Cnab240Comum::ExigirBanco(titulo, banco, nomeBanco);
        // Worked out once per title so that its segments P and Q carry the same movement code.
        const QString movimento = codigoMovimento(titulo);
        // Segments are numbered through the batch, not per title: the first title gets 1 and 2,
        // the second 3 and 4. Headers are not counted.
        remessa.append(segmentoP(titulo, movimento, driver.CalcularDigitoNossoNumero(titulo), 2 * i + 1));
        remessa.append(segmentoQ(titulo, movimento, 2 * i + 2));
    }
    remessa.append(trailerLote(cobranca));
    remessa.append(trailerArquivo(cobranca));
}

// Being marked noreturn lets callers end a case with this call and no break: control cannot fall
// into the next case.
[[noreturn]] void recusar(const char *operacao)
{
    throw SlipError(QStringLiteral("Processamento de arquivo %1 não está disponível para o banco %2 - %3")
                        .arg(QString::fromLatin1(operacao), banco, nomeBanco));
}

} // namespace

// An unsupported layout ends in one of two ways: CNAB 400 throws with the bank's message, while
// laOutro returns false and leaves Remessa untouched.
bool TcbBanco151::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    switch (ACobranca.LayoutArquivo) {
    case TLayoutArquivo::laCNAB240:
        gerarCnab240(ACobranca, Remessa, *this);
        return true;
    case TLayoutArquivo::laCNAB400:
        recusar("remessa CNAB400");
    case TLayoutArquivo::laOutro:
        break;
    }
    return false;
}

// No path returns a value: records of 240, of 400 and of other lengths each end in an exception.
// The titles are cleared first, and LayoutArquivo is set before each throw based on record length,
// so the caller can still see which layout was recognised.
bool TcbBanco151::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    ACobranca.Titulos.Clear();
    CobrancaComum::ExigirRetornoNaoVazio(Retorno);
    // The first line alone decides the layout, and its length is counted in characters of the
    // QString, not in bytes of the file.
    const qsizetype tamanho = Retorno.first().size();
    if (tamanho == 240) {
        ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
        recusar("retorno CNAB240");
    }
    if (tamanho == 400) {
        ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
        recusar("retorno CNAB400");
    }
    ACobranca.LayoutArquivo = TLayoutArquivo::laOutro;
    throw SlipError(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
}
