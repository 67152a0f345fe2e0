/*
 * Builds the client's six data modules on one shared connection and wires them to each other and
 * to the open forms. The constructor goes from modules to in-memory tables, lookup fields and
 * cursor events, each step relying on the modules made first. From then on a cursor move in
 * certain data sets runs a form's operation by name, at once or after a pause. DefinirSQL comes
 * later, as it needs a connected session to learn the database kind.
 */
#include "client/shell/ModulosCliente.h"

#include "client/shell/ConstrutoresSql.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCampos.h"
#include "client/shell/ModulosRegras.h"
#include "client/shell/ModulosDeclaracoes.h"

#include "platform/core/Errors.h"

#include <QTimer>

ModulosCliente::ModulosCliente(RemoteConnection &conexao)
{
    m_dm = std::make_unique<ModuloDados>(QStringLiteral("TDM"), conexao, DeclaracoesDM(), ConstrutoresDM());
    m_dmc = std::make_unique<ModuloDados>(QStringLiteral("TDMC"), conexao, DeclaracoesDMC(), ConstrutoresDMC());
    m_dmo = std::make_unique<ModuloDados>(QStringLiteral("TDMO"), conexao, DeclaracoesDMO(), ConstrutoresDMO());
    m_dmf = std::make_unique<ModuloDados>(QStringLiteral("TDMF"), conexao, DeclaracoesDMF(), ConstrutoresDMF());
    m_dma = std::make_unique<ModuloDados>(QStringLiteral("TDMA"), conexao, DeclaracoesDMA(), ConstrutoresDMA());
    m_dmr = std::make_unique<ModuloDados>(QStringLiteral("TDMR"), conexao, DeclaracoesDMR(), ConstrutoresDMR());
    for (ModuloDados *modulo : Todos())
        modulo->tabelasMemoriaDeclarar(TabelasMemoria(modulo->nome()));
    CamposBuscaLigar([this](const QString &nome) -> ModuloDados & {
        for (ModuloDados *modulo : Todos())
            if (modulo->nome() == QLatin1Char('T') + nome)
                return *modulo;
        throw AppError(QStringLiteral("Módulo de dados desconhecido: %1").arg(nome));
    });
    eventosLigar();
}

// Joins a timer to an AtualizacaoAdiada, which starts and stops it through the two functions it is
// given. Those functions hold this object's address, so it must not move; it lives behind a
// unique_ptr.
struct ModulosCliente::PainelAdiado {
    explicit PainelAdiado(const QString &operacao)
        : atualizacao(500, {[this](int ms) { timer.start(ms); }, [this] { timer.stop(); }},
                      [operacao] { FormulariosAbertos::Executar(operacao); })
    {
        // Without this the timer would go on firing after the first timeout.
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] { atualizacao.Disparou(); });
    }
    // Declared before atualizacao, whose functions use it, so it is built first and destroyed
    // last.
    QTimer timer;
    AtualizacaoAdiada atualizacao;
};

// The rows that drive open forms: each reaches its form only while the form is open.
void ModulosCliente::eventosLigar()
{
    // The contract lists' panels cost several calls: each follows its list's cursor 500 ms after it stops.
    for (const auto &[lista, operacao] : {std::pair{"cdsAdmLocacao", "TfrmAdministracaoLocacao.ExibirDadosPainel"},
                                          std::pair{"cdsAdmVenda", "TfrmAdministracaoVenda.ExibirDadosPainel"}}) {
        auto painel = std::make_unique<PainelAdiado>(QString::fromLatin1(operacao));
        // The handler keeps a plain pointer; the vector below owns the panel, which stays at its
        // address when the vector grows.
        m_dma->dataSet(QString::fromLatin1(lista)).afterScroll = [p = painel.get()](ClientDataSet &) { p->atualizacao.Solicitar(); };
        m_paineisAdiados.push_back(std::move(painel));
    }
    // LookUpContaBancaria of this list reads the same DMO data set, so the filter is turned off
    // before the cursor leaves the row.
    m_dma->dataSet(QStringLiteral("cdsLocacaoBeneficiario")).beforeScroll = [this](ClientDataSet &) {
        m_dmo->dataSet(QStringLiteral("cdsLookupBeneficiarioContaBancaria")).setFiltered(false);
    };

    // The other rows hand their move to the form's operation, which reads the row from its data set.
    enum Evento { Antes, Depois };
    struct Ligacao {
        ModuloDados *modulo;
        const char *dataSet;
        Evento evento;
        const char *operacao;
    };
    // Each data set has one slot per event, and assigning replaces what was there.
    // cdsCtaReceberDet can appear twice because one entry is Antes and the other Depois.
    const Ligacao ligacoes[] = {
        {m_dma.get(), "cdsCentralRelacionamento", Depois, "TfrmCentralRelacionamento.AbrirDescricaoAnotacao"},
        {m_dma.get(), "cdsLocacaoProprietario", Depois, "TfrmLocacaoImovel.ContaBancariaExibir"},
        {m_dma.get(), "cdsVendaProprietario", Depois, "TfrmVendaImovel.ContaBancariaExibir"},
        {m_dma.get(), "cdsLocacaoTaxaAdm", Antes, "TfrmLocacaoImovel.GridTaxaAdmLocacaoAtualizar"},
        {m_dma.get(), "cdsReservaImovel", Depois, "TfrmReservaImovel.StatusReserva"},
        {m_dmc.get(), "cdsAnotacao", Antes, "TfrmImovelVisita.AlteracoesGravar"},
        {m_dmc.get(), "cdsGoogleEarth", Depois, "TfrmGoogleEarth.GoogleEarthShow"},
        {m_dmc.get(), "cdsImovel", Depois, "TfrmImovel.ImovelExterior"},
        {m_dmf.get(), "cdsCtaCorrenteDet", Depois, "TfrmLancamentoBancario.ExisteAnotacao"},
        {m_dmf.get(), "cdsCtaPagar", Depois, "TfrmContaPagar.DetalhesPainel"},
        {m_dmf.get(), "cdsCtaReceber", Depois, "TfrmContaReceber.DetalhesPainel"},
        {m_dmf.get(), "cdsCtaReceberAberto", Antes, "TfrmRecebimentoAberto.BoletoNumeroProteger"},
        {m_dmf.get(), "cdsCtaReceberDet", Antes, "TfrmContaReceber.BoletoNumeroProteger"},
        {m_dmf.get(), "cdsCtaReceberDet", Depois, "TfrmContaReceber.PainelReajusteExibir"},
        {m_dmo.get(), "cdsPesquisaImovel", Depois, "TfrmPesquisaImovel.CalendarioDatasAtualizar"},
    };
    for (const Ligacao &l : ligacoes) {
        ClientDataSet &ds = l.modulo->dataSet(QString::fromLatin1(l.dataSet));
        // Captured by value below, since ligacoes is gone once this method returns.
        const QString operacao = QString::fromLatin1(l.operacao);
        (l.evento == Antes ? ds.beforeScroll : ds.afterScroll) = [operacao](ClientDataSet &) {
            FormulariosAbertos::Executar(operacao);
        };
    }
}

ModulosCliente::~ModulosCliente()
{
    // Destroying the timers first keeps a pending panel update from running while the modules go.
    // The explicit resets are needed because the members' own order would release TDMR first.
    m_paineisAdiados.clear();
    m_dmc.reset();
    m_dmo.reset();
    m_dmr.reset();
    m_dma.reset();
    m_dmf.reset();
    m_dm.reset();
}

QList<ModuloDados *> ModulosCliente::Todos()
{
    return {m_dm.get(), m_dmc.get(), m_dmo.get(), m_dmf.get(), m_dma.get(), m_dmr.get()};
}

namespace {

// The builders assign their whole statement in the kind's dialect as their data sets' command text.
void construtoresAtribuir(ModuloDados &modulo, const QString &bancoDadosTipo, std::initializer_list<const char *> nomes)
{
    // The match is exact, so "mysql" in lower case would select Firebird.
    const bool mysql = bancoDadosTipo == QLatin1String("MySQL");
    for (const char *nome : nomes) {
        TMelroSqlConstrutor &construtor = modulo.construtor(QString::fromLatin1(nome));
        if (mysql)
            construtor.SQLAtribuir_MySQL(-1);
        else
            construtor.SQLAtribuir_Firebird(-1);
    }
}

} // namespace

void ModulosCliente::DefinirSQL(const std::function<QString()> &bancoDadosTipo)
{
    const QString tipo = bancoDadosTipo(); // a remote call: once for both modules
    // Each name must be a builder the module declares; an unknown one raises AppError and leaves
    // the builders after it unassigned.
    construtoresAtribuir(*m_dmc, tipo, {"mscImovelMultimidia", "mscImovelDestaques", "mscPlanoConta", "sqcImovelIndisponibilidade"});
    construtoresAtribuir(*m_dmf, tipo, {"mscCtaReceberDet", "mscCtaReceberExpandirLocacao", "mscCtaReceberAberto"});
}
