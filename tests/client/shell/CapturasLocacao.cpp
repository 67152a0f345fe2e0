/*
 * Builds a rental contract the way the contract window does and captures each step, then captures
 * the same contract locked. Base rows go in by SQL and the settings are reread; the window then
 * loads property 911, its data sets are filled directly, and its pages are shown in turn before
 * the contract is saved. The id returned by the save links the two halves: it marks the first rent
 * as paid and opens the contract in a second window. Fixed ids from 901 tie the inserted rows to
 * one another, so a changed id has to be followed through the whole chain.
 */
#include "tests/client/shell/CapturasLocacao.h"

#include "client/rentals/LocacaoImovel.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/Clock.h"
#include "platform/core/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "ui_LocacaoImovel.h"

namespace {

// Property 911 (Rua das Hortênsias 455, apto 32, 2.350,00 a month) of owners 901 (60 %) and 902
// (40 %), both at a 10 % fee; tenant 904, a company; beneficiary 903; insurer 905; broker 906 the
// property's acquirer (50 %), broker 907.
void dadosInserir(TSM &sm)
{
    const auto sql = [&](const QString &texto) { sm.Utils().ExecutarQuery(texto); };
    sql(QStringLiteral("INSERT INTO proprietarios (id, codigo, nomerazao, cpfcnpj, tfj, repasse, taxa1aluguel, taxalocacao, inativo, confidencial)"
                       " VALUES (901, 901, 'Helena Duarte Campos', '318.442.907-15', 'F', 5, 100, 10, 'Não', 'Não')"));
    sql(QStringLiteral("INSERT INTO proprietarios (id, codigo, nomerazao, cpfcnpj, tfj, repasse, taxa1aluguel, taxalocacao, inativo, confidencial)"
                       " VALUES (902, 902, 'Marcos Vieira Lima', '402.118.556-30', 'F', 5, 100, 10, 'Não', 'Não')"));
    sql(QStringLiteral("INSERT INTO proprietarios (id, codigo, nomerazao, cpfcnpj, tfj, inativo, confidencial)"
                       " VALUES (903, 903, 'Lúcia Ramos', '227.601.334-08', 'F', 'Não', 'Não')"));
    sql(QStringLiteral("INSERT INTO inquilinocompradors (id, codigo, nomerazao, tfj, email1) VALUES (904, 904, 'Comercial Ipê Ltda', 'J',"
                       " 'financeiro@comercialipe.com.br')"));
    sql(QStringLiteral("INSERT INTO outros (id, nomerazao) VALUES (905, 'Seguradora Atlântica')"));
    sql(QStringLiteral("INSERT INTO corretors (id, nomerazao, comissaocaptacao, inativo, corretor) VALUES (906, 'Paulo Mendes', 50, 'Não', 'Sim')"));
    sql(QStringLiteral("INSERT INTO corretors (id, nomerazao, inativo, corretor) VALUES (907, 'Renata Lopes', 'Não', 'Sim')"));
    sql(QStringLiteral("INSERT INTO indicereajustes (id, nome, nomeabreviado, institutopublicador) VALUES (901, 'Índice Geral de Preços - Mercado',"
                       " 'IGP-M', 'FGV')"));
    sql(QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, complemento, bairro, cidade, uf, pais, tipo,"
                       " inativo, status, locacao, valorlocacao, terrenoladoesquerdo, terrenoladodireito, terrenototalm2) VALUES (911, 911, 1, 'Rua',"
                       " 'das Hortênsias', '455', 'Apto 32', 'Água Verde', 'Curitiba', 'PR', 'Brasil', 'Apartamento', 'Não', 'Disponível', 'Sim',"
                       " 2350, 0, 0, 0)"));
    // The fee value is the owner's share of the rent times the fee: 2350 x 60 % x 10 % = 141 here,
    // and 2350 x 40 % x 10 % = 94 for the other owner. Both are stored figures, to be changed
    // along with the rent or the shares.
    sql(QStringLiteral("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem, taxaadministracao, taxaadministracaovalor)"
                       " VALUES (911, 911, 901, 60, 10, 141)"));
    sql(QStringLiteral("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem, taxaadministracao, taxaadministracaovalor)"
                       " VALUES (912, 911, 902, 40, 10, 94)"));
    sql(QStringLiteral("INSERT INTO imovel_comissaos (id, imovel_id, corretor_id, colaboradortipo) VALUES (911, 911, 906, 'Captador')"));
    sql(QStringLiteral("INSERT INTO bancos (id, nome, numero) VALUES (901, 'Banco do Brasil', 1)"));
    sql(QStringLiteral("INSERT INTO bancos (id, nome, numero) VALUES (902, 'Caixa Econômica Federal', 104)"));
    // Each account has the id of its owner, 901 to 903; the payout panel and the beneficiary's row
    // below pick accounts by these ids.
    sql(QStringLiteral("INSERT INTO proprietario_contabancarias (id, proprietario_id, banco_id, agencia, conta, favorecidonome) VALUES"
                       " (901, 901, 901, '0341', '45120-7', 'Helena Duarte Campos')"));
    sql(QStringLiteral("INSERT INTO proprietario_contabancarias (id, proprietario_id, banco_id, agencia, conta, favorecidonome) VALUES"
                       " (902, 902, 902, '1503', '77031-2', 'Marcos Vieira Lima')"));
    sql(QStringLiteral("INSERT INTO proprietario_contabancarias (id, proprietario_id, banco_id, agencia, conta, favorecidonome) VALUES"
                       " (903, 903, 901, '0027', '10594-4', 'Lúcia Ramos')"));
    // The other captures inserted contracts and finance rows with ids of their own: the save draws
    // after them.
    for (const char *fonte : {"LOCACAO_ID", "LOCACAO_INQUILINO_ID", "LOCACAO_BENEFICIARIO_ID", "LOCACAO_CONTABANCARIA_ID", "LOCACAO_SEGURO_ID",
                              "LOCACAO_COMISSAO_ID", "CONTARECEBER_ID", "CONTARECEBER_PARCELA_ID", "CONTAPAGAR_ID", "CONTAPAGAR_PARCELA_ID"})
        sql(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 20000").arg(QLatin1String(fonte)));
    // Has no WHERE, so it sets every settings row. The index 901 it points to is inserted above.
    sql(QStringLiteral("UPDATE parametrizacaos SET locacao_planoconta_id = 1, locacao_departamento_id = 1, locacao_comissao_planoconta_id = 1,"
                       " locacao_indicereajuste_id = 901, locacaoreajusteapos = 12, vigencia = 30, tarifabancaria = 3.5, taxa1aluguelparcelada = 1,"
                       " locacaodiasconcedido = 0, locacaomulta = 10, locacaomultaapos = 1, locacaojuros = 0.033, locacaojurosapos = 1,"
                       " locacaohonorario = 10, locacaohonorarioapos = 30"));
}

// Appends one row to a child data set of the contract and posts it. The id is drawn under the
// table's name, so `tabela` must match `ds`. The values are set in alphabetical order of their
// keys, since QVariantMap sorts them, not in the order written by the caller.
void linhaNova(TSM &sm, ClientDataSet &ds, const char *tabela, const QVariantMap &valores)
{
    ds.append();
    ds.setValue(QStringLiteral("ID"), qint32(sm.Utils().ObterId(QString::fromLatin1(tabela))));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        ds.setValue(it.key(), it.value());
    ds.post();
}

// Takes whole currency units, so reais(7050) is 7050.00; amounts with cents use
// Currency::fromCents instead.
QVariant reais(qint64 valor)
{
    return QVariant::fromValue(Currency::fromUnits(valor));
}

// The contract as a user fills it: 30 months from the 10th of this month, first due on the 20th,
// administered, a deposit of three rents in 3, a 5 % bonus for 6 months.
void contratoPreencher(TSM &sm, TfrmLocacaoImovel &f)
{
    // A reference to the window's own data sets: what is set here is what Gravar() later saves.
    LocacaoConjuntos &ds = f.gravacao().ds;
    // The 10th exists in every month, so adding 10 days always gives the 20th of the same month.
    const QDate inicio(Clock::today().year(), Clock::today().month(), 10);
    ClientDataSet &l = ds.locacao;
    // The amounts follow from the rent of 2350: the deposit is 3 x 2350 = 7050, and the 5 %
    // discount is 117.50, written as 11750 cents. Nothing here computes them, so they must be kept
    // in step by hand.
    const QVariantMap valores{{"DATACONTRATO", inicio},
                              {"DATAVIGORAR", inicio},
                              {"VENCTO1ALUGUEL", inicio.addDays(10)},
                              {"VIGENCIA", 30},
                              {"MODOREPASSELOCACAO", "Locação administrada pela imobiliária"},
                              {"TIPOGARANTIA", "Depósito"},
                              {"DESTINODEPOSITO", "Repassar e reter honorários de administração"},
                              {"VALORDEPOSITO", reais(7050)},
                              {"PARCELAMENTODEPOSITO", 3},
                              {"DESCONTO", 5.0},
                              {"DESCONTOVALOR", QVariant::fromValue(Currency::fromCents(11750))},
                              {"DESCONTOVALIDADE", 6},
                              {"IRRFCALCULARMANUAL", "Não"},
                              {"IRRFCALCULARADM", "Sim"},
                              {"REPASSEDATAFIXA", "Sim"},
                              {"REPASSEDIA", 15},
                              {"ALUGUELULTIMODIA", "Não"},
                              {"MODORECEBIMENTO", "EMAIL"},
                              {"FINALIDADELOCACAO", "Residencial"},
                              {"NUMEROMORADORES", 3},
                              {"GARANTIAMESES", 0},
                              {"DESPESAS", reais(0)}};
    // The contract's row is neither appended nor posted here: it takes the values in the state the
    // window left it in. Only the child rows go through linhaNova.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        l.setValue(it.key(), it.value());
    linhaNova(sm, ds.inquilinos, "locacao_inquilinos", {{"INQUILINOCOMPRADOR_ID", 904}});
    // The bank account is the beneficiary's own: account 903 belongs to owner 903.
    linhaNova(sm, ds.beneficiarios, "locacao_beneficiarios", {{"PROPRIETARIO_ID", 903}, {"PORCENTAGEM", 20.0}, {"PROPRIETARIO_CONTABANCARIA_ID", 903}});
    // The policy covers one full year with both ends counted: from 10 March it runs to 9 March of
    // the next year.
    linhaNova(sm, ds.seguros, "locacao_seguros",
              {{"OUTRO_ID", 905}, {"TIPO", "Incêndio"}, {"NUMEROAPOLICE", "AT-2291-77"}, {"VIGENCIADE", inicio}, {"VIGENCIAATE", inicio.addYears(1).addDays(-1)},
               {"VALORSEGURADO", reais(280000)}, {"VALORSEGURO", reais(486)}, {"PARCELA", 1}, {"PARCELAQUANTIDADE", 6}});
    // Half of the first rent, 2350 x 50 % = 1175, paid in two parts of 587.50 (58750 cents), the
    // first a month after the start.
    linhaNova(sm, ds.comissoes, "locacao_comissaos",
              {{"CORRETOR_ID", 907}, {"COLABORADORTIPO", "Corretor"}, {"VALOR", reais(1175)}, {"PORCENTAGEM", 50.0}, {"PARCELAQUANTIDADE", 2},
               {"PARCELAVALOR", QVariant::fromValue(Currency::fromCents(58750))}, {"PARCELA1VENCIMENTO", inicio.addMonths(1)}});
}

} // namespace

void LocacaoCapturar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar)
{
    dadosInserir(sm);
    ClientDataSet &configuracoes = modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    // Reopened so that the settings changed by SQL just above are read; rows loaded earlier would
    // still hold the old values.
    configuracoes.close();
    configuracoes.open();
    // Declared outside the block because the id outlives the first window and is needed by the
    // second.
    qint32 id = 0;
    {
        TfrmLocacaoImovel f(sm, modulos);
        // Both windows are local objects, so closing must not delete them.
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        f.show();
        f.ui().edtCodigo->setText(QStringLiteral("911"));
        // Setting the text does not take the focus away from the field, so its exit handler is
        // called by hand. The contract is filled afterwards, so that nothing the handler puts in
        // replaces its values.
        f.edtCodigoExit();
        contratoPreencher(sm, f);
        // The owners' payout accounts panel, the first owner's account picked.
        f.ui().btnContaBancaria->click();
        f.ui().btnContaAdicionar->click();
        // Picks by id: 901 is the account of Helena Duarte Campos, the first owner.
        f.ui().cbxContaSelecao->setValor(901);
        f.ui().btnContaSelecaoOk->click();
        capturar(f, QStringLiteral("locacao-contas.png"));
        f.ui().btnContasOk->click();
        // Relies on the page values being consecutive from Principal to Taxas. The picture's
        // number is the page value plus one, so value 0 gives "locacao-passo-1.png".
        for (int pagina = TfrmLocacaoImovel::Principal; pagina <= TfrmLocacaoImovel::Taxas; ++pagina) {
            f.PaginaMostrar(pagina);
            // The administration fee panel is toggled just for this page, before its picture.
            if (pagina == TfrmLocacaoImovel::Taxas)
                f.TaxaAdmPainelAlternar();
            capturar(f, QStringLiteral("locacao-passo-%1.png").arg(pagina + 1));
        }
        // Saved only after every page has been captured, so the pictures show the contract still
        // being entered.
        id = f.gravacao().Gravar();
        f.close();
    }
    // A rent paid: the contract opens locked.
    sm.Utils().ExecutarQuery(QStringLiteral("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE parcela = 1 AND contareceber_id IN"
                                            " (SELECT id FROM contarecebers WHERE locacao_id = %1 AND tiporeceita = 'LOCACAO')")
                                 .arg(id));
    // A new window, built after the payment is stored, so it has nothing left over from the entry
    // above.
    TfrmLocacaoImovel f(sm, modulos);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    f.ContratoAbrir(id);
    f.PaginaMostrar(TfrmLocacaoImovel::Condicoes);
    capturar(f, QStringLiteral("locacao-quitada.png"));
    f.close();
}
