#pragma once

#include "platform/dataset/ClientDataSet.h"
#include "platform/packet/DataPacket.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class ModulosCliente;
class TSM;

namespace Ui {
class TfrmBairroSelecao;
}

// Where the dialog reads cities and neighbourhoods from: the agency's own database, or a partner
// network's when a network is named.
struct BairroSelecaoFonte {
    // Rows CIDADE, CIDADE_ID.
    std::function<DataPacket(const QString &rede)> cidades;
    // Rows CIDADE, CIDADE_ID, UF, ZONA, BAIRRO, BAIRRO_ID of the cities named (";"-separated; empty: all).
    std::function<DataPacket(const QString &rede, const QString &cidades)> bairros;
    static BairroSelecaoFonte Servidor(TSM &sm);
};

// Ticks several neighbourhoods at once, grouped by zone and filtered by city, and answers their
// names joined by ";" (ListaBairros) and the rows ticked (cdsBairrosSelecionados: BAIRRO, CIDADE,
// UF). What is ticked survives the city filter: listing again ticks every neighbourhood chosen.
// The zone columns and the band of neighbourhoods without a known zone are checkable lists, one
// per zone, so thousands of neighbourhoods list at once.
class TfrmBairroSelecao : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString RedeNome MEMBER RedeNome)
    Q_PROPERTY(QString ListaBairros MEMBER ListaBairros)
public:
    TfrmBairroSelecao(BairroSelecaoFonte fonte, std::function<void(QWidget *dono)> bairroCadastrar = {}, QWidget *parent = nullptr);
    ~TfrmBairroSelecao() override;

    QString RedeNome;
    QString ListaBairros;
    ClientDataSet cdsBairrosSelecionados;

    Ui::TfrmBairroSelecao &ui() const { return *m_ui; }
    void CidadesListar();
    void BairrosListar(const QString &cidades);
    // The neighbourhood box of the zone word ("Norte" ... "Indefinida") and id; nullptr when not listed.
    QListWidgetItem *Bairro(const QString &zona, qint32 id) const;
    QListWidgetItem *Cidade(qint32 id) const;
    // The list of a zone word.
    QListWidget *Zona(const QString &zona) const;
    QCheckBox *ZonaMarcador(const QString &zona) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cidadeFiltrar();
    void selecionar(QListWidgetItem *item);
    void zonaMarcar(const QString &zona, bool marcado);
    void ok();
    void listasAjustar();

    std::unique_ptr<Ui::TfrmBairroSelecao> m_ui;
    BairroSelecaoFonte m_fonte;
    std::function<void(QWidget *)> m_bairroCadastrar;
    QHash<QString, QListWidgetItem *> m_itens; // "chkBairro" + zone + id, "chkCidade" + id
    bool m_listando = false;
    bool m_listado = false;
};
