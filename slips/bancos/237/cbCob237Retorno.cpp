// Bradesco CNAB 400 return.
#include "slips/bancos/237/cbCob237.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

namespace {

const QString nomeBanco = QStringLiteral("BRADESCO");

// One row of the occurrence table: lerOcorrencia searches by codigo and copies the other two into
// the title.
struct Ocorrencia {
    // Compared as text with the two characters at column 109, so the leading zero counts: "6"
    // would not match "06".
    const char16_t *codigo;
    // Codes may share a type: 09 and 10 both give toRetornoBaixado, and the code and description
    // kept in the title tell them apart.
    TTipoOcorrencia tipo;
    const char16_t *descricao;
};

// The bank's texts, except codes 23 and 24, whose texts carried the numbers of the codes before them.
constexpr Ocorrencia ocorrencias[] = {
    {u"02", TTipoOcorrencia::toRetornoRegistroConfirmado, u"02-Entrada Confirmada"},
    {u"03", TTipoOcorrencia::toRetornoRegistroRecusado, u"03-Entrada Rejeitada"},
    {u"06", TTipoOcorrencia::toRetornoLiquidado, u"06-Liquidação normal"},
    {u"09", TTipoOcorrencia::toRetornoBaixado, u"09-Baixado Automaticamente via Arquivo"},
    {u"10", TTipoOcorrencia::toRetornoBaixado, u"10-Baixado conforme instruções da Agência"},
    {u"11", TTipoOcorrencia::toRetornoTituloEmSer, u"11-Em Ser - Arquivo de Títulos pendentes"},
    {u"12", TTipoOcorrencia::toRetornoAbatimentoConcedido, u"12-Abatimento Concedido"},
    {u"13", TTipoOcorrencia::toRetornoAbatimentoCancelado, u"13-Abatimento Cancelado"},
    {u"14", TTipoOcorrencia::toRetornoVencimentoAlterado, u"14-Vencimento Alterado"},
    {u"15", TTipoOcorrencia::toRetornoLiquidadoEmCartorio, u"15-Liquidação em Cartório"},
    {u"17", TTipoOcorrencia::toRetornoLiquidadoSemRegistro, u"17-Liquidação após baixa ou Título não registrado"},
    {u"18", TTipoOcorrencia::toRetornoAcertoDepositaria, u"18-Acerto de Depositária"},
    {u"19", TTipoOcorrencia::toRetornoRecebimentoInstrucaoProtestar, u"19-Confirmação Recebimento Instrução de Protesto"},
    {u"20", TTipoOcorrencia::toRetornoRecebimentoInstrucaoSustarProtesto,
     u"20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {u"21", TTipoOcorrencia::toRetornoDadosAlterados, u"21-Acerto do Controle do Participante"},
    {u"23", TTipoOcorrencia::toRetornoEncaminhadoACartorio, u"23-Entrada do Título em Cartório"},
    {u"24", TTipoOcorrencia::toRetornoRegistroRecusado, u"24-Entrada rejeitada por CEP Irregular"},
    {u"27", TTipoOcorrencia::toRetornoComandoRecusado, u"27-Baixa Rejeitada"},
    {u"28", TTipoOcorrencia::toRetornoDebitoTarifas, u"28-Débito de tarifas/custas"},
    {u"30", TTipoOcorrencia::toRetornoComandoRecusado, u"30-Alteração de Outros Dados Rejeitados"},
    {u"32", TTipoOcorrencia::toRetornoComandoRecusado, u"32-Instrução Rejeitada"},
    {u"33", TTipoOcorrencia::toRetornoRecebimentoInstrucaoAlterarDados, u"33-Confirmação Pedido Alteração Outros Dados"},
    {u"34", TTipoOcorrencia::toRetornoRetiradoDeCartorio, u"34-Retirado de Cartório e Manutenção Carteira"},
    {u"35", TTipoOcorrencia::toRetornoOutrasOcorrencias, u"35-Desagendamento do débito automático"},
    {u"68", TTipoOcorrencia::toRetornoOutrasOcorrencias, u"68-Acerto dos dados do rateio de Crédito"},
    {u"69", TTipoOcorrencia::toRetornoOutrasOcorrencias, u"69-Cancelamento dos dados do rateio"},
    {u"99", TTipoOcorrencia::toRetornoRegistroRecusado, u""},
};

// One refusal reason. The code is repeated inside descricao, so the text can be shown on its own.
struct Motivo {
    const char16_t *codigo;
    const char16_t *descricao;
};

// Scanned from the top by lerMotivoRejeicao, which stops at the first match; a code absent here is
// treated as one of the other reasons.
constexpr Motivo motivos[] = {
    {u"00", u"00 - Ocorrencia aceita"},
    {u"17", u"17 - Data de vencimento anterior a data de emissão"},
    {u"21", u"21 - Espécie do Título inválido"},
    {u"24", u"24 - Data da emissão inválida"},
    {u"38", u"38 - Prazo para protesto inválido"},
    {u"39", u"39 - Pedido para protesto não permitido para título"},
    {u"43", u"43 - Prazo para baixa e devolução inválido"},
    {u"45", u"45 - Nome do Sacado inválido"},
    {u"46", u"46 - Tipo/num. de inscrição do Sacado inválidos"},
    {u"47", u"47 - Endereço do Sacado não informado"},
    {u"48", u"48 - CEP irregular"},
    {u"50", u"50 - CEP referente a Banco correspondente"},
    {u"53", u"53 - Nº de inscrição do Sacador/avalista inválidos  (CPF/CGC)"},
    {u"54", u"54 - Sacador/avalista não informado"},
    {u"67", u"67 - Débito automático agendado"},
    {u"68", u"68 - Débito não agendado - erro nos dados de remessa"},
    {u"69", u"69 - Débito não agendado - Sacado não consta no cadastro de autorizante"},
    {u"70", u"70 - Débito não agendado - Cedente não autorizado pelo Sacado"},
    {u"71", u"71 - Débito não agendado - Cedente não participa da modalidade de débito automático"},
    {u"72", u"72 - Débito não agendado - Código de moeda diferente de R$"},
    {u"73", u"73 - Débito não agendado -  Data de vencimento inválida"},
    {u"75", u"75 - Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
    {u"86", u"86 - Seu número do documento inválido"},
};

namespace Cabecalho {
// Start column, counted from 1, and length. The 19 characters are exactly 02RETORNO01COBRANCA (2 +
// 7 + 2 + 8), so the comparison in ler can match only while the length stays 19.
constexpr Posicao Tipo{1, 19};
constexpr Posicao NomeCedente{47, 30};
constexpr Posicao Banco{77, 3};
constexpr Posicao DataArquivo{95, 6};
constexpr Posicao NumeroArquivo{109, 5};
} // namespace Cabecalho

namespace Detalhe {
constexpr Posicao TipoInscricao{2, 2};
constexpr Posicao NumeroCPFCGC{4, 14};
// From here to NossoNumero the columns are the ones the remittance detail writes: 22 wallet, 25
// agency, 30 account, 37 its digit, 38 SeuNumero, 71 our number. A change on one side needs a look
// at the other.
constexpr Posicao Carteira{22, 3};
constexpr Posicao Agencia{25, 5};
constexpr Posicao Conta{30, 7};
constexpr Posicao DigitoConta{37, 1};
constexpr Posicao NumeroControle{38, 25};
constexpr Posicao NossoNumero{71, 11};
// Hides the struct of the same name inside this namespace only; outside it, Ocorrencia still means
// a row of the table.
constexpr Posicao Ocorrencia{109, 2};
constexpr Posicao DataOcorrencia{111, 6};
constexpr Posicao ValorDocumento{153, 13};
constexpr Posicao DespesaCobranca{176, 13};
constexpr Posicao OutrasDespesas{189, 13};
constexpr Posicao IOF{215, 13};
constexpr Posicao Abatimento{228, 13};
// Ends at column 253, and MoraJuros begins at 267; the 13 columns between them are the paid
// amount, which lerDetalhe reads with its own {254, 13}.
constexpr Posicao Desconto{241, 13};
constexpr Posicao MoraJuros{267, 13};
constexpr Posicao OutrosCreditos{280, 13};
constexpr Posicao DataCredito{296, 6};
// Length 2 takes a single reason, from columns 319 and 320; lerDetalhe reads nothing after them.
constexpr Posicao MotivoRejeicao{319, 2};
} // namespace Detalhe

// The reverse of inscricao in the remittance for 01 and 02; anything else, 98 and blanks included,
// becomes tiOutro.
TTipoInscricao tipoInscricao(const QString &codigo)
{
    if (codigo == u"01")
        return TTipoInscricao::tiPessoaFisica;
    if (codigo == u"02")
        return TTipoInscricao::tiPessoaJuridica;
    return TTipoInscricao::tiOutro;
}

void lerOcorrencia(TcbTitulo &titulo, const QString &codigo)
{
    titulo.OcorrenciaOriginal = codigo;
    // Set before the search so that a code missing from the table, such as 77, still leaves the
    // title with a type; the description is written only on a match.
    titulo.TipoOcorrencia = TTipoOcorrencia::toRetornoOutrasOcorrencias;
    for (const Ocorrencia &o : ocorrencias) {
        if (codigo == QStringView(o.codigo)) {
            titulo.TipoOcorrencia = o.tipo;
            titulo.DescricaoOcorrenciaOriginal = QString::fromUtf16(o.descricao);
            return;
        }
    }
}

void lerMotivoRejeicao(TcbTitulo &titulo, const QString &linha)
{
    // Relies on the type lerOcorrencia has set. Codes 03, 24 and 99 (record refused) and 27, 30
    // and 32 (command refused) go on; for the others, such as 06, the reason fields stay as they
    // were.
    if (titulo.TipoOcorrencia != TTipoOcorrencia::toRetornoRegistroRecusado
        && titulo.TipoOcorrencia != TTipoOcorrencia::toRetornoComandoRecusado)
        return;
    titulo.MotivoRejeicaoComando = LerTexto(linha, Detalhe::MotivoRejeicao);
    for (const Motivo &m : motivos) {
        if (titulo.MotivoRejeicaoComando == QStringView(m.codigo)) {
            titulo.DescricaoMotivoRejeicaoComando = QString::fromUtf16(m.descricao);
            return;
        }
    }
    // Reached only when no row matches. The code stays in front, so "16" becomes "16 - Outros
    // motivos", while a listed code is stored bare with its text in
    // DescricaoMotivoRejeicaoComando.
    titulo.MotivoRejeicaoComando += QStringLiteral(" - Outros motivos");
}

void lerDetalhe(TcbTitulo &titulo, const QString &linha, const QString &nomeCedente, const QString &banco)
{
    // Name and bank come from the file header and are the same for each title of the file; the
    // other fields come from the detail line.
    titulo.Cedente.Nome = nomeCedente;
    titulo.Cedente.ContaBancaria.Banco.setCodigo(banco);
    titulo.Cedente.TipoInscricao = tipoInscricao(LerTexto(linha, Detalhe::TipoInscricao));
    titulo.Cedente.NumeroCPFCGC = LerTexto(linha, Detalhe::NumeroCPFCGC);
    titulo.Carteira = LerTexto(linha, Detalhe::Carteira);
    titulo.Cedente.ContaBancaria.CodigoAgencia = LerTexto(linha, Detalhe::Agencia);
    titulo.Cedente.ContaBancaria.NumeroConta = LerTexto(linha, Detalhe::Conta);
    titulo.Cedente.ContaBancaria.DigitoConta = LerTexto(linha, Detalhe::DigitoConta);
    // Filled from the 25 columns at 38, where the remittance puts SeuNumero.
    titulo.NumeroDocumento = LerTexto(linha, Detalhe::NumeroControle);
    titulo.NossoNumero = LerTexto(linha, Detalhe::NossoNumero);
    // Must run before lerMotivoRejeicao at the end, which decides by the type set here.
    lerOcorrencia(titulo, LerTexto(linha, Detalhe::Ocorrencia));
    titulo.DataOcorrencia = LerData(linha, Detalhe::DataOcorrencia, FormatoData::DDMMAA);
    titulo.ValorDocumento = LerValor(linha, Detalhe::ValorDocumento);
    titulo.ValorPago = LerValorOpcional(linha, {254, 13});
    titulo.ValorDespesaCobranca = LerValor(linha, Detalhe::DespesaCobranca);
    titulo.ValorOutrasDespesas = LerValor(linha, Detalhe::OutrasDespesas);
    titulo.ValorIOF = LerValor(linha, Detalhe::IOF);
    titulo.ValorAbatimento = LerValor(linha, Detalhe::Abatimento);
    titulo.ValorDesconto = LerValor(linha, Detalhe::Desconto);
    titulo.ValorMoraJuros = LerValor(linha, Detalhe::MoraJuros);
    // The trimmed digits are taken as whole cents: 0000000001050 becomes 10.50.
    titulo.ValorOutrosCreditos = Currency::fromCents(ConverterInteiro(LerTextoAparado(linha, Detalhe::OutrosCreditos)));
    titulo.DataCredito = LerDataOpcional(linha, Detalhe::DataCredito, FormatoData::DDMMAA);
    lerMotivoRejeicao(titulo, linha);
}

bool ler(TcbCobranca &cobranca, const QStringList &retorno)
{
    // Cleared before any check, so a refused file leaves no titles from an earlier reading behind.
    cobranca.Titulos.Clear();
    // Has to come before first(), which needs a list that is not empty.
    if (retorno.isEmpty())
        throw SlipError(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const QString &cabecalho = retorno.first();
    // The length of the header line alone decides the layout: 240 is refused with its own message,
    // 400 goes on, and any other length, for example 399 after a lost trailing space, is marked
    // laOutro and refused.
    if (cabecalho.size() == 240)
        throw SlipError(QStringLiteral("A leitura de arquivo de retorno para o %1 não está está disponível para o layout laCNAB240")
                            .arg(nomeBanco));
    if (cabecalho.size() != 400) {
        cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw SlipError(QStringLiteral("Tamanho de registro inválido: %1").arg(cabecalho.size()));
    }
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
    // The record text is checked before the bank, so a remittance file, which starts with
    // 01REMESSA01, is reported as not being a return even when its bank is 237.
    if (LerTexto(cabecalho, Cabecalho::Tipo) != u"02RETORNO01COBRANCA")
        throw SlipError(cobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança"));
    const QString banco = LerTexto(cabecalho, Cabecalho::Banco);
    if (banco != u"237")
        throw SlipError(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(QStringLiteral("237"), nomeBanco));
    // The file's date and number are stored only once the header has passed the checks above.
    cobranca.DataArquivo = LerData(cabecalho, Cabecalho::DataArquivo, FormatoData::DDMMAA);
    cobranca.NumeroArquivo = int(ConverterInteiro(LerTextoAparado(cabecalho, Cabecalho::NumeroArquivo)));
    const QString nomeCedente = LerTextoAparado(cabecalho, Cabecalho::NomeCedente);

    // The lambda borrows nomeCedente and banco by reference, so LerTitulos has to be done with it
    // before this function returns.
    Cnab400Comum::LerTitulos(cobranca, retorno, [&](TcbTitulo &titulo, const QString &linha) {
        lerDetalhe(titulo, linha, nomeCedente, banco);
    });
    return true;
}

} // namespace

bool TcbBanco237::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    return ler(ACobranca, Retorno);
}
