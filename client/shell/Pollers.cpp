/*
 * Turns the answers of the REST service into calls on the main window, one cycle per poller class.
 * Each cycle posts its requests in order on the poller's thread, copies what it needs out of the
 * dataset and hands the copies to naJanela, so no dataset crosses threads. What a poller remembers
 * between cycles changes only after the answers it depends on have come.
 */
#include "client/shell/Pollers.h"

#include "platform/core/Clock.h"
#include "platform/dataset/ClientDataSet.h"

#include <QTime>

namespace {

// A field the answer lacks gives an empty text. Of a date with time only the time is kept: 5 March
// 14:07:09 gives "14:07:09".
QString texto(const ClientDataSet &dados, int linha, const QString &campo)
{
    const int f = dados.fieldIndex(campo);
    if (f < 0)
        return {};
    const QVariant v = dados.valueAt(linha, f);
    if (v.metaType().id() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    return v.toString();
}

qint32 inteiro(const ClientDataSet &dados, int linha, const QString &campo)
{
    const int f = dados.fieldIndex(campo);
    return f < 0 ? 0 : dados.valueAt(linha, f).toInt();
}

} // namespace

void TThreadUsuariosStatus::ciclo()
{
    if (m_contexto.nuvem) {
        const TSM::RespostaRest offline = postar(PollerRequisicoes::Offline(m_contexto));
        if (!offline.erro && offline.texto == QLatin1String("Sim")) {
            naJanela([](DestinoPollers &d) { d.SessaoEncerrada(); });
            // This only raises the stop flag; the return keeps a login that was taken over from
            // beating its presence again.
            parar();
            return;
        }
    }
    postar(PollerRequisicoes::Heartbeat(m_contexto));
    postar(PollerRequisicoes::SemResposta(m_contexto));
}

void TThreadVerificarMensagens::ciclo()
{
    const QDateTime agora = Clock::now();
    const QDateTime fim = PollerRequisicoes::MinutoFim(agora);
    // A first cycle at 10:05:20 asks 10:05:00 to 10:05:59; one at 10:06:05 then asks 10:05:59 to
    // 10:06:59. The shared second may bring a note twice, which m_alertadas filters out.
    const QDateTime inicio = m_desde.isValid() ? m_desde : PollerRequisicoes::MinutoInicio(agora);
    ClientDataSet mensagens;
    if (postar(PollerRequisicoes::MensagensAgendadas(m_contexto, inicio, fim), &mensagens).erro)
        return;
    bool completo = true;
    for (int linha = 0; mensagens.isActive() && linha < mensagens.recordCount(); ++linha) {
        const qint32 id = inteiro(mensagens, linha, QStringLiteral("ID"));
        if (m_alertadas.contains(id))
            continue;
        const TSM::RespostaRest descricao = postar(PollerRequisicoes::MensagemDescricao(m_contexto, id));
        if (descricao.erro) {
            completo = false; // this period again next time; what was alerted is not again
            continue;
        }
        // Marked only once its description has come, so a note whose description failed stays
        // eligible for the repeated period.
        m_alertadas.insert(id);
        naJanela([id, assunto = texto(mensagens, linha, QStringLiteral("ASSUNTO")), nota = descricao.texto](DestinoPollers &d) {
            d.AlertaDeMensagemExibir(id, assunto, nota);
        });
    }
    if (completo)
        m_desde = fim;
}

void TThreadListBoxUsuarios::ciclo()
{
    ClientDataSet dados;
    const TSM::RespostaRest resposta = postar(PollerRequisicoes::UsuariosLogados(m_contexto), &dados);
    if (!resposta.erro && dados.isActive()) {
        QList<UsuarioOnline> usuarios;
        for (int linha = 0; linha < dados.recordCount(); ++linha)
            usuarios.append({inteiro(dados, linha, QStringLiteral("USUARIO_ID")), texto(dados, linha, QStringLiteral("NOME")),
                             texto(dados, linha, QStringLiteral("DATAHORA")), texto(dados, linha, QStringLiteral("APLICACAO"))});
        naJanela([usuarios](DestinoPollers &d) { d.UsuariosListaPreencher(usuarios); });
    } else {
        naJanela([](DestinoPollers &d) { d.UsuariosListaLimpar(); });
    }
    BatePapoNovosVerificar();
}

void TThreadListBoxUsuarios::BatePapoNovosVerificar()
{
    ClientDataSet salas;
    if (postar(PollerRequisicoes::BatePapoNovos(m_contexto), &salas).erro || !salas.isActive())
        return;
    for (int linha = 0; linha < salas.recordCount(); ++linha) {
        const qint32 sala = inteiro(salas, linha, QStringLiteral("BATEPAPO_SALA_ID"));
        // The window is only queued here, so the room is accepted without knowing whether it
        // opened.
        naJanela([sala](DestinoPollers &d) { d.BatePapoAbrir(sala); });
        postar(PollerRequisicoes::BatePapoAtivar(m_contexto, sala));
    }
}

void TThreadNotificacoes::ciclo()
{
    const bool imoveis = m_contexto.administrador || !m_contexto.corretorFreeLancer;
    const qint32 imovelQtd = imoveis ? numero(PollerRequisicoes::ImoveisQuantidade(m_contexto)) : 0;
    const qint32 preCadastroQtd = numero(PollerRequisicoes::PreCadastrosQuantidade(m_contexto));
    const qint32 preCadastroId = numero(PollerRequisicoes::PreCadastrosUltimoId(m_contexto));
    const qint32 imovelId = imoveis ? numero(PollerRequisicoes::ImoveisUltimoId(m_contexto)) : 0;
    naJanela([imovelQtd, preCadastroQtd](DestinoPollers &d) { d.ContadoresExibir(imovelQtd, preCadastroQtd); });
    // Both marks start at 0, so the first cycle that finds a record shows the pop-up. An error in
    // one of the requests above throws before this point and leaves counters and marks as they
    // were.
    if (preCadastroId > m_preCadastroUltimoId || imovelId > m_imovelUltimoId) {
        naJanela([](DestinoPollers &d) { d.NotificacaoMostrar(); });
        m_imovelUltimoId = imovelId;
        m_preCadastroUltimoId = preCadastroId;
    }
}
