/*
 * Prepares what the account windows share and runs their work. A window first links its screens
 * with TelasLigar, which sets m_utils, and its controller with ControladorLigar; the rights check,
 * the log and Sair all go through m_utils, so none may run before that. User actions pass through
 * acao, which makes this window's Exception the current one and then runs the work under the
 * guard. Sair relies on the same result to decide whether the window may close.
 */
#include "client/finance/lancamento/JanelaContas.h"

#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/ui/ActionGuard.h"

#include <QAbstractButton>
#include <QCloseEvent>

JanelaContas::JanelaContas(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), ContaReceberPagar(sm.Conexao()), m_sm(sm), m_modulos(modulos)
{
    // The window deletes itself once a close is accepted, so it must be created with new and no
    // pointer to it may be used after closing. An ignored close event leaves it alive.
    setAttribute(Qt::WA_DeleteOnClose);
}

JanelaContas::~JanelaContas()
{
    // The current-exception pointer is shared by all windows. It is cleared only if it still
    // points here, so it neither dangles nor takes away the report of a window that acted later.
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

void JanelaContas::TelasLigar(TUtils &utilsTela, const QString &tela, ClientDataSet &dataSetTela,
                              std::initializer_list<std::initializer_list<std::pair<TUtils *, const char *>>> outras)
{
    m_utils = &utilsTela;
    ModuloDados &dmo = m_modulos.DMO();
    utilsTela.Tela = tela;
    utilsTela.Ligar(dmo, m_sm);
    for (const auto &lista : outras)
        for (const auto &[utils, nome] : lista) {
            // Screen names carry accents, such as "Imóvel", and come as UTF-8 literals; reading
            // them as Latin-1 would give a name that matches no screen.
            utils->Tela = QString::fromUtf8(nome);
            utils->Ligar(dmo, m_sm);
        }
    utilsTela.FieldLog = QStringLiteral("DOCUMENTO");
    utilsTela.DataSetTela = &dataSetTela;
    Exception.Ligar(utilsTela, dataSetTela);
}

void JanelaContas::ControladorLigar(const QString &tela, const QString &tabela, const QString &tabelaDet, ClientDataSet &doc,
                                    ClientDataSet &det, ClientDataSet &cadastro)
{
    TContaReceberPagar &c = ContaReceberPagar;
    c.Tela = tela;
    c.TabelaLancamento = tabela;
    c.TabelaLancamentoDet = tabelaDet;
    c.Chave = QStringLiteral("ID");
    c.DataSetLancamento = &doc;
    c.DataSetLancamentoDet = &det;
    c.DataSetTrataErro = &doc;
    c.DataSetCadastro = &cadastro;
    // The active accounts: their balances are written as increments, so settlements of two
    // stations into one account both count.
    c.DataSetContaBaixa = &m_modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa"));
    c.DataSetContaDet = &m_modulos.DMF().dataSet(QStringLiteral("cdsCtaCorrenteDet"));
    c.DataSetConfiguracoes = &m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    // The two lists pair by position: "Locação" goes with LOCACAO_ID and "Venda" with VENDA_ID, so
    // an entry is added to both or to neither.
    c.FieldsMovimentacaoNome = {QStringLiteral("Locação"), QStringLiteral("Venda")};
    c.FieldsMovimentacaoChave = {QStringLiteral("LOCACAO_ID"), QStringLiteral("VENDA_ID")};
    c.Visao = this;
    c.VerificaPermissao = [this](const QString &ocorrencia) { return m_utils->VerificaPermissao(ocorrencia); };
    c.LogUsuario = [this](const QString &ocorrencia) { m_utils->LogUsuario(ocorrencia); };
}

bool JanelaContas::acao(const std::function<void()> &trabalho)
{
    // Set again at every action, since another window may have acted in between.
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

void JanelaContas::botao(QAbstractButton *b, std::function<void()> trabalho)
{
    connect(b, &QAbstractButton::clicked, this, [this, trabalho = std::move(trabalho)] { acao(trabalho); });
}

QVariant JanelaContas::configuracaoValor(const char *campo) const
{
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    // Without a settings row the result is an invalid QVariant, which configuracao turns into an
    // empty string.
    return configuracoes.isEmpty() ? QVariant() : configuracoes.value(QString::fromLatin1(campo));
}

void JanelaContas::Sair(QCloseEvent *event, const std::function<bool()> &alterado, const std::function<void()> &gravar,
                        const QList<ClientDataSet *> &dataSets)
{
    const bool pode = acao([&] {
        // gravar returns nothing, so only an exception can keep the window open. A normal return,
        // even when nothing was saved, leads on to the discarding below.
        if (m_utils->VerificaPermissao(QStringLiteral("Sair")) && alterado())
            gravar();
    });
    if (!pode) {
        event->ignore();
        return;
    }
    for (ClientDataSet *ds : dataSets) {
        // The row being edited is dropped first, then the logged changes, so the data set closes
        // with nothing pending for the next window that opens it.
        ds->cancel();
        ds->cancelUpdates();
        ds->close();
    }
    QWidget::closeEvent(event);
}
