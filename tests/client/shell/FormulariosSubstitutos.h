#pragma once

#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"

#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>

// Stand-ins for the forms of areas a test program does not build: each class named by an operation
// ("TfrmAdministracaoVenda.ContratoLocalizar"), or named alone, opens one empty window that answers its
// operations, writing each call as "Classe.Operacao(1, 42)" into chamadas. The classes are removed
// with the object.
class FormulariosSubstitutos {
public:
    explicit FormulariosSubstitutos(const QStringList &operacoes)
    {
        for (const QString &operacao : operacoes) {
            const QString classe = operacao.section(QLatin1Char('.'), 0, 0);
            std::unique_ptr<QWidget> &janela = m_janelas[classe];
            if (!janela) {
                janela = std::make_unique<QWidget>();
                QWidget *aberta = janela.get();
                Formularios::RegistrarDialogo(classe, [aberta] { return aberta; });
            }
            if (!operacao.contains(QLatin1Char('.')))
                continue;
            FormulariosAbertos::Registrar(janela.get(), operacao, [this, operacao](const QVariantList &argumentos) {
                QStringList textos;
                for (const QVariant &argumento : argumentos)
                    textos << argumento.toString();
                chamadas << QStringLiteral("%1(%2)").arg(operacao, textos.join(QStringLiteral(", ")));
                return QVariant();
            });
        }
    }
    ~FormulariosSubstitutos()
    {
        for (const auto &[classe, janela] : m_janelas)
            Formularios::Remover(classe);
    }
    FormulariosSubstitutos(const FormulariosSubstitutos &) = delete;
    FormulariosSubstitutos &operator=(const FormulariosSubstitutos &) = delete;

    QStringList chamadas;

private:
    std::map<QString, std::unique_ptr<QWidget>> m_janelas;
};
