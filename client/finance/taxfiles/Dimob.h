#pragma once

#include "client/reports/FormularioDocumento.h"
#include "client/finance/DocumentoTrabalho.h"
#include "client/finance/taxfiles/DimobArquivo.h"
#include "client/finance/taxfiles/EfdContribuicao.h"

#include <functional>
#include <memory>
#include <optional>

class ClientDataSet;

namespace Ui {
class TfrmDimob;
}

// "Dimob": the yearly real-estate activity declaration. The server's job prepares one row per
// contract and owner for the period; the user ticks the rows and writes "Dimob.txt".
class TfrmDimob : public FormularioDocumento {
    Q_OBJECT
public:
    TfrmDimob(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmDimob() override;

    Ui::TfrmDimob &ui() const { return *m_ui; }

    // The owner chosen with the person search; 0: every owner.
    qint32 ProprietarioId = 0;
    void ProprietarioEscolher(qint32 id, const QString &nome);

    void Processar();
    void DimobGerar();
    void Imprimir();

    // The contributions file: "Exportar arquivo Efd" shows the accountant panel once "Processar" has
    // given rows (else it refuses); the panel's pick, then "OK" writes "EfdContribuicao.txt".
    void ContadorPainelMostrar();
    void ContadorEscolher(qint32 id, const QString &nome);
    void EfdGerar();

    // The declaration's data as the settings row and the job's rows hold it.
    DimobDeclarante Declarante();
    QList<DimobRegistro> Registros();
    // The contributions file's input: the agency or the chosen owner, the accountant, the sales.
    TEfdContribuicao Contribuicao();

    // Where to save the file (tests answer it): the chosen path, empty when cancelled.
    std::function<QString(const QString &proposto)> ArquivoEscolher;

private:
    ClientDataSet &dimob() const;
    void alteracoesAplicar();
    void totaisMostrar();
    QString arquivoExigir(const QString &nome);
    DimobArquivo::MunicipioCodigo municipios(const char *coluna);
    // The owner's share of the sale's price and commission, for the current row.
    void vendaValores(DimobRegistro &r);
    // What the registers lack, in the window's list (hidden when nothing).
    void pendenciasMostrar(const QStringList &pendencias);
    // Asks whether to write the file all the same when something lacks; No ends the action.
    void pendenciasConfirmar(const QStringList &pendencias);

    // The period and owner the window shows; the rows on screen are those of the last "Processar",
    // made with `m_processado` (none until one succeeds in this window).
    DocumentoTrabalho::DimobFiltro filtroAtual() const;
    // Refuses a file when the rows on screen came from another period or owner than the window now
    // shows: its dates, year and sale sums would disagree with its rows.
    void processamentoConferir();
    std::optional<DocumentoTrabalho::DimobFiltro> m_processado;

    std::unique_ptr<Ui::TfrmDimob> m_ui;
};
