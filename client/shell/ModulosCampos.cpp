/*
 * Gives the client's data sets the fields that don't come from their own providers.
 * CamposBuscaLigar walks the buscas table, finds source and target data sets through the caller's
 * module function, and adds one lookup field per target. TabelasMemoria builds the column lists of
 * the tables a module keeps in memory and leaves their creation to ModuloDados. The two name
 * modules differently: paths in buscas say "DMO", while TabelasMemoria is asked with the class
 * name, such as "TDMC". The modules must all exist before the lookups are bound, since a source
 * and its targets are often in different ones.
 */
#include "client/shell/ModulosCampos.h"

#include "platform/dataset/ClientDataSet.h"

namespace {

// A column of one data set shown by others: origem(chave).resultado in "Modulo.Conjunto.Campo" by
// the row's campoChave.
struct Busca {
    // chave and resultado are columns of the source, campoChave a column of the row that shows the
    // value. By the first entry of buscas, a DM.cdsUsuario row whose USUARIO_GRUPO_ID is 7 shows
    // in LookupGrupoNome the NOME of the cdsUsuarioGrupo row whose ID is 7.
    const char *origem, *chave, *resultado, *campoChave;
    // Paths of the fields to add, all fed by the same source column and the same campoChave. An
    // initializer_list only points at its elements; they last here because buscas is a constant at
    // namespace scope. A Busca kept from a temporary list would be left with dangling names.
    std::initializer_list<const char *> campos;
    // Kind of the shown value, which also decides the field's size in CamposBuscaLigar. An entry
    // gives it only when the value isn't text, as DIAPUBLICACAO does with Integer.
    FieldType tipo = FieldType::String;
};

// A source repeats when the shown column or the row's key changes: cdsLookupOutros gives NOMERAZAO
// three times, by OUTRO_ID, seguro_outro_id and garantia_outro_id. The source's key isn't always
// ID: cdsLookupImovel is matched by IMOVEL_ID, and cdsLookupVenda by its VENDA_ID against the
// target's ID. Modules and data sets named here must be declared by DeclaracoesDM and its
// siblings; an undeclared one raises AppError while the modules are being set up, even if no form
// ever shows the field.
const Busca buscas[] = {
    {"DM.cdsUsuarioGrupo", "ID", "NOME", "USUARIO_GRUPO_ID", {"DM.cdsUsuario.LookupGrupoNome"}},
    {"DMO.cdsUsuario", "ID", "NOME", "USUARIODE_ID", {"DMA.cdsCentralRelacionamento.LookupDe"}},
    {"DMO.cdsLookupSubTipo", "ID", "SUBTIPO", "IMOVEL_SUBTIPO_ID",
     {"DMA.cdsAdmLocacao.LookupSubTipo", "DMA.cdsAdmVenda.LookupSubTipo", "DMA.cdsLocacaoImovel.LookupSubTipo",
      "DMA.cdsVendaImovel.LookupSubTipo", "DMC.cdsImovel.LookupSubTipo", "DMO.cdsPesquisaVenda.LookupSubTipo",
      "DMO.cdsPesquisaLocacao.lookupSubTipo"}},
    {"DMO.cdsLookupIndiceReajuste", "ID", "NOMEABREVIADO", "INDICEREAJUSTE_ID",
     {"DMA.cdsAdmLocacao.LookupIndiceNome", "DMA.cdsAdmVenda.LookupIndiceNome", "DMR.cdsContratoLocacao.LookupIndice",
      "DMR.cdsContratoVenda.LookupIndiceReajuste"}},
    {"DMO.cdsLookupIndiceReajuste", "ID", "DIAPUBLICACAO", "INDICEREAJUSTE_ID",
     {"DMA.cdsAdmVenda.LookupDiaPublicacao", "DMA.cdsVenda.LookupDiaPublicacao"}, FieldType::Integer},
    {"DMO.cdsLookupFiadorAvalista", "ID", "NOMERAZAO", "FIADORAVALISTA_ID",
     {"DMA.cdsAdmLocacaoFiador.LookupNomeRazao", "DMA.cdsLocacaoFiador.LookupNomeRazao", "DMA.cdsAdmVendaAvalista.LookupNomeRazao",
      "DMA.cdsVendaAvalista.LookupNomeRazao"}},
    {"DMO.cdsLookupInquilinoComprador", "ID", "NOMERAZAO", "INQUILINOCOMPRADOR_ID",
     {"DMA.cdsAdmLocacaoInquilino.LookupNomeRazao", "DMA.cdsLocacaoInquilino.LookupNomeRazao",
      "DMA.cdsAdmVendaComprador.LookupNomeRazao", "DMA.cdsVendaComprador.LookupNomeRazao",
      "DMO.cdsLocacaoAgendaReajuste.LookupNomeRazao", "DMO.cdsLocacaoAgendaLiquidar.LookupNomeRazao",
      "DMO.cdsVendaAgendaReajuste.LookupNomeRazao", "DMO.cdsVendaAgendaLiquidar.LookupNomeRazao",
      "DMR.cdsRepasseContaPagar.LookupNomeRazao"}},
    {"DMO.cdsLookupInquilinoComprador", "ID", "TELEFONE1", "INQUILINOCOMPRADOR_ID",
     {"DMO.cdsLocacaoAgendaReajuste.LookupTelefone", "DMO.cdsLocacaoAgendaLiquidar.LookupTelefone",
      "DMO.cdsVendaAgendaReajuste.LookupTelefone", "DMO.cdsVendaAgendaLiquidar.LookupTelefone"}},
    {"DMO.cdsLookupProprietario", "ID", "NOMERAZAO", "PROPRIETARIO_ID",
     {"DMA.cdsLocacaoProprietario.LookupNomeRazao", "DMA.cdsAdmVendaProprietario.LookupNomeRazao",
      "DMA.cdsVendaProprietario.LookupNomeRazao", "DMA.cdsAdmLocacaoProprietarioBeneficiario.LookupNomeRazao",
      "DMA.cdsLocacaoBeneficiario.LookUpNomeRazao", "DMR.cdsRecibo.LookupProprietario"}},
    {"DMO.cdsLookupProprietario", "ID", "RGIE", "PROPRIETARIO_ID", {"DMR.cdsRecibo.LookupProprietarioRG"}},
    {"DMO.cdsLookupProprietario", "ID", "CPFCNPJ", "PROPRIETARIO_ID", {"DMR.cdsRecibo.LookupProprietarioCPF"}},
    {"DMO.cdsLookupProprietario", "ID", "TFJ", "PROPRIETARIO_ID", {"DMR.cdsRecibo.LookupProprietarioTFJ"}},
    {"DMO.cdsLookupCorretor", "ID", "NOMERAZAO", "CORRETOR_ID",
     {"DMA.cdsVendaComissao.LookupCorretor", "DMA.cdsReservaImovel.LookupCorretor", "DMA.cdsLocacaoComissao.LookupCorretorNome",
      "DMO.cdsPesquisaTodos.LookupNomeCorretor"}},
    {"DMO.cdsLookupTodosCorretores", "ID", "NOMERAZAO", "CORRETOR_ID", {"DMC.cdsImovelComissaos.LookupCorretor"}},
    {"DMO.cdsLookupImovel", "IMOVEL_ID", "ENDERECOCOMPLETO", "IMOVEL_ID",
     {"DMA.cdsReservaImovel.LookupEndereco", "DMC.cdsImovelVisita.LookupEndereco"}},
    {"DMO.cdsLookupImovel", "IMOVEL_ID", "CODIGO", "IMOVEL_ID",
     {"DMC.cdsImovelVisita.LookupCodigo", "DMR.cdsRepasseImovelLocacao.LookupImovelCodigo"}},
    {"DMO.cdsLookupImovel", "IMOVEL_ID", "BAIRRO", "IMOVEL_ID",
     {"DMR.cdsRepasseImovelVenda.LookupBairro", "DMR.cdsRepasseImovelLocacao.LookupBairro"}},
    {"DMO.cdsLookupImovel", "IMOVEL_ID", "CEP", "IMOVEL_ID",
     {"DMR.cdsRepasseImovelVenda.LookupCEP", "DMR.cdsRepasseImovelLocacao.LookupCEP"}},
    {"DMO.cdsLookupImovel", "IMOVEL_ID", "UF", "IMOVEL_ID",
     {"DMR.cdsRepasseImovelVenda.LookupUF", "DMR.cdsRepasseImovelLocacao.LookupUF"}},
    {"DMO.cdsLookupImovel", "IMOVEL_ID", "CIDADE", "IMOVEL_ID",
     {"DMR.cdsRepasseImovelVenda.LookupCidade", "DMR.cdsRepasseImovelLocacao.LookupCidade"}},
    {"DMO.cdsLookupImovel", "IMOVEL_ID", "COMPLEMENTO", "IMOVEL_ID",
     {"DMR.cdsRepasseImovelVenda.LookupComplemento", "DMR.cdsRepasseImovelLocacao.LookupComplemento"}},
    {"DMO.cdsLookupImovel", "IMOVEL_ID", "NUMERO", "IMOVEL_ID",
     {"DMR.cdsRepasseImovelVenda.LookupNumero", "DMR.cdsRepasseImovelLocacao.LookupNumero"}},
    {"DMO.cdsLookupImovel", "IMOVEL_ID", "TIPOENDERECO", "IMOVEL_ID",
     {"DMR.cdsRepasseImovelVenda.LookupTipoEndereco", "DMR.cdsRepasseImovelLocacao.LookupTipoEndereco"}},
    {"DMO.cdsLookupImovel", "IMOVEL_ID", "ENDERECO", "IMOVEL_ID",
     {"DMR.cdsRepasseImovelVenda.LookupEndereco", "DMR.cdsRepasseImovelLocacao.LookupEndereco"}},
    {"DMO.cdsLookupVenda", "VENDA_ID", "NOMERAZAO", "ID", {"DMR.cdsRepasseImovelVenda.LookupNomeRazao"}},
    {"DMO.cdsLookupVenda", "VENDA_ID", "CPFCNPJ", "ID", {"DMR.cdsRepasseImovelVenda.LookupCPFCNPJ"}},
    {"DMO.cdsLookupLocacao", "LOCACAO_ID", "NOMERAZAO", "ID", {"DMR.cdsRepasseImovelLocacao.LookupNomeRazao"}},
    {"DMO.cdsLookupLocacao", "LOCACAO_ID", "CPFCNPJ", "ID", {"DMR.cdsRepasseImovelLocacao.LookupCPFCNPJ"}},
    {"DMO.cdsLookupLocacao", "LOCACAO_ID", "CODIGO", "ID", {"DMR.cdsRepasseImovelLocacao.LookupCodigo"}},
    {"DMO.cdsLookupOutros", "ID", "NOMERAZAO", "OUTRO_ID", {"DMA.cdsLocacaoSeguro.LookupNomeRazao"}},
    {"DMO.cdsLookupOutros", "ID", "NOMERAZAO", "seguro_outro_id", {"DMR.cdsContratoLocacao.LookupSeguradora"}},
    {"DMO.cdsLookupOutros", "ID", "NOMERAZAO", "garantia_outro_id", {"DMR.cdsContratoLocacao.LookupAdministradora"}},
    {"DMO.cdsLookupProprietarioContaBancaria", "ID", "BANCONOME", "PROPRIETARIO_CONTABANCARIA_ID",
     {"DMA.cdsLocacaoProprietarioContaBancaria.LookupBancoNome"}},
    {"DMO.cdsLookupProprietarioContaBancaria", "ID", "AGENCIA", "PROPRIETARIO_CONTABANCARIA_ID",
     {"DMA.cdsLocacaoProprietarioContaBancaria.LookupBancoAgencia", "DMA.cdsVendaProprietarioContaBancaria.LookupBancoAgencia"}},
    {"DMO.cdsLookupProprietarioContaBancaria", "ID", "CONTA", "PROPRIETARIO_CONTABANCARIA_ID",
     {"DMA.cdsLocacaoProprietarioContaBancaria.LookupBancoConta", "DMA.cdsVendaProprietarioContaBancaria.LookupBancoConta"}},
    {"DMO.cdsLookupProprietarioContaBancaria", "ID", "FAVORECIDONOME", "PROPRIETARIO_CONTABANCARIA_ID",
     {"DMA.cdsLocacaoProprietarioContaBancaria.LookupBancoFavorecido",
      "DMA.cdsVendaProprietarioContaBancaria.LookupBancoFavorecido"}},
    {"DMO.cdsLookupBeneficiarioContaBancaria", "ID", "agenciaconta", "PROPRIETARIO_CONTABANCARIA_ID",
     {"DMA.cdsLocacaoBeneficiario.LookUpContaBancaria"}},
    {"DMC.cdsEmpreendimento", "ID", "NOME", "EMPREENDIMENTO_ID",
     {"DMC.cdsImovel.LookupEmpreendimento", "DMR.cdsContratoImovel.LookupEmpreendimento"}},
    {"DMC.cdsPlanoConta", "ID", "DESCRICAO", "PLANOCONTA_ID", {"DMF.cdsAdicionarEvento.LookupPlanoConta"}},
    {"DMC.cdsDepartamento", "ID", "DESCRICAO", "DEPARTAMENTO_ID", {"DMF.cdsAdicionarEvento.LookupDepartamento"}},
    {"DMF.cdsContaParaBaixa", "ID", "CONTA", "CONTACORRENTE_ID",
     {"DMF.cdsCtaReceberDet.LookupContaCorrente", "DMF.cdsCtaReceberEventoLocacao.LookupContaCorrente",
      "DMF.cdsCtaReceberAberto.LookupContaCorrente", "DMF.cdsCtaPagarEventoLocacao.LookupContaCorrente",
      "DMF.cdsCtaPagarDet.LookupContaCorrente", "DMF.cdsCtaPagarAberto.LookupContaCorrente"}},
    {"DMO.cdsLookupContaCorrente", "ID", "CONTA", "CONTACORRENTE_ID", {"DMF.cdsExibeFluxoCaixa.LookupContaCorrente"}},
};

// "Text" fields without a size hold 20 characters.
ClientField campo(const char *nome, FieldType tipo, int tamanho = 0)
{
    // Only text takes the default. A Date or an Integer keeps size 0, and a text size given by the
    // caller, such as 3 for "Banco", stays as it is.
    if (tipo == FieldType::String && tamanho == 0)
        tamanho = 20;
    return ClientField::data(QString::fromLatin1(nome), tipo, tamanho);
}

} // namespace

// Runs once over the whole table and adds to the data sets without checking for a field already
// there, so it is meant for one call per set of modules. Asking for a data set also creates it, so
// after this call each source and target named in buscas exists, though nothing here opens them.
void CamposBuscaLigar(const std::function<ModuloDados &(const QString &)> &modulo)
{
    // Takes both forms of path: "DMO.cdsUsuario" for a source and
    // "DMA.cdsCentralRelacionamento.LookupDe" for a target. Only the first two sections are read,
    // so the field name at the end does no harm. The reference return type must be spelled out, or
    // the lambda would return the data set by value.
    const auto dataSet = [&](const QString &caminho) -> ClientDataSet & {
        return modulo(caminho.section(QLatin1Char('.'), 0, 0)).dataSet(caminho.section(QLatin1Char('.'), 1, 1));
    };
    for (const Busca &b : buscas) {
        // Resolved once per entry and shared by all its targets. The lookups get its address,
        // which stays the same while later calls add more data sets, because ModuloDados holds
        // each one through a shared_ptr and not directly in its hash.
        ClientDataSet &origem = dataSet(QString::fromLatin1(b.origem));
        for (const char *destino : b.campos) {
            const QString caminho = QString::fromLatin1(destino);
            // LookupSpec takes the row's key before the source's key and result, unlike the order
            // in Busca; the names are all strings, so swapping two would still compile. A text
            // lookup gets 200 characters whatever the width of its source column, other kinds get
            // 0. For "DMR.cdsRecibo.LookupProprietarioRG", section 2 gives the field name
            // "LookupProprietarioRG".
            dataSet(caminho).addField(ClientField::lookupOf(
                caminho.section(QLatin1Char('.'), 2), b.tipo,
                LookupSpec{&origem, QString::fromLatin1(b.campoChave), QString::fromLatin1(b.chave), QString::fromLatin1(b.resultado)},
                b.tipo == FieldType::String ? 200 : 0));
        }
    }
}

// Compares the exact class name with its leading T, so "DMR" without it would give an empty list.
// A fresh list is built at each call; the caller hands it to tabelasMemoriaDeclarar. A table whose
// entry doesn't end in true keeps ativa false and isn't created open.
QList<ModuloDados::TabelaMemoria> TabelasMemoria(const QString &modulo)
{
    using T = FieldType;
    // The outer braces make the list of tables, the next pair its single table of a name and its
    // columns. Many columns come in twos, a Boolean and an Integer with the same stem plus "Max",
    // as Conta and ContaMax; NossoNumeroMax and CedenteDescricao stand alone.
    if (modulo == QLatin1String("TDM"))
        return {{QStringLiteral("qryBoletoCarteiraMemoria"),
                 {campo("Banco", T::String, 3), campo("Carteira", T::String, 150), campo("Agencia", T::Boolean),
                  campo("AgenciaMax", T::Integer), campo("AgenciaDigito", T::Boolean), campo("AgenciaDigitoMax", T::Integer),
                  campo("Conta", T::Boolean), campo("ContaMax", T::Integer), campo("ContaDigito", T::Boolean),
                  campo("ContaDigitoMax", T::Integer), campo("Cedente", T::Boolean), campo("CedenteMax", T::Integer),
                  campo("CedenteDigito", T::Boolean), campo("CedenteDigitoMax", T::Integer), campo("CedenteDescricao", T::String, 150),
                  campo("NossoNumeroMax", T::Integer), campo("RemessaNumero", T::Boolean), campo("RemessaBoletoEmissao", T::Boolean),
                  campo("RemessaDebitoAutomatico", T::Boolean), campo("RemessaProtestar", T::Boolean)}}};
    // Two tables here. CAPA is text of 3 characters, not a Boolean, so code that fills it must
    // write text. The second table holds nothing but an ID per row.
    if (modulo == QLatin1String("TDMC"))
        return {{QStringLiteral("qryImovelMultimidia"),
                 {campo("ID", T::Integer), campo("IMOVEL_ID", T::Integer), campo("DESCRICAO", T::String, 50),
                  campo("CATEGORIA", T::String, 20), campo("POSICAO", T::Integer), campo("CAPA", T::String, 3),
                  campo("MULTIMIDIA", T::Blob), campo("MULTIMIDIAORIGINAL", T::Blob)}},
                {QStringLiteral("qryImovelCaracteristicaMemoria"), {campo("ID", T::Integer)}}};
    // Everything below belongs to TDMR alone; TDMO, TDMF and TDMA leave here with no tables.
    if (modulo != QLatin1String("TDMR"))
        return {};
    // Spares the long run of text columns their repeated type and size. It keeps the order of the
    // names, so the columns stand in the table as they are listed.
    const auto texto100 = [&](std::initializer_list<const char *> nomes) {
        QList<ClientField> campos;
        for (const char *nome : nomes)
            campos.append(campo(nome, T::String, 100));
        return campos;
    };
    // The first table joins three lists, and its parts are written as QList<ClientField> because a
    // bare braced list can't be an operand of +. Kinds differ between tables for the same name:
    // PARCELA is text in qryNotaPromissoriaMemoria but an Integer in the two qryArqRetorno tables,
    // and VALOR is a Float in the first table but Currency in qryChequeMemoria. The closing true
    // belongs to qryChequeMemoria, the only table created open.
    return {
        {QStringLiteral("qryNotaPromissoriaMemoria"),
         QList<ClientField>{campo("CONTARECEBER_PARCELA_ID", T::Integer), campo("CONTARECEBER_ID", T::Integer),
                            campo("PARCELA", T::String, 100), campo("VENCIMENTO", T::Date), campo("VENCIMENTOEXTENSO", T::String, 100),
                            campo("VALOR", T::Float)}
             + texto100({"VALOREXTENSO", "AVALISTANOMERAZAO", "AVALISTACPFCNPJ", "LOCALPAGAMENTO", "PROPRIETARIONOMERAZAO",
                         "PROPRIETARIOCPFCNPJ", "COMPRADOR1NOMERAZAO", "COMPRADOR1RUANUMEROCOMPLEMENTO",
                         "COMPRADOR1CEPBAIRROCIDADEESTADO", "COMPRADOR1CPFCNPJ", "COMPRADOR2NOMERAZAO",
                         "COMPRADOR2RUANUMEROCOMPLEMENTO", "COMPRADOR2CEPBAIRROCIDADEESTADO", "COMPRADOR2CPFCNPJ"})
             + QList<ClientField>{campo("IMOVELENDERECO", T::String, 300)}},
        {QStringLiteral("qryArqRetornoRecusadoMemoria"),
         {campo("PARCELA", T::Integer), campo("DATARECTO", T::Date), campo("NOSSONUMERO", T::String, 100), campo("VENCIMENTO", T::Date),
          campo("VALORDOCUMENTO", T::Float), campo("VALORMULTA", T::Float), campo("VALORDESCONTO", T::Float),
          campo("VALORTOTAL", T::Float), campo("OCORRENCIA", T::String, 100), campo("NOMERAZAO", T::String, 100),
          campo("VALORPARCELA", T::Float), campo("CEDENTE", T::String, 100), campo("NOMEARQUIVO", T::String, 100),
          campo("NUMEROCONTA", T::String, 20), campo("VALORBRUTO", T::Float)}},
        {QStringLiteral("qryArqRetornoBaixadoMemoria"),
         {campo("DOCUMENTO", T::String, 40), campo("PARCELA", T::Integer), campo("DATARECTO", T::Date),
          campo("NOSSONUMERO", T::String, 100), campo("VENCIMENTO", T::Date), campo("VALORDOCUMENTO", T::Float),
          campo("VALORMULTA", T::Float), campo("VALORDESCONTO", T::Float), campo("VALORTOTAL", T::Float),
          campo("OCORRENCIA", T::String, 100), campo("NOMERAZAO", T::String, 100), campo("VALORPARCELA", T::Float),
          campo("CEDENTE", T::String, 100), campo("NOMEARQUIVO", T::String, 20), campo("NUMEROCONTA", T::String, 20),
          campo("VALORBRUTO", T::Float), campo("TARIFABANCARIA", T::Float), campo("VALORARECEBER", T::Float)}},
        {QStringLiteral("qryChequeMemoria"),
         {campo("NOMINAL", T::String, 50), campo("VALOR", T::Currency), campo("DATA", T::Date), campo("NUMERO", T::String, 25),
          campo("DOCUMENTO", T::String, 50), campo("BANCO", T::String, 50), campo("AGENCIA", T::String, 20),
          campo("CONTA", T::String, 20), campo("OK", T::String, 3)},
         true},
    };
}
