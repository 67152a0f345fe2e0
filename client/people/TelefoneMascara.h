#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QToolButton;

// The phone box's format menu: "Telefone de 8 dígitos", "Telefone de 9 dígitos" or "Sem formatação",
// the chosen one alone checked. A phone already stored is shown as it was typed: opening the menu
// on a record that has one marks "Sem formatação" (a mask would cut a number written another way).
class TelefoneMascara : public QObject {
    Q_OBJECT
public:
    enum Formato { OitoDigitos, NoveDigitos, SemFormatacao };

    // The menu's button beside the box; guardado: the record shown has a phone stored in the box.
    TelefoneMascara(QLineEdit &caixa, QToolButton &botao, std::function<bool()> guardado);

    static QString Mascara(Formato formato);
    static const QStringList &Itens();

    void Aplicar(Formato formato);
    Formato Atual() const { return m_atual; }
    QMenu &menu() const { return *m_menu; }

private:
    QLineEdit &m_caixa;
    QMenu *m_menu;
    QList<QAction *> m_acoes;
    std::function<bool()> m_guardado;
    Formato m_atual = SemFormatacao;
};
