#pragma once

#include "client/finance/receber/ContaReceber.h"
#include "client/finance/receber/RecebimentoAberto.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/core/Clock.h"
#include "platform/core/ScriptedPrompts.h"
#include "tests/server/services/rental/LocacaoTeste.h"
#include "tests/support/TextoTeste.h"

#include <memory>
#include <ostream>

class DataGrid;

void PrintTo(const Currency &valor, std::ostream *saida);

// The receivable screens' world: a desktop session logged in as MARIA over a real server on the
// database under test (the data modules as the program has them), answers scripted, today fixed
// at 15/03/2016. Rental 15 (LocacaoTeste): tenant 3, owners 5 (60 %, fee 10 %) and 6 (40 %), with
// account 1 to receive into.
class ReceberTeste : public LocacaoTeste {
protected:
    static inline const QDate Hoje{2016, 3, 15};

    void SetUp() override;
    void TearDown() override;
    // SetUp, then the rental's tenant in its tenant list and the rental's schedule (a rent and each
    // owner's payout a month); false when the database under test is not there (test skipped).
    bool aluguelPreparar();

    // The rental's tenant in its tenant list, the settings' switches, an owner's fee line (event 12)
    // of every instalment and an event on one instalment: the tenant's receivable of that number
    // and each owner's payable share.
    void inquilinoVincular(qint32 inquilino = 3);
    // MARIA's session again (a new connection on the server: it knows triggers made since).
    void entrar();
    void configurar(const QVariantMap &campos);
    void taxaAdministracaoCriar(qint32 documento, qint32 proprietario, double valor = -60);
    void eventoCriar(qint32 documento, qint32 evento, int parcela, double valor, const QString &tipoReceita = QStringLiteral("EVENTO"));
    // An agency's event type, active, out of the monthly fee's base: administered or not, with its
    // tenant and owner modes; its short description is its name.
    void eventoTipoCriar(qint32 id, const QString &codigo, const QString &nome, bool administrado, const QString &inquilino,
                         const QString &proprietario);
    // The 2015 withholding table, valid on every date of 2015 and 2016 (id 7).
    void tabelaImpostoCriar(qint32 id = 7, const QDate &de = QDate(2015, 1, 1), const QDate &ate = QDate(2016, 12, 31));

    // The receivable editor on rent instalment 100 + parcela (or on another document of tenant 3),
    // opened as the open list opens it.
    TfrmContaReceber &editar(int parcela, qint32 documento = Aluguel, qint32 instalmento = 0);
    static void esperar();
    // A click on the VALORPARCELA cell of the events grid's line where `linhas` stands, the cell
    // made editable first so that the grid's own rules decide: what was said meanwhile.
    QString valorEventoClicar(DataGrid &grade, const ClientDataSet &linhas);

    Currency dinheiroDe(const QString &sql) { return dinheiro(sql); }
    QString texto(const QString &sql) { return valor(sql).toString(); }
    qint64 contar(const QString &sql) { return valor(sql).toLongLong(); }
    static Currency reais(double v) { return *Currency::fromDouble(v); }
    QStringList textosDesde(qsizetype inicio) const { return prompts->texts().mid(inicio); }

    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    std::unique_ptr<FixedClock> relogio;
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
    std::unique_ptr<TfrmRecebimentoAberto> aberto;
    std::unique_ptr<TfrmContaReceber> editor;
};
