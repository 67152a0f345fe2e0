/*
 * Inserts rental event rows, then captures two windows over them through the caller's `capturar`.
 * The rows go in as plain SQL through the session, before any window or data set is opened on
 * them. The second window is handed no record id: the shared receivable data sets are placed on
 * the wanted document and instalment before it is built. Document 8010, instalment rows 801012 to
 * 801014 and tenant 113 are not inserted here, so they must exist before the call.
 */
#include "tests/client/shell/CapturasEventosLocacao.h"

#include "client/finance/AdicionarEvento.h"
#include "client/rentals/eventos/AdicionarEventoDialogo.h"
#include "client/rentals/eventos/EventoLocacao.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/Clock.h"
#include "platform/dataset/ClientDataSet.h"
#include "ui_AdicionarEventoDialogo.h"

#include <QLineEdit>
#include <QSpinBox>

namespace {

// Two agency types; "Condomínio" charged on contract 801's last three rents.
void dadosInserir(TSM &sm)
{
    const auto sql = [&](const QString &texto) { sm.Utils().ExecutarQuery(texto); };
    const QString colunas = QStringLiteral("INSERT INTO locacao_eventos (id, codigo, nome, brevedescricao, modoeventoinquilino, modoeventoproprietario,"
                                           " cobraradministracaomensal, eventosomardimob, pagamentoadministrado, inativo, cobrarjuros, cobrarmulta,"
                                           " atualizarmonetariamente, descontarcpmf, numeroparcelas, observacoes) VALUES ");
    sql(colunas + QStringLiteral("(201, 'COND', 'Condomínio', 'Condomínio', 'Cobrar do inquilino', 'Descontar do proprietário', 'Não', 'Sim',"
                                 " 'Não', 'Não', 'Sim', 'Sim', 'Sim', 'Não', 12, 'Cota mensal do condomínio, cobrada do inquilino.')"));
    sql(colunas + QStringLiteral("(202, 'LIXO', 'Taxa de coleta de lixo', 'Taxa de lixo', 'Cobrar do inquilino', 'Descontar do proprietário',"
                                 " 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 'Não', 1, NULL)"));
    // Refers to type 201, so the types go in first. Its 960 is the sum of the three instalments of
    // 320 below.
    sql(QStringLiteral("INSERT INTO contarecebers (id, locacao_id, parcelamento_id, documento, dataemissao, datacompetencia, valor, status,"
                       " inquilinocomprador_id, tiporeceita, locacao_evento_id) VALUES (8012, 801, 1, '2024001 - Condomínio', '%1', '%1', 960,"
                       " 'Pendente', 113, 'EVENTO', 201)")
            .arg(Clock::today().toString(Qt::ISODate)));
    // Each instalment copies its number and due date from an existing rent instalment: n = 12
    // reads row 801012 and writes 801212 as "Condomínio (1/3)", n = 14 ends at "(3/3)". A source
    // row that does not exist inserts nothing and raises no error.
    for (int n = 12; n <= 14; ++n)
        sql(QStringLiteral("INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, vencimento, valorparcela, ok, eventodescricao)"
                           " SELECT %1, 8012, parcela, vencimento, 320, 'Não', 'Condomínio (%2/3)' FROM contareceber_parcelas WHERE id = %3")
                .arg(801200 + n)
                .arg(n - 11)
                .arg(801000 + n));
}

} // namespace

void EventosLocacaoCapturar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar)
{
    dadosInserir(sm);
    TfrmEventoLocacao registro(sm, modulos);
    // The window lives on the stack, so close() must not delete it.
    registro.setAttribute(Qt::WA_DeleteOnClose, false);
    registro.move(0, 0);
    registro.show();
    registro.eventos().locate(QStringLiteral("ID"), {201});
    registro.TravasAplicar();
    capturar(registro, QStringLiteral("eventos-locacao.png"));
    registro.close();

    // The rent's instalments as the receivable screen has them, instalment 12 selected.
    ClientDataSet &documentos = modulos.DMF().dataSet(QStringLiteral("cdsCtaReceber"));
    documentos.close();
    // The parameters are set between close() and open(), which runs with them. The other parties
    // get -1, leaving tenant 113 as the one real party.
    for (const char *chave : {"corretor_id", "fiadoravalista_id", "outro_id", "precadastro_id", "proprietario_id"})
        documentos.setParam(QString::fromLatin1(chave), -1);
    documentos.setParam(QStringLiteral("inquilinocomprador_id"), 113);
    documentos.open();
    documentos.locate(QStringLiteral("ID"), {8010});
    ClientDataSet &parcelas = modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberDet"));
    parcelas.close();
    parcelas.setParam(QStringLiteral("CONTARECEBER_ID"), 8010);
    parcelas.open();
    parcelas.locate(QStringLiteral("PARCELA"), {12});
    // The origin is set outside the window object, before the window is built.
    AdicionarEvento::OrigemEvento = QStringLiteral("Contas a Receber");
    TfrmAdicionarEvento adicionar(sm, modulos);
    adicionar.move(0, 0);
    adicionar.show();
    adicionar.ui().txtCodigoEvento->setText(QStringLiteral("lixo"));
    // setText() emits no editingFinished(), so the lookup is called directly.
    adicionar.CodigoLocalizar(QStringLiteral("lixo"));
    adicionar.ui().txtValorDoc->setText(QStringLiteral("1.234,56"));
    adicionar.ui().JvSpinEditTotalParcela->setValue(3);
    adicionar.ui().edtDescricao->setText(QStringLiteral("Bloco B"));
    capturar(adicionar, QStringLiteral("adicionar-evento.png"));
    adicionar.reject();
    // The data sets belong to `modulos` and outlive both windows, so they are closed here rather
    // than left on tenant 113.
    documentos.close();
    parcelas.close();
}
