#include "client/finance/receber/ContaReceberEventos.h"

#include "ui_ContaReceber.h"
#include "client/finance/AdicionarEvento.h"
#include "client/finance/DecimalExato.h"
#include "client/finance/Financeiro.h"
#include "client/finance/GravacaoConcorrente.h"
#include "client/finance/IR.h"
#include "client/finance/RepasseLiberacao.h"
#include "client/finance/receber/ContaReceber.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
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

ContaReceberEventos::ContaReceberEventos(TfrmContaReceber &formulario, TSM &sm, ModulosCliente &modulos)
    : m_form(formulario), m_sm(sm), m_modulos(modulos)
{
}

ClientDataSet &ContaReceberEventos::eventos() const
{
    return m_modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberEventoLocacao"));
}

QString ContaReceberEventos::configuracao(const char *campo) const
{
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    return configuracoes.isEmpty() ? QString() : texto(configuracoes, campo);
}

bool ContaReceberEventos::TipoPermitido()
{
    const QString tipo = m_form.documentoAberto() ? texto(m_form.m_doc, "TIPORECEITA") : QString();
    if (tipo == QLatin1String("LOCACAO") || tipo == QLatin1String("DEPOSITO"))
        return true;
    m_form.m_ui->pcGrade->setCurrentWidget(m_form.m_ui->tabParcelas);
    MensagemInformacao(QStringLiteral("Não é possivel inserir eventos para este tipo de conta.\r\n"
                                      "A opção de eventos, encontra-se disponível apenas para aluguel."));
    return false;
}

void ContaReceberEventos::Abrir()
{
    ClientDataSet &doc = m_form.m_doc;
    ClientDataSet &det = m_form.m_det;
    ClientDataSet &lista = eventos();
    lista.close();
    if (!m_form.documentoAberto() || !det.isActive() || det.isEmpty())
        return;
    const QString tipo = texto(doc, "TIPORECEITA");
    lista.setParam(QStringLiteral("LOCACAO_ID"), inteiro(doc, "LOCACAO_ID"));
    lista.setParam(QStringLiteral("PARCELA"), inteiro(det, "PARCELA"));
    lista.setParam(QStringLiteral("TIPORECEITA"), tipo);
    lista.setParam(QStringLiteral("TIPORECEITADIFERENTE"), tipo == QLatin1String("DEPOSITO") ? QStringLiteral("EVENTO") : QStringLiteral("DEPOSITO"));
    lista.open();
    DataGrid &grade = *m_form.m_ui->dbGradeEventos;
    grade.setDataSet(&lista);
    grade.setSomenteLeitura(QStringLiteral("PARCELA"), true);
    const bool recebida = texto(det, "OK") == Sim;
    grade.setEditTriggers(recebida ? QAbstractItemView::NoEditTriggers
                                   : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

bool ContaReceberEventos::Alterado() const
{
    return eventos().isActive() && DataSetAlterado(eventos());
}

void ContaReceberEventos::EventoAdicionar()
{
    if (!TipoPermitido())
        return;
    m_form.m_ui->pcGrade->setCurrentWidget(m_form.m_ui->tabLancamentos);
    m_form.UtilsContaReceber.VerificaPermissao(QStringLiteral("Alteração"));
    const Formularios::Fabrica fabrica = Formularios::Obter(QStringLiteral("TfrmAdicionarEvento"));
    if (!fabrica) {
        MensagemInformacao(DisponivelEmBreve);
        return;
    }
    AdicionarEvento::OrigemEvento = QStringLiteral("Contas a Receber");
    std::unique_ptr<QWidget> adicionar(fabrica());
    adicionar->move(m_form.mapToGlobal(QPoint(40, 110)));
    if (auto *dialogo = qobject_cast<QDialog *>(adicionar.get()))
        dialogo->exec();
    Abrir();
}

void ContaReceberEventos::ValorColunaRegra()
{
    ClientDataSet &lista = eventos();
    DataGrid &grade = *m_form.m_ui->dbGradeEventos;
    if (!lista.isActive() || lista.isEmpty() || m_form.m_doc.isNull(QStringLiteral("LOCACAO_ID")))
        return;
    const QString valor = QStringLiteral("VALORPARCELA");
    if (inteiro(lista, "LOCACAO_EVENTO_ID") == EventoImpostoRenda) {
        grade.setSomenteLeitura(valor, true);
        MensagemInformacao(QStringLiteral("Atenção! O imposto de renda é calculado automaticamente."));
        return;
    }
    if (!lista.isNull(QStringLiteral("LOCACAO_EVENTO_ID"))) {
        ClientDataSet &mesmo = m_modulos.DMF().dataSet(QStringLiteral("cdsAtualizarEventoReceber"));
        mesmo.close();
        mesmo.setParam(QStringLiteral("LOCACAO_ID"), inteiro(lista, "LOCACAO_ID"));
        mesmo.setParam(QStringLiteral("PARCELA"), inteiro(lista, "PARCELA"));
        mesmo.setParam(QStringLiteral("LOCACAO_EVENTO_ID"), inteiro(lista, "LOCACAO_EVENTO_ID"));
        mesmo.open();
        if (mesmo.recordCount() >= 2) {
            MensagemInformacao(QStringLiteral("Não é possível alterar o valor do evento, pois, há %1 lançamentos deste mesmo evento nesta parcela.\r\n")
                                   .arg(mesmo.recordCount())
                               + QStringLiteral("Por favor, verifique para continuar..."));
            return;
        }
    }
    const bool aluguel = texto(lista, "TIPORECEITA") == QLatin1String("LOCACAO") && lista.isNull(QStringLiteral("LOCACAO_EVENTO_ID"));
    grade.setSomenteLeitura(valor, configuracao("PERMITIRALTERARVALORLOCACAO") != Sim && aluguel);
}

void ContaReceberEventos::Excluir(bool todos)
{
    ClientDataSet &lista = eventos();
    if (!lista.isActive() || lista.isEmpty())
        return;
    AdicionarEvento::OrigemEvento = QStringLiteral("Contas a Receber");
    if (inteiro(lista, "LOCACAO_EVENTO_ID") == EventoImpostoRenda && texto(lista, "IRRFCALCULARMANUAL") == QStringLiteral("Não")) {
        MensagemInformacao(QStringLiteral("Atenção! O imposto de renda é calculado e inserido automaticamente."));
        return;
    }
    AdicionarEvento adicionar(m_sm, m_modulos);
    adicionar.ExcluirEvento(m_form.m_doc, lista, QStringLiteral("Aluguel"), todos);
}

void ContaReceberEventos::Gravar()
{
    ClientDataSet &lista = eventos();
    const ClientDataSet &doc = m_form.m_doc;
    const qint32 locacao = inteiro(doc, "LOCACAO_ID");
    const qint32 parcela = inteiro(m_form.m_det, "PARCELA");
    GravacaoConcorrente::Aplicar(lista, QStringLiteral("Os eventos não foram gravados."));
    // The instalment's withholding goes only where the rental computes it, and is posted again below.
    const bool impostoAutomatico = !lista.isEmpty() && texto(lista, "IRRFCALCULARMANUAL") == QStringLiteral("Não");
    TIR ir(m_sm, m_modulos);
    if (impostoAutomatico)
        ir.EventoExcluir(locacao, parcela);
    const bool proprio = m_sm.ContaPagar().LocacaoListarTipo(locacao) == QStringLiteral("Imóvel próprio (administradora)");
    int aluguelLinha = 0;
    for (int linha = 1; linha <= lista.recordCount(); ++linha) {
        lista.setRecNo(linha);
        if (lista.isNull(QStringLiteral("LOCACAO_EVENTO_ID")))
            aluguelLinha = linha;
        if (proprio)
            continue;
        if (texto(lista, "PAGAMENTOADMINISTRADO") == QStringLiteral("Não")) {
            linhasProprietarios(lista, true);
        } else if (!lista.isNull(QStringLiteral("LOCACAO_EVENTO_ID"))) {
            linhasProprietarios(lista, false);
        } else {
            if (configuracao("PERMITIRALTERARVALORLOCACAO") == Sim)
                aluguelAlterado(lista);
            if (configuracao("LOCACAODESCRICAOSINCRONIZAR") == Sim)
                m_sm.ContaPagar().AtualizarDescricaoEvento(texto(lista, "EVENTODESCRICAO"), locacao, parcela);
        }
    }
    if (!impostoAutomatico || aluguelLinha == 0)
        return;
    lista.setRecNo(aluguelLinha);
    ClientDataSet proprietarios;
    proprietarios.loadPacket(m_sm.ContaPagar().LocacaoProprietariosDados(locacao));
    for (proprietarios.first(); !proprietarios.eof(); proprietarios.next())
        if (texto(proprietarios, "IRRFCALCULARMANUAL") == QStringLiteral("Não"))
            ir.Incluir(doc, lista, proprietarios);
}

void ContaReceberEventos::linhasProprietarios(const ClientDataSet &evento, bool regraA)
{
    if (inteiro(evento, "LOCACAO_EVENTO_ID") == EventoImpostoRenda)
        return;
    const qint32 locacao = inteiro(m_form.m_doc, "LOCACAO_ID");
    const qint32 parcela = inteiro(m_form.m_det, "PARCELA");
    ClientDataSet &linhas = m_modulos.DMF().dataSet(QStringLiteral("cdsAtualizarEventoPagar"));
    linhas.close();
    linhas.setParam(QStringLiteral("LOCACAO_ID"), inteiro(evento, "LOCACAO_ID"));
    linhas.setParam(QStringLiteral("PARCELA"), inteiro(evento, "PARCELA"));
    linhas.setParam(QStringLiteral("LOCACAO_EVENTO_ID"), inteiro(evento, "LOCACAO_EVENTO_ID"));
    linhas.open();
    RepasseLiberacao repasse(m_sm, m_modulos);
    const bool sincronizar = configuracao("LOCACAODESCRICAOSINCRONIZAR") == Sim;
    for (int linha = 1; linha <= linhas.recordCount(); ++linha) {
        linhas.setRecNo(linha);
        const Currency parte = (DecimalExato::deCurrency(CampoValor(evento, QStringLiteral("VALORPARCELA")))
                                * DecimalExato::deVariant(linhas.value(QStringLiteral("PARTICIPACAO"))).porcento())
                                   .centavos();
        const Currency atual = CampoValor(linhas, QStringLiteral("VALORPARCELA"));
        Currency novo = parte;
        if (regraA && texto(linhas, "MODOEVENTOPROPRIETARIO") == QStringLiteral("Descontar do proprietário") && novo > Currency())
            novo = -novo;
        if (!regraA && atual.isNegative())
            novo = -parte;
        linhas.edit();
        if (sincronizar)
            linhas.setValue(QStringLiteral("EVENTODESCRICAO"), evento.value(QStringLiteral("EVENTODESCRICAO")));
        linhas.setValue(QStringLiteral("VALORPARCELA"), QVariant::fromValue(novo));
        linhas.post();
        GravacaoConcorrente::Aplicar(linhas, QStringLiteral("Os eventos do repasse não foram gravados."));
        const qint32 proprietario = inteiro(linhas, "PROPRIETARIO_ID");
        repasse.RecalcularTaxaAdm(repasse.TaxaLocacaoValor(locacao, proprietario), locacao, proprietario, parcela);
    }
}

void ContaReceberEventos::aluguelAlterado(const ClientDataSet &aluguel)
{
    ClientDataSet &lista = eventos();
    const qint32 locacao = inteiro(aluguel, "LOCACAO_ID");
    const qint32 parcela = inteiro(aluguel, "PARCELA");
    const Currency valor = CampoValor(aluguel, QStringLiteral("VALORPARCELA"));
    // The punctuality bonus of the instalment, by its size.
    Currency bonus;
    const int atual = lista.recNo();
    for (int linha = 1; linha <= lista.recordCount(); ++linha) {
        lista.setRecNo(linha);
        if (texto(lista, "LOCACAO_EVENTO_CODIGO") == QLatin1String("2")) {
            const Currency b = CampoValor(lista, QStringLiteral("VALORPARCELA"));
            bonus = b.isNegative() ? -b : b;
            break;
        }
    }
    lista.setRecNo(atual);
    ClientDataSet proprietarios;
    proprietarios.loadPacket(m_sm.ContaPagar().LocacaoProprietariosDados(locacao));
    RepasseLiberacao repasse(m_sm, m_modulos);
    for (proprietarios.first(); !proprietarios.eof(); proprietarios.next()) {
        const Currency base = texto(proprietarios, "REPASSARBONIFICACAO") == Sim ? valor : valor - bonus;
        const qint32 proprietario = inteiro(proprietarios, "PROPRIETARIO_ID");
        const Currency parte = (DecimalExato::deCurrency(base) * DecimalExato::deVariant(proprietarios.value(QStringLiteral("PORCENTAGEM"))).porcento())
                                   .centavos();
        m_sm.ContaPagar().AtualizarValorParcelaLocacao(parte.toBrText(2, false), locacao, proprietario, parcela);
        repasse.RecalcularTaxaAdm(proprietarios.value(QStringLiteral("TAXAADMINISTRACAO")).toDouble(), locacao, proprietario, parcela);
    }
}
