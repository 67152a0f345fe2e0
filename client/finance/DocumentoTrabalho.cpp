/*
 * Drives a document job on the server through remote calls and writes the JSON filters that
 * describe it. A caller builds the filter with the method of the job's kind and hands the text to
 * Executar, which prepares the job, starts it under the session's name, waits in aguardar and then
 * reloads the rows of that session. The kind given at construction selects the remote class for
 * each job call, so filter and kind must agree. Failed calls are held as exception_ptr and thrown
 * again once the remaining steps are done.
 */
#include "client/finance/DocumentoTrabalho.h"

#include "common/Mensagens.h"
#include "platform/core/Json.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/RemoteConnection.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <exception>

namespace {

const QString Crlf = QStringLiteral("\r\n");

QString texto(qint64 numero)
{
    return QString::number(numero);
}

// The view started and finished around the run, whatever ends it.
class TrabalhoGuarda {
public:
    explicit TrabalhoGuarda(DocumentoTrabalhoVisao &visao) : m_visao(visao) { m_visao.TrabalhoIniciar(); }
    ~TrabalhoGuarda() { m_visao.TrabalhoTerminar(); }

private:
    DocumentoTrabalhoVisao &m_visao;
};

} // namespace

DocumentoTrabalho::DocumentoTrabalho(RemoteConnection &conexao, Tipo tipo, QString conta)
    : m_conexao(conexao), m_tipo(tipo), m_conta(std::move(conta))
{
}

QString DocumentoTrabalho::Classe(Tipo tipo)
{
    // There is no default case, so a compiler can warn when a kind is added to Tipo without its
    // class name here.
    switch (tipo) {
    case Tipo::Boleto:
        return QStringLiteral("TServidorRelatorioBoleto");
    case Tipo::Recibo:
        return QStringLiteral("TServidorRelatorioRecibo");
    case Tipo::Repasse:
        return QStringLiteral("TServidorRelatorioRepasse");
    case Tipo::Dimob:
        return QStringLiteral("TServidorRelatorioDimob");
    }
    return {};
}

QString DocumentoTrabalho::ErroAbertura(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Boleto:
        return QStringLiteral("Ao processar os boletos, ocorreu o seguinte erro:") + Crlf + Crlf;
    case Tipo::Recibo:
        return QStringLiteral("Ao processar os recibos, ocorreu o seguinte erro:") + Crlf + Crlf;
    case Tipo::Repasse:
        return QStringLiteral("Ao processar os repasses, ocorreu o seguinte erro:") + Crlf + Crlf;
    case Tipo::Dimob:
        return QStringLiteral("Ao processar a Dimob, ocorreu o seguinte erro:") + Crlf + Crlf;
    }
    return {};
}

QString DocumentoTrabalho::DataTexto(const QDate &data)
{
    // An invalid date becomes empty text, which is how an open date reaches the filter. Day and
    // month take two digits, day first: 5 March begins "05/03/".
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void DocumentoTrabalho::Executar(const QString &filtro, DocumentoTrabalhoVisao &visao, ClientDataSet *linhas, const QString &vencimento)
{
    const QString classe = Classe(m_tipo) + QLatin1Char('.');
    // Created before the preparation, so the view is already busy during that call, and a
    // preparation that throws leaves directly through the guard's destructor.
    TrabalhoGuarda guarda(visao);
    // The preparation answers with the number used as the progress maximum.
    const qint32 total = m_conexao.callWith(classe + QStringLiteral("ProcessamentoPreparar"), filtro).last().toInteger();
    visao.TrabalhoMaximo(total);
    visao.TrabalhoProgresso(0);
    const auto sessao = [this] {
        return m_conexao.callWith(QStringLiteral("TServidorUtils.SessaoNome")).last().toString();
    };
    // Holds a failure of the start or the wait, so that the rows can still be read before the
    // caller hears of it.
    std::exception_ptr falha;
    try {
        // Only the slip job's Processar takes a second argument; the due date is not sent for the
        // other kinds.
        if (m_tipo == Tipo::Boleto)
            m_conexao.callWith(classe + QStringLiteral("Processar"), sessao(), vencimento);
        else
            m_conexao.callWith(classe + QStringLiteral("Processar"), sessao());
        aguardar(visao);
    } catch (...) {
        falha = std::current_exception();
    }
    if (linhas) {
        // Closed first so that open() fetches again with the new SESSAO instead of keeping the
        // rows of an earlier run. If this reading throws, its exception leaves in place of the one
        // held in falha.
        linhas->close();
        linhas->setParam(QStringLiteral("SESSAO"), sessao());
        linhas->open();
    }
    if (falha)
        std::rethrow_exception(falha);
}

// Returns normally after completion, after a cancelled job and also after a status with "Erro:",
// which is only shown in a message; an exception comes out only when a call failed. Executar
// therefore reads the rows in all these cases.
void DocumentoTrabalho::aguardar(DocumentoTrabalhoVisao &visao)
{
    const QString classe = Classe(m_tipo) + QLatin1Char('.');
    QEventLoop laco;
    QTimer relogio;
    // Each look arms the timer for the next one only when it has finished, so two looks never
    // overlap however slow the connection is.
    relogio.setSingleShot(true);
    std::exception_ptr falha;
    bool concluido = false, cancelado = false;
    const auto passo = [&] {
        QElapsedTimer olhar;
        olhar.start();
        try {
            // The flag makes the cancel request go out once. Polling then continues as before,
            // because the server's job still has to report its end.
            if (!cancelado && visao.TrabalhoCancelado()) {
                cancelado = true;
                m_conexao.callWith(classe + QStringLiteral("ProcessamentoCancelar"));
            }
            // Read before the status, so the last position reaches the view even when this look
            // ends the wait.
            visao.TrabalhoProgresso(m_conexao.callWith(classe + QStringLiteral("ProcessamentoRegistroAtual")).last().toInteger());
            const QString status = m_conexao.callWith(classe + QStringLiteral("ProcessamentoStatus")).last().toString();
            if (status.contains(QStringLiteral("Erro:"))) {
                if (!cancelado)
                    MensagemInformacao(ErroAbertura(m_tipo) + status + Crlf + Crlf + QStringLiteral("Verfique para continuar..."));
                laco.quit();
            } else if (status == QStringLiteral("Concluido")) {
                concluido = true;
                laco.quit();
            } else
                relogio.start(IntervaloProximo(olhar.elapsed()));
        } catch (...) {
            // This runs as a timer slot, and exceptions must not travel through Qt's event loop,
            // so the failure is stored and thrown again after the loop has ended.
            falha = std::current_exception();
            laco.quit();
        }
    };
    QObject::connect(&relogio, &QTimer::timeout, &laco, passo);
    passo(); // a short job has often ended by the first look
    // A quit() issued before exec() has no effect, so entering the loop after a first look that
    // already ended the job would wait forever. An error status sets neither flag; the idle timer
    // is what reveals it.
    if (!concluido && !falha && relogio.isActive())
        laco.exec();
    relogio.stop();
    if (falha)
        std::rethrow_exception(falha);
}

QString DocumentoTrabalho::BoletoFiltroMontar(const BoletoFiltro &filtro) const
{
    Json::Value json = Json::Value::object();
    json["Conta"] = m_conta.toStdString();
    json["DataInicial"] = DataTexto(filtro.DataInicial).toStdString();
    json["DataFinal"] = DataTexto(filtro.DataFinal).toStdString();
    json["ModoRecebimento"] = filtro.ModoRecebimento.toStdString();
    json["TipoAdministracao"] = filtro.TipoAdministracao.toStdString();
    json["Carne"] = filtro.Carne ? "Sim" : "Não";
    json["BoletoNullIncluir"] = filtro.BoletoNullIncluir ? "Sim" : "Não";
    // With no owner chosen the member is absent altogether, while TabelaId and
    // BoletoConfiguracaoId are written even as "0".
    if (filtro.ProprietarioId > 0)
        json["ProprietarioId"] = texto(filtro.ProprietarioId).toStdString();
    json["TabelaId"] = texto(filtro.TabelaId).toStdString();
    json["BoletoConfiguracaoId"] = texto(filtro.BoletoConfiguracaoId).toStdString();
    return Json::dump(json);
}

QString DocumentoTrabalho::ReciboFiltroMontar(const ReciboFiltro &filtro) const
{
    Json::Value json = Json::Value::object();
    json["Conta"] = m_conta.toStdString();
    json["DataInicial"] = DataTexto(filtro.DataInicial).toStdString();
    json["DataFinal"] = DataTexto(filtro.DataFinal).toStdString();
    json["TipoData"] = filtro.TipoData.toStdString();
    // Unlike the owner of the slip filter, a payer of 0 is sent as "0" and not left out.
    json["InquilinoCompradorId"] = texto(filtro.InquilinoCompradorId).toStdString();
    json["TipoAdministracaoNomeId"] = filtro.TipoAdministracaoNomeId.toStdString();
    json["ContaReceberParcelaId"] = texto(filtro.ContaReceberParcelaId).toStdString();
    return Json::dump(json);
}

QString DocumentoTrabalho::RepasseFiltroMontar(const RepasseFiltro &filtro) const
{
    Json::Value json = Json::Value::object();
    json["Conta"] = m_conta.toStdString();
    json["RepasseTipo"] = filtro.RepasseTipo.toStdString();
    json["ModoPagamento"] = filtro.ModoPagamento.toStdString();
    json["DataInicial"] = DataTexto(filtro.DataInicial).toStdString();
    json["DataFinal"] = DataTexto(filtro.DataFinal).toStdString();
    // The form's filter covers a period, so the members that narrow a run to one instalment are
    // fixed here: no revenue type and "Não" for the single instalment.
    json["TipoReceita"] = "";
    json["ProcessarUnicaParcela"] = "Não";
    json["Agrupado"] = filtro.Agrupado ? "Sim" : "Não";
    json["ProprietarioId"] = texto(filtro.ProprietarioId).toStdString();
    return Json::dump(json);
}

QString DocumentoTrabalho::RepasseParcelaFiltroMontar(const RepasseParcelaFiltro &filtro) const
{
    Json::Value json = Json::Value::object();
    json["Conta"] = m_conta.toStdString();
    // The counterpart of RepasseFiltroMontar: "Sim" here goes with the contract, instalment id and
    // number below, and grouping and owner are fixed to "Não" and "0".
    json["ProcessarUnicaParcela"] = "Sim";
    json["DataInicial"] = DataTexto(filtro.DataInicial).toStdString();
    json["DataFinal"] = DataTexto(filtro.DataFinal).toStdString();
    json["TipoReceita"] = filtro.TipoReceita.toStdString();
    json["Agrupado"] = "Não";
    json["ProprietarioId"] = "0";
    json["AdministracaoTipo"] = filtro.AdministracaoTipo.toStdString();
    json["AdministracaoId"] = texto(filtro.AdministracaoId).toStdString();
    json["ParcelaId"] = texto(filtro.ParcelaId).toStdString();
    json["Parcela"] = QString::number(filtro.Parcela).toStdString();
    return Json::dump(json);
}

QString DocumentoTrabalho::DimobFiltroMontar(const DimobFiltro &filtro) const
{
    Json::Value json = Json::Value::object();
    json["Conta"] = m_conta.toStdString();
    json["DataInicial"] = DataTexto(filtro.DataInicial).toStdString();
    json["DataFinal"] = DataTexto(filtro.DataFinal).toStdString();
    json["ProprietarioId"] = texto(filtro.ProprietarioId).toStdString();
    return Json::dump(json);
}
