#include "common/editor/ContratoVocabulario.h"

#include "common/editor/ModuloEditor.h"

#include <vector>

namespace {

// An item as the table holds it: the settings to copy, plus two marks for what cannot be in the
// table yet. The handlers behind those marks differ from one Configurar call to the next, so the
// table notes only that an item needs one, and Configurar turns the mark into a handler on the
// editor's own copy.
struct ItemVocabulario {
    // Copied whole into the editor. None of the builders sets OnNovoValor or Outros.Edit in it, so
    // those two come from Configurar alone.
    TDado Dado;
    bool ValorFormulario = false; // computed by the printer
    QString Edit;                 // the printer's edit box that holds the value
};

// One screen of the vocabulary. The rows of the table fill it by position, so the order of these
// members has to match the order in the rows: name, spin flag, items.
struct TelaVocabulario {
    const char *Nome;
    // Copied to the editor's screen as it stands; nothing in the building of the items depends on
    // it.
    bool UsarSpinNumero;
    // The order here is the order in which Configurar adds the items to the editor.
    std::vector<ItemVocabulario> Itens;
};

// The base of the other builders. With nothing but a label and a field, an item passes all the
// tests in DadoValorObter and ends in its last line, which gives the field's text as the records
// supply it. Campo stays empty for items whose value comes from elsewhere: a handler, an edit box,
// the three address fields or today's date. An item with neither a field nor such a source would
// ask the records for a field with an empty name.
ItemVocabulario campo(const char *Rotulo, const char *Campo = "")
{
    ItemVocabulario item;
    // Decoded as UTF-8, as are the units, some of which ("º", "m²") lie outside ASCII; the source
    // file has to stay in that encoding for them to come out right.
    item.Dado.DisplayLabel = QString::fromUtf8(Rotulo);
    item.Dado.FieldName = QString::fromUtf8(Campo);
    return item;
}

// Three fields joined as one address: "Rua A", "10" and "Sala 2" give "Rua A, 10 Sala 2".
// DadoValorObter takes this path only when all three names are filled, and takes it before looking
// at FieldName, so a Campo given here has no part in the text.
ItemVocabulario endereco(const char *Rotulo, const char *Endereco, const char *Numero, const char *Complemento,
                         const char *Campo = "")
{
    ItemVocabulario item = campo(Rotulo, Campo);
    // Filled by position, so street, number and complement must keep the order of TEndereco's
    // members; swapping two would still compile and merge the parts in the wrong places.
    item.Dado.Endereco = {QString::fromUtf8(Endereco), QString::fromUtf8(Numero), QString::fromUtf8(Complemento)};
    return item;
}

// Makes a date of any item by setting Modo, which sends it to dataValor. That test comes before
// the one on Numerico.Formatar, so a number format set on the same item is not applied. The item
// is taken by value and returned, which lets calls nest without touching the argument's source.
ItemVocabulario comData(ItemVocabulario item, TDataModoFlag Modo, bool Extenso = false)
{
    item.Dado.Data.Modo = Modo;
    // With DiaMesAno this asks for the month by name; with a single part, such as SomenteDia, it
    // asks for that part in number words, of the kind held in Numerico.Extenso.
    item.Dado.Data.Extenso = Extenso;
    return item;
}

// The whole date in the Brazilian short format, or an empty text when the field holds no valid
// date. A date field listed with campo skips that formatting and shows whatever text the records
// give for it, so exchanging one for the other can change what a template prints.
ItemVocabulario data(const char *Rotulo, const char *Campo)
{
    return comData(campo(Rotulo, Campo), TDataModoFlag::DiaMesAno);
}

// The day in two digits, the month by name and the year in four digits, joined by " de ": the
// fifth of a month begins with "05 de ". Only the month is in words. Campo may be left out when
// hoje wraps the item, because no field is read then.
ItemVocabulario dataExtenso(const char *Rotulo, const char *Campo = "")
{
    return comData(campo(Rotulo, Campo), TDataModoFlag::DiaMesAno, true);
}

// The day alone, in two digits. It reads a full date field, so one field can serve two items: with
// VENCTO1ALUGUEL on 5 March, "Vencto. 1 Aluguel" gives the whole date and "Dia de Vencto. do
// Aluguel" gives "05".
ItemVocabulario dia(const char *Rotulo, const char *Campo)
{
    return comData(campo(Rotulo, Campo), TDataModoFlag::SomenteDia);
}

// The year alone, in four digits. It takes no field, so it has to be wrapped in hoje; without
// that, dataValor would look for a date in a field with an empty name.
ItemVocabulario ano(const char *Rotulo)
{
    return comData(campo(Rotulo), TDataModoFlag::SomenteAno);
}

// The number with thousands points and two decimals, and the unit after it.
ItemVocabulario numero(const char *Rotulo, const char *Campo = "", const char *Unidade = "")
{
    ItemVocabulario item = campo(Rotulo, Campo);
    // Sends the item to numeroValor instead of giving the field's raw text. Extenso is left alone,
    // which keeps the result in digits.
    item.Dado.Numerico.Formatar = true;
    // The unit gets a blank on both sides, so 1234.5 with "m²" gives "1.234,50 m² ", ending in a
    // blank. An empty unit adds nothing, not even the blanks.
    item.Dado.Numerico.Unidade = {QString::fromUtf8(Unidade), TUnidadeMedidaFlag::Fim};
    return item;
}

// The field's number in words. The kind matters: Normal for counts such as months or instalments,
// Monetario for amounts with currency and cents, Porcentagem for rates with hundredths. Campo has
// no default here, so an item computed by the printer passes "" explicitly. No unit is set, so
// nothing follows the words.
ItemVocabulario extenso(const char *Rotulo, const char *Campo, TExtensoFlag Extenso)
{
    ItemVocabulario item = campo(Rotulo, Campo);
    // Needed besides Extenso: DadoValorObter checks Formatar first, both for fields and for texts
    // returned by a handler, and without it the words would never be made.
    item.Dado.Numerico.Formatar = true;
    item.Dado.Numerico.Extenso = Extenso;
    return item;
}

// An item with no field: its text is that of an edit box, named here and looked up by Configurar.
// Since Outros.Edit is a function, the box is read each time the item is merged, not when the
// vocabulary is set up.
ItemVocabulario edit(const char *Rotulo, const char *NomeEdit)
{
    ItemVocabulario item = campo(Rotulo);
    item.Edit = QString::fromUtf8(NomeEdit);
    return item;
}

// An item with neither field nor handler. The flag makes CamposDaTela pass over it; otherwise the
// empty field name would end up in the list of fields the screen needs.
ItemVocabulario somenteEditor(const char *Rotulo)
{
    ItemVocabulario item = campo(Rotulo);
    item.Dado.SomenteEditor = true;
    return item;
}

// Takes the date from the clock instead of from a field. The flag is looked at only in dataValor,
// so the wrapped item must already have a date mode, as dataExtenso and ano give it. Such an item
// needs no records at all: it merges even when the screen has none set.
ItemVocabulario hoje(ItemVocabulario item)
{
    item.Dado.Data.DataAtual = true;
    return item;
}

// Marks an item for Configurar to give a handler, which DadoValorObter prefers to any other
// source. A field named on the same item, such as SITESENHA, is then neither read nor listed by
// CamposDaTela. Of the number settings only the words still apply: around extenso, a handler's
// "1500" is turned into words, while around numero the handler's text is used as it comes, so the
// handler itself has to write the two decimals.
ItemVocabulario formulario(ItemVocabulario item)
{
    item.ValorFormulario = true;
    return item;
}

// Words or a unit asked for, but Formatar off: the item gives the field's text as it is.
ItemVocabulario semFormatar(ItemVocabulario item)
{
    // Has to come after the wrapped builder, which turns Formatar on. Extenso and Unidade remain
    // set but are not consulted, because DadoValorObter never reaches numeroValor: the item for
    // FINANCIAMENTOTAXAJUROS gives its field's text without the "%".
    item.Dado.Numerico.Formatar = false;
    return item;
}

// Hands out the one table shared by all editors. As a static inside the function it is built on
// the first call, not at program start, and the language makes that first call safe when several
// threads arrive together.
const std::vector<TelaVocabulario> &telas()
{
    // Each row is a screen name, the spin flag and the items. A field name refers to the records
    // of its own screen, so CODIGO means something different in each screen that has it. Several
    // items may share a field: VALORVENDA gives both digits and words, and in "Imovel" NUMERO and
    // COMPLEMENTO also serve as block and lot of a plot. Labels repeat across screens with
    // different rules: "Comissao Captacao" of 5 gives "5,00" for a rental contract but "5,00 % "
    // for a sale. Look at the screen as well as the label before changing an item.
    static const std::vector<TelaVocabulario> vocabulario = {
        {"Pre-Cadastro", true, {
            campo("Codigo", "CODIGO"),
            campo("Telefone1", "TELEFONE1"),
            campo("Telefone2", "TELEFONE2"),
            campo("Telefone3", "TELEFONE3"),
            campo("E-mail1", "EMAIL1"),
            campo("E-mail2", "EMAIL2"),
            campo("Recado", "RECADO"),
            campo("Nome ou Razao Social", "NOMERAZAO"),
            endereco("Endereco, nr - Complemento", "ENDERECO", "NUMERO", "COMPLEMENTO"),
            campo("Bairro", "BAIRRO"),
            campo("CEP", "CEP"),
            campo("Cidade", "CIDADE"),
            campo("Estado", "UF"),
            data("Data do Cadastro", "DATAGRAVACAO"),
            campo("CPF/CNPJ", "CPFCNPJ"),
            campo("Nascimento", "DATANASCIMENTO"),
            campo("RG/IE", "RGIE"),
        }},
        {"Inquilino ou Comprador", true, {
            campo("Codigo", "CODIGO"),
            campo("Nome ou Razao Social", "NOMERAZAO"),
            endereco("Endereco, nr - Complemento", "ENDERECO", "NUMERO", "COMPLEMENTO"),
            campo("Bairro", "BAIRRO"),
            campo("CEP", "CEP"),
            campo("Cidade", "CIDADE"),
            campo("Estado", "UF"),
            campo("CPF/CNPJ", "CPFCNPJ"),
            data("Nascimento/Abertura", "DATANASCIMENTO"),
            campo("RG/IE", "RGIE"),
            campo("Profissao", "PROFISSAO"),
            campo("Telefone1", "TELEFONE1"),
            campo("Telefone2", "TELEFONE2"),
            campo("Telefone3", "TELEFONE3"),
            campo("E-mail", "EMAIL1"),
            campo("Nacionalidade", "NACIONALIDADE"),
            campo("Estado Civil", "ESTADOCIVIL"),
            campo("Conjuge - Nome", "CONJUGENOME"),
            data("Conjuge - Nascimento", "CONJUGEDATANASC"),
            campo("Conjuge - RG", "CONJUGERG"),
            campo("Conjuge - Nacionalidade", "CONJUGENACIONALIDADE"),
            campo("Conjuge - CPF", "CONJUGECPF"),
            campo("Conjuge - Profissao", "CONJUGEPROFISSAO"),
            campo("Regime de Bens", "REGIMEBENS"),
            campo("Dados Comerciais - Razao Social", "DCRAZAO"),
            campo("Dados Comerciais - CNPJ", "DCCNPJ"),
            endereco("Dados Comerciais - Endereco, nr - Complemento", "DCENDERECO", "DCNUMERO", "DCCOMPLEMENTO"),
            campo("Dados Comerciais - Cep", "DCCEP"),
            campo("Dados Comerciais - Bairro", "DCBAIRRO"),
            campo("Dados Comerciais - Cidade", "DCCIDADE"),
            campo("Dados Comerciais - UF", "DCUF"),
            numero("Dados Comerciais - Salario", "DCSALARIO"),
            data("Dados Comerciais - Data de Admissao", "DCDATAADMISSAO"),
            campo("Filiacao - Nome da Mae", "filiacaomaenome"),
            campo("Filiacao - Nome do Pai", "filiacaopainome"),
            formulario(campo("Cliente area - Senha", "SITESENHA")),
        }},
        {"Fiador ou Avalista", true, {
            campo("Codigo", "CODIGO"),
            campo("Nome ou Razao Social", "NOMERAZAO"),
            endereco("Endereco, nr - Complemento", "ENDERECO", "NUMERO", "COMPLEMENTO"),
            campo("Bairro", "BAIRRO"),
            campo("CEP", "CEP"),
            campo("Cidade", "CIDADE"),
            campo("Estado", "UF"),
            campo("CPF/CNPJ", "CPFCNPJ"),
            data("Nascimento/Abertura", "DATANASCIMENTO"),
            campo("RG/IE", "RGIE"),
            campo("Profissao", "PROFISSAO"),
            campo("Telefone1", "TELEFONE1"),
            campo("Telefone2", "TELEFONE2"),
            campo("Telefone3", "TELEFONE3"),
            campo("E-mail", "EMAIL1"),
            campo("Nacionalidade", "NACIONALIDADE"),
            campo("Estado Civil", "ESTADOCIVIL"),
            campo("Regime de Bens", "REGIMEBENS"),
            campo("Conjuge - Nome", "CONJUGENOME"),
            data("Conjuge - Nascimento", "CONJUGEDATANASC"),
            campo("Conjuge - RG", "CONJUGERG"),
            campo("Conjuge - Nacionalidade", "CONJUGENACIONALIDADE"),
            campo("Conjuge - CPF", "CONJUGECPF"),
            campo("Conjuge - Dados Comerciais - Profissao", "CONJUGEDCPROFISSAO"),
            campo("Dados Comerciais - Razao Social", "DCRAZAO"),
            campo("Dados Comerciais - CNPJ", "DCCNPJ"),
            endereco("Dados Comerciais - Endereco, nr - Complemento", "DCENDERECO", "DCNUMERO", "DCCOMPLEMENTO", "DCCOMPLEMENTO"),
            campo("Dados Comerciais - Cep", "DCCEP"),
            campo("Dados Comerciais - Bairro", "DCBAIRRO"),
            campo("Dados Comerciais - Cidade", "DCCIDADE"),
            campo("Dados Comerciais - UF", "DCUF"),
            numero("Dados Comerciais - Salario", "DCSALARIO"),
            data("Dados Comerciais - Data de Admissao", "DCDATAADMISSAO"),
        }},
        {"Proprietario", true, {
            campo("Codigo", "CODIGO"),
            campo("Nome ou Razao Social", "NOMERAZAO"),
            endereco("Endereco, nr - Complemento", "ENDERECO", "NUMERO", "COMPLEMENTO"),
            campo("Bairro", "BAIRRO"),
            campo("CEP", "CEP"),
            campo("Cidade", "CIDADE"),
            campo("Estado", "UF"),
            campo("CPF/CNPJ", "CPFCNPJ"),
            data("Nascimento/Abertura", "DATANASCIMENTO"),
            campo("RG/IE", "RGIE"),
            campo("Profissao", "PROFISSAO"),
            campo("Telefone1", "TELEFONE1"),
            campo("Telefone2", "TELEFONE2"),
            campo("Telefone3", "TELEFONE3"),
            campo("E-mail", "EMAIL1"),
            campo("Nacionalidade", "NACIONALIDADE"),
            campo("Estado Civil", "ESTADOCIVIL"),
            campo("Conjuge - Nome", "CONJUGENOME"),
            data("Conjuge - Nascimento", "CONJUGEDATANASC"),
            campo("Conjuge - RG", "CONJUGERG"),
            campo("Conjuge - Nacionalidade", "CONJUGENACIONALIDADE"),
            campo("Conjuge - Profissao", "CONJUGEPROFISSAO"),
            campo("Regime de Bens", "REGIMEBENS"),
            campo("Conjuge - CPF", "CONJUGECPF"),
            formulario(campo("Cliente area - Senha", "SITESENHA")),
            campo("Banco - 1", "BANCO1"),
            campo("Agencia - 1", "AGENCIA1"),
            campo("N da Conta - 1", "CONTA1"),
            campo("Favorecido - 1", "FAVORECIDO1"),
            campo("Banco - 2", "BANCO2"),
            campo("Agencia - 2", "AGENCIA2"),
            campo("N da Conta - 2", "CONTA2"),
            campo("Favorecido - 2", "FAVORECIDO2"),
            campo("Banco - 3", "BANCO3"),
            campo("Agencia - 3", "AGENCIA3"),
            campo("N da Conta - 3", "CONTA3"),
            campo("Favorecido - 3", "FAVORECIDO3"),
            campo("Banco - 4", "BANCO4"),
            campo("Agencia - 4", "AGENCIA4"),
            campo("N da Conta - 4", "CONTA4"),
            campo("Favorecido - 4", "FAVORECIDO4"),
            campo("Banco - 5", "BANCO5"),
            campo("Agencia - 5", "AGENCIA5"),
            campo("N da Conta - 5", "CONTA5"),
            campo("Favorecido - 5", "FAVORECIDO5"),
        }},
        {"Imovel", false, {
            campo("Codigo", "CODIGO"),
            formulario(campo("Endereco, nr - Complemento")),
            formulario(campo("Endereco, nr")),
            campo("Complemento", "COMPLEMENTO"),
            campo("Empreendimento", "LookupEmpreendimento"),
            campo("Bairro", "BAIRRO"),
            campo("CEP", "CEP"),
            campo("Cidade", "CIDADE"),
            campo("Estado", "UF"),
            campo("Tipo", "TIPO"),
            campo("Subtipo", "SUBTIPO"),
            formulario(campo("Terreno Endereco")),
            campo("Terreno Quadra", "NUMERO"),
            extenso("Terreno Quadra por Extenso", "NUMERO", TExtensoFlag::Normal),
            campo("Vagas de Garagem", "VAGA"),
            extenso("Vagas de Garagem por Extenso", "VAGA", TExtensoFlag::Normal),
            campo("Condominio - Nome Administradora", "ADMINISTRADORANOME"),
            campo("Chaves - Local", "CHAVESQUADRO"),
            campo("Exclusividade", "EXCLUSIVIDADE"),
            campo("Exclusividade - Data Final", "DATAFINALCONTRATO"),
            campo("Terreno Lote", "COMPLEMENTO"),
            extenso("Terreno Lote por Extenso", "COMPLEMENTO", TExtensoFlag::Normal),
            numero("Terreno Frente", "TERRENOFRENTE", "m"),
            numero("Terreno Fundos", "TERRENOFUNDOS", "m"),
            numero("Terreno Lado Direito", "TERRENOLADODIREITO", "m"),
            numero("Terreno Lado Esquerdo", "TERRENOLADOESQUERDO", "m"),
            numero("Terreno Raio", "TERRENORAIO", "º"),
            numero("Terreno Total m2", "TERRENOTOTALM2", "m²"),
            extenso("Terreno Total m2 por Extenso", "TERRENOTOTALM2", TExtensoFlag::Normal),
            numero("Area Construida", "CONSTRUIDA", "m²"),
            numero("Valor de Venda", "VALORVENDA"),
            extenso("Valor de Venda por Extenso", "VALORVENDA", TExtensoFlag::Monetario),
            numero("Valor de Locacao", "VALORLOCACAO"),
            extenso("Valor de Locacao por Extenso", "VALORLOCACAO", TExtensoFlag::Monetario),
            numero("Valor de Custo", "VALORVENDACUSTO"),
            extenso("Valor de Custo por Extenso", "VALORVENDACUSTO", TExtensoFlag::Monetario),
            numero("Valor do Condominio", "VALORCONDOMINIO"),
            campo("Breve Descricao", "DESCRICAO"),
            campo("Documentacao - Nr. Relogio de Luz", "RELOGIOLUZ"),
            campo("Documentacao - Nr. Relogio de Agua", "RELOGIOAGUA"),
            campo("Documentacao - Nr. IPTU", "IPTU"),
            campo("Documentacao - Nr. da Matricula", "MATRICULA"),
            campo("Documentacao - Nr. CDC ou Reg. Prefeitura", "CDC"),
            campo("Documentacao - Cartorio", "CARTORIO"),
            campo("Documentacao - Cartorio - Registro", "CARTORIOREGISTRO"),
            campo("Documentacao - Cartorio - Livro", "CARTORIOLIVRO"),
            campo("Documentacao - Cartorio - Folha", "CARTORIOFOLHA"),
            data("Documentacao - Cartorio - Data Registro", "CARTORIODATAREGISTRO"),
            campo("Documentacao - Frente Imovel Para", "FRENTEPARA"),
            campo("Documentacao - Fundos Imovel Para", "FUNDOSPARA"),
            campo("Documentacao - Esquerda Imovel Para", "ESQUERDAPARA"),
            campo("Documentacao - Direita Imovel Para", "DIREITAPARA"),
            formulario(campo("Enviar Links por e-mail")),
        }},
        {"Imobiliaria", false, {
            campo("Nome/Razao Social", "EMPRESANOMERAZAO"),
            campo("Apelido/Nome Fantasia", "EMPRESAAPELIDOFANTASIA"),
            endereco("Endereco, nr - Complemento", "EMPRESAENDERECO", "EMPRESANUMERO", "EMPRESACOMPLEMENTO"),
            campo("CPF/CNPJ", "EMPRESACPFCNPJ"),
            campo("Telefone", "EMPRESATELEFONE1"),
            campo("E-mail", "EMPRESAEMAIL"),
            campo("Bairro", "EMPRESABAIRRO"),
            campo("CEP", "EMPRESACEP"),
            campo("Cidade", "EMPRESACIDADE"),
            campo("CRECI", "EMPRESACRECI"),
        }},
        {"Contrato de Locacao", true, {
            campo("Numero", "CONTRATONUMERO"),
            campo("Status", "STATUS"),
            campo("Data do Contrato", "DATACONTRATO"),
            dataExtenso("Data do Contrato por Extenso", "DATACONTRATO"),
            campo("Data Vigorar do Contrato", "DATAVIGORAR"),
            dataExtenso("Data Vigorar do Contrato por Extenso", "DATAVIGORAR"),
            campo("Data Final do Contrato", "DATACONTRATOFINAL"),
            dataExtenso("Data Final do Contrato por Extenso", "DATACONTRATOFINAL"),
            numero("Valor do Aluguel", "VALORLOCACAO"),
            extenso("Valor do Aluguel por Extenso", "VALORLOCACAO", TExtensoFlag::Monetario),
            numero("Valor do Alug. Reajustado", "VALORLOCACAOREAJUSTADO"),
            extenso("Valor do Alug. Reajustado por Extenso", "VALORLOCACAOREAJUSTADO", TExtensoFlag::Monetario),
            data("Vencto. 1 Aluguel", "VENCTO1ALUGUEL"),
            dia("Dia de Vencto. do Aluguel", "VENCTO1ALUGUEL"),
            numero("Tarifa Bancaria", "TARIFABANCARIA"),
            campo("Vigencia", "VIGENCIA"),
            extenso("Vigencia por Extenso", "VIGENCIA", TExtensoFlag::Normal),
            numero("Multa", "MULTA", "%"),
            extenso("Multa por Extenso", "MULTA", TExtensoFlag::Porcentagem),
            campo("Multa Apos", "MULTAAPOS"),
            numero("Juros de Mora", "JUROS", "%"),
            extenso("Juros de Mora por Extenso", "JUROS", TExtensoFlag::Porcentagem),
            campo("Juros Apos", "JUROSAPOS"),
            numero("Honorarios Adv.", "HONORARIO", "%"),
            extenso("Honorarios Adv. por Extenso", "HONORARIO", TExtensoFlag::Porcentagem),
            campo("Honorarios Apos", "HONORARIOAPOS"),
            campo("Reajuste Apos", "REAJUSTEAPOS"),
            campo("Indice de Reajuste", "LookupIndice"),
            numero("Desconto", "DESCONTO", "%"),
            numero("Valor do Desconto", "DESCONTOVALOR"),
            extenso("Valor do Desconto por Extenso", "DESCONTOVALOR", TExtensoFlag::Monetario),
            campo("Validade Desconto", "DESCONTOVALIDADE"),
            extenso("Validade Desconto por Extenso", "DESCONTOVALIDADE", TExtensoFlag::Normal),
            campo("Numero de Moradores", "NUMEROMORADORES"),
            campo("Finalidade da Locacao", "FINALIDADELOCACAO"),
            campo("Garantia - Seguradora", "LookupAdministradora"),
            campo("Garantia - Tipo", "TIPOGARANTIA"),
            campo("Garantia - Bens", "TIPOBENS"),
            numero("Garantia - Valor dos Bens", "VALORBENS"),
            extenso("Garantia - Valor dos Bens por Extenso", "VALORBENS", TExtensoFlag::Monetario),
            campo("Garantia - Descricao", "DESCRICAOGARANTIA"),
            numero("Garantia - Valor do Deposito", "VALORDEPOSITO"),
            extenso("Garantia - Valor do Deposito por Extenso", "VALORDEPOSITO", TExtensoFlag::Monetario),
            campo("Garantia - Nr. Parcelas Deposito", "PARCELAMENTODEPOSITO"),
            campo("Garantia - Nr. Apolice", "garantia_seguradoraapolice"),
            campo("Garantia - Prazo", "garantia_seguradoraprazo"),
            campo("Garantia - Meses", "garantia_seguradorameses"),
            numero("Garantia - Valor Premio", "garantia_seguradorapremio"),
            data("Garantia - Data Vigorar", "garantia_seguradoradatavigorar"),
            numero("Garantia - Capital", "garantia_seguradoracapital"),
            campo("Seguro - Seguradora", "LookupSeguradora"),
            campo("Seguro - Nr. Apolice", "seguro_numeroapolice"),
            campo("Seguro - Tipo", "seguro_tipo"),
            data("Seguro - Vigencia De", "seguro_vigenciade"),
            data("Seguro - Vigencia Ate", "seguro_vigenciaate"),
            numero("Seguro - Valor Segurado", "seguro_valorsegurado"),
            numero("Seguro - Valor Seguro", "seguro_valorseguro"),
            campo("Seguro - Parcela do Seguro", "seguro_parcela"),
            campo("Seguro - Qtd de Parcela", "seguro_parcelaquantidade"),
            campo("Corretor", "CORRETORNOMERAZAO"),
            numero("Comissao Locacao", "COMISSAOLOCACAO"),
            numero("Comissao Captacao", "COMISSAOCAPTACAO"),
            numero("Comissao Indicacao", "COMISSAOINDICACAO"),
            numero("Despesas", "DESPESAS"),
            numero("Taxa 1 Aluguel", "TAXA1ALUGUEL", "%"),
            campo("Nr. Parcelas Taxa 1 Aluguel", "TAXA1ALUGUELPARCELADA"),
            campo("Nr. Dias de Repasse", "REPASSE"),
            numero("Valor Taxa 1 Aluguel", "VALOR1ALUGUEL"),
            numero("Indice de Reajuste Aplicado", "INDICEAPLICADO"),
            hoje(ano("Ano Atual")),
            extenso("Indice de Reajuste Aplicado por Extenso", "INDICEAPLICADO", TExtensoFlag::Porcentagem),
            // A date the printer writes in words itself: number words of it would be empty.
            formulario(campo("Aluguel Reajustado a Partir do Mes por Extenso")),
            formulario(numero("Valor do Aluguel - Valor do Desconto")),
            formulario(extenso("Valor do Aluguel - Valor do Desconto por Extenso", "", TExtensoFlag::Monetario)),
            campo("Tipo da Rescisao", "TIPORESCISAO"),
            campo("Breve Motivo da Rescisao", "MOTIVORESCISAO"),
            somenteEditor("Taxa Adm. Mensal"),
            somenteEditor("Valor da Taxa de Adm. Mensal"),
        }},
        {"Contrato de Venda", false, {
            campo("Numero", "CONTRATONUMERO"),
            data("Data do Contrato", "DATACONTRATO"),
            dataExtenso("Data do Contrato por Extenso", "DATACONTRATO"),
            data("Data Final do Contrato", "DATACONTRATOFINAL"),
            dataExtenso("Data Final do Contrato por Extenso", "DATACONTRATOFINAL"),
            data("Data da Posse", "DATATRANSFERENCIAPOSSE"),
            numero("Valor do Imovel", "VALORIMOVEL"),
            numero("Valor da Venda", "VALORVENDA"),
            extenso("Valor da Venda por Extenso", "VALORVENDA", TExtensoFlag::Monetario),
            numero("Valor da Entrada", "ENTRADAVALOR"),
            extenso("Valor da Entrada por Extenso", "ENTRADAVALOR", TExtensoFlag::Monetario),
            numero("Saldo a Pagar", "SALDOPAGAR"),
            extenso("Saldo a Pagar por Extenso", "SALDOPAGAR", TExtensoFlag::Monetario),
            campo("Nr. Parcelas Entrada", "ENTRADAPARCELADO"),
            extenso("Nr. Parcelas Entrada por Extenso", "ENTRADAPARCELADO", TExtensoFlag::Normal),
            campo("Corretor", "CORRETORNOMERAZAO"),
            numero("Comissao Venda", "TAXAVENDA", "%"),
            numero("Comissao Captacao", "COMISSAOCAPTACAO", "%"),
            numero("Comissao Indicacao", "COMISSAOINDICACAO", "%"),
            numero("Despesas", "DESPESA"),
            numero("Taxa Adm. Venda", "TAXAVENDA", "%"),
            data("Financiamento - Vencto. 1 Parcela", "FINANCIAMENTOVENCTO1PARCELA"),
            dataExtenso("Financiamento - Vencto. 1 Parcela por Extenso", "FINANCIAMENTOVENCTO1PARCELA"),
            dia("Financiamento - Dia de Vencto. 1 Parcela", "FINANCIAMENTOVENCTO1PARCELA"),
            semFormatar(numero("Financiamento - Taxa Juros", "FINANCIAMENTOTAXAJUROS", "%")),
            campo("Financiamento - Nr. Parcelas", "FINANCIAMENTOPARCELADO"),
            extenso("Financiamento - Nr. Parcelas por Extenso", "FINANCIAMENTOPARCELADO", TExtensoFlag::Normal),
            numero("Financiamento - Valor Parcelas", "FINANCIAMENTOVALOR"),
            extenso("Financiamento - Valor Parcelas por Extenso", "FINANCIAMENTOVALOR", TExtensoFlag::Monetario),
            numero("Financiamento - Valor Total Financiado", "FINANCIAMENTOVALORTOTAL"),
            extenso("Financiamento - Valor Total Financiado por Extenso", "FINANCIAMENTOVALORTOTAL", TExtensoFlag::Monetario),
            campo("Financiamento - Indice de Reajuste", "LookupIndiceReajuste"),
            numero("Valor da Taxa Adm. Venda", "VALORCOMISSAOVENDA"),
            campo("Descricao do Imovel", "DESCRICAOIMOVEL"),
            numero("Financiamento - Tarifa Bancaria", "TARIFABANCARIA"),
            semFormatar(extenso("Financiamento - Tarifa Bancaria por Extenso", "TARIFABANCARIA", TExtensoFlag::Monetario)),
            numero("Financiamento - Multa", "MULTA"),
            semFormatar(extenso("Financiamento - Multa por Extenso", "MULTA", TExtensoFlag::Porcentagem)),
            campo("Financiamento - Juros", "JUROS"),
            extenso("Financiamento - Juros por Extenso", "JUROS", TExtensoFlag::Porcentagem),
            numero("Financiamento - Honorarios", "HONORARIO"),
            semFormatar(extenso("Financiamento - Honorarios por Extenso", "HONORARIO", TExtensoFlag::Porcentagem)),
            formulario(campo("Descricao do Parcelamento")),
        }},
        {"Outros", false, {
            edit("Testemunha1", "txtTestemunha1"),
            edit("Testemunha1 RG", "txtRGTestemunha1"),
            edit("Testemunha2", "txtTestemunha2"),
            edit("Testemunha2 RG", "txtRGTestemunha2"),
            hoje(dataExtenso("Data Atual por Extenso")),
        }},
        {"Reserva de Imovel", false, {
            campo("Interesse", "INTERESSE"),
            numero("Valor Proposto", "VALORPROPOSTO"),
            extenso("Valor Proposto por Extenso", "VALORPROPOSTO", TExtensoFlag::Monetario),
            campo("Garantia", "GARANTIA"),
            campo("Finalidade", "FINALIDADE"),
            data("Data da reserva", "DATARESERVA"),
            campo("Reserva valida ate", "DATAVALIDADE"),
            formulario(campo("Observacoes", "OBSERVACAO")),
        }},
        {"Inquilino Comprador Socios", true, {
            extenso("Participacao", "PARTICIPACAO", TExtensoFlag::Porcentagem),
            campo("Tipo", "TIPO"),
            campo("Nome ou Razao Social", "NOMERAZAO"),
            campo("CPF ou CNPJ", "CPFCNPJ"),
            campo("Rg ou Ie", "RGIE"),
            data("Data de Nascimento", "DATANASCIMENTO"),
            campo("Endereco", "ENDERECO"),
            campo("Numero", "NUMERO"),
            campo("Complemento", "COMPLEMENTO"),
            campo("Bairro", "BAIRRO"),
            campo("CEP", "CEP"),
            campo("Cidade", "CIDADE"),
            campo("UF", "UF"),
            campo("Email 1", "EMAIL1"),
            campo("Telefone 1", "TELEFONE1"),
            campo("Observacao", "OBSERVACAO"),
        }},
    };
    // The reference stays valid after the call because the table is static; it is const so that no
    // editor can alter what the next one will copy.
    return vocabulario;
}

} // namespace

// Fills the editor from the table, in table order. Ligacoes is used only during this call and may
// be a temporary, as the default argument is. The handlers it returns are stored in the editor's
// items, though, so whatever they capture has to live as long as those items may be merged.
void ContratoVocabulario::Configurar(TEditor &Editor, const ContratoVocabularioLigacoes &Ligacoes)
{
    for (const TelaVocabulario &origem : telas()) {
        // The reference is used only until the next screen is added, so it does not matter whether
        // adding one moves the earlier ones.
        TTela &tela = Editor.Tela.Add(QString::fromUtf8(origem.Nome));
        tela.UsarSpinNumero = origem.UsarSpinNumero;
        for (const ItemVocabulario &item : origem.Itens) {
            TDado &dado = tela.Dados.Add(item.Dado.DisplayLabel);
            // Replaces everything Add put in the item; the label survives because item.Dado
            // carries it too. This has to come before the handlers are attached, since the copy
            // would overwrite them with the table's empty ones.
            dado = item.Dado;
            if (item.ValorFormulario) {
                // Calling an empty std::function throws, so the link is tested before use. It gets
                // both screen and label, because a label alone can occur in several screens.
                if (Ligacoes.ValorFormulario)
                    dado.OnNovoValor = Ligacoes.ValorFormulario(tela.Nome, dado.DisplayLabel);
                // Catches both cases: no link at all, and a link that gave no handler for this
                // item. Left without one, the item would fall through to reading its field, which
                // for labels such as "Terreno Endereco" has no name.
                if (!dado.OnNovoValor)
                    dado.OnNovoValor = [](TDado &, QString &Valor, bool &) { Valor.clear(); };
            }
            if (!item.Edit.isEmpty()) {
                // Asked once, here, for a function that reads the box; that function is what each
                // later merge calls.
                if (Ligacoes.Edit)
                    dado.Outros.Edit = Ligacoes.Edit(item.Edit);
                // The same double catch as above, again keeping the item from falling through to a
                // field it does not have.
                if (!dado.Outros.Edit)
                    dado.Outros.Edit = [] { return QString(); };
            }
        }
    }
}
