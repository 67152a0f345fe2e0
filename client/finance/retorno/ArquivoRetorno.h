#pragma once

#include "client/finance/retorno/ArquivoRetornoProcessamento.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmArquivoRetorno;
}
class ArquivoRetornoHospede;
class ModulosCliente;
class TSM;

// The panel "Arquivo de retorno" the open-receivables window shows under "Importar Arquivo Retorno":
// the file, the account the money goes to, the two switches, "Processar", the counters and the
// settled and refused titles of the last run with their reports.
class TfrmArquivoRetorno : public QWidget {
    Q_OBJECT
public:
    // The host is looked up when the panel is first shown (it is made before it is placed).
    using HospedeLocalizar = std::function<ArquivoRetornoHospede *(QWidget *painel)>;
    TfrmArquivoRetorno(TSM &sm, ModulosCliente &modulos, HospedeLocalizar localizar, QWidget *parent = nullptr);
    ~TfrmArquivoRetorno() override;

    Ui::TfrmArquivoRetorno &ui() const { return *m_ui; }

    // Reads the file (what the browse button does after its dialog) and picks the file's account.
    void ArquivoAbrir(const QString &arquivo);
    void Processar();
    // The report of the last run's settled ("ArquivoRetBaixado") or refused ("ArquivoRetRecusado") titles.
    void RelatorioExibir(const QString &modelo);
    ArquivoRetornoProcessamento *Processamento() { return m_processamento.get(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool acao(const std::function<void()> &trabalho);
    bool hospedar();
    void contasPreencher();
    void contadoresMostrar(const ArquivoRetornoProcessamento::Resultado &r);
    // What the status line says of a run that ended.
    static QString situacao(const ArquivoRetornoProcessamento::Resultado &r, bool naoBaixar);

    TSM &m_sm;
    ModulosCliente &m_modulos;
    HospedeLocalizar m_localizar;
    std::unique_ptr<Ui::TfrmArquivoRetorno> m_ui;
    std::unique_ptr<ArquivoRetornoHospede> m_hospede;
    std::unique_ptr<ArquivoRetornoProcessamento> m_processamento;
};
