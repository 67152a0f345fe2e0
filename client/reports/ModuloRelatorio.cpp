/*
 * Keeps one screen's library of report templates and runs them. DataSetRelatorio holds the
 * screen's folders and templates, while DataSetRelatorioArquivo holds the one template being
 * worked on. OnShow or ContratoModeloAbrir comes first, since they set the report folder and the
 * screen id that later operations use. Changes are posted locally and then sent with aplicar, and
 * the tree is told through signals. A run goes from the stored bytes, or a file in the report
 * folder, through the caller's variables and the dialog to a prepared report that is shown or
 * printed. Refusals show their message and leave by SilentAbort.
 */
#include "client/reports/ModuloRelatorio.h"

#include "client/forms/Utils.h"
#include "client/reports/ConsultaRelatorio.h"
#include "client/reports/RelatorioJanelas.h"
#include "common/DinheiroExtenso.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "common/Textos.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/BlankTemplate.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportValue.h"
#include "platform/report/TemplateFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <optional>

namespace {
const QString Crlf = QStringLiteral("\r\n");

// Shows the message and throws, so the code after a call can rely on the condition just tested.
// SilentAbort marks a refusal the user has already read about.
[[noreturn]] void recusar(const QString &mensagem)
{
    MensagemInformacao(mensagem);
    throw SilentAbort();
}

QString campoInvalido(const QString &campo)
{
    return QStringLiteral("O valor '' inserido no campo '%1' não é válido!").arg(campo) + Crlf
           + QStringLiteral("Valor nulo, em branco ou inválido.") + Crlf + QStringLiteral("Por favor, verifique para continuar...");
}

const QString ArquivoInvalido = QStringLiteral("Arquivo inválido.") + Crlf + QStringLiteral("Por favor, verifique para continuar...");
const QString TelaIndisponivel = QStringLiteral("As opções de impressão para esta tela, estão indisponíveis.") + Crlf
                                 + QStringLiteral("Para mais informações, contate o nosso suporte.");

QString texto(const ClientDataSet &dataSet, const QString &campo)
{
    return dataSet.value(campo).toString();
}

// The amount a template hands over, exactly: a number, or a text in Brazilian form ("1.234,56");
// anything else is no amount.
std::optional<Currency> quantia(const QVariant &valor)
{
    // Tested before the general number case, so an exact amount is handed on as it is, without a
    // pass through double, which cannot hold most decimal fractions exactly.
    if (report::value::isCurrency(valor))
        return valor.value<Currency>();
    if (report::value::isNumeric(valor))
        return Currency::fromDouble(valor.toDouble());
    return Currency::fromBrText(valor.toString().trimmed());
}

} // namespace

// Backslashes become slashes first, so a Windows path is cut on any platform: "C:\modelos\ficha?"
// gives "ficha". Forbidden characters go before the leading dots, because removing them can expose
// dots: "?..x" becomes "..x" and then "x". The last trim catches a space that stood behind a dot.
// The result can be empty, as for ".." or a path ending in a slash, so callers must test for it.
QString NomeArquivoSimples(const QString &nome)
{
    QString simples = nome;
    simples.replace(QLatin1Char('\\'), QLatin1Char('/'));
    simples = simples.section(QLatin1Char('/'), -1);
    static const QRegularExpression proibidos(QStringLiteral("[<>:\"|?*\\x00-\\x1f]"));
    simples.remove(proibidos);
    simples = simples.trimmed();
    while (simples.startsWith(QLatin1Char('.')))
        simples.remove(0, 1);
    return simples.trimmed();
}

TRelatorio::TRelatorio(QObject *parent) : QObject(parent)
{
    Extenso.setExibirMoeda(true);
    registrarFuncoes();
    // The connection is read when a query runs, not here, so the owner can set ConexaoConsulta
    // after construction. Without one, a template that queries stops with this error, while a
    // template without queries still runs.
    m_dados.setResolver([this](const QString &select, const QList<report::BoundParameter> &parametros) {
        if (!ConexaoConsulta)
            throw AppError(QStringLiteral("Não há conexão com o servidor para as consultas do relatório."));
        return ConsultaRelatorioExecutar(*ConexaoConsulta, select, parametros);
    });
    // These defaults look up Janela at the time of the call, so setting it later still gives the
    // dialogs their parent. Replacing a hook leaves the surrounding rules in force.
    ArquivoEscolher = [this] { return ModeloArquivoEscolher(Janela); };
    ArquivoSalvarEscolher = [this](const QString &sugerido) { return ModeloArquivoSalvarEscolher(Janela, sugerido); };
    Desenhar = [this](report::ReportTemplate &modelo, const report::ReportData &dados) {
        return ModeloDesenhar(Janela, modelo, dados);
    };
    Dialogo = [this](const report::ReportTemplate &modelo, const QStringList &registros, report::ReportData &dados) {
        return ModeloDialogo(Janela, modelo, registros, dados);
    };
    Exibir = [this](const report::PreparedReport &relatorio, bool restrito) { RelatorioVisualizar(Janela, relatorio, restrito); };
    Imprimir = [this](const report::PreparedReport &relatorio) { RelatorioImprimir(Janela, relatorio); };
}

TRelatorio::~TRelatorio() = default;

// Each entry forwards to UserFunction under its own name. A function added here needs a branch
// there as well, or calling it ends in "A função ... não existe". The lambdas hold this object,
// which also owns m_dados.
void TRelatorio::registrarFuncoes()
{
    const QString categoria = QStringLiteral("Torvanell");
    m_dados.addFunction({QStringLiteral("ValorExtenso"), QStringLiteral("function ValorExtenso(Numero: String): String"),
                         QStringLiteral("Retorna o valor por extenso"), categoria,
                         [this](const QVariantList &a) { return UserFunction(QStringLiteral("ValorExtenso"), a); }});
    m_dados.addFunction({QStringLiteral("Texto"), QStringLiteral("function Texto(Valor: Variant): String"),
                         QStringLiteral("Retorna como texto um campo de texto longo gravado em binário"), categoria,
                         [this](const QVariantList &a) { return UserFunction(QStringLiteral("Texto"), a); }});
    m_dados.addFunction({QStringLiteral("TelaAtual"), QStringLiteral("function TelaAtual: String"),
                         QStringLiteral("Retornar a tela atual"), categoria,
                         [this](const QVariantList &a) { return UserFunction(QStringLiteral("TelaAtual"), a); }});
    m_dados.addFunction({QStringLiteral("CaminhoDesktop"), QStringLiteral("function CaminhoDesktop: String"),
                         QStringLiteral("Retornar o caminho da area de trabalho."), categoria,
                         [this](const QVariantList &a) { return UserFunction(QStringLiteral("CaminhoDesktop"), a); }});
    m_dados.addFunction({QStringLiteral("Formatar"),
                         QStringLiteral("function Formatar(Texto: String; TamanhoDesejado: Integer; AcrescentarADireita: Boolean = True;"
                                        " CaracterAcrescentar: Char = ' '; TransformarParaMaiusculo: Boolean = True;"
                                        " RemoverCaracterEspecial: Boolean = True): String;"),
                         QStringLiteral("Formatar texto"), categoria,
                         [this](const QVariantList &a) { return UserFunction(QStringLiteral("Formatar"), a); }});
}

QVariant TRelatorio::UserFunction(const QString &MethodName, const QVariantList &Params)
{
    // Names are compared in capitals, so "texto" and "Texto" reach the same branch.
    const QString nome = MethodName.toUpper();
    if (nome == QLatin1String("VALOREXTENSO")) {
        // value(0) yields an invalid variant when no argument came, where direct indexing would go
        // out of range. Something that is no amount gives an empty text instead of stopping the
        // report.
        const auto valor = quantia(Params.value(0));
        return valor ? DinheiroExtenso(*valor) : QString();
    }
    if (nome == QLatin1String("TEXTO")) {
        const QVariant valor = Params.value(0);
        // Long text stored as binary arrives as bytes and is read as UTF-8; other values take the
        // report's own text form.
        return valor.typeId() == QMetaType::QByteArray ? QString::fromUtf8(valor.toByteArray()) : report::value::text(valor);
    }
    if (nome == QLatin1String("TELAATUAL"))
        return RelatorioTela;
    if (nome == QLatin1String("CAMINHODESKTOP"))
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (nome == QLatin1String("FORMATAR")) {
        // The first two arguments are indexed directly below, so they must exist.
        if (Params.size() < 2)
            throw AppError(QStringLiteral("Formatar pede ao menos o texto e o tamanho desejado."));
        // A missing flag counts as true, which matches the defaults in the registered signature.
        // Formatar('ab', 5) thus runs with width 5, filling on the right with spaces, capitals on
        // and special characters removed.
        const auto logico = [&](int i) { return Params.size() <= i || report::value::truth(Params[i]); };
        const QString caracter = Params.size() > 3 ? Params[3].toString() : QStringLiteral(" ");
        // An empty fill text falls back to a space, because at(0) needs at least one character.
        return TextoLarguraFixa(Params[0].toString(), Params[1].toInt(), logico(2),
                                caracter.isEmpty() ? QLatin1Char(' ') : caracter.at(0), logico(4), logico(5));
    }
    throw AppError(QStringLiteral("A função %1 não existe.").arg(MethodName));
}

// Sets m_pasta, which ends in a slash unless it is empty, since callers append the file name
// directly. With PastaAplicacao "C:/app" it becomes "C:/app/", or "C:/app/Relatorios/" for
// contracts. When the folder comes from the settings row, the contract flag changes nothing.
void TRelatorio::pastaDefinir(bool contrato)
{
    if (SoftwareVirtual && DataSetConfiguracoes && DataSetConfiguracoes->isActive()) {
        m_pasta = texto(*DataSetConfiguracoes, QStringLiteral("RELATORIOCAMINHO"));
    } else {
        m_pasta = PastaAplicacao.isEmpty() ? QCoreApplication::applicationDirPath() : PastaAplicacao;
        if (contrato)
            m_pasta = QDir(m_pasta).filePath(QStringLiteral("Relatorios"));
    }
    // An empty folder stays empty, as a lone slash would turn it into the root of the disk.
    if (!m_pasta.isEmpty() && !m_pasta.endsWith(QLatin1Char('/')))
        m_pasta += QLatin1Char('/');
}

// Either user flag is enough, and a missing or closed user row counts as no. It tells the user the
// reason itself, so callers that get false throw SilentAbort and add no second message.
bool TRelatorio::VerificarAlterarRelatorio() const
{
    const bool pode = DataSetUsuario && DataSetUsuario->isActive()
                      && (texto(*DataSetUsuario, QStringLiteral("RELATORIOCRIARALTERAR")) == Sim
                          || texto(*DataSetUsuario, QStringLiteral("ADMINISTRADOR")) == Sim);
    if (!pode)
        MensagemInformacao(QStringLiteral("No ") + NomeSistema + QStringLiteral(" é possível criar e editar relatórios.") + Crlf
                           + QStringLiteral("Para isso é necessário ativar a opção 'Criar e alterar ")
                           + QStringLiteral("relatórios', nas configurações do seu usuário, no Menu ")
                           + QStringLiteral("Administrador."));
    return pode;
}

void TRelatorio::OnShow()
{
    pastaDefinir(false);
    // The same rule as VerificarAlterarRelatorio but without its message: a user who may not alter
    // templates can still open the screen, and the preview is told of the restriction through
    // m_restrito.
    m_restrito = !(DataSetUsuario && DataSetUsuario->isActive()
                   && (texto(*DataSetUsuario, QStringLiteral("RELATORIOCRIARALTERAR")) == Sim
                       || texto(*DataSetUsuario, QStringLiteral("ADMINISTRADOR")) == Sim));
    if (!DataSetUsuarioTela->isActive())
        DataSetUsuarioTela->open();
    const int nome = DataSetUsuarioTela->fieldIndex(QStringLiteral("NOME"));
    bool achou = false;
    // The name must match exactly here, although LocalizarRelatorios accepts a prefix in any case.
    // Without this pass, "Clien" would open the templates of "Clientes".
    for (int linha = 0; linha < DataSetUsuarioTela->recordCount() && !achou; ++linha)
        achou = DataSetUsuarioTela->valueAt(linha, nome).toString() == RelatorioTela;
    if (!achou)
        recusar(TelaIndisponivel);
    LocalizarRelatorios(RelatorioTela, QString());
}

// Selects the screen that later operations work on. The id and the name are taken from the row
// found, not from the argument, because the search accepts a partial name. RelatorioNome is
// matched against NOMEARQUIVO, and a miss is no error: it just selects no particular row.
void TRelatorio::LocalizarRelatorios(const QString &TelaRelatorio, const QString &RelatorioNome)
{
    DataSetUsuarioTela->close();
    DataSetUsuarioTela->open();
    // The empty name is refused before the search, since a partial match on nothing would not
    // identify a screen.
    if (TelaRelatorio.isEmpty()
        || !DataSetUsuarioTela->locate(QStringLiteral("NOME"), {TelaRelatorio}, {.caseInsensitive = true, .partialKey = true}))
        recusar(TelaIndisponivel);
    m_telaId = DataSetUsuarioTela->value(QStringLiteral("ID")).toInt();
    m_telaNome = texto(*DataSetUsuarioTela, QStringLiteral("NOME"));
    linhasAbrir();
    if (!RelatorioNome.isEmpty())
        DataSetRelatorio->locate(QStringLiteral("NOMEARQUIVO"), {RelatorioNome});
}

// Reads the tree rows again for m_telaId and returns to the row that was current, found by its ID
// because positions can shift. If that row is gone the search simply fails. The signal comes last,
// so listeners see the new rows.
void TRelatorio::linhasAbrir()
{
    const QVariant atual = DataSetRelatorio->isActive() && !DataSetRelatorio->isEmpty() ? DataSetRelatorio->value(QStringLiteral("ID"))
                                                                                          : QVariant();
    DataSetRelatorio->close();
    DataSetRelatorio->setParam(QStringLiteral("USUARIO_TELA_ID"), QString::number(m_telaId));
    DataSetRelatorio->open();
    if (atual.isValid())
        DataSetRelatorio->locate(QStringLiteral("ID"), {atual});
    emit arvoreMudou();
}

// Sends the posted changes to the server and tolerates no error. checkBrowseMode comes first so
// that an edit still open is settled and goes along. Callers refresh the tree or close the panel
// after this call, so a failure skips those steps.
void TRelatorio::aplicar(ClientDataSet &dataSet)
{
    dataSet.checkBrowseMode();
    if (dataSet.applyUpdates(0) > 0)
        throw SilentAbort(); // the reconcile handler showed why
}

// ICONE is 0 for a folder and 1 for a template, as MenuNovaPasta and Salvar write it. An empty
// tree and a row without a file name count as folders too, so the template operations that ask
// this return quietly instead of working on nothing.
bool TRelatorio::ehPasta() const
{
    return DataSetRelatorio->isEmpty() || DataSetRelatorio->value(QStringLiteral("ICONE")).toInt() == 0
           || texto(*DataSetRelatorio, QStringLiteral("NOMEARQUIVO")).isEmpty();
}

// Cleaned on reading as well as on writing, because the result is joined to m_pasta and has to
// stay a plain name whatever the row holds.
QString TRelatorio::nomeArquivoAtual() const
{
    return NomeArquivoSimples(texto(*DataSetRelatorioArquivo, QStringLiteral("NOMEARQUIVO")));
}

void TRelatorio::RelatorioArquivoAbrir(int RelatorioId)
{
    DataSetRelatorioArquivo->close();
    DataSetRelatorioArquivo->setParam(QStringLiteral("relatorio_id"), RelatorioId);
    DataSetRelatorioArquivo->open();
    // New rows are posted without an ID, which a required field would refuse. This has to follow
    // the opening, when the field can be looked up.
    if (DataSetRelatorioArquivo->fieldIndex(QStringLiteral("ID")) >= 0)
        DataSetRelatorioArquivo->fieldByName(QStringLiteral("ID")).def.required = false;
}

// Opening on id 0 makes the data set active with its fields, which append needs. The row is left
// in insertion for the panel to fill.
void TRelatorio::arquivoNovo()
{
    RelatorioArquivoAbrir(0);
    DataSetRelatorioArquivo->append();
}

// Needs the row opened by RelatorioArquivoAbrir and the folder set by pastaDefinir. Bytes stored
// in ARQUIVO win over a file of the same name in the folder.
report::ReportTemplate TRelatorio::Carregar() const
{
    const QByteArray arquivo = DataSetRelatorioArquivo->value(QStringLiteral("ARQUIVO")).toByteArray();
    if (!arquivo.isEmpty())
        return report::readTemplate(arquivo);
    // A template the agency may not alter may still live as our file in the report folder.
    const QString caminho = m_pasta + nomeArquivoAtual() + QLatin1String(report::TemplateExtension);
    // Without a name the path would be just the folder and the extension, so that case is refused
    // together with a missing file.
    if (nomeArquivoAtual().isEmpty() || !QFileInfo::exists(caminho))
        recusar(QStringLiteral("O relatório não pode ser aberto, pois, o arquivo não foi encontrado. Verifique para continuar..."));
    return report::loadTemplateFile(caminho);
}

// Puts a template file into the current row and posts it locally; sending it is up to the caller.
// MenuAtualizar does so at once, while MenuAdicionar leaves it to Salvar.
void TRelatorio::ArquivoImportar(const QString &CaminhoRelatorio)
{
    QFile arquivo(CaminhoRelatorio);
    if (!arquivo.open(QIODevice::ReadOnly))
        recusar(ArquivoInvalido);
    const QByteArray conteudo = arquivo.readAll();
    // The parsed result is dropped; the call is there to throw on a bad file before the row is
    // touched.
    report::readTemplate(conteudo); // a file that is not a template is refused with the reader's reason
    // A row already in insertion or edit takes the value directly; one at rest must be put in edit
    // first.
    if (DataSetRelatorioArquivo->state() == ClientDataSet::State::Browse)
        DataSetRelatorioArquivo->edit();
    DataSetRelatorioArquivo->setValue(QStringLiteral("ARQUIVO"), conteudo);
    DataSetRelatorioArquivo->post();
}

void TRelatorio::ArquivoSalvar(const QString &Caminho)
{
    // With no path given, the file goes to the current directory under the template's own name.
    const QString destino = Caminho.isEmpty() ? QDir::current().filePath(nomeArquivoAtual() + QLatin1String(report::TemplateExtension))
                                              : Caminho;
    QByteArray conteudo = DataSetRelatorioArquivo->value(QStringLiteral("ARQUIVO")).toByteArray();
    // Stored bytes are written unchanged. A template that exists just as a file in the report
    // folder is loaded and serialized instead.
    if (conteudo.isEmpty())
        conteudo = report::writeTemplate(Carregar());
    QFile arquivo(destino);
    // A short write counts as a failure too, so a cut-off template is not reported as saved.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(conteudo) != conteudo.size())
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(destino));
}

// Moves an alterable template from the report folder into its row. Once ARQUIVO is filled the
// first test returns early, so later calls do nothing; templates that may not be altered stay as
// files for Carregar to read. PERMITIRALTERACAO comes from the tree row and ARQUIVO from the file
// row, so both data sets must stand on the same template.
void TRelatorio::MigrarRelatorioPersonalizado()
{
    if (texto(*DataSetRelatorio, QStringLiteral("PERMITIRALTERACAO")) != Sim
        || !DataSetRelatorioArquivo->value(QStringLiteral("ARQUIVO")).toByteArray().isEmpty())
        return;
    const QString caminho = m_pasta + nomeArquivoAtual() + QLatin1String(report::TemplateExtension);
    if (nomeArquivoAtual().isEmpty() || !QFileInfo::exists(caminho))
        recusar(QStringLiteral("O relatório não pode ser aberto, pois, o arquivo não foi encontrado. Verifique para continuar..."));
    ArquivoImportar(caminho);
    aplicar(*DataSetRelatorioArquivo);
}

void TRelatorio::PreencherComboBoxPastaRaiz()
{
    m_pastas.clear();
    m_pastaEscolhida = -1;
    const int id = DataSetRelatorio->fieldIndex(QStringLiteral("ID"));
    const int pai = DataSetRelatorio->fieldIndex(QStringLiteral("RELATORIO_ID"));
    const int nome = DataSetRelatorio->fieldIndex(QStringLiteral("NOME"));
    // Root rows have RELATORIO_ID 0, and a null reads as 0 too. Cells are read by index, which
    // leaves the current row in place for the choice made below.
    for (int linha = 0; linha < DataSetRelatorio->recordCount(); ++linha)
        if (DataSetRelatorio->valueAt(linha, pai).toInt() == 0)
            m_pastas.append({DataSetRelatorio->valueAt(linha, id).toInt(), DataSetRelatorio->valueAt(linha, nome).toString()});
    if (m_pastas.isEmpty())
        return;
    // The first folder is the choice when the search below finds no match.
    m_pastaEscolhida = 0;
    if (DataSetRelatorio->isEmpty())
        return;
    // The folder of the current row, or the current row itself when it is a root folder.
    const int atualPai = DataSetRelatorio->value(QStringLiteral("RELATORIO_ID")).toInt();
    // For a template with ID 12 and RELATORIO_ID 3 this looks for folder 3; standing on folder 3
    // itself, whose RELATORIO_ID is 0, it also looks for 3.
    const int procurada = atualPai != 0 ? atualPai : DataSetRelatorio->value(QStringLiteral("ID")).toInt();
    for (int i = 0; i < m_pastas.size(); ++i)
        if (m_pastas[i].id == procurada)
            m_pastaEscolhida = i;
}

QString TRelatorio::PainelTitulo() const
{
    switch (m_painel) {
    case Painel::Criando:
        return QStringLiteral("  Criando novo modelo");
    case Painel::Clonando:
        return QStringLiteral("  Clonando modelo existente");
    case Painel::Adicionando:
        return QStringLiteral("  Adicionando novo relatório");
    case Painel::Nenhum:
        break;
    }
    return {};
}

void TRelatorio::painelMostrar(Painel painel)
{
    // Set before the signal, so a listener that asks for painel() or PainelTitulo() gets the new
    // mode.
    m_painel = painel;
    emit painelMudou();
}

// NOME keeps the text as typed and NOMEARQUIVO the cleaned form, each cut to 50 characters.
// "Ficha/2" is stored as NOME "Ficha/2" and NOMEARQUIVO "2", because what stands before a slash is
// taken for a folder.
void TRelatorio::NomeDefinir(const QString &nome)
{
    if (DataSetRelatorioArquivo->state() == ClientDataSet::State::Browse)
        DataSetRelatorioArquivo->edit();
    DataSetRelatorioArquivo->setValue(QStringLiteral("NOME"), nome.left(50));
    DataSetRelatorioArquivo->setValue(QStringLiteral("NOMEARQUIVO"), NomeArquivoSimples(nome).left(50));
}

void TRelatorio::MenuNovo()
{
    // A refused permission leaves by exception, so nothing below it has run yet.
    Utils->VerificaPermissao(QStringLiteral("Inclusão"));
    if (!VerificarAlterarRelatorio())
        throw SilentAbort();
    PreencherComboBoxPastaRaiz();
    // A new template starts at the first folder, overriding the one chosen from the current row; a
    // clone keeps that one. With no folder the index is -1, which Salvar refuses.
    m_pastaEscolhida = m_pastas.isEmpty() ? -1 : 0;
    arquivoNovo();
    painelMostrar(Painel::Criando);
}

void TRelatorio::MenuClonar()
{
    Utils->VerificaPermissao(QStringLiteral("Inclusão"));
    if (!VerificarAlterarRelatorio())
        throw SilentAbort();
    if (ehPasta())
        return;
    PreencherComboBoxPastaRaiz();
    RelatorioArquivoAbrir(DataSetRelatorio->value(QStringLiteral("ID")).toInt());
    // The bytes must be taken now, because arquivoNovo reopens the same data set for the new row.
    // Salvar writes m_copia into that row.
    m_copia = DataSetRelatorioArquivo->value(QStringLiteral("ARQUIVO")).toByteArray();
    if (m_copia.isEmpty())
        m_copia = report::writeTemplate(Carregar());
    arquivoNovo();
    painelMostrar(Painel::Clonando);
}

void TRelatorio::MenuAdicionar()
{
    Utils->VerificaPermissao(QStringLiteral("Inclusão"));
    const QString caminho = ArquivoEscolher();
    if (caminho.isEmpty())
        return;
    if (!QFileInfo(caminho).isFile())
        recusar(ArquivoInvalido);
    PreencherComboBoxPastaRaiz();
    arquivoNovo();
    // A provisional parent; Salvar replaces it with the folder chosen in the panel.
    DataSetRelatorioArquivo->setValue(QStringLiteral("RELATORIO_ID"), 0);
    // Only the last extension is dropped: "ficha.v2.abc" gives "ficha.v2".
    NomeDefinir(QFileInfo(caminho).completeBaseName());
    // Posted before the import, which then finds the row at rest and puts it in edit.
    DataSetRelatorioArquivo->post();
    try {
        ArquivoImportar(caminho);
    } catch (...) {
        // The row was posted only locally, so dropping the pending changes removes it whole. The
        // panel has not been opened yet and the reader's reason goes on to the user.
        DataSetRelatorioArquivo->cancelUpdates();
        throw;
    }
    m_pastaEscolhida = m_pastas.isEmpty() ? -1 : 0;
    painelMostrar(Painel::Adicionando);
}

// Completes the row that the panel has prepared and sends it. The checks come before the edit, so
// a refusal leaves the panel open with what was typed.
void TRelatorio::Salvar()
{
    if (!VerificarAlterarRelatorio())
        throw SilentAbort();
    // Settles the edit that the panel left open, so the values tested below are the ones posted.
    DataSetRelatorioArquivo->checkBrowseMode();
    const QString nomeArquivo = nomeArquivoAtual();
    if (nomeArquivo.isEmpty())
        recusar(campoInvalido(QStringLiteral("Arquivo")));
    if (m_pastaEscolhida < 0 || m_pastaEscolhida >= m_pastas.size())
        recusar(campoInvalido(QStringLiteral("Criar em")));
    DataSetRelatorioArquivo->edit();
    DataSetRelatorioArquivo->setValue(QStringLiteral("NOMEARQUIVO"), nomeArquivo);
    // A blank title takes the file name. This comes before the blank template is built, because
    // that template copies NOME.
    if (texto(*DataSetRelatorioArquivo, QStringLiteral("NOME")).trimmed().isEmpty())
        DataSetRelatorioArquivo->setValue(QStringLiteral("NOME"), nomeArquivo);
    // An added template needs no branch, since MenuAdicionar has already imported its content into
    // ARQUIVO.
    if (m_painel == Painel::Clonando) {
        DataSetRelatorioArquivo->setValue(QStringLiteral("ARQUIVO"), m_copia);
    } else if (m_painel == Painel::Criando) {
        report::ReportTemplate novo = report::blankTemplate();
        novo.name = texto(*DataSetRelatorioArquivo, QStringLiteral("NOME"));
        DataSetRelatorioArquivo->setValue(QStringLiteral("ARQUIVO"), report::writeTemplate(novo));
    }
    DataSetRelatorioArquivo->setValue(QStringLiteral("ICONE"), 1);
    DataSetRelatorioArquivo->setValue(QStringLiteral("RELATORIO_ID"), m_pastas[m_pastaEscolhida].id);
    DataSetRelatorioArquivo->setValue(QStringLiteral("USUARIO_TELA_ID"), m_telaId);
    DataSetRelatorioArquivo->setValue(QStringLiteral("PERMITIRALTERACAO"), Sim);
    DataSetRelatorioArquivo->post();
    aplicar(*DataSetRelatorioArquivo);
    // Reached only when the server took the row; otherwise aplicar has thrown and the panel stays
    // open.
    painelMostrar(Painel::Nenhum);
    linhasAbrir();
}

// cancel drops an edit in progress, and cancelUpdates drops rows already posted but not sent, such
// as the one MenuAdicionar leaves. The active tests allow it to be called before the data sets are
// open.
void TRelatorio::Cancelar()
{
    if (DataSetRelatorioArquivo->isActive()) {
        DataSetRelatorioArquivo->cancel();
        DataSetRelatorioArquivo->cancelUpdates();
    }
    if (DataSetRelatorio->isActive()) {
        DataSetRelatorio->cancel();
        DataSetRelatorio->cancelUpdates();
    }
    painelMostrar(Painel::Nenhum);
    emit arvoreMudou();
}

void TRelatorio::MenuAtualizar()
{
    Utils->VerificaPermissao(QStringLiteral("Inclusão"));
    if (!VerificarAlterarRelatorio())
        throw SilentAbort();
    if (ehPasta())
        return;
    const QString caminho = ArquivoEscolher();
    if (caminho.isEmpty())
        return;
    if (!QFileInfo(caminho).isFile())
        recusar(ArquivoInvalido);
    // Only ARQUIVO of this row is replaced, so the template keeps its name and folder.
    RelatorioArquivoAbrir(DataSetRelatorio->value(QStringLiteral("ID")).toInt());
    ArquivoImportar(caminho);
    aplicar(*DataSetRelatorioArquivo);
}

void TRelatorio::MenuNovaPasta()
{
    Utils->VerificaPermissao(QStringLiteral("Inclusão"));
    if (!VerificarAlterarRelatorio())
        throw SilentAbort();
    DataSetRelatorio->append();
    DataSetRelatorio->setValue(QStringLiteral("ICONE"), 0);
    DataSetRelatorio->setValue(QStringLiteral("RELATORIO_ID"), 0);
    DataSetRelatorio->setValue(QStringLiteral("USUARIO_TELA_ID"), m_telaId);
    DataSetRelatorio->setValue(QStringLiteral("NOME"), QStringLiteral("Novo item"));
    DataSetRelatorio->setValue(QStringLiteral("PERMITIRALTERACAO"), Sim);
    DataSetRelatorio->post();
    aplicar(*DataSetRelatorio);
    // Closed first so that linhasAbrir has no current row to return to; the new folder is located
    // below instead.
    DataSetRelatorio->close();
    linhasAbrir();
    // The new folder is the newest root folder of the screen.
    int nova = 0;
    const int id = DataSetRelatorio->fieldIndex(QStringLiteral("ID"));
    const int pai = DataSetRelatorio->fieldIndex(QStringLiteral("RELATORIO_ID"));
    // No ID was set on the appended row, so the folder is recognised by the highest one: among
    // roots 3, 7 and 12 it takes 12. With no root at all nova stays 0 and no rename is asked for.
    for (int linha = 0; linha < DataSetRelatorio->recordCount(); ++linha)
        if (DataSetRelatorio->valueAt(linha, pai).toInt() == 0)
            nova = std::max(nova, DataSetRelatorio->valueAt(linha, id).toInt());
    if (nova > 0 && DataSetRelatorio->locate(QStringLiteral("ID"), {nova}))
        emit renomearPedido(nova);
}

// Looks the row up by ID, as the tree's edited item need not be the current row. Only NOME
// changes; NOMEARQUIVO stays, so a template kept in the report folder is still found under its
// file name.
void TRelatorio::Renomear(int id, const QString &nome)
{
    if (!DataSetRelatorio->locate(QStringLiteral("ID"), {id}))
        return;
    if (nome.trimmed().isEmpty() || nome == texto(*DataSetRelatorio, QStringLiteral("NOME"))) {
        emit arvoreMudou(); // the tree shows the stored name again
        return;
    }
    try {
        Utils->VerificaPermissao(QStringLiteral("Alteração"));
    } catch (...) {
        // The tree still shows the typed name, so it is refreshed before the refusal goes on.
        emit arvoreMudou();
        throw;
    }
    DataSetRelatorio->edit();
    DataSetRelatorio->setValue(QStringLiteral("NOME"), nome.trimmed().left(50));
    DataSetRelatorio->post();
    aplicar(*DataSetRelatorio);
    linhasAbrir();
}

void TRelatorio::MenuExcluir()
{
    Utils->VerificaPermissao(QStringLiteral("Exclusão"));
    if (!VerificarAlterarRelatorio())
        throw SilentAbort();
    if (!DataSetRelatorio->isActive() || DataSetRelatorio->isEmpty())
        recusar(QStringLiteral("Não há um contrato selecionado.") + Crlf + QStringLiteral("Por favor, selecione um contrato para continuar..."));
    const int id = DataSetRelatorio->value(QStringLiteral("ID")).toInt();
    const QString nomeArquivo = NomeArquivoSimples(texto(*DataSetRelatorio, QStringLiteral("NOMEARQUIVO")));
    // Only a root row without a file name is checked as a folder. A single row whose RELATORIO_ID
    // is this ID blocks the deletion, which would otherwise leave that template without its
    // parent.
    if (DataSetRelatorio->value(QStringLiteral("RELATORIO_ID")).toInt() == 0 && nomeArquivo.isEmpty()) {
        const int pai = DataSetRelatorio->fieldIndex(QStringLiteral("RELATORIO_ID"));
        for (int linha = 0; linha < DataSetRelatorio->recordCount(); ++linha)
            if (DataSetRelatorio->valueAt(linha, pai).toInt() == id)
                recusar(QStringLiteral("Não foi possível excluir a pasta raiz.") + Crlf
                        + QStringLiteral("Esta pasta contém relatórios, exclua-os e tente novamente."));
    }
    // Asked after the checks, so the user does not confirm something that would then be refused.
    if (ExclusaoConfirmar() != PromptButton::Yes)
        return;
    // A template stored in its row may have no file in the folder, so the result of the removal is
    // not examined. Folders have no file name and skip this.
    if (!nomeArquivo.isEmpty())
        QFile::remove(m_pasta + nomeArquivo + QLatin1String(report::TemplateExtension));
    DataSetRelatorio->deleteRecord();
    aplicar(*DataSetRelatorio);
    linhasAbrir();
}

void TRelatorio::MenuSalvar()
{
    if (ehPasta())
        return;
    // Opened before the dialog, because the suggested name is read from this row.
    RelatorioArquivoAbrir(DataSetRelatorio->value(QStringLiteral("ID")).toInt());
    const QString caminho = ArquivoSalvarEscolher(nomeArquivoAtual() + QLatin1String(report::TemplateExtension));
    if (!caminho.isEmpty())
        ArquivoSalvar(caminho);
}

void TRelatorio::MenuAlterar()
{
    if (!VerificarAlterarRelatorio())
        throw SilentAbort();
    if (ehPasta())
        return;
    RelatorioArquivoAbrir(DataSetRelatorio->value(QStringLiteral("ID")).toInt());
    // Migration comes before loading, so an alterable template is already in its row when the
    // designer opens.
    MigrarRelatorioPersonalizado();
    report::ReportTemplate modelo = Carregar();
    // The designer changes modelo in place; on false the row keeps its stored template.
    if (!Desenhar(modelo, m_dados))
        return;
    DataSetRelatorioArquivo->edit();
    DataSetRelatorioArquivo->setValue(QStringLiteral("ARQUIVO"), report::writeTemplate(modelo));
    DataSetRelatorioArquivo->post();
    aplicar(*DataSetRelatorioArquivo);
}

// Hands the open data sets to the run under their agreed names. A closed one can be passed over
// because dadosExigir has already refused a template with a band on it.
void TRelatorio::prepararDados()
{
    for (const DadosEntregues &d : DataSets)
        if (d.dataSet && d.dataSet->isActive())
            m_dados.addDataSet(d.nome, DataSetLinhas(*d.dataSet));
}

void TRelatorio::dadosExigir(const report::ReportTemplate &modelo) const
{
    // A band over a data set nobody filled would stop the run with the engine's words.
    for (const DadosEntregues &d : DataSets) {
        // Names are compared without regard to case. A set that is open but has no rows passes;
        // only a missing or closed one is refused.
        const bool lida = std::any_of(modelo.bands.cbegin(), modelo.bands.cend(),
                                      [&](const report::Band &b) { return b.source.compare(d.nome, Qt::CaseInsensitive) == 0; });
        if (lida && !(d.dataSet && d.dataSet->isActive()))
            throw AppError(QStringLiteral("Este relatório imprime os dados que a tela \"%1\" prepara.\rAbra a tela \"%1\" e imprima a partir dela.")
                               .arg(d.tela));
    }
}

// Runs the current template. The order matters: missing data is refused before anything is shown,
// and the variables, OnAbrir and the dialog all act on m_dados before prepareReport reads it.
// Cancelling the dialog ends the run with nothing printed.
void TRelatorio::Abrir(TRelatorioExibir Modo)
{
    if (ehPasta())
        return;
    RelatorioArquivoAbrir(DataSetRelatorio->value(QStringLiteral("ID")).toInt());
    MigrarRelatorioPersonalizado();
    const report::ReportTemplate modelo = Carregar();
    dadosExigir(modelo);
    prepararDados();
    // The folder and the title joined, as in "Clientes/Ficha". The system's variables are set
    // before OnAbrir, so the caller's come after them.
    m_dados.setVariable(QStringLiteral("NomeRelatorio"), texto(*DataSetRelatorio, QStringLiteral("NOMEPARENTE")) + QLatin1Char('/')
                                                             + texto(*DataSetRelatorio, QStringLiteral("NOME")));
    m_dados.setVariable(QStringLiteral("BancoDadosServidor"), BancoDadosTipo);
    if (DataSetUsuario && DataSetUsuario->isActive())
        m_dados.setVariable(QStringLiteral("ChaveUsuario"), DataSetUsuario->value(QStringLiteral("ID")));
    if (OnAbrir)
        OnAbrir();
    // No record list and an empty one look the same to the dialog.
    if (!Dialogo(modelo, FiltroRegistro.value_or(QStringList()), m_dados))
        return;
    const report::PreparedReport preparado = report::prepareReport(modelo, m_dados);
    if (Modo == TRelatorioExibir::reExibir)
        Exibir(preparado, m_restrito);
    else
        Imprimir(preparado);
}

// Works without OnShow, since it sets the folder and the screen itself. If the user asks to alter
// but may not, MenuAlterar throws and no template is returned.
report::ReportTemplate TRelatorio::ContratoModeloAbrir(bool AlterarContrato)
{
    pastaDefinir(true);
    LocalizarRelatorios(QStringLiteral("Impressão de Contratos"), QString());
    const int icone = DataSetRelatorio->fieldIndex(QStringLiteral("ICONE"));
    int linha = 0;
    // Takes the first template row in the data set's order, passing over folders.
    while (linha < DataSetRelatorio->recordCount() && DataSetRelatorio->valueAt(linha, icone).toInt() != 1)
        ++linha;
    if (linha >= DataSetRelatorio->recordCount())
        recusar(QStringLiteral("O relatório não pode ser aberto, pois, o arquivo não foi encontrado. Verifique para continuar..."));
    // Record numbers start at 1 and valueAt rows at 0, so a match at linha 2 is record 3.
    DataSetRelatorio->setRecNo(linha + 1);
    RelatorioArquivoAbrir(DataSetRelatorio->value(QStringLiteral("ID")).toInt());
    MigrarRelatorioPersonalizado();
    if (AlterarContrato)
        MenuAlterar();
    // Loaded after the designer, so it carries the saved changes; if the designer was cancelled,
    // it is the template as it stood.
    return Carregar();
}
