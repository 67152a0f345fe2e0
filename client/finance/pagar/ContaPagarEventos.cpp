/*
 * Decides which payables may have event lines and when a line's value may be typed, and computes
 * the CPMF discount from those lines. It works on the document and instalment rows the editor
 * currently stands on, reached through m_pagar, and on the event lines from lista(). The value
 * rule leaves early when the lines are closed or empty, while the discount opens them itself
 * before calculating.
 */
#include "client/finance/pagar/ContaPagarEventos.h"

#include "client/finance/PagamentoRegras.h"
#include "client/finance/RepasseEventos.h"
#include "client/finance/EventoLinhas.h"
#include "client/finance/pagar/ContaPagar.h"
#include "client/shell/ModulosCliente.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"

namespace {

const QString Sim = QStringLiteral("Sim");

} // namespace

ContaPagarEventos::ContaPagarEventos(TfrmContaPagar &formulario, TSM &sm, ModulosCliente &modulos)
    : LancamentoEventos(formulario, sm, modulos, QStringLiteral("cdsCtaPagarEventoLocacao"), QStringLiteral("Contas a Pagar")), m_pagar(formulario)
{
}

// A REPASSE passes only with a LOCACAO_ID, while a DEPOSITO passes with or without one.
bool ContaPagarEventos::tipoPermitido(const ClientDataSet &doc) const
{
    const QString tipo = texto(doc, "TIPODESPESA");
    return (tipo == QLatin1String("REPASSE") && !doc.isNull(QStringLiteral("LOCACAO_ID"))) || tipo == QLatin1String("DEPOSITO");
}

void ContaPagarEventos::parametrosDefinir(ClientDataSet &linhas, const ClientDataSet &doc) const
{
    linhas.setParam(QStringLiteral("PROPRIETARIO_ID"), inteiro(doc, "PROPRIETARIO_ID"));
}

void ContaPagarEventos::ValorColunaRegra()
{
    ClientDataSet &eventos = lista();
    if (!eventos.isActive() || eventos.isEmpty())
        return;
    const QString valor = QStringLiteral("VALORPARCELA");
    const bool colunaValor = grade().campoAtual() == valor;
    if (texto(eventos, "PAGAMENTOADMINISTRADO") == Sim && CampoValor(eventos, valor).isNegative() && colunaValor)
        return valorRecusar(QStringLiteral("Atenção! Em caso de evento administrados, altere apenas o valor positivo."));
    if (impostoRecusado())
        return;
    if (!eventos.isNull(QStringLiteral("LOCACAO_EVENTO_ID"))) {
        // An administered event may have two records here, any other event only one. With 2
        // records a plain event is refused and an administered one goes on; with 3 both are
        // refused. An empty result refuses nothing.
        const ClientDataSet &mesmo = EventoLinhasAbrir(m_modulos, QStringLiteral("cdsAtualizarEventoPagar"), eventos);
        const bool administrado = !mesmo.isEmpty() && texto(mesmo, "PAGAMENTOADMINISTRADO") == Sim;
        if (colunaValor && ((mesmo.recordCount() > 1 && !administrado) || (mesmo.recordCount() > 2 && administrado)))
            return valorRecusar(QStringLiteral("Não é possível alterar o valor do evento, pois, há  mais de um lançamento deste mesmo evento nesta parcela. "
                                               "Ou esta locação\r\npossui mais de um proprietário.\r\nPor favor, verifique para continuar..."));
    }
    // Reached only when no check above has refused. Without a contract the column's read-only
    // state is left as it was.
    if (!m_pagar.m_doc.isNull(QStringLiteral("LOCACAO_ID")))
        grade().setSomenteLeitura(valor, m_pagar.configuracao("PERMITIRALTERARVALORLOCACAO") != Sim);
}

void ContaPagarEventos::Gravar()
{
    RepasseEventos(m_sm, m_modulos).Gravar(m_pagar.m_doc, m_pagar.m_det, lista());
}

void ContaPagarEventos::CpmfDescontar()
{
    m_pagar.UtilsContaPagar.VerificaPermissao(QStringLiteral("Alteração"));
    ClientDataSet &det = m_pagar.m_det;
    if (!m_pagar.parcelaAberta())
        return;
    if (!det.isNull(QStringLiteral("CONTACORRENTE_ID"))) {
        MensagemInformacao(QStringLiteral("Este pagamento está quitado!\r\nPara alterá-lo será necessário efetuar o estorno."));
        return;
    }
    // Drops unposted typing on the instalment, so the discount is not worked out from half-entered
    // values.
    det.cancel();
    Currency cpmf;
    const ClientDataSet &doc = m_pagar.m_doc;
    if (!doc.isNull(QStringLiteral("LOCACAO_ID"))) {
        Abrir();
        ClientDataSet &contrato = m_modulos.DMF().dataSet(QStringLiteral("cdsCtaPagarExpandirLocacao"));
        // With a contract row loaded, any flag other than "Não" counts as exempt, a blank one
        // included; with no row the contract counts as not exempt.
        const bool isento = contrato.isActive() && !contrato.isEmpty() && texto(contrato, "ISENTOCPMF") != QStringLiteral("Não");
        cpmf = PagamentoRegras::CpmfDesconto(lista(), det, isento, m_pagar.configuracaoValor("VALORCPMF"));
    }
    det.edit();
    det.setValue(QStringLiteral("CPMF"), QVariant::fromValue(cpmf));
    det.post();
    m_pagar.ContaReceberPagar.CalculaConta(true);
}
