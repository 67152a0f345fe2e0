/*
 * Fills contract and e-mail templates with data: it opens the datasets a context needs, binds them
 * to the editor's screens and has the editor replace the tags in the text. Contexto picks the
 * branch both in DadosAbrir, which passes keys from the form datasets to the DMR ones, and in
 * ProcessarSubstituicao, which reads some of those DMR datasets and so needs DadosAbrir first.
 * MalaDireta runs ProcessarSubstituicao and then adds the recipient and the property. Values that
 * must be composed or computed come from handlers that valorFormulario returns and the constructor
 * hooks into the vocabulary. Contexts, screens and labels are matched by exact, unaccented
 * strings, so a changed spelling silently skips its branch.
 */
#include "client/documents/ContratoImpressao.h"

#include "client/shell/ModulosCliente.h"
#include "common/Mensagens.h"
#include "common/TextoCriptografar.h"
#include "common/editor/ClientDataSetRecords.h"
#include "common/editor/ContratoVocabulario.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDate>
#include <cmath>

namespace {

const QString Crlf = QStringLiteral("\r\n");

// Field of the current record as text. A closed or empty dataset gives an empty string, so value
// is not asked for without a record.
QString texto(const ClientDataSet &d, const char *campo)
{
    return d.isActive() && !d.isEmpty() ? d.value(QString::fromLatin1(campo)).toString() : QString();
}

void reabrir(ClientDataSet &d)
{
    d.close();
    d.open();
}

} // namespace

// The callbacks stored through Editor capture this, so the object must stay at the same address
// for as long as they can be called.
ContratoImpressao::ContratoImpressao(ModulosCliente &modulos, Ligacoes ligacoes) : m_modulos(modulos), m_ligacoes(std::move(ligacoes))
{
    ContratoVocabularioLigacoes v;
    v.ValorFormulario = [this](const QString &tela, const QString &rotulo) { return valorFormulario(tela, rotulo); };
    v.Edit = [this](const QString &nome) -> std::function<QString()> {
        // m_ligacoes.Edit is looked up when the value is asked for, not when the vocabulary is
        // configured; with no such link the value is empty.
        return [this, nome] { return m_ligacoes.Edit ? m_ligacoes.Edit(nome) : QString(); };
    };
    ContratoVocabulario::Configurar(Editor, v);
    Editor.NomeSistema = QStringLiteral("Tavrel");
}

ContratoImpressao::~ContratoImpressao() = default;

// DMR is the fallback and is not tested for: a misspelt module name also ends up there.
ClientDataSet &ContratoImpressao::dados(const char *modulo, const char *nome) const
{
    const QString m = QString::fromLatin1(modulo);
    ModuloDados &dm = m == QLatin1String("DMA") ? m_modulos.DMA() : m == QLatin1String("DMC") ? m_modulos.DMC()
                      : m == QLatin1String("DMO") ? m_modulos.DMO() : m_modulos.DMR();
    return dm.dataSet(QString::fromLatin1(nome));
}

// Each call adds a wrapper owned by m_registros. Holding them by unique_ptr keeps each wrapper at
// its address as the list grows, so references given out earlier stay valid until DadosAbrir
// clears the list.
MergeRecords &ContratoImpressao::registros(ClientDataSet &dataSet)
{
    m_registros.push_back(std::make_unique<ClientDataSetRecords>(dataSet));
    return *m_registros.back();
}

// A screen the vocabulary doesn't have is skipped. The screen gets a plain pointer, and
// m_registros stays the owner.
void ContratoImpressao::telaLigar(const char *tela, ClientDataSet &dataSet)
{
    const int i = Editor.LocalizarTela(QString::fromUtf8(tela));
    if (i >= 0)
        Editor.Tela[i].DataSet = &registros(dataSet);
}

void ContratoImpressao::DadosAbrir()
{
    // Clearing destroys the wrappers the screens point to, so the pointers are reset right after;
    // a screen not bound again below stays null instead of dangling.
    m_registros.clear();
    for (TTela &tela : Editor.Tela)
        tela.DataSet = nullptr;
    for (const char *nome : {"cdsContratoPreCadastro", "cdsContratoInquilinoComprador", "cdsContratoFiadorAvalista", "cdsContratoProprietario",
                             "cdsContratoEmpresa", "cdsContratoImovel", "cdsContratoLocacao", "cdsContratoVenda"})
        dados("DMR", nome).close();
    ClientDataSet &imovel = dados("DMR", "cdsContratoImovel");
    ClientDataSet &socios = dados("DMR", "cdsContratoInquilinoCompradorSocio");
    // Reopens the partners of one tenant or buyer. The parameter is set while the dataset is
    // closed, so that open uses it; an invalid key, passed when there is no such person, becomes
    // 0.
    const auto sociosDe = [&](const QVariant &pessoa) {
        socios.close();
        socios.setParam(QStringLiteral("INQUILINOCOMPRADOR_ID"), pessoa.isValid() ? pessoa : QVariant(0));
        socios.open();
    };
    // Each branch copies keys from the current records of the form datasets into parameters.
    // Nothing is fetched from the DMR property, sale, lease and reservation datasets until they
    // are opened further down, so the keys must be set first.
    if (Contexto == QLatin1String("Contrato de Venda")) {
        ClientDataSet &venda = dados("DMA", "cdsAdmVenda");
        imovel.setParam(QStringLiteral("ID"), venda.value(QStringLiteral("IMOVEL_ID")));
        dados("DMR", "cdsContratoVenda").setParam(QStringLiteral("ID"), venda.value(QStringLiteral("VENDA_ID")));
        ClientDataSet &compradores = dados("DMA", "cdsAdmVendaComprador");
        // Only the buyer at the dataset's current record supplies the partners, even if the sale
        // has several.
        sociosDe(compradores.isActive() && !compradores.isEmpty() ? compradores.value(QStringLiteral("INQUILINOCOMPRADOR_ID")) : QVariant());
    } else if (Contexto == QLatin1String("Inquilino ou Comprador")) {
        sociosDe(dados("DMC", "cdsInquilinoComprador").value(QStringLiteral("ID")));
    } else if (Contexto == QLatin1String("Contrato de Locacao")) {
        ClientDataSet &locacao = dados("DMA", "cdsAdmLocacao");
        imovel.setParam(QStringLiteral("ID"), locacao.value(QStringLiteral("IMOVEL_ID")));
        dados("DMR", "cdsContratoLocacao").setParam(QStringLiteral("ID"), locacao.value(QStringLiteral("LOCACAO_ID")));
        ClientDataSet &taxas = dados("DMA", "cdsAdmLocacaoTaxaAdm");
        taxas.close();
        taxas.setParam(QStringLiteral("IMOVEL_ID"), locacao.value(QStringLiteral("IMOVEL_ID")));
        taxas.open();
        ClientDataSet &inquilinos = dados("DMA", "cdsAdmLocacaoInquilino");
        sociosDe(inquilinos.isActive() && !inquilinos.isEmpty() ? inquilinos.value(QStringLiteral("INQUILINOCOMPRADOR_ID")) : QVariant());
    } else if (Contexto == QLatin1String("Imovel") || Contexto == QLatin1String("EnviarEmail")) {
        ClientDataSet &imovelForm = dados("DMC", "cdsImovel");
        // A property form that is closed or has no record gives key 0, so value is not read
        // without a record.
        imovel.setParam(QStringLiteral("ID"), imovelForm.isActive() && !imovelForm.isEmpty() ? imovelForm.value(QStringLiteral("ID")) : QVariant(0));
    } else if (Contexto == QLatin1String("Reserva de Imovel")) {
        ClientDataSet &reserva = dados("DMA", "cdsReservaImovel");
        imovel.setParam(QStringLiteral("ID"), reserva.value(QStringLiteral("IMOVEL_ID")));
        dados("DMR", "cdsReservaImovel").setParam(QStringLiteral("ID"), reserva.value(QStringLiteral("ID")));
    }
    for (const char *nome : {"cdsContratoInquilinoComprador", "cdsContratoFiadorAvalista", "cdsContratoProprietario", "cdsContratoPreCadastro"})
        reabrir(dados("DMR", nome));
    // Records of one key: opened only when their context gave the key.
    for (const char *nome : {"cdsContratoLocacao", "cdsContratoImovel", "cdsContratoVenda", "cdsReservaImovel"}) {
        ClientDataSet &d = dados("DMR", nome);
        d.close();
        // A missing or null ID becomes 0 and the dataset is opened all the same, so all four are
        // open by the time they are bound to their screens.
        if (!d.param(QStringLiteral("ID")).isValid() || d.param(QStringLiteral("ID")).isNull())
            d.setParam(QStringLiteral("ID"), 0);
        d.open();
    }
    reabrir(dados("DMR", "cdsContratoEmpresa"));
    telaLigar("Pre-Cadastro", dados("DMR", "cdsContratoPreCadastro"));
    telaLigar("Inquilino ou Comprador", dados("DMR", "cdsContratoInquilinoComprador"));
    telaLigar("Fiador ou Avalista", dados("DMR", "cdsContratoFiadorAvalista"));
    telaLigar("Proprietario", dados("DMR", "cdsContratoProprietario"));
    telaLigar("Imovel", imovel);
    telaLigar("Imobiliaria", dados("DMR", "cdsContratoEmpresa"));
    telaLigar("Contrato de Locacao", dados("DMR", "cdsContratoLocacao"));
    telaLigar("Contrato de Venda", dados("DMR", "cdsContratoVenda"));
    telaLigar("Reserva de Imovel", dados("DMR", "cdsReservaImovel"));
    telaLigar("Inquilino Comprador Socios", socios);
    ClientDataSet &configuracoes = dados("DMO", "cdsConfiguracoes");
    // Opened only if needed; a settings dataset already in use elsewhere keeps its state and
    // current record.
    if (!configuracoes.isActive())
        configuracoes.open();
    Editor.DataSetConfiguracoes = &registros(configuracoes);
}

// Passes true where substituirUm passes false; otherwise the two are alike. The result must be
// assigned back, since the text comes in by value, and chave is the name of a field, such as
// PROPRIETARIO_ID.
QString ContratoImpressao::substituirTodos(QString texto, ClientDataSet &fonte, const char *chave, const char *tela)
{
    return Editor.SubstituirDadosCadastro(registros(fonte), true, QString::fromUtf8(tela), texto, QString::fromLatin1(chave));
}

QString ContratoImpressao::substituirUm(QString texto, ClientDataSet &fonte, const char *chave, const char *tela)
{
    return Editor.SubstituirDadosCadastro(registros(fonte), false, QString::fromUtf8(tela), texto, QString::fromLatin1(chave));
}

// Relies on the partners dataset that DadosAbrir opened. The three contexts that call this (tenant
// or buyer, sale, lease) are the same three that open it there, and the two lists have to stay in
// step.
QString ContratoImpressao::socios(QString texto)
{
    return Editor.SubstituirDadosCadastroDetalhe(registros(dados("DMR", "cdsContratoInquilinoCompradorSocio")),
                                                 QStringLiteral("Inquilino Comprador Socios"), texto);
}

// Reopens the fees for the property of the current lease, then numbers the records from 1 in
// dataset order: the second record fills "#Contrato de Locacao 2 - Taxa Adm. Mensal#" and its
// value tag. Tags with a number above the record count are not touched here.
QString ContratoImpressao::taxasAdministracao(QString texto)
{
    ClientDataSet &taxas = dados("DMA", "cdsAdmLocacaoTaxaAdm");
    taxas.close();
    taxas.setParam(QStringLiteral("IMOVEL_ID"), dados("DMA", "cdsAdmLocacao").value(QStringLiteral("IMOVEL_ID")));
    taxas.open();
    const QString tela = QStringLiteral("Contrato de Locacao");
    int k = 0;
    for (taxas.first(); !taxas.eof(); taxas.next()) {
        const QString numero = QString::number(++k);
        const auto valor = [&](const char *campo) { return BrFormat::number(taxas.value(QString::fromLatin1(campo)).toDouble(), 2); };
        texto = Editor.SubstituirDadoUnico(texto, valor("TAXAADMINISTRACAO"), {tela, numero, QStringLiteral("Taxa Adm. Mensal")});
        texto = Editor.SubstituirDadoUnico(texto, valor("TAXAADMINISTRACAOVALOR"),
                                           {tela, numero, QStringLiteral("Valor da Taxa de Adm. Mensal")});
    }
    return texto;
}

QString ContratoImpressao::ProcessarSubstituicao(const QString &modelo)
{
    // A template of nothing but white space stops here: the user sees the message first, then the
    // exception leaves this method and, uncaught, MalaDireta as well.
    if (modelo.trimmed().isEmpty()) {
        MensagemInformacao(QStringLiteral("Este contrato não é válido ou se encontra-se vazio.") + Crlf + QStringLiteral("Verifique para continuar..."));
        throw SilentAbort();
    }
    // The new text ends in \viewkind4 again, so that control word stays, now preceded by the four
    // margins. The code adds just \marg, so MargemTamanho has to return the side letter along with
    // the size for \margl, \margr, \margt and \margb to come out.
    QString t = TEditor::DefinirMargem(modelo, QStringLiteral("\\viewkind4"),
                                       QStringLiteral("\\marg") + Editor.MargemTamanho(QStringLiteral("l")) + QStringLiteral("\\marg")
                                           + Editor.MargemTamanho(QStringLiteral("r")) + QStringLiteral("\\marg")
                                           + Editor.MargemTamanho(QStringLiteral("t")) + QStringLiteral("\\marg")
                                           + Editor.MargemTamanho(QStringLiteral("b")) + QStringLiteral("\\viewkind4"));
    // These two screens are filled for every context. One without a branch below, such as
    // "EnviarEmail", gets nothing more from this method.
    t = Editor.SubstituirDados(t, QStringLiteral("Imobiliaria"), QStringLiteral("1"));
    t = Editor.SubstituirDados(t, QStringLiteral("Outros"), QStringLiteral("1"));
    const QString &c = Contexto;
    if (c == QLatin1String("Proprietario")) {
        t = substituirUm(t, dados("DMC", "cdsProprietario"), "ID", "Proprietario");
    } else if (c == QLatin1String("Inquilino ou Comprador")) {
        t = substituirUm(t, dados("DMC", "cdsInquilinoComprador"), "ID", "Inquilino ou Comprador");
        t = socios(t);
    } else if (c == QLatin1String("Fiador ou Avalista")) {
        t = substituirUm(t, dados("DMC", "cdsFiadorAvalista"), "ID", "Fiador ou Avalista");
    } else if (c == QLatin1String("Pre-Cadastro")) {
        t = substituirUm(t, dados("DMC", "cdsPreCadastro"), "ID", "Pre-Cadastro");
    } else if (c == QLatin1String("Reserva de Imovel")) {
        ClientDataSet &reserva = dados("DMR", "cdsReservaImovel");
        t = substituirUm(t, reserva, "ID", "Reserva de Imovel");
        // A reservation is held by a registered tenant or buyer or by a pre-registration. A null
        // or zero INQUILINOCOMPRADOR_ID reads as less than 1 and selects the pre-registration;
        // only one of the two screens is filled.
        if (reserva.value(QStringLiteral("INQUILINOCOMPRADOR_ID")).toInt() < 1)
            t = substituirTodos(t, reserva, "PRECADASTRO_ID", "Pre-Cadastro");
        else
            t = substituirTodos(t, reserva, "INQUILINOCOMPRADOR_ID", "Inquilino ou Comprador");
        t = substituirTodos(t, reserva, "PROPRIETARIO_ID", "Proprietario");
        t = substituirUm(t, reserva, "IMOVEL_ID", "Imovel");
    } else if (c == QLatin1String("Imovel")) {
        // The property comes from the DMR dataset opened by DadosAbrir, but its owners come from
        // the form's dataset in DMC.
        t = substituirUm(t, dados("DMR", "cdsContratoImovel"), "ID", "Imovel");
        t = substituirTodos(t, dados("DMC", "cdsImovelProprietario"), "PROPRIETARIO_ID", "Proprietario");
    } else if (c == QLatin1String("Contrato de Venda")) {
        ClientDataSet &venda = dados("DMA", "cdsAdmVenda");
        t = substituirUm(t, venda, "VENDA_ID", "Contrato de Venda");
        t = substituirTodos(t, dados("DMA", "cdsAdmVendaProprietario"), "PROPRIETARIO_ID", "Proprietario");
        t = substituirTodos(t, dados("DMA", "cdsAdmVendaComprador"), "INQUILINOCOMPRADOR_ID", "Inquilino ou Comprador");
        t = substituirUm(t, venda, "IMOVEL_ID", "Imovel");
        t = socios(t);
    } else if (c == QLatin1String("Contrato de Locacao")) {
        ClientDataSet &locacao = dados("DMA", "cdsAdmLocacao");
        t = substituirUm(t, locacao, "LOCACAO_ID", "Contrato de Locacao");
        t = substituirTodos(t, dados("DMA", "cdsAdmLocacaoProprietario"), "ID", "Proprietario");
        t = substituirTodos(t, dados("DMA", "cdsAdmLocacaoInquilino"), "INQUILINOCOMPRADOR_ID", "Inquilino ou Comprador");
        t = substituirTodos(t, dados("DMA", "cdsAdmLocacaoFiador"), "FIADORAVALISTA_ID", "Fiador ou Avalista");
        t = substituirUm(t, dados("DMR", "cdsContratoImovel"), "ID", "Imovel");
        t = socios(t);
        // Passes the text through a loop of its own, since each fee record has its own tag number.
        t = taxasAdministracao(t);
    }
    return t;
}

QString ContratoImpressao::MalaDireta(const QString &modelo)
{
    QString t = ProcessarSubstituicao(modelo);
    ClientDataSet &email = dados("DMO", "cdsEmail");
    const QString tipo = texto(email, "TIPOCADASTRO").trimmed();
    // Drops the last letter of the type and appends _ID, so "Proprietarios" becomes
    // "PROPRIETARIO_ID". An empty type gives an empty key, which matches no row of the table
    // below.
    const QString chave = tipo.isEmpty() ? QString() : tipo.left(tipo.size() - 1).toUpper() + QStringLiteral("_ID");
    struct Destino {
        const char *dataSet, *tela, *chave;
    };
    for (const Destino &d : {Destino{"cdsEmailProprietario", "Proprietario", "PROPRIETARIO_ID"},
                             Destino{"cdsEmailPreCadastro", "Pre-Cadastro", "PRECADASTRO_ID"},
                             Destino{"cdsEmailInquilinoComprador", "Inquilino ou Comprador", "INQUILINOCOMPRADOR_ID"},
                             Destino{"cdsEmailFiadorAvalista", "Fiador ou Avalista", "FIADORAVALISTA_ID"}}) {
        // The four keys differ, so at most one row passes and one kind of recipient is filled. An
        // unknown type passes none, and the text goes on without a recipient.
        if (chave.compare(QString::fromLatin1(d.chave), Qt::CaseInsensitive) != 0)
            continue;
        ClientDataSet &pessoa = dados("DMO", d.dataSet);
        pessoa.close();
        // The e-mail record holds the person's key in a field named like the row's key; it becomes
        // the ID parameter before the dataset is opened again.
        pessoa.setParam(QStringLiteral("ID"), email.value(QString::fromLatin1(d.chave)));
        pessoa.open();
        t = substituirTodos(t, pessoa, "ID", d.tela);
    }
    ClientDataSet &imovel = dados("DMC", "cdsImovel");
    // The property is optional here: it is filled only when the form's dataset has a record.
    if (imovel.isActive() && !imovel.isEmpty())
        t = substituirUm(t, imovel, "ID", "Imovel");
    return t;
}

QString ContratoImpressao::ClienteAreaSenha(const QString &guardada, bool liberada)
{
    // The mask has a fixed length and comes before the test for an empty value, so it shows
    // neither the length of the password nor whether one is stored.
    if (!liberada)
        return QStringLiteral("*****");
    try {
        return guardada.isEmpty() ? QString() : TextoCriptografar(guardada, false);
    } catch (...) {
        // A stored value that can't be converted gives an empty string, so the failure doesn't
        // stop the rest of the document.
        return {};
    }
}

QString ContratoImpressao::ReajusteMesExtenso(const QDate &proximo, int reajusteApos)
{
    if (!proximo.isValid())
        return {};
    static const QStringList meses{QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"), QStringLiteral("abril"),
                                   QStringLiteral("maio"), QStringLiteral("junho"), QStringLiteral("julho"), QStringLiteral("agosto"),
                                   QStringLiteral("setembro"), QStringLiteral("outubro"), QStringLiteral("novembro"), QStringLiteral("dezembro")};
    // Goes back one month less than the adjustment interval: a next adjustment in May 2024 with an
    // interval of 12 goes back 11 months, to "junho de 2023". addMonths cuts the day to the length
    // of the month, so a 31st can't spill into the following month.
    const QDate data = proximo.addMonths(-(reajusteApos - 1));
    return meses[data.month() - 1] + QStringLiteral(" de ") + QString::number(data.year());
}

QString ContratoImpressao::AluguelMenosDesconto(double aluguel, double desconto)
{
    // Rounds to four decimals, and the 'g' format drops trailing zeros: 1500.50 less 100.25 gives
    // "1400,25", and 1000 less 0 gives "1000". There is no thousands separator.
    return QString::number(std::round((aluguel - desconto) * 10000) / 10000, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Each address is escaped once and used both as target and as visible text, so a quote in it can't
// end the attribute early. The anchors are joined by the RTF paragraph mark \par; an empty list
// gives an empty string.
QString ContratoImpressao::LinksAncoras(const QStringList &links)
{
    QStringList ancoras;
    for (const QString &link : links) {
        const QString escapado = link.toHtmlEscaped();
        ancoras.append(QStringLiteral("<a href=\"%1\">%1</a>").arg(escapado));
    }
    return ancoras.join(QStringLiteral(" \\par "));
}

// Picks a handler by label; the screen matters only for the password. The handlers read the
// datasets when they are called, not when they are created, so the constructor can register them
// before DadosAbrir has opened anything.
TDadoValorEvent ContratoImpressao::valorFormulario(const QString &tela, const QString &rotulo)
{
    if (rotulo == QLatin1String("Cliente area - Senha")) {
        const char *origem = tela == QLatin1String("Proprietario") ? "cdsProprietario" : "cdsInquilinoComprador";
        return [this, origem](TDado &, QString &valor, bool &) {
            // Asked again at each use, and a missing link counts as not released, so the password
            // is masked by default.
            const bool liberada = m_ligacoes.SenhaClienteAreaLiberada && m_ligacoes.SenhaClienteAreaLiberada();
            valor = ClienteAreaSenha(texto(dados("DMC", origem), "SITESENHA"), liberada);
        };
    }
    const auto imovel = [this](const char *campo) { return texto(dados("DMR", "cdsContratoImovel"), campo); };
    if (rotulo == QLatin1String("Endereco, nr - Complemento"))
        return [imovel](TDado &, QString &valor, bool &) {
            // "Rua", "Central", "10" and "Casa 2" give "Rua Central, 10 Casa 2". The separators
            // are fixed and stay when a field is empty.
            valor = imovel("TIPOENDERECO") + QLatin1Char(' ') + imovel("ENDERECO") + QStringLiteral(", ") + imovel("NUMERO") + QLatin1Char(' ')
                    + imovel("COMPLEMENTO");
        };
    if (rotulo == QLatin1String("Endereco, nr"))
        return [imovel](TDado &, QString &valor, bool &) {
            valor = imovel("TIPOENDERECO") + QLatin1Char(' ') + imovel("ENDERECO") + QStringLiteral(", ") + imovel("NUMERO");
        };
    if (rotulo == QLatin1String("Terreno Endereco"))
        return [imovel](TDado &, QString &valor, bool &) { valor = imovel("TIPOENDERECO") + QLatin1Char(' ') + imovel("ENDERECO"); };
    if (rotulo == QLatin1String("Enviar Links por e-mail"))
        return [this](TDado &, QString &valor, bool &rtf) {
            valor = LinksAncoras(m_ligacoes.LinksImovel ? m_ligacoes.LinksImovel() : QStringList());
            // The value is flagged as RTF because the links are joined by \par; with no links it
            // is an empty plain value.
            rtf = !valor.isEmpty();
        };
    // The explicit return type matters: without it the lambda would return a ClientDataSet by
    // value instead of a reference to the open one.
    const auto locacao = [this]() -> ClientDataSet & { return dados("DMR", "cdsContratoLocacao"); };
    if (rotulo == QLatin1String("Aluguel Reajustado a Partir do Mes por Extenso"))
        return [locacao](TDado &, QString &valor, bool &) {
            ClientDataSet &l = locacao();
            valor = l.isActive() && !l.isEmpty() ? ReajusteMesExtenso(l.value(QStringLiteral("REAJUSTEPROXIMO")).toDate(),
                                                                      l.value(QStringLiteral("REAJUSTEAPOS")).toInt())
                                                 : QString();
        };
    // Matches by prefix, so labels that add text after these words share the handler.
    if (rotulo.startsWith(QLatin1String("Valor do Aluguel - Valor do Desconto")))
        return [locacao](TDado &, QString &valor, bool &) {
            ClientDataSet &l = locacao();
            valor = l.isActive() && !l.isEmpty() ? AluguelMenosDesconto(l.value(QStringLiteral("VALORLOCACAO")).toDouble(),
                                                                        l.value(QStringLiteral("DESCONTOVALOR")).toDouble())
                                                 : QString();
        };
    if (rotulo == QLatin1String("Descricao do Parcelamento"))
        return [this](TDado &, QString &valor, bool &rtf) {
            valor = texto(dados("DMR", "cdsContratoVenda"), "PARCELAMENTODESCRICAO");
            rtf = true;
        };
    if (rotulo == QLatin1String("Observacoes"))
        return [this](TDado &, QString &valor, bool &rtf) {
            // Reads the form's dataset in DMA, not the DMR one of the same name that
            // ProcessarSubstituicao uses for reservations.
            valor = texto(dados("DMA", "cdsReservaImovel"), "OBSERVACAO");
            rtf = true;
        };
    // An empty event marks a label that has no computed value here.
    return {};
}
