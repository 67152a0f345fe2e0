#pragma once

#include "client/network/PesquisaRedesTotais.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

class ClientDataSet;
class QLabel;
class TRedes;
class TSM;
struct TRedeParceiro;

namespace Ui {
class TPesquisaRedes;
}

// The popup beside a search screen's network icon: how many results each partner network holds
// for the screen's criteria, and the switch of the search to a network's database and back (a
// click on a slot). Each search screen makes one variant (DataSetPesquisaSubstituir re-runs its
// search) and keeps it. Activation refreshes the title and the slots; losing it hides the popup.
class TPesquisaRedes : public QWidget {
    Q_OBJECT
public:
    explicit TPesquisaRedes(TSM &sm, QWidget *parent = nullptr);
    ~TPesquisaRedes() override;

    QString ContaLogada;       // the session's account: its entry in Totais is the agency's own
    TRedes *Redes = nullptr;   // the main window's networks (RedesConta)
    QString RedeSelecionada;   // the network the search shows; empty: the own database
    QString Totais;            // the last counts text
    QString SQL;               // what the variant last sent to the network

    Ui::TPesquisaRedes &ui() const { return *m_ui; }
    // The slots of the last Exibir, in order.
    const QList<TPesquisaRedeObjetos> &HashRedeObjetos() const { return m_objetos; }
    QLabel *SlotRotulo(int numero) const;
    QLabel *SlotImagem(int numero) const;

    // Beside the control: to its right, vertically centred on its top (kept on the screen).
    void PosicaoDefinir(QWidget *ExibirPertoDe);
    // Loads the slots from Totais and shows the popup (not modal).
    void Exibir();
    // The member of the selected network (id 0: "Imóvel Neutro").
    TRedeParceiro GetParceiro(qint32 ParceiroId) const;
    void SetRedeSelecionadaNull() { RedeSelecionada.clear(); }
    // The rows of a network statement into the data set (the selected network, the caller's own
    // rows kept).
    void DataSetOutroSubstuir(const QString &Sql, ClientDataSet &DataSet);
    // The same with SQL, the caller's own rows left out; nothing without a network selected.
    void DataSetSubstituirDados(ClientDataSet &DataSet);
    // Runs the owning search again on the selected network, or on the own database.
    virtual void DataSetPesquisaSubstituir() = 0;
    // A click on a slot's label or image (by its name): that network, or back to the own
    // properties; the search runs again and the popup hides. A failure keeps the previous selection.
    void RedeSelecionar(QObject *clicado);
    void TituloAtualizar();
    void TituloDefinir(const QString &titulo);
    QString Titulo() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

    TSM &m_sm;

private:
    void slotsCarregar();

    std::unique_ptr<Ui::TPesquisaRedes> m_ui;
    QList<TPesquisaRedeObjetos> m_objetos;
    QList<QLabel *> m_rotulos;
    QList<QLabel *> m_imagens;
};
