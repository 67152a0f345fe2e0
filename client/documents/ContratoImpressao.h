#pragma once

#include "common/editor/ModuloEditor.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class ClientDataSet;
class MergeRecords;
class ModulosCliente;

// The merge of the contract printer: the vocabulary's screens bound to the records of the context
// the printer was opened in ("Contrato de Venda", "Imovel", "EnviarEmail" ...), and the template's
// tags replaced by those records' data: the agency and the witnesses, then the context's records
// (one, or all of a list, numbered 1, 2, 3 ...), the partners of the tenant or buyer and, in a rental,
// the owners' administration fees. Tags of screens the context does not fill stay as written.
class ContratoImpressao {
public:
    // What the printer supplies besides the records.
    struct Ligacoes {
        std::function<QString(const QString &nomeEdit)> Edit;   // the witnesses' boxes
        std::function<QStringList()> LinksImovel;                // the open property form's links
        // The user row's rights and per-user settings that show the client-area passwords.
        std::function<bool()> SenhaClienteAreaLiberada;
    };

    ContratoImpressao(ModulosCliente &modulos, Ligacoes ligacoes);
    ~ContratoImpressao();

    TEditor Editor;
    QString Contexto; // ImprimirContratoTela

    // The printer's show: the context's records reread and bound to their screens.
    void DadosAbrir();
    // The merged rich text of the template; an empty template is told to the user and ends the
    // action silently.
    QString ProcessarSubstituicao(const QString &modelo);
    // The template merged for the e-mail dialog's recipient (its kind in TDMO.cdsEmail) and the
    // property; the subject is the template's title.
    QString MalaDireta(const QString &modelo);

    // The client-area password as the contract shows it: "*****" to a user who may not see it, else
    // the stored text deciphered (empty when it cannot be).
    static QString ClienteAreaSenha(const QString &guardada, bool liberada);
    // The month and year in words ("março de 2016") of the date (REAJUSTEAPOS - 1) months before
    // REAJUSTEPROXIMO; empty without those.
    static QString ReajusteMesExtenso(const QDate &proximo, int reajusteApos);
    // The rent less the discount as its shortest decimal text ("1450" or "1449,5").
    static QString AluguelMenosDesconto(double aluguel, double desconto);
    // The property's links as HTML anchors, each text escaped, joined by " \par ".
    static QString LinksAncoras(const QStringList &links);

private:
    ClientDataSet &dados(const char *modulo, const char *nome) const;
    MergeRecords &registros(ClientDataSet &dataSet);
    void telaLigar(const char *tela, ClientDataSet &dataSet);
    QString substituirTodos(QString texto, ClientDataSet &fonte, const char *chave, const char *tela);
    QString substituirUm(QString texto, ClientDataSet &fonte, const char *chave, const char *tela);
    QString socios(QString texto);
    QString taxasAdministracao(QString texto);
    TDadoValorEvent valorFormulario(const QString &tela, const QString &rotulo);

    ModulosCliente &m_modulos;
    Ligacoes m_ligacoes;
    std::vector<std::unique_ptr<MergeRecords>> m_registros;
};
