#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// What a pick of the person search hands the caller's screen. The caller registers, while open,
//
//   FormulariosAbertos::Registrar(this, PesquisaPadraoEscolhido::Operacao("TfrmContaPagar"),
//                                 [this](const QVariantList &a) {
//                                     const PesquisaPadraoEscolhido e = PesquisaPadraoEscolhido::De(a);
//                                     ui->txtNome->setText(e.NomeRazao);
//                                     return QVariant();
//                                 });
//
// and the search runs it after the mode's data part (the data modules are already written). A
// screen that picks into a data set of its own (the rental administration's owner change) also
// registers "<CallerClass>.PesquisaPadraoDestino", answering that data set as a QObject pointer.
struct PesquisaPadraoEscolhido {
    qint32 Id = 0;
    QString TipoCadastro; // the person's table: "proprietarios", "corretors" ...
    QString NomeRazao;
    QString Codigo;
    QString Tela;         // the search's mode
    QStringList SeguroTipos; // insurance modes: the insurance types already in use, for the combo

    QVariantList Argumentos() const;
    static PesquisaPadraoEscolhido De(const QVariantList &argumentos);

    // "TfrmContaPagar.PesquisaPadraoEscolhido"
    static QString Operacao(const QString &classe);
    // "TfrmAdministracaoLocacao.PesquisaPadraoDestino"
    static QString OperacaoDestino(const QString &classe);
};
