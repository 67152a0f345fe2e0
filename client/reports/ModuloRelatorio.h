#pragma once

#include "common/Extenso.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class ClientDataSet;
class ProviderConnection;
class TUtils;
class QWidget;

namespace report {
struct PreparedReport;
}

enum class TRelatorioExibir { reImprimir, reExibir };

// The report templates of one screen: the library kept in the table of templates (root folders
// with templates under them), its operations, and the run of a template with the system's
// functions, the caller's variables and record list. Templates read data only through the user's
// session: each query of a template goes to the report provider as command text with its values
// bound. Dialogs (files, designer, preview, printer) are hooks, so the rules run without a screen.
class TRelatorio : public QObject {
    Q_OBJECT
public:
    // How the new-template panel was opened; Nenhum while it is hidden.
    enum class Painel { Nenhum, Criando, Clonando, Adicionando };
    struct PastaRaiz {
        int id = 0;
        QString nome;
    };

    explicit TRelatorio(QObject *parent = nullptr);
    ~TRelatorio() override;

    // Wiring, as the owning form sets it.
    TUtils *Utils = nullptr;               // the gate of the screen "Relatórios"
    QString NomeSistema = QStringLiteral("Tavrel");
    QString RelatorioTela;                 // the screen whose templates are shown
    bool SoftwareVirtual = false;          // the report folder is the settings row's RELATORIOCAMINHO
    QString PastaAplicacao;                // the program folder; empty: the program's own
    ClientDataSet *DataSetRelatorio = nullptr;        // the tree rows of the screen
    ClientDataSet *DataSetRelatorioArquivo = nullptr; // one template row with its file
    ClientDataSet *DataSetUsuarioTela = nullptr;      // the screens (ID, NOME)
    ClientDataSet *DataSetUsuario = nullptr;          // the logged-in user's row
    ClientDataSet *DataSetConfiguracoes = nullptr;    // the settings row
    ProviderConnection *ConexaoConsulta = nullptr;    // reaches the report provider
    QString BancoDadosTipo;                           // "Firebird" or "MySQL"
    TExtenso Extenso;
    // The records the calling screen offers the template's list "ListaCadastro"; none: not open.
    std::optional<QStringList> FiltroRegistro;
    // Data sets the caller hands in (the in-memory tables other screens fill), by name, with the
    // screen that fills them: a template reading one that screen has not filled is refused.
    struct DadosEntregues {
        QString nome;
        ClientDataSet *dataSet = nullptr;
        QString tela;
    };
    QList<DadosEntregues> DataSets;
    // Fired after a template is loaded and before it runs: the caller's variables go into Dados().
    std::function<void()> OnAbrir;

    // Hooks for the dialogs; each has a default that shows the real one.
    std::function<QString()> ArquivoEscolher;                          // a template file to read; empty: cancelled
    std::function<QString(const QString &sugerido)> ArquivoSalvarEscolher; // where to save; empty: cancelled
    // Edits the template modally; true when it was saved.
    std::function<bool(report::ReportTemplate &modelo, const report::ReportData &dados)> Desenhar;
    // The dialog page with the record list; false when the user cancelled.
    std::function<bool(const report::ReportTemplate &modelo, const QStringList &registros, report::ReportData &dados)> Dialogo;
    std::function<void(const report::PreparedReport &relatorio, bool restrito)> Exibir;
    std::function<void(const report::PreparedReport &relatorio)> Imprimir;
    QWidget *Janela = nullptr; // parent of the default dialogs

    // The library.
    void OnShow();
    void LocalizarRelatorios(const QString &TelaRelatorio, const QString &RelatorioNome);
    void Abrir(TRelatorioExibir Modo);
    // The contract printer's template (the first of the screen "Impressão de Contratos"), designed first when asked.
    report::ReportTemplate ContratoModeloAbrir(bool AlterarContrato);
    void MenuNovo();
    void MenuClonar();
    void MenuAdicionar();
    void MenuAtualizar();
    void MenuNovaPasta();
    void MenuExcluir();
    void MenuSalvar();
    void MenuAlterar();
    void Salvar();
    void Cancelar();
    // The panel's name: NOME, and NOMEARQUIVO as a plain file name.
    void NomeDefinir(const QString &nome);
    // The tree's in-place rename: the new NOME of the row, stored at once.
    void Renomear(int id, const QString &nome);

    void RelatorioArquivoAbrir(int RelatorioId);
    void ArquivoImportar(const QString &CaminhoRelatorio);
    void ArquivoSalvar(const QString &Caminho);
    report::ReportTemplate Carregar() const;
    void MigrarRelatorioPersonalizado();
    bool VerificarAlterarRelatorio() const;
    void PreencherComboBoxPastaRaiz();
    // The run's data: the functions, the caller's variables, the resolver of the queries.
    report::ReportData &Dados() { return m_dados; }
    const report::ReportData &Dados() const { return m_dados; }
    QVariant UserFunction(const QString &MethodName, const QVariantList &Params);

    // State the form shows.
    int TelaId() const { return m_telaId; }
    QString TelaNome() const { return m_telaNome; }
    Painel painel() const { return m_painel; }
    QString PainelTitulo() const;
    const QList<PastaRaiz> &PastasRaiz() const { return m_pastas; }
    int PastaEscolhida() const { return m_pastaEscolhida; } // index into PastasRaiz(); -1: none
    void EscolherPasta(int indice) { m_pastaEscolhida = indice; }
    bool Restrito() const { return m_restrito; }
    QString PastaRelatorios() const { return m_pasta; }

signals:
    void arvoreMudou();        // the tree rows were read again
    void painelMudou();        // the new-template panel opened or closed
    void renomearPedido(int id); // start editing that row's name in the tree

private:
    void pastaDefinir(bool contrato);
    void linhasAbrir();
    void arquivoNovo();
    void aplicar(ClientDataSet &dataSet);
    bool ehPasta() const;
    void registrarFuncoes();
    void prepararDados();
    void dadosExigir(const report::ReportTemplate &modelo) const;
    QString nomeArquivoAtual() const;
    void painelMostrar(Painel painel);

    report::ReportData m_dados;
    int m_telaId = 0;
    QString m_telaNome;
    QString m_pasta;
    QByteArray m_copia; // the template being cloned
    QList<PastaRaiz> m_pastas;
    int m_pastaEscolhida = -1;
    Painel m_painel = Painel::Nenhum;
    bool m_restrito = false;
};

// NOMEARQUIVO as a plain file name: no folder, no "..", no character a file name cannot hold.
QString NomeArquivoSimples(const QString &nome);
