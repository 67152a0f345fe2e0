#pragma once

#include "client/property/ImovelCaracteristicas.h"

#include <QList>
#include <QObject>
#include <QString>

class ImovelNavegador;
class ModulosCliente;
class QCheckBox;
class QLineEdit;
class QToolButton;
class TfrmImovel;
class TSM;


// "Aspectos Gerais": the land by its shape, the prices per m², the financing years, the features
// panel ("Alterar" builds it from the catalogue of the property's type, "Concluir" keeps the
// ticked ones and saves) and the web summary of the property.
class ImovelPaginaGeral : public QObject {
    Q_OBJECT
public:
    ImovelPaginaGeral(TfrmImovel &form, TSM &sm, ModulosCliente &modulos);
    ~ImovelPaginaGeral() override;

    // The land controls of the shape; with calcular, the sides and area rewritten (only while this
    // page shows, as the user works on it).
    void TerrenoAreaCalcular(bool calcular);
    void ValorM2Calcular();
    // The page shows: the area caption, the panel or the summary.
    void Mostrar();
    void CaracteristicasMontar();
    void Alterar();
    void Concluir();
    bool PainelAberto() const { return m_aberto; }
    void ResumoMostrar();
    ImovelNavegador &Resumo();
    // The features panel's boxes, by catalogue entry (1..n).
    QCheckBox *caixa(int entrada) const;
    QLineEdit *descricao(int entrada) const;

private:
    void painelLimpar();
    void paginasLiberar(bool liberar);

    TfrmImovel &m_form;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    ImovelNavegador *m_resumo = nullptr;
    bool m_aberto = false;
    QList<QCheckBox *> m_caixas;
    QList<QLineEdit *> m_descricoes;
};
