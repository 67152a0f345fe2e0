/*
 * Runs the server job that prepares the declaration's rows, lets the user mark them, and writes
 * two text files from them. Processar fills the cdsDimob data set and remembers the filter it
 * used. The file actions first apply pending marks, then compare that filter with the window,
 * build all the lines in memory and only then ask for a path. Registros and Contribuicao read the
 * rows by moving the data set's own cursor, which the grid shares, so they put it back afterwards.
 * Line layouts belong to DimobArquivo and TEfdContribuicao.
 */
#include "client/finance/taxfiles/Dimob.h"

#include "client/search/PesquisaPadrao.h"
#include "client/search/PesquisaPadraoEscolhido.h"
#include "client/finance/BoletoRemessa.h"
#include "client/finance/DocumentoTrabalho.h"
#include "client/finance/DocumentoTrabalhoProgresso.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/DecimalExato.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/RemoteConnection.h"
#include "ui_Dimob.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QSet>
#include <QStandardPaths>
#include <QStyle>

namespace {

const QString Tela = QStringLiteral("Dimob");
// Ends in a dot because remote method names are appended to it, as in
// "TServidorRelatorioDimob.GetValorTotal".
const QString Classe = QStringLiteral("TServidorRelatorioDimob.");
const QString SemRegistros = QStringLiteral("Não há registros para ser gerado o arquivo de exportação!\rVerifique para continuar...");
const QString FiltroAlterado = QStringLiteral("As datas ou o proprietário foram alterados depois do processamento.\r"
                                              "Clique em \"Processar\" para atualizar os registros e gere o arquivo novamente.");

QString texto(const ClientDataSet &ds, const char *campo)
{
    return ds.value(QString::fromLatin1(campo)).toString();
}

Currency valor(const ClientDataSet &ds, const QString &campo)
{
    // A value that is exactly a Currency is taken as it is. The type is compared as well because
    // canConvert also accepts types that would merely be converted. Anything else is parsed from
    // its text, and a null or unreadable text counts as zero.
    const QVariant v = ds.value(campo);
    if (v.canConvert<Currency>() && v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return Currency::fromInvariantText(v.toString()).value_or(Currency());
}

} // namespace

TfrmDimob::TfrmDimob(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : FormularioDocumento(sm, modulos, Tela, modulos.DMR().dataSet(QStringLiteral("cdsDimob")), parent),
      m_ui(std::make_unique<Ui::TfrmDimob>())
{
    m_ui->setupUi(this);
    Utils.ChvPrimaria = QStringLiteral("NUMEROCONTRATO");
    Utils.FieldLog = QStringLiteral("NUMEROCONTRATO");
    // Kept in a replaceable function so the save dialog can be swapped out. Cancelling the dialog
    // yields an empty string, which arquivoExigir turns into a refusal.
    ArquivoEscolher = [this](const QString &proposto) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar arquivo de exportação da DIMOB em?"), proposto,
                                            QStringLiteral("*.txt"));
    };
    // Both ends start at today, so the period covers a single day until the user widens it.
    m_ui->txtDataInicial->setValor(Clock::today());
    m_ui->txtDataFinal->setValor(Clock::today());
    m_ui->imgInformacao->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    m_ui->imgInformacao->setToolTip(QStringLiteral(
        "Na Dimob, a data base utilizada para apresentar os valores,\né a data de recebimento da parcela.\n\nEm casos de 'aluguel "
        "garantido', o Tavrel vai considerar\na data de pagamento do repasse para o proprietário. Caso\nesta data seja anterior à do "
        "recebimento."));

    DataGrid &grade = *m_ui->DbGridDimob;
    grade.setDataSet(&dimob());
    grade.horizontalHeader()->setStretchLastSection(true);
    // The columns that identify a contract are locked in the grid; the OK column is not among
    // them, since the user marks rows there.
    for (const char *campo : {"NUMEROCONTRATO", "DATACONTRATO", "ENDERECO", "NOMEPROPRIETARIO", "NOMEINQUILINOCOMPRADOR"})
        grade.setSomenteLeitura(QString::fromLatin1(campo), true);
    connect(&grade, &DataGrid::tituloClicado, this, [this](const QString &campo) {
        acao([this, campo] {
            // Titles can be clicked before the data set has been opened, when there is nothing to
            // mark or sort.
            if (!dimob().isActive())
                return;
            if (campo.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0)
                DataSetMarcacaoCopiar(dimob(), QStringLiteral("OK"));
            else
                DataSetOrdenar(dimob(), campo);
        });
    });

    aoClicar(m_ui->btnProcessar, [this] { Processar(); });
    aoClicar(m_ui->btnDimobGerar, [this] { DimobGerar(); });
    aoClicar(m_ui->btnImprimir, [this] { Imprimir(); });
    aoClicar(m_ui->btnProprietarioPesquisar, [this] {
        // The search reads which screen it serves from this static, so it is set before the dialog
        // is built. The pick does not come back through exec: it arrives at the operation
        // registered further down.
        TfrmPesquisaPadrao::PesquisaPadraoTela = QStringLiteral("ProprietarioDimob");
        TfrmPesquisaPadrao pesquisa(m_sm, m_modulos, this);
        pesquisa.exec();
    });
    aoClicar(m_ui->btnEfdGerar, [this] { ContadorPainelMostrar(); });
    connect(m_ui->btnContadorFechar, &QAbstractButton::clicked, m_ui->pnContadorDados, &QWidget::hide);
    connect(m_ui->btnPendenciasFechar, &QAbstractButton::clicked, m_ui->pnPendencias, &QWidget::hide);
    connect(m_ui->btnGerarContribuicaoCancelar, &QAbstractButton::clicked, m_ui->pnContadorDados, &QWidget::hide);
    aoClicar(m_ui->btnGerarContribuicaoConfirmar, [this] { EfdGerar(); });
    aoClicar(m_ui->btnContadorPesquisar, [this] {
        TfrmPesquisaPadrao::PesquisaPadraoTela = QStringLiteral("ContadorDimob");
        TfrmPesquisaPadrao pesquisa(m_sm, m_modulos, this);
        pesquisa.exec();
    });
    connect(m_ui->btnSair, &QAbstractButton::clicked, this, &QWidget::close);
    // Both searches deliver their pick here, and Tela tells them apart: "ProprietarioDimob" sets
    // the owner, "ContadorDimob" the accountant's name. A pick with another Tela is ignored.
    FormulariosAbertos::Registrar(this, PesquisaPadraoEscolhido::Operacao(QStringLiteral("TfrmDimob")), [this](const QVariantList &a) {
        const PesquisaPadraoEscolhido escolhido = PesquisaPadraoEscolhido::De(a);
        if (escolhido.Tela == QLatin1String("ProprietarioDimob"))
            ProprietarioEscolher(escolhido.Id, escolhido.NomeRazao);
        else if (escolhido.Tela == QLatin1String("ContadorDimob"))
            m_ui->edtContadorNome->setText(escolhido.NomeRazao);
        return QVariant();
    });
}

// Defined here, where ui_Dimob.h makes the Ui class complete; unique_ptr cannot delete the type
// that the header only declares.
TfrmDimob::~TfrmDimob() = default;

ClientDataSet &TfrmDimob::dimob() const
{
    // The data set belongs to the report module and not to this window, so rows and cursor are
    // shared with whatever else uses it.
    return m_modulos.DMR().dataSet(QStringLiteral("cdsDimob"));
}

void TfrmDimob::ProprietarioEscolher(qint32 id, const QString &nome)
{
    ProprietarioId = id;
    m_ui->edtProprietarioNome->setText(id > 0 ? nome : Todos);
}

void TfrmDimob::alteracoesAplicar()
{
    ClientDataSet &d = dimob();
    // Files and reports can be asked for before anything was processed in this window. The data
    // set is then opened for the current session, and may already bring rows;
    // processamentoConferir refuses files from those, because no filter is remembered for them.
    if (!d.isActive()) {
        d.setParam(QStringLiteral("SESSAO"), m_sm.Utils().SessaoNome());
        d.open();
    }
    d.checkBrowseMode();
    DataSetAplicar(d, QStringLiteral("As marcações da Dimob não foram gravadas."));
}

DocumentoTrabalho::DimobFiltro TfrmDimob::filtroAtual() const
{
    DocumentoTrabalho::DimobFiltro filtro;
    filtro.DataInicial = m_ui->txtDataInicial->valor().toDate();
    filtro.DataFinal = m_ui->txtDataFinal->valor().toDate();
    filtro.ProprietarioId = m_ui->edtProprietarioNome->text() == Todos ? 0 : ProprietarioId;
    return filtro;
}

void TfrmDimob::processamentoConferir()
{
    // An empty m_processado differs from any filter, so rows without a successful run in this
    // window are refused too. An empty data set passes, as it has no rows that could disagree;
    // DimobGerar deals with that case before calling this.
    if (!dimob().isEmpty() && m_processado != filtroAtual())
        MensagemRecusar(FiltroAlterado);
}

void TfrmDimob::Processar()
{
    Utils.VerificaPermissao(QStringLiteral("Consulta"));
    const DocumentoTrabalho::DimobFiltro filtro = filtroAtual();
    // The code below counts on MensagemRecusar not returning, here and in the other checks of this
    // window: without both dates the job must not start.
    if (!filtro.DataInicial.isValid() || !filtro.DataFinal.isValid())
        MensagemRecusar(QStringLiteral("Escolha a data inicial e final para continuar..."));
    alteracoesAplicar();
    DocumentoTrabalho trabalho(m_sm.Conexao(), DocumentoTrabalho::Tipo::Dimob,
                               Globais().BancoDadosTipo == QLatin1String("MySQL") ? Globais().ContaNuvem : QString());
    m_ui->Progresso->setValue(0);
    // Forgotten before the job starts, so after a failure or an abort no file can be made from
    // whatever rows remain. The list of missing data goes too, since it described the previous
    // rows.
    m_processado.reset();
    m_ui->pnPendencias->hide();
    m_ui->lstPendencias->clear();
    DocumentoTrabalhoProgresso visao(this, m_ui->Progresso, QStringLiteral("Processando a Dimob..."));
    try {
        trabalho.Executar(trabalho.DimobFiltroMontar(filtro), visao, &dimob());
    } catch (...) {
        // Totals are refreshed on failure as well, so the figures do not stay those of the earlier
        // run; the exception then goes on to the caller.
        totaisMostrar();
        throw;
    }
    // The filter saved is the one the job was given, not a fresh reading of the fields, which may
    // have been changed meanwhile.
    m_processado = filtro;
    totaisMostrar();
    Utils.LogUsuario(QStringLiteral("Consulta"));
}

void TfrmDimob::totaisMostrar()
{
    // Only the row count is local. The three sums are asked of the server, whose answer is the
    // last element of the list that callWith returns, and are shown as the text received.
    RemoteConnection &c = m_sm.Conexao();
    m_ui->lblTotalRegistros->setText(QString::number(dimob().isActive() ? dimob().recordCount() : 0));
    m_ui->lblValorTotal->setText(c.callWith(Classe + QStringLiteral("GetValorTotal")).last().toString());
    m_ui->lblValorTotalComissao->setText(c.callWith(Classe + QStringLiteral("GetValorTotalComissao")).last().toString());
    m_ui->lblValorTotalIR->setText(c.callWith(Classe + QStringLiteral("GetValorTotalIR")).last().toString());
}

DimobDeclarante TfrmDimob::Declarante()
{
    ClientDataSet &c = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!c.isActive())
        c.open();
    // The values follow the order of DimobDeclarante's fields. They are all texts, so swapping two
    // of them would still compile and show up only in the file.
    return {texto(c, "EMPRESACPFCNPJ"), texto(c, "EMPRESANOMERAZAO"), texto(c, "EMPRESACPFDIMOB"), texto(c, "EMPRESAENDERECO"),
            texto(c, "EMPRESANUMERO"),  texto(c, "EMPRESACOMPLEMENTO"), texto(c, "EMPRESABAIRRO"), texto(c, "EMPRESACIDADE"),
            texto(c, "EMPRESAUF")};
}

QList<DimobRegistro> TfrmDimob::Registros()
{
    ClientDataSet &d = dimob();
    QList<DimobRegistro> registros;
    // The loop moves the cursor the grid also shows, so the position is kept here and restored at
    // the end.
    const int atual = d.recNo();
    for (d.first(); !d.eof(); d.next()) {
        DimobRegistro r;
        // Rows without the mark are returned as well; DimobArquivo skips them when it lists what
        // is missing and when it writes.
        r.ok = texto(d, "OK") == Sim;
        r.tipoNegocio = texto(d, "TIPONEGOCIO");
        r.cpfCnpjProprietario = texto(d, "CPFCNPJPROPRIETARIO");
        r.nomeProprietario = texto(d, "NOMEPROPRIETARIO");
        r.cpfCnpjInquilinoComprador = texto(d, "CPFCNPJINQUILINOCOMPRADOR");
        r.nomeInquilinoComprador = texto(d, "NOMEINQUILINOCOMPRADOR");
        r.numeroContrato = texto(d, "NUMEROCONTRATO");
        r.dataContrato = d.value(QStringLiteral("DATACONTRATO")).toDate();
        r.tipoImovel = texto(d, "TIPOIMOVEL");
        r.endereco = texto(d, "ENDERECO");
        r.cep = texto(d, "CEP");
        r.municipio = texto(d, "MUNICIPIO");
        r.uf = texto(d, "UF");
        for (int m = 0; m < 12; ++m) {
            // Columns are numbered from 1: m = 0 reads VALORMES1, VALORCOMISSAOMES1 and
            // VALORIMPOSTO1, m = 11 those ending in 12. The tax column has no "MES" in its name,
            // unlike the other two.
            const QString n = QString::number(m + 1);
            r.valorMes[m] = valor(d, QStringLiteral("VALORMES") + n);
            r.valorComissaoMes[m] = valor(d, QStringLiteral("VALORCOMISSAOMES") + n);
            r.valorImpostoMes[m] = valor(d, QStringLiteral("VALORIMPOSTO") + n);
        }
        // Whatever is not "LOCACAO" is treated as a sale, the same test DimobArquivo uses to
        // choose the record type. vendaValores reads the current row, so it has to be called
        // before the cursor moves on.
        if (r.tipoNegocio != QLatin1String("LOCACAO"))
            vendaValores(r);
        registros << r;
    }
    // An empty data set has no record number to go back to.
    if (atual > 0)
        d.setRecNo(atual);
    return registros;
}

// A sale's row of an administered sale holds what its instalments brought in each month; the row of a
// sale the agency does not administer holds, in the contract's month, the owner's share of the price
// and of the commission, and names no owner id.
void TfrmDimob::vendaValores(DimobRegistro &r)
{
    const ClientDataSet &d = dimob();
    const QVariant proprietario = d.value(QStringLiteral("PROPRIETARIO_ID"));
    // Without an owner id the row already holds the owner's share, in the contract's month. Adding
    // all twelve months finds it without knowing which: only VALORMES5 at 100000 gives a sale
    // value of 100000.
    if (proprietario.isNull() || proprietario.toInt() <= 0) {
        for (int m = 0; m < 12; ++m) {
            r.vendaValor += r.valorMes[m];
            r.vendaComissao += r.valorComissaoMes[m];
        }
        return;
    }
    // For an administered sale the months hold instalments received, not the price, so the server
    // works out both shares and returns them through the last two arguments.
    m_sm.RelatorioDimob().VendaValorComissao(d.value(QStringLiteral("ADMINISTRACAO_ID")).toInt(), proprietario.toInt(), r.vendaValor,
                                             r.vendaComissao);
}

void TfrmDimob::DimobGerar()
{
    Utils.VerificaPermissao(QStringLiteral("Inclusão"));
    alteracoesAplicar();
    // The declaration's year is that of the final date: a period ending on 31 December 2023 is
    // declared for 2023, whatever the initial date says.
    const int ano = m_ui->txtDataFinal->valor().toDate().year();
    // Tested after alteracoesAplicar, which may have just opened the data set.
    if (dimob().isEmpty())
        MensagemRecusar(SemRegistros);
    processamentoConferir();
    // Built whole before anything is asked or written: a refusal leaves no file behind.
    const DimobDeclarante declarante = Declarante();
    const QList<DimobRegistro> registros = Registros();
    // The list goes into the window first: when the file is refused (a town the table lacks, say,
    // for a property without its state) it still shows what to mend.
    const QStringList pendencias = DimobArquivo::Pendencias(declarante, ano, registros);
    pendenciasMostrar(pendencias);
    const QStringList linhas = DimobArquivo::Linhas(declarante, ano, registros, municipios("CODIGO"));
    // Asked only once the lines exist, so the user is not questioned about a file that would be
    // refused anyway.
    pendenciasConfirmar(pendencias);
    const QString arquivo = arquivoExigir(QStringLiteral("Dimob.txt"));
    // The line break goes between lines; the join adds none after the last.
    BoletoRemessa::ArquivoSalvar(arquivo, linhas.join(QStringLiteral("\r\n")));
}

void TfrmDimob::pendenciasMostrar(const QStringList &pendencias)
{
    m_ui->lstPendencias->clear();
    m_ui->lstPendencias->addItems(pendencias);
    // The panel follows the list, so a run with nothing missing also hides what an earlier run had
    // shown.
    m_ui->pnPendencias->setVisible(!pendencias.isEmpty());
}

void TfrmDimob::pendenciasConfirmar(const QStringList &pendencias)
{
    if (pendencias.isEmpty())
        return;
    // The box shows the first ones; the window's list keeps them all while the registers are mended.
    constexpr int Mostradas = 10;
    // The count is put into the opening sentence before the entries are joined to it, so a percent
    // sign in a person's name is not taken for a placeholder. With 12 entries the box lists 10 and
    // adds "... e mais 2.".
    QString texto = QStringLiteral("Os cadastros têm %1 pendência(s) que a Dimob levaria em branco ou com zeros, listadas na janela:\n\n")
                        .arg(pendencias.size())
                    + pendencias.mid(0, Mostradas).join(QStringLiteral("\n"));
    if (pendencias.size() > Mostradas)
        texto += QStringLiteral("\n... e mais %1.").arg(pendencias.size() - Mostradas);
    // Every answer but Yes stops here. SilentAbort leaves DimobGerar before it asks for a path, so
    // nothing is written.
    if (MensagemSimNao(texto + QStringLiteral("\n\nDeseja gerar o arquivo assim mesmo?"), PromptIcon::Warning) != PromptButton::Yes)
        throw SilentAbort();
}

QString TfrmDimob::arquivoExigir(const QString &nome)
{
    // The dialog opens on the given name inside the user's documents folder, as a proposal only.
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString arquivo = ArquivoEscolher(QDir(pasta).filePath(nome));
    if (arquivo.isEmpty())
        MensagemRecusar(QStringLiteral(
            "É necessário escolher uma pasta / diretório para processar o arquivo de exportação da DIMOB.\n\rVerifique para continuar..."));
    return arquivo;
}

// The municipality table keyed by name and state, giving the declaration's code ("CODIGO") or the
// seven-digit one ("CODIGONOVO").
DimobArquivo::MunicipioCodigo TfrmDimob::municipios(const char *coluna)
{
    ClientDataSet &municipios = m_modulos.DMC().dataSet(QStringLiteral("cdsMunicipio"));
    if (!municipios.isActive())
        municipios.open();
    QList<DimobArquivo::Municipio> tabela;
    // Column positions are looked up once, since the loop goes through the whole table.
    const int nome = municipios.fieldIndex(QStringLiteral("NOME")), uf = municipios.fieldIndex(QStringLiteral("UF")),
              codigo = municipios.fieldIndex(QString::fromLatin1(coluna));
    for (int linha = 0; linha < municipios.recordCount(); ++linha)
        tabela.append({municipios.valueAt(linha, nome).toString(), municipios.valueAt(linha, uf).toString(),
                       municipios.valueAt(linha, codigo).toString()});
    return DimobArquivo::MunicipioTabela(tabela);
}

void TfrmDimob::ContadorPainelMostrar()
{
    // Unlike alteracoesAplicar, this does not open the data set: the panel needs rows that are
    // already loaded.
    if (!dimob().isActive() || dimob().isEmpty())
        MensagemRecusar(SemRegistros);
    m_ui->pnContadorDados->show();
}

void TfrmDimob::ContadorEscolher(qint32 id, const QString &nome)
{
    ClientDataSet &contador = m_modulos.DMR().dataSet(QStringLiteral("cdsDimobOutros"));
    // Closed before the parameter changes, so that opening it again fetches the newly chosen
    // accountant and not the previous one.
    contador.close();
    contador.setParam(QStringLiteral("id"), id);
    contador.open();
    m_ui->edtContadorNome->setText(nome);
}

TEfdContribuicao TfrmDimob::Contribuicao()
{
    TEfdContribuicao e;
    const QDate inicial = m_ui->txtDataInicial->valor().toDate(), final = m_ui->txtDataFinal->valor().toDate();
    // The file's period is written without separators, 1 January 2024 as "01012024"; the server
    // calls further down need the same dates with slashes.
    e.ArquivoInfo = {inicial.toString(QStringLiteral("ddMMyyyy")), final.toString(QStringLiteral("ddMMyyyy"))};

    const DimobArquivo::MunicipioCodigo codigoNovo = municipios("CODIGONOVO");
    // The agency and an owner are stored under different column names, so both branches pass
    // theirs to this one step. An unknown town throws, and onde tells the user which register to
    // mend.
    const auto empresa = [&](const ClientDataSet &ds, const char *nome, const char *cpfCnpj, const char *cidade, const char *uf,
                             const QString &onde) {
        e.Empresa.NomeRazao = texto(ds, nome);
        e.Empresa.setCnpj(texto(ds, cpfCnpj));
        e.Empresa.setUf(texto(ds, uf));
        e.Empresa.setCod_mun(DimobArquivo::MunicipioExigir(codigoNovo, texto(ds, cidade), texto(ds, uf), onde));
    };
    if (m_ui->chkEfdProprietarioGerar->isChecked()) {
        ClientDataSet &proprietarios = m_modulos.DMO().dataSet(QStringLiteral("cdsLookupProprietario"));
        if (!proprietarios.isActive())
            proprietarios.open();
        // A successful locate also places the data set on the owner's row, from which empresa
        // reads. The id is tested first, so no search is made without an owner.
        if (ProprietarioId <= 0 || !proprietarios.locate(QStringLiteral("ID"), {ProprietarioId}))
            MensagemRecusar(QStringLiteral("Escolha o proprietário para gerar a declaração para o proprietário.\rVerifique para continuar..."));
        empresa(proprietarios, "NOMERAZAO", "CPFCNPJ", "CIDADE", "UF", QStringLiteral("proprietário %1").arg(texto(proprietarios, "NOMERAZAO")));
    } else {
        ClientDataSet &c = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
        if (!c.isActive())
            c.open();
        empresa(c, "EMPRESANOMERAZAO", "EMPRESACPFCNPJ", "EMPRESACIDADE", "EMPRESAUF", QStringLiteral("parametrizações"));
    }

    const ClientDataSet &o = m_modulos.DMR().dataSet(QStringLiteral("cdsDimobOutros"));
    e.Contador.Nome = texto(o, "NOMERAZAO");
    e.Contador.setCpf(texto(o, "CPFCNPJ"));
    // The CRC comes from the panel's field, while the rest of the accountant's data comes from the
    // current row of cdsDimobOutros.
    e.Contador.setCrc(m_ui->edtContadorCrc->text());
    e.Contador.setCep(texto(o, "CEP"));
    e.Contador.setEndereco(texto(o, "ENDERECO"));
    e.Contador.Numero = texto(o, "NUMERO");
    e.Contador.setComplemento(texto(o, "COMPLEMENTO"));
    e.Contador.setBairro(texto(o, "BAIRRO"));
    e.Contador.setFone(texto(o, "TELEFONE1"));
    e.Contador.Email = texto(o, "EMAIL1");

    // Every sale of the period, ticked or not: the file reports what was received, not what is
    // declared. A sale shared by several owners has a row each, and is one unit sold.
    RemoteConnection &conexao = m_sm.Conexao();
    const QString inicio = inicial.toString(QStringLiteral("dd/MM/yyyy")), fim = final.toString(QStringLiteral("dd/MM/yyyy"));
    ClientDataSet &d = dimob();
    const int atual = d.recNo();
    QSet<qint32> vendas;
    for (d.first(); !d.eof(); d.next()) {
        if (texto(d, "TIPONEGOCIO").trimmed() != QLatin1String("VENDA"))
            continue;
        const qint32 venda = d.value(QStringLiteral("ADMINISTRACAO_ID")).toInt();
        // Rows with sale ids 7, 7 and 9 give two entries, and the shared sale takes its data from
        // the first of its rows in the current order.
        if (vendas.contains(venda))
            continue;
        vendas.insert(venda);
        // The reference points into the list and is good only until the next entry is added, so it
        // must not be kept beyond this pass.
        TVenda &v = e.Venda.emplaceBack();
        v.ImovelEmpreendimentoNome = texto(d, "IMOVELEMPREENDIMENTO");
        v.setImovelDescricao(
            conexao.callWith(Classe + QStringLiteral("ImovelNumeroComplemento"), d.value(QStringLiteral("IMOVEL_ID")).toInt()).last().toString());
        v.setContratoNumero(texto(d, "NUMEROCONTRATO"));
        v.setCompradorCpfCnpj(texto(d, "CPFCNPJINQUILINOCOMPRADOR"));
        v.setData(d.value(QStringLiteral("DATACONTRATO")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        const QVariant total = d.value(QStringLiteral("VENDAVALORTOTAL"));
        // A null total is passed on as an empty text, which keeps "not informed" apart from zero.
        v.setValorTotal(total.isNull() ? QString() : DecimalExato::deVariant(total).texto());
        // The accumulated sum takes only the start of the period, the received sum both ends.
        // Method names travel as text, so the compiler does not notice a change in their spelling.
        v.setValorRecebidoAcumulado(conexao.callWith(Classe + QStringLiteral("VendaTotalAnterior"), venda, inicio).last().toString());
        v.setValorTotalRecebido(conexao.callWith(Classe + QStringLiteral("VendaTotalPerido"), venda, inicio, fim).last().toString());
    }
    if (atual > 0)
        d.setRecNo(atual);
    return e;
}

void TfrmDimob::EfdGerar()
{
    Utils.VerificaPermissao(QStringLiteral("Inclusão"));
    if (!m_ui->txtDataInicial->valor().toDate().isValid() || !m_ui->txtDataFinal->valor().toDate().isValid())
        MensagemRecusar(QStringLiteral("Escolha a data inicial e final para continuar..."));
    const ClientDataSet &contador = m_modulos.DMR().dataSet(QStringLiteral("cdsDimobOutros"));
    // The accountant's row must be loaded by now, because Contribuicao reads it without checking.
    if (!contador.isActive() || contador.isEmpty())
        MensagemRecusar(QStringLiteral("Localize o cadastro do Contador para continuar..."));
    if (m_ui->chkEfdProprietarioGerar->isChecked() && ProprietarioId <= 0)
        MensagemRecusar(QStringLiteral("Escolha o proprietário para gerar a declaração para o proprietário.\rVerifique para continuar..."));
    // Marks are applied before the filter check, which needs the data set open to see whether
    // there are rows.
    alteracoesAplicar();
    processamentoConferir();
    // Built whole before anything is asked or written: a refusal leaves no file behind.
    const QStringList linhas = Contribuicao().Linhas();
    const QString arquivo = arquivoExigir(QStringLiteral("EfdContribuicao.txt"));
    BoletoRemessa::ArquivoSalvar(arquivo, linhas.join(QStringLiteral("\r\n")));
}

void TfrmDimob::Imprimir()
{
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    // Marks are applied before the report choice appears. Unlike the files, printing does not
    // compare the window's filter with the processed one.
    alteracoesAplicar();
    RelatoriosMostrar(Tela);
}
