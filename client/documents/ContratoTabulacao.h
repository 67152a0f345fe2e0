#pragma once

#include "client/documents/Tabulacao.h"

#include <QDialog>
#include <QTextBlockFormat>
#include <memory>

namespace Ui {
class TfrmContratoTabulacao;
}

// "Tabulações": the tab stops of the current paragraph, sorted, each with its alignment and leader,
// shown and typed in the chosen unit (centimetres at first).
class TfrmContratoTabulacao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmContratoTabulacao(QWidget *parent = nullptr);
    ~TfrmContratoTabulacao() override;

    Ui::TfrmContratoTabulacao &ui() const { return *m_ui; }
    const Tabulacao::Lista &Lista() const { return m_lista; }

    void Ler(const QTextBlockFormat &formato);
    QTextBlockFormat Aplicar(QTextBlockFormat formato) const;

    // "&Novo" (and Enter in the position box); a position that is not one raises its message.
    void NovoClick();
    void ExcluirClick();
    void ExcluirTudoClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void listaMostrar(int selecionado);
    void botoesAtualizar();
    void selecionadoMostrar();
    Tabulacao::Alinhamento alinhamento() const;
    Tabulacao::Guia guia() const;

    std::unique_ptr<Ui::TfrmContratoTabulacao> m_ui;
    Tabulacao::Lista m_lista;
};
