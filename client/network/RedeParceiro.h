#pragma once

#include "client/network/LogotipoCache.h"

#include <QIcon>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmRedeParceiro;
}

// The card of a partner agency that a record form shows beside its network icon when the property
// or lead belongs to another agency of a network: logo, name, phone, advertiser code and one action
// button (a proposal, or the request to inactivate a property of no agency). The caller fills the
// texts and the button's glyph (imgList 0: a deal, 1: an inactivation request), sets
// OnCriarProprosta, places the card (PosicaoDefinir), asks for the logo (GetLogoTipo) and shows it.
// Closing, or losing activation, only hides it: each form keeps its card.
class TfrmRedeParceiro : public QWidget {
    Q_OBJECT
public:
    TfrmRedeParceiro(LogotipoCache cache, QWidget *parent = nullptr);
    ~TfrmRedeParceiro() override;

    Ui::TfrmRedeParceiro &ui() const { return *m_ui; }
    std::function<void(QObject *sender)> OnCriarProprosta;
    // The button glyphs the callers take.
    QIcon imgList(int indice) const;

    void PosicaoDefinir(QWidget *ExibirPertoDe);
    // The member's logo, or the "no logo" picture when none can be had.
    void GetLogoTipo(qint32 ParceiroId, const QString &Conta);
    bool LogotipoEncontrado() const { return m_encontrado; }
    void btnPropostaClick();

protected:
    void changeEvent(QEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    std::unique_ptr<Ui::TfrmRedeParceiro> m_ui;
    LogotipoCache m_cache;
    bool m_encontrado = false;
};
