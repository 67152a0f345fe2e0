#include "client/shell/ProxyTabela.h"

#include "platform/core/Errors.h"

namespace {

using K = ValueKind;

ProxyMetodo m(const char *nome, QList<K> entradas, std::optional<K> resultado = std::nullopt, QList<K> saidas = {})
{
    return {QString::fromLatin1(nome), MethodSignature{std::move(entradas), std::move(saidas), resultado}};
}

QList<ProxyClasse> montar()
{
    return {
        {QStringLiteral("TServidorUtils"), QStringLiteral("Utils"),
         {m("ServidorVersao", {}, K::Text),
          m("BancoDadosVersao", {}, K::Text),
          m("ObterId", {K::Text}, K::Int64),
          m("ExecutarQuery", {K::Text}),
          m("ScriptExecutar", {K::Text}),
          m("ServidorBancoDados", {}, K::Text),
          m("ServidorConectado", {}, K::Boolean),
          m("ServidorDesconectar", {}),
          m("ServidorHora", {}, K::Text),
          m("ServidorParametros", {}, K::Text),
          m("SessaoNome", {}, K::Text),
          m("SessaoId", {K::Text}, K::Text)}},
        {QStringLiteral("TServidorConfiguracao"), QStringLiteral("Configuracao"),
         {m("ConectarBancoDados", {K::Text}),
          m("UsuarioAutenticar", {K::Text, K::Text, K::Int32}, K::Int32, {K::Text, K::Text, K::Boolean}),
          m("UsuarioAutorizar", {K::Text, K::Text, K::Text}, K::Int32, {K::Boolean}),
          m("UsuarioReconectar", {K::Text, K::Int32, K::Text}, K::Int32, {K::Text, K::Text, K::Boolean}),
          m("ParametrosMySQL", {K::Text}, K::Text),
          m("ParametrosFirebird", {K::Text}, K::Text),
          m("UsuarioLogar", {K::Int32}, K::Int32),
          m("AlterarStatusDemaisUsuarios", {K::Int32}),
          m("UsuarioComputadorLogado", {K::Int32, K::Int32, K::Text}),
          m("SenhaValidar", {K::Text}, K::Boolean),
          m("SenhaAlterar", {K::Text, K::Text}),
          m("ServidorClienteCompativel", {K::Text}, K::Boolean),
          m("VerificarAtualizacao", {K::Text}, K::Text),
          m("CriptografarTexto", {K::Text}, K::Text)}},
        {QStringLiteral("TTransacao"), QStringLiteral("Transacao"),
         {m("Iniciar", {}), m("Finalizar", {}), m("Cancelar", {})}},
        {QStringLiteral("TServidorUsuario"), QStringLiteral("Usuario"),
         {m("LoginStatusAtualizar", {K::Text, K::Int32}),
          m("AnotacaoPendente", {K::Int32}, K::Boolean),
          m("Logado", {K::Int32}, K::Boolean)}},
        {QStringLiteral("TServidorCorretor"), QStringLiteral("Corretor"),
         {m("FilaAcesso", {K::Int32}, K::Text), m("ImovelAcesso", {K::Int32}, K::Text)}},
        {QStringLiteral("TServidorImovel"), QStringLiteral("Imovel"),
         {m("ExcluirReservaExpiradas", {}), m("VencidosInativar", {}), m("SqlExisteWhere", {}, K::Boolean),
          m("SQLAlterar", {K::Text})}},
        {QStringLiteral("TServidorPreCadastro"), QStringLiteral("PreCadastro"),
         {m("DisponibilizarPreCadastroSemRetorno", {K::Int32})}},
        {QStringLiteral("TServidorRedes"), QStringLiteral("Redes"),
         {m("AutoCompletar", {K::Text, K::Text, K::Text, K::Boolean}, K::Text),
          m("ImovelFotoExiste", {K::Text, K::Int32}, K::Boolean),
          m("GetImovelProprietarioSql", {K::Int32}, K::Text),
          m("GetImovelComissaosSql", {K::Int32}, K::Text),
          m("GetPreCadastroPerfil", {K::Text, K::Int32}, K::Table),
          m("GetPreCadastroCorretor", {K::Text, K::Int32}, K::Text),
          m("GetPreCadastroVeiculoComunicacao", {K::Text, K::Int32}, K::Text),
          m("GetBairros", {K::Text, K::Text}, K::Table),
          m("GetCidades", {K::Text}, K::Table),
          m("GetCidadeUf", {K::Text, K::Int32}, K::Text),
          m("GetDados", {K::Text}, K::Text),
          m("GetDataSet", {K::Text, K::Text, K::Text, K::Boolean}, K::Table),
          m("GetParceiros", {K::Text}, K::Table),
          m("GetParceiroDefinicoes", {K::Text}, K::Table),
          m("GetRedeNomeByRedeId", {K::Int32}, K::Text),
          m("GetSQLCount", {K::Text, K::Text, K::Text}, K::Text),
          m("ContaByRedeNome", {K::Text}, K::Text),
          m("RedeIdByRedeNome", {K::Text}, K::Int32),
          m("RedeParceiroId", {K::Text, K::Text}, K::Int32),
          m("AlterarRedeConexao", {K::Text})}},
        {QStringLiteral("TServidorEmail"), QStringLiteral("Email"), {m("Enviar", {K::Text, K::Table}, K::Text, {K::Text})}},
    };
}

} // namespace

const ProxyMetodo *ProxyClasse::metodo(const QString &nome) const
{
    for (const ProxyMetodo &metodo : metodos)
        if (metodo.nome == nome)
            return &metodo;
    return nullptr;
}

const QList<ProxyClasse> &ProxyTabela()
{
    static const QList<ProxyClasse> tabela = montar();
    return tabela;
}

const ProxyClasse &ProxyClasseObter(const QString &servidor)
{
    for (const ProxyClasse &classe : ProxyTabela())
        if (classe.servidor == servidor)
            return classe;
    throw AppError(QStringLiteral("Classe remota fora da tabela de proxies: %1").arg(servidor));
}
