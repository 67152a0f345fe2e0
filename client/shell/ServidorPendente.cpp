#include "client/shell/ServidorPendente.h"

#include "platform/rpc/client/RemoteError.h"

#include <QDebug>
#include <QRegularExpression>

namespace {

// The name the server's "not found" refusal gives: "TServidorUsuario" (class), "TServidorUsuario.Logado"
// (method) or "dspUsuario" (provider); empty for any other message.
QString nomeAusente(const QString &mensagem)
{
    static const QRegularExpression recusa(
        QStringLiteral("^(?:Classe remota não encontrada|Método remoto não encontrado|Provedor não encontrado): (\\S+)$"));
    const QRegularExpressionMatch m = recusa.match(mensagem);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool pendente(const QString &ausente)
{
    for (const QString &recurso : ServidorPendente::Recursos()) {
        const QString classe = recurso.section(QLatin1Char('.'), 0, 0);
        const QString membro = recurso.section(QLatin1Char('.'), 1);
        if (ausente == recurso || ausente == classe || ausente.compare(membro, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

namespace ServidorPendente {

const QStringList &Recursos()
{
    static const QStringList recursos{
        // The providers of the rental and sale, finance and document modules.
        QStringLiteral("TDMF.dspAtualizaRepasse"),
        QStringLiteral("TDMF.MdspAtualizaRepasseDet"),
        QStringLiteral("TDMF.dspCtaReceber"),
        QStringLiteral("TDMF.dspCadCtaReceber"),
        QStringLiteral("TDMF.MdspCtaReceberDet"),
        QStringLiteral("TDMF.dspContaParaBaixa"),
        QStringLiteral("TDMF.MdspCtaReceberEventoLocacao"),
        QStringLiteral("TDMF.dspCtaCorrenteDet"),
        QStringLiteral("TDMF.dspCtaCorrente"),
        QStringLiteral("TDMF.dspCtaReceberExpandirLocacao"),
        QStringLiteral("TDMF.dspCtaReceberExpandirVenda"),
        QStringLiteral("TDMF.dspCtaReceberAbrirEditarRepasse"),
        QStringLiteral("TDMF.MdspCtaReceberAberto"),
        QStringLiteral("TDMF.dspCtaReceberExpandirTodosLocacao"),
        QStringLiteral("TDMF.dspCtaReceberExpandirTodosVenda"),
        QStringLiteral("TDMF.dspAdicionarEvento"),
        QStringLiteral("TDMF.dspCalcularVencidoLocacao"),
        QStringLiteral("TDMF.dspCalcularVencidoVenda"),
        QStringLiteral("TDMF.MdspCalcularVencido"),
        QStringLiteral("TDMF.dspFluxoRealizado"),
        QStringLiteral("TDMF.dspFluxoRealizar"),
        QStringLiteral("TDMF.dspExibeFluxoCaixa"),
        QStringLiteral("TDMF.MdspCtaPagarEventoLocacao"),
        QStringLiteral("TDMF.dspCtaPagarExpandirTodosVenda"),
        QStringLiteral("TDMF.dspCtaPagarExpandirTodosLocacao"),
        QStringLiteral("TDMF.dspCtaPagarExpandirVenda"),
        QStringLiteral("TDMF.dspCtaPagarExpandirLocacao"),
        QStringLiteral("TDMF.MdspCtaPagarDet"),
        QStringLiteral("TDMF.dspCadCtaPagar"),
        QStringLiteral("TDMF.dspCtaPagar"),
        QStringLiteral("TDMF.MdspCtaPagarAberto"),
        QStringLiteral("TDMF.MdspAtualizarEventoPagar"),
        QStringLiteral("TDMF.MdspAtualizarEventoReceber"),
        QStringLiteral("TDMF.dspCtaPagarAbrirEditarAluguel"),
        QStringLiteral("TDMF.dspImpostoRendaAtualizar"),
        QStringLiteral("TDMF.MdspCalcularVencidoAvulso"),
        QStringLiteral("TDMF.dspVencidoAvulsoCalcular"),
        QStringLiteral("TDMA.MdspCentralRelacionamento"),
        QStringLiteral("TDMA.MdspAdmLocacao"),
        QStringLiteral("TDMA.MdspAdmVenda"),
        QStringLiteral("TDMA.dspCentralRelacionamentoCadastro"),
        QStringLiteral("TDMA.dspAdmLocacaoProprietario"),
        QStringLiteral("TDMA.dspAdmLocacaoFiador"),
        QStringLiteral("TDMA.dspAdmLocacaoInquilino"),
        QStringLiteral("TDMA.MdspAdmLocacaoReceber"),
        QStringLiteral("TDMA.MdspAdmLocacaoPagar"),
        QStringLiteral("TDMA.dspCentralRelacionamentoAniversario"),
        QStringLiteral("TDMA.dspLocacao"),
        QStringLiteral("TDMA.MdspLocacaoImovel"),
        QStringLiteral("TDMA.dspLocacaoInquilino"),
        QStringLiteral("TDMA.dspLocacaoFiador"),
        QStringLiteral("TDMA.dspLocacaoProprietario"),
        QStringLiteral("TDMA.dspAdmVendaProprietario"),
        QStringLiteral("TDMA.dspAdmVendaAvalista"),
        QStringLiteral("TDMA.dspAdmVendaComprador"),
        QStringLiteral("TDMA.dspVendaCorretor"),
        QStringLiteral("TDMA.MdspAdmVendaReceber"),
        QStringLiteral("TDMA.dspAdmVendaReceberParcelamento"),
        QStringLiteral("TDMA.dspVendaComissao"),
        QStringLiteral("TDMA.dspVenda"),
        QStringLiteral("TDMA.MdspVendaImovel"),
        QStringLiteral("TDMA.dspVendaComprador"),
        QStringLiteral("TDMA.dspVendaProprietario"),
        QStringLiteral("TDMA.dspVendaAvalista"),
        QStringLiteral("TDMA.dspVendaParcelamento"),
        QStringLiteral("TDMA.MdspReservaImovel"),
        QStringLiteral("TDMA.dspReservaStatus"),
        QStringLiteral("TDMA.dspLocacaoAnexo"),
        QStringLiteral("TDMA.dspCentralRelacionamentoDescricao"),
        QStringLiteral("TDMA.dspLocacaoBeneficiario"),
        QStringLiteral("TDMA.dspAdmLocacaoProprietarioBeneficiario"),
        QStringLiteral("TDMA.dspLocacaoComissao"),
        QStringLiteral("TDMA.dspLocacaoSeguro"),
        QStringLiteral("TDMA.dspAdmLocacaoCorretor"),
        QStringLiteral("TDMA.dspLocacaoTaxaAdm"),
        QStringLiteral("TDMA.dspAdmLocacaoTaxaAdm"),
        QStringLiteral("TDMA.dspAdmVendaImovel"),
        QStringLiteral("TDMA.dspAdmLocacaoImovel"),
        QStringLiteral("TDMA.dspAdmVendaAnexo"),
        QStringLiteral("TDMA.dspLocacaoProprietarioContaBancaria"),
        QStringLiteral("TDMA.MdspVendaProprietarioContaBancaria"),
        QStringLiteral("TDMA.dspCorretorPlantaoExcessao"),
        QStringLiteral("TDMA.dspPreCadastroNotificacao"),
        QStringLiteral("TDMA.dspAdmLocacaoEmpreendimento"),
        QStringLiteral("TDMR.dspBoletoConfiguracao"),
        QStringLiteral("TDMR.dspBoleto"),
        QStringLiteral("TDMR.dspEventosPagar"),
        QStringLiteral("TDMR.dspEventosReceber"),
        QStringLiteral("TDMR.dspRecibo"),
        QStringLiteral("TDMR.dspRepasse"),
        QStringLiteral("TDMR.dspGerarNotaPromissoria"),
        QStringLiteral("TDMR.dspNotaPromissoriaAvalista"),
        QStringLiteral("TDMR.dspNotaPromissoriaImovel"),
        QStringLiteral("TDMR.dspNotaPromissoriaComprador"),
        QStringLiteral("TDMR.dspNotaPromissoriaProprietario"),
        QStringLiteral("TDMR.dspReservaImovel"),
        QStringLiteral("TDMR.dspContratoPreCadastro"),
        QStringLiteral("TDMR.dspContratoEmpresa"),
        QStringLiteral("TDMR.dspContratoLocacao"),
        QStringLiteral("TDMR.dspContratoVenda"),
        QStringLiteral("TDMR.dspVendaParcelamento"),
        QStringLiteral("TDMR.dspContratoProprietario"),
        QStringLiteral("TDMR.dspContratoImovel"),
        QStringLiteral("TDMR.dspContratoInquilinoComprador"),
        QStringLiteral("TDMR.dspContratoFiadorAvalista"),
        QStringLiteral("TDMR.dspCheque"),
        QStringLiteral("TDMR.dspDimob"),
        QStringLiteral("TDMR.dspDimobOutros"),
        QStringLiteral("TDMR.dspRepasseContaReceber"),
        QStringLiteral("TDMR.dspRepasseContaPagar"),
        QStringLiteral("TDMR.dspRepasseImovelVenda"),
        QStringLiteral("TDMR.dspRepasseRelatorio"),
        QStringLiteral("TDMR.dspRepasseImovelLocacao"),
        QStringLiteral("TDMR.dspRepasseProprietario"),
        QStringLiteral("TDMR.dspRepasseContaPagarAnotacao"),
        QStringLiteral("TDMR.dspContratoInquilinoCompradorSocio"),
    };
    return recursos;
}

bool Tolerar(const std::function<void()> &chamada)
{
    try {
        chamada();
        return true;
    } catch (const RemoteError &e) {
        const QString ausente = nomeAusente(e.serverMessage());
        if (ausente.isEmpty() || !pendente(ausente))
            throw;
        qWarning().noquote() << QStringLiteral("O servidor ainda não oferece %1: passo ignorado.").arg(ausente);
        return false;
    }
}

} // namespace ServidorPendente
