#include "client/finance/pagar/ContaPagarEventos.h"

#include "ui_ContaPagar.h"
#include "client/finance/AdicionarEvento.h"
#include "client/finance/PagamentoRegras.h"
#include "client/finance/RepasseEventos.h"
#include "client/finance/pagar/ContaPagar.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDialog>

namespace {

const QString Sim = QStringLiteral("Sim");
constexpr qint32 EventoImpostoRenda = 18;

QString texto(const ClientDataSet &ds, const char *campo)
{
    return ds.value(QString::fromLatin1(campo)).toString();
}

qint32 inteiro(const ClientDataSet &ds, const char *campo)
{
    return ds.value(QString::fromLatin1(campo)).toInt();
}

} // namespace

ContaPagarEventos::ContaPagarEventos(TfrmContaPagar &formulario, TSM &sm, ModulosCliente &modulos)
    : m_form(formulario), m_sm(sm), m_modulos(modulos)
{
}

ClientDataSet &ContaPagarEventos::lista() const
{
    return m_modulos.DMF().dataSet(QStringLiteral("cdsCtaPagarEventoLocacao"));
}

bool ContaPagarEventos::TipoPermitido()
{
    const ClientDataSet &doc = m_form.m_doc;
    const QString tipo = m_form.documentoAberto() ? texto(doc, "TIPODESPESA") : QString();
    if ((tipo == QLatin1String("REPASSE") && !doc.isNull(QStringLiteral("LOCACAO_ID"))) || tipo == QLatin1String("DEPOSITO"))
        return true;
    m_form.m_ui->pcGrade->setCurrentWidget(m_form.m_ui->tabParcelas);
    MensagemInformacao(QStringLiteral("Não é possivel inserir eventos para este tipo de conta.\r\n"
                                      "A opção de eventos, encontra-se disponível apenas para aluguel."));
    return false;
}

void ContaPagarEventos::Abrir()
{
    const ClientDataSet &doc = m_form.m_doc;
    const ClientDataSet &det = m_form.m_det;
    ClientDataSet &eventos = lista();
    eventos.close();
    if (!m_form.documentoAberto() || !m_form.parcelaAberta())
        return;
    const QString tipo = texto(doc, "TIPODESPESA");
    eventos.setParam(QStringLiteral("LOCACAO_ID"), inteiro(doc, "LOCACAO_ID"));
    eventos.setParam(QStringLiteral("PARCELA"), inteiro(det, "PARCELA"));
    eventos.setParam(QStringLiteral("PROPRIETARIO_ID"), inteiro(doc, "PROPRIETARIO_ID"));
    eventos.setParam(QStringLiteral("TIPODESPESA"), tipo);
    eventos.setParam(QStringLiteral("TIPODESPESADIFERENTE"), tipo == QLatin1String("DEPOSITO") ? QStringLiteral("EVENTO") : QStringLiteral("DEPOSITO"));
    eventos.open();
    DataGrid &grade = *m_form.m_ui->dbGradeEventos;
    grade.setDataSet(&eventos);
    grade.setSomenteLeitura(QStringLiteral("PARCELA"), true);
    const bool paga = texto(det, "OK") == Sim;
    grade.setEditTriggers(paga ? QAbstractItemView::NoEditTriggers
                               : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

bool ContaPagarEventos::Alterado() const
{
    return lista().isActive() && DataSetAlterado(lista());
}

void ContaPagarEventos::EventoAdicionar()
{
    if (!TipoPermitido())
        return;
    m_form.m_ui->pcGrade->setCurrentWidget(m_form.m_ui->tabLancamentos);
    m_form.UtilsContaPagar.VerificaPermissao(QStringLiteral("Alteração"));
    const Formularios::Fabrica fabrica = Formularios::Obter(QStringLiteral("TfrmAdicionarEvento"));
    if (!fabrica) {
        MensagemInformacao(DisponivelEmBreve);
        return;
    }
    AdicionarEvento::OrigemEvento = QStringLiteral("Contas a Pagar");
    std::unique_ptr<QWidget> adicionar(fabrica());
    adicionar->move(m_form.mapToGlobal(QPoint(40, 110)));
    if (auto *dialogo = qobject_cast<QDialog *>(adicionar.get()))
        dialogo->exec();
    Abrir();
}

void ContaPagarEventos::ValorColunaRegra()
{
    ClientDataSet &eventos = lista();
    DataGrid &grade = *m_form.m_ui->dbGradeEventos;
    if (!eventos.isActive() || eventos.isEmpty())
        return;
    const QString valor = QStringLiteral("VALORPARCELA");
    const bool colunaValor = grade.campoAtual() == valor;
    const auto recusar = [&](const QString &mensagem) {
        grade.setSomenteLeitura(valor, true);
        MensagemInformacao(mensagem);
    };
    if (texto(eventos, "PAGAMENTOADMINISTRADO") == Sim && CampoValor(eventos, valor).isNegative() && colunaValor)
        return recusar(QStringLiteral("Atenção! Em caso de evento administrados, altere apenas o valor positivo."));
    if (inteiro(eventos, "LOCACAO_EVENTO_ID") == EventoImpostoRenda)
        return recusar(QStringLiteral("Atenção! O imposto de renda é calculado automaticamente."));
    if (!eventos.isNull(QStringLiteral("LOCACAO_EVENTO_ID"))) {
        ClientDataSet &mesmo = m_modulos.DMF().dataSet(QStringLiteral("cdsAtualizarEventoPagar"));
        mesmo.close();
        mesmo.setParam(QStringLiteral("LOCACAO_ID"), inteiro(eventos, "LOCACAO_ID"));
        mesmo.setParam(QStringLiteral("PARCELA"), inteiro(eventos, "PARCELA"));
        mesmo.setParam(QStringLiteral("LOCACAO_EVENTO_ID"), inteiro(eventos, "LOCACAO_EVENTO_ID"));
        mesmo.open();
        const bool administrado = !mesmo.isEmpty() && texto(mesmo, "PAGAMENTOADMINISTRADO") == Sim;
        if (colunaValor && ((mesmo.recordCount() > 1 && !administrado) || (mesmo.recordCount() > 2 && administrado)))
            return recusar(QStringLiteral("Não é possível alterar o valor do evento, pois, há  mais de um lançamento deste mesmo evento nesta parcela. "
                                          "Ou esta locação\r\npossui mais de um proprietário.\r\nPor favor, verifique para continuar..."));
    }
    if (!m_form.m_doc.isNull(QStringLiteral("LOCACAO_ID")))
        grade.setSomenteLeitura(valor, m_form.configuracao("PERMITIRALTERARVALORLOCACAO") != Sim);
}

void ContaPagarEventos::Excluir(bool todos)
{
    ClientDataSet &eventos = lista();
    if (!eventos.isActive() || eventos.isEmpty())
        return;
    AdicionarEvento::OrigemEvento = QStringLiteral("Contas a Pagar");
    if (inteiro(eventos, "LOCACAO_EVENTO_ID") == EventoImpostoRenda && texto(eventos, "IRRFCALCULARMANUAL") == QStringLiteral("Não")) {
        MensagemInformacao(QStringLiteral("Atenção! O imposto de renda é calculado e inserido automaticamente."));
        return;
    }
    AdicionarEvento adicionar(m_sm, m_modulos);
    adicionar.ExcluirEvento(m_form.m_doc, eventos, QStringLiteral("Repasse"), todos);
    if (!todos)
        Abrir();
}

void ContaPagarEventos::Gravar()
{
    RepasseEventos(m_sm, m_modulos).Gravar(m_form.m_doc, m_form.m_det, lista());
}

void ContaPagarEventos::CpmfDescontar()
{
    m_form.UtilsContaPagar.VerificaPermissao(QStringLiteral("Alteração"));
    ClientDataSet &det = m_form.m_det;
    if (!m_form.parcelaAberta())
        return;
    if (!det.isNull(QStringLiteral("CONTACORRENTE_ID"))) {
        MensagemInformacao(QStringLiteral("Este pagamento está quitado!\r\nPara alterá-lo será necessário efetuar o estorno."));
        return;
    }
    det.cancel();
    Currency cpmf;
    const ClientDataSet &doc = m_form.m_doc;
    if (!doc.isNull(QStringLiteral("LOCACAO_ID"))) {
        Abrir();
        ClientDataSet &contrato = m_modulos.DMF().dataSet(QStringLiteral("cdsCtaPagarExpandirLocacao"));
        const bool isento = contrato.isActive() && !contrato.isEmpty() && texto(contrato, "ISENTOCPMF") != QStringLiteral("Não");
        cpmf = PagamentoRegras::CpmfDesconto(lista(), det, isento, m_form.configuracaoValor("VALORCPMF"));
    }
    det.edit();
    det.setValue(QStringLiteral("CPMF"), QVariant::fromValue(cpmf));
    det.post();
    m_form.ContaReceberPagar.CalculaConta(true);
}
