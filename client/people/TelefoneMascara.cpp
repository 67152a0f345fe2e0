/*
 * Hangs a menu of phone formats on a tool button and sets the matching input mask on the line edit
 * beside it. The position in Itens(), the value of Formato and the index in m_acoes are one and
 * the same number, so a new format must take the same place in the list and the enum.
 */
#include "client/people/TelefoneMascara.h"

#include <QActionGroup>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

// The button owns this object and the menu; the box is held by reference and must outlive both.
TelefoneMascara::TelefoneMascara(QLineEdit &caixa, QToolButton &botao, std::function<bool()> guardado)
    : QObject(&botao), m_caixa(caixa), m_menu(new QMenu(&botao)), m_guardado(std::move(guardado))
{
    // A QActionGroup is exclusive by default, so checking one format unchecks the previous one.
    auto *grupo = new QActionGroup(this);
    for (int i = 0; i < Itens().size(); ++i) {
        QAction *acao = m_menu->addAction(Itens().at(i));
        acao->setCheckable(true);
        grupo->addAction(acao);
        m_acoes.append(acao);
        connect(acao, &QAction::triggered, this, [this, i] { Aplicar(Formato(i)); });
    }
    m_acoes.at(m_atual)->setChecked(true);
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        if (m_guardado && m_guardado())
            Aplicar(SemFormatacao);
    });
    botao.setMenu(m_menu);
    botao.setPopupMode(QToolButton::InstantPopup);
    botao.setToolTip(QStringLiteral("Formato do telefone"));
}

const QStringList &TelefoneMascara::Itens()
{
    static const QStringList itens{QStringLiteral("Telefone de 8 dígitos"), QStringLiteral("Telefone de 9 dígitos"),
                                   QStringLiteral("Sem formatação")};
    return itens;
}

// In Qt masks 9 is a required digit and 0 an optional one, with _ shown for blanks; the null
// string takes the mask off.
QString TelefoneMascara::Mascara(Formato formato)
{
    switch (formato) {
    case OitoDigitos:
        return QStringLiteral("(99) 0000-0000;_");
    case NoveDigitos:
        return QStringLiteral("(99) 00000-0000;_");
    default:
        return QString();
    }
}

void TelefoneMascara::Aplicar(Formato formato)
{
    m_atual = formato;
    // setChecked does not emit triggered, so this does not call Aplicar again.
    m_acoes.at(formato)->setChecked(true);
    m_caixa.setInputMask(Mascara(formato));
}
