/*
 * Declares the data sets of the six client modules as short text lines and turns them into
 * ModuloDados::Declaracao values. Each public function hands its lines to the list form of
 * declarar, which parses them one by one with the single-line form. ModulosCliente passes the
 * results to the modules' constructors, so a line that can't be read raises AppError during
 * start-up and not when a form opens. Nothing is fetched here. The names must agree with the
 * server's providers and with the paths used in ModulosCampos.cpp.
 */
#include "client/shell/ModulosDeclaracoes.h"

#include "platform/core/Errors.h"

#include <QRegularExpression>

namespace {

using D = ModuloDados::Declaracao;
using P = ModuloDados::Parametro;

// One data set in a line: "[M ]cdsNome [=provedor] [#pacote] [>ordem] [+AGREGADO=EXPRESSAO]
// [PARAMETRO:t|i|d|u ...]". M: the provider writes with statements of its own ("Mdsp"); =: a
// provider name off the naming rule; parameter kinds: text (default "0"), integer, date, untyped.
D declarar(const QString &linha)
{
    // Starts from the defaults of Declaracao: the standard provider, all rows in one packet, no
    // client order, no parameters. A bare "cdsBanco" changes nothing but the name.
    D d;
    // Words are cut at spaces, so an order or an aggregate expression can't contain one. Extra
    // spaces do no harm, but a missing one does: a line continued in a second literal must start
    // that literal with a space, or "PROPRIETARIO_ID:i" and "IMOVEL_ID:i" would fuse into one word
    // with an unknown kind.
    const QStringList partes = linha.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &parte : partes) {
        // The first matching test wins, and the marks count only at the start of a word. That lets
        // "+Total=SUM(valorparcela)" reach the aggregate branch although it contains "=": the name
        // is "Total" and the expression is all that follows the first "=", "SUM(valorparcela)".
        // The number after "#" must be a plain integer, because toInt gives 0 for anything else.
        if (parte == QLatin1String("M"))
            d.provedor = ModuloDados::Provedor::Melro;
        else if (parte.startsWith(QLatin1String("cds")) && d.nome.isEmpty())
            d.nome = parte;
        else if (parte.startsWith(QLatin1Char('=')))
            d.provedorNome = parte.mid(1);
        else if (parte.startsWith(QLatin1Char('#')))
            d.pacote = parte.mid(1).toInt();
        else if (parte.startsWith(QLatin1Char('>')))
            d.ordem = parte.mid(1);
        else if (parte.startsWith(QLatin1Char('+')))
            d.agregados.append({parte.mid(1).section(QLatin1Char('='), 0, 0), parte.section(QLatin1Char('='), 1)});
        else if (parte.contains(QLatin1Char(':'))) {
            // The position of each letter is the value of its TipoParametro: t 0 Texto, i 1
            // Inteiro, d 2 Data, u 3 SemTipo. Reordering either the enum or this string alone
            // would silently change the kind of parameters.
            static const QString tipos = QStringLiteral("tidu");
            const qsizetype tipo = tipos.indexOf(parte.section(QLatin1Char(':'), 1));
            // A letter outside the four gives -1, which would otherwise be cast to a value the
            // enum doesn't have. The message quotes the whole line so that it can be found in the
            // lists below.
            if (tipo < 0)
                throw AppError(QStringLiteral("Tipo de parâmetro desconhecido em \"%1\".").arg(linha));
            // "IMOVEL_ID:i" becomes the parameter IMOVEL_ID of kind Inteiro. Names keep their case
            // and the order of the line.
            d.parametros.append({parte.section(QLatin1Char(':'), 0, 0), ModuloDados::TipoParametro(tipo)});
        } else {
            // Also reached by a second word starting with "cds", since the name is taken only
            // once, and by a parameter written without its kind.
            throw AppError(QStringLiteral("Declaração de conjunto de dados ilegível: \"%1\".").arg(linha));
        }
    }
    return d;
}

QList<D> declarar(std::initializer_list<const char *> linhas)
{
    // Keeps the order of the lines. An error in one line leaves no partial list, as the exception
    // passes straight to the caller.
    QList<D> lista;
    for (const char *linha : linhas)
        lista.append(declarar(QString::fromUtf8(linha)));
    return lista;
}

} // namespace

// Several names here, such as cdsUsuario and cdsLookupCorretor, are declared again in TDMO. They
// are separate data sets with their own rows, and their declarations may differ:
// cdsUsuarioPermissao uses an "Mdsp" provider and text parameters here, but the standard provider
// and integer ones in TDMO.
QList<ModuloDados::Declaracao> DeclaracoesDM()
{
    return declarar({
        "cdsEmpresa", "cdsBoleto", "cdsUsuario", "cdsUsuarioGrupo", "M cdsUsuarioPermissao USUARIO_ID:t USUARIO_GRUPO_ID:t",
        "cdsUsuarioLog +COUNT=COUNT(*) USUARIO_ID:u", "cdsLookupUsuarioTela", "cdsLookupUsuario", "cdsLookupCorretor",
        "cdsLookupIndiceReajuste", "cdsLookupDepartamento", "cdsLookupPlanoConta", "cdsLookupContaCorrente",
        "cdsRelatorioReciboPadrao", "cdsRelatorioBoletoPadrao",
    });
}

// The same column can be text in one line and an integer in another: IMOVEL_ID starts as "0" in
// cdsAdmLocacaoProprietario and as 0 in cdsLocacaoProprietario. The kind belongs to the data set's
// declaration, so don't level them out by column name. cdsAdmLocacaoEmpreendimentos needs its "="
// because the naming rule would ask for a provider ending in "Empreendimentos".
QList<ModuloDados::Declaracao> DeclaracoesDMA()
{
    return declarar({
        "M cdsCentralRelacionamento",
        "M cdsAdmLocacao",
        "M cdsAdmVenda",
        "cdsCentralRelacionamentoCadastro",
        "cdsAdmLocacaoProprietario IMOVEL_ID:t",
        "cdsAdmLocacaoFiador LOCACAO_ID:i",
        "cdsAdmLocacaoInquilino LOCACAO_ID:i",
        "M cdsAdmLocacaoReceber LOCACAO_ID:t",
        "M cdsAdmLocacaoPagar",
        "cdsCentralRelacionamentoAniversario DIAINICIAL:t DIAFINAL:t MESINICIAL:t MESFINAL:t",
        "cdsLocacao ID:i",
        "M cdsLocacaoImovel IMOVEL_ID:i CODIGO:i COLABORADORTIPO:i",
        "cdsLocacaoInquilino LOCACAO_ID:i",
        "cdsLocacaoFiador LOCACAO_ID:i",
        "cdsLocacaoProprietario IMOVEL_ID:i",
        "cdsAdmVendaProprietario IMOVEL_ID:t",
        "cdsAdmVendaAvalista VENDA_ID:i",
        "cdsAdmVendaComprador VENDA_ID:i",
        "cdsVendaCorretor VENDA_ID:i",
        "M cdsAdmVendaReceber VENDA_ID:t",
        "cdsAdmVendaReceberParcelamento VENDA_ID:i",
        "cdsVendaComissao VENDA_ID:i",
        "cdsVenda ID:i",
        "M cdsVendaImovel IMOVEL_ID:i CODIGO:i COLABORADORTIPO:i",
        "cdsVendaComprador VENDA_ID:i",
        "cdsVendaProprietario IMOVEL_ID:t",
        "cdsVendaAvalista VENDA_ID:i",
        "cdsVendaParcelamento VENDA_ID:i",
        "M cdsReservaImovel",
        "cdsReservaStatus ID:i",
        "cdsLocacaoAnexo LOCACAO_ID:i",
        "cdsCentralRelacionamentoDescricao ID:i",
        "cdsLocacaoBeneficiario LOCACAO_ID:i",
        "cdsAdmLocacaoProprietarioBeneficiario IMOVEL_ID:i LOCACAO_ID:i",
        "cdsLocacaoComissao LOCACAO_ID:i",
        "cdsLocacaoSeguro LOCACAO_ID:i",
        "cdsAdmLocacaoCorretor LOCACAO_ID:i",
        "cdsLocacaoTaxaAdm imovel_id:i",
        "cdsAdmLocacaoTaxaAdm imovel_id:i",
        "cdsAdmVendaImovel codigo:i imovel_id:i",
        "cdsAdmLocacaoImovel imovel_id:i codigo:i colaboradortipo:i",
        "cdsAdmVendaAnexo venda_id:i",
        "cdsLocacaoProprietarioContaBancaria locacao_id:t",
        "M cdsVendaProprietarioContaBancaria venda_id:t",
        "cdsCorretorPlantaoExcessao corretor_id:t",
        "cdsPreCadastroNotificacao",
        "cdsAdmLocacaoEmpreendimentos =dspAdmLocacaoEmpreendimento",
    });
}

// Names after "=" are taken letter by letter, so they must keep the spelling they have here, even
// where it differs from the data set's own, as in dspPreCadastroGerencimento or the capital T of
// dspSubTipo. cdsProprietarioImovel is the one data set here that asks for packets, of 5 rows.
// cdsAnotacao spans two literals and has thirteen integer parameters, all 0 until a form sets
// them.
QList<ModuloDados::Declaracao> DeclaracoesDMC()
{
    return declarar({
        "cdsMunicipio",
        "cdsPreCadastro",
        "cdsPreCadastroGerenciamento =dspPreCadastroGerencimento",
        "cdsVeiculoComunicacao",
        "cdsProprietario",
        "cdsSubtipo =dspSubTipo",
        "cdsPlanoConta",
        "cdsParcelamento",
        "cdsDepartamento",
        "cdsBanco",
        "cdsMoeda",
        "cdsIndiceReajusteDet INDICEREAJUSTE_ID:t",
        "cdsIndiceReajuste",
        "cdsGoogleEarth",
        "cdsEventoLocacao",
        "cdsEmpreendimento",
        "cdsImovelCaracteristica",
        "cdsInquilinoComprador",
        "cdsInquilinoCompradorHistorico INQUILINOCOMPRADOR_ID:t",
        "cdsOutros",
        "cdsFiadorAvalista",
        "cdsCorretor",
        "cdsImovelTipoSubtipo tipo:t",
        "cdsImovel",
        "M cdsImovelProprietario IMOVEL_ID:i",
        "M cdsImovelCaracteristicaDet IMOVEL_ID:i",
        "cdsImovelDestaques",
        "cdsImovelAnuncio IMOVEL_ID:i",
        "cdsImovelHistorico IMOVEL_ID:i",
        "cdsImovelVisita ANOTACAO_ID:i",
        "cdsProprietarioImovel #5 ID:i",
        "cdsContrato",
        "cdsContratoCadastro",
        "cdsImovelVisitaHistorico IMOVEL_ID:t",
        "cdsRelatorio USUARIO_TELA_ID:t",
        "M cdsAnotacao CORRETOR_ID:i FIADORAVALISTA_ID:i INQUILINOCOMPRADOR_ID:i OUTRO_ID:i PRECADASTRO_ID:i PROPRIETARIO_ID:i"
        " IMOVEL_ID:i CONTAPAGAR_ID:i CONTARECEBER_ID:i LOCACAO_ID:i VENDA_ID:i CONTACORRENTE_LANCAMENTO_ID:i CONTACORRENTE_ID:i",
        "cdsImovelMultimidia IMOVEL_ID:t",
        "cdsImpostoRendaTabela",
        "cdsImpostoRendaTabelaDet IMPOSTORENDATABELA_ID:i",
        "cdsImovelComissaos IMOVEL_ID:i",
        "cdsRelatorioArquivo relatorio_id:i",
        "cdsEventoLocacaoPesquisa nome:t",
        "cdsImovelIndisponibilidade",
        "cdsProprietarioClienteAreaAcesso proprietario_id:t",
        "cdsInquilinoCompradorClienteAreaAcesso inquilinocomprador_id:t",
        "cdsFiadorAvalistaHistorico fiadoravalista_id:t",
        "cdsProprietarioContaBancaria proprietario_id:t",
        "cdsInquilinoCompradorSocio inquilinocomprador_id:t",
        "cdsPreCadastroPerfil precadastro_id:t",
        "cdsPreCadastroPerfilBairro precadastro_perfil_id:t",
        "cdsBairros =dspBairro",
        "cdsCorretorFoto corretor_id:t",
        "cdsPreCadastroCorretor",
        "cdsPreCadastroVeiculoComunicacao",
    });
}

// Date parameters stay null until set, while the untyped ones of cdsCalcularVencidoAvulso take
// their kind from the first value given, so that first value matters. cdsCtaReceber and
// cdsCtaPagar list the same six names, as integers in the first and as text in the second. Both
// "Aberto" data sets read 13 rows per packet instead of all at once.
QList<ModuloDados::Declaracao> DeclaracoesDMF()
{
    return declarar({
        "cdsAtualizaRepasse LOCACAO_ID:t VENDA_ID:t",
        "M cdsAtualizaRepasseDet LOCACAO_ID:t VENDA_ID:t PARCELA:t TIPODESPESA:t",
        "cdsCtaReceber CORRETOR_ID:i FIADORAVALISTA_ID:i INQUILINOCOMPRADOR_ID:i OUTRO_ID:i PRECADASTRO_ID:i PROPRIETARIO_ID:i",
        "cdsCadCtaReceber",
        "M cdsCtaReceberDet CONTARECEBER_ID:i",
        "cdsContaParaBaixa",
        "M cdsCtaReceberEventoLocacao LOCACAO_ID:i PARCELA:i TIPORECEITA:t TIPORECEITADIFERENTE:t",
        "cdsCtaCorrenteDet CONTACORRENTE_ID:i DATAINICIAL:d DATAFINAL:d",
        "cdsCtaCorrente",
        "cdsCtaReceberExpandirLocacao id:i",
        "cdsCtaReceberExpandirVenda id:i",
        "cdsCtaReceberAbrirEditarRepasse LOCACAO_ID:i",
        "M cdsCtaReceberAberto #13 DATAINICIAL:d DATAFINAL:d",
        "cdsCtaReceberExpandirTodosLocacao id:i",
        "cdsCtaReceberExpandirTodosVenda ID:i",
        "cdsAdicionarEvento",
        "cdsCalcularVencidoLocacao",
        "cdsCalcularVencidoVenda",
        "M cdsCalcularVencido DATAINICIAL:d DATAFINAL:d",
        "cdsFluxoRealizado DATAINICIAL:d DATAFINAL:d",
        "cdsFluxoRealizar DATAINICIAL:d DATAFINAL:d",
        "cdsExibeFluxoCaixa",
        "M cdsCtaPagarEventoLocacao LOCACAO_ID:t PARCELA:t PROPRIETARIO_ID:t TIPODESPESA:t TIPODESPESADIFERENTE:t",
        "cdsCtaPagarExpandirTodosVenda ID:i",
        "cdsCtaPagarExpandirTodosLocacao ID:i",
        "cdsCtaPagarExpandirVenda ID:i",
        "cdsCtaPagarExpandirLocacao ID:i",
        "M cdsCtaPagarDet CONTAPAGAR_ID:t",
        "cdsCadCtaPagar",
        "cdsCtaPagar CORRETOR_ID:t FIADORAVALISTA_ID:t INQUILINOCOMPRADOR_ID:t OUTRO_ID:t PRECADASTRO_ID:t PROPRIETARIO_ID:t",
        "M cdsCtaPagarAberto #13 DATAINICIAL:d DATAFINAL:d",
        "M cdsAtualizarEventoPagar LOCACAO_ID:t PARCELA:t LOCACAO_EVENTO_ID:t",
        "M cdsAtualizarEventoReceber LOCACAO_ID:i PARCELA:i LOCACAO_EVENTO_ID:i",
        "cdsCtaPagarAbrirEditarAluguel LOCACAO_ID:i",
        "cdsImpostoRendaAtualizar ANO:i",
        "M cdsCalcularVencidoAvulso CONTARECEBER_ID:u DATAINICIAL:u DATAFINAL:u",
        "cdsVencidoAvulsoCalcular",
    });
}

// Two data sets may share a provider and still keep separate rows and filters.
// cdsLookupBeneficiarioContaBancaria reads through the provider of
// cdsLookupProprietarioContaBancaria, so eventosLigar can turn off the filter of the first without
// touching the second. The two cdsAgenda data sets are kept ordered by VENCIMENTO on the client
// and total valorparcela as "Total"; cdsPesquisaImovel carries two sums. No line here has an M, so
// all of them use "dsp" providers.
QList<ModuloDados::Declaracao> DeclaracoesDMO()
{
    return declarar({
        "cdsConfiguracoes",
        "cdsUsuario",
        "cdsLookupUsuarioTela",
        "cdsUsuarioGrupo",
        "cdsUsuarioTela =dspLookupUsuarioTela",
        "cdsPesquisaPadrao",
        "cdsPesquisaTodos",
        "cdsPesquisaFinanceiro",
        "cdsPesquisaFinanceiroPagar",
        "cdsAgendaCtaReceber >VENCIMENTO +Total=SUM(valorparcela) DATA:d",
        "cdsAgendaCtaPagar >VENCIMENTO +Total=SUM(valorparcela) DATA:d",
        "cdsLookupUsuario",
        "cdsEmail CORRETOR_ID:i FIADORAVALISTA_ID:i INQUILINOCOMPRADOR_ID:i OUTRO_ID:i PRECADASTRO_ID:i PROPRIETARIO_ID:i",
        "cdsEmailProprietario ID:i",
        "cdsEmailFiadorAvalista ID:i",
        "cdsEmailInquilinoComprador ID:i",
        "cdsEmailPreCadastro ID:i",
        "cdsLocacaoAgendaReajuste DATAINICIAL:d DATAFINAL:d",
        "cdsLocacaoAgendaLiquidar DATAINICIAL:d DATAFINAL:d",
        "cdsLookupInquilinoComprador",
        "cdsLookupLocacao",
        "cdsLookupVenda",
        "cdsLookupIndiceReajusteDet INDICEREAJUSTE_ID:i",
        "cdsLookupImovel",
        "cdsLookupFiadorAvalista",
        "cdsVendaAgendaReajuste DATAINICIAL:d DATAFINAL:d",
        "cdsLookupOutros",
        "cdsLookupParametrizacao",
        "cdsPesquisaLocacao",
        "cdsLookupSubTipo =dspLookupSubtipo",
        "cdsPesquisaVenda",
        "cdsPesquisaImovel +TOTALVALORVENDAM2=SUM(VALORVENDAM2) +TOTALVALORLOCACAOM2=SUM(VALORLOCACAOM2)",
        "cdsPesquisaSubtipo =dspPesquisaSubTipo TIPOAPARTAMENTO:t TIPOCASA:t TIPOTERRENO:t TIPORURAL:t TIPOFLAT:t TIPOCOMERCIAL:t"
        " TIPOBOX:t",
        "cdsLookupProprietario",
        "cdsLookupContaCorrente",
        "cdsLookupParcelamentoVenda",
        "cdsLookupIndiceReajuste",
        "cdsLookupParcelamento",
        "cdsLookupDepartamento",
        "cdsLookupPlanoConta",
        "cdsLookupCorretor",
        "cdsUsuarioLog",
        "cdsBatePapoConversa batepapo_id:u sala_id:u",
        "cdsUsuarioPermissao usuario_id:i usuario_grupo_id:i",
        "cdsLookupProprietarioContaBancaria",
        "cdsVendaAgendaLiquidar DATAINICIAL:d DATAFINAL:d",
        "cdsContaCorrenteAgenda +saldototal=SUM(saldo)",
        "cdsLookupBoletoConfiguracao",
        "cdsPesquisaPreCadastro",
        "cdsLookupTodosCorretores",
        "cdsLookupBeneficiarioContaBancaria =dspLookupProprietarioContaBancaria",
    });
}

// Every line follows the naming rule with a "dsp" provider and reads all rows at once.
// cdsReservaImovel and cdsVendaParcelamento also exist in TDMA; the first takes an ID here but no
// parameter there. VENDA_ID is text for the avalista, imovel and comprador data sets of
// cdsNotaPromissoria, and an integer for the proprietario one.
QList<ModuloDados::Declaracao> DeclaracoesDMR()
{
    return declarar({
        "cdsBoletoConfiguracao",
        "cdsBoleto SESSAO:t",
        "cdsEventosPagar LOCACAO_ID:t PARCELA:t PROPRIETARIO_ID:t TIPODESPESA:t TIPODESPESADIFERENTE:t",
        "cdsEventosReceber LOCACAO_ID:t PARCELA:t TIPORECEITA:t TIPORECEITADIFERENTE:t",
        "cdsRecibo SESSAO:t",
        "cdsRepasse SESSAO:t",
        "cdsGerarNotaPromissoria VENDA_ID:i",
        "cdsNotaPromissoriaAvalista VENDA_ID:t",
        "cdsNotaPromissoriaImovel VENDA_ID:t",
        "cdsNotaPromissoriaComprador VENDA_ID:t",
        "cdsNotaPromissoriaProprietario VENDA_ID:i",
        "cdsReservaImovel ID:i",
        "cdsContratoPreCadastro",
        "cdsContratoEmpresa",
        "cdsContratoLocacao ID:t",
        "cdsContratoVenda ID:i",
        "cdsVendaParcelamento VENDA_ID:i",
        "cdsContratoProprietario",
        "cdsContratoImovel ID:t",
        "cdsContratoInquilinoComprador",
        "cdsContratoFiadorAvalista",
        "cdsCheque",
        "cdsDimob sessao:t",
        "cdsDimobOutros id:i",
        "cdsRepasseContaReceber LOCACAO_ID:i PARCELA:i",
        "cdsRepasseContaPagar",
        "cdsRepasseImovelVenda ID:i",
        "cdsRepasseRelatorio",
        "cdsRepasseImovelLocacao ID:i",
        "cdsRepasseProprietario PROPRIETARIO_ID:t IMOVEL_ID:t",
        "cdsRepasseContaPagarAnotacao contapagar_id:i parcela:i",
        "cdsContratoInquilinoCompradorSocio inquilinocomprador_id:t",
    });
}
