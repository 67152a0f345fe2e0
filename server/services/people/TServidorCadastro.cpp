/*
 * Answers the small questions that the person forms ask and makes one write, the first e-mail of a
 * record. A call passes the right set in Registrar, then the table name is validated, and the
 * statement is run on the session's main connection. Reads that return a person's data are first
 * rewritten for the session's rights, so a person hidden from the user behaves like one who does
 * not exist. Two of the checks and the notes test are passed on to the free functions of
 * CadastroVerificacoes.
 */
#include "server/services/people/TServidorCadastro.h"

#include "common/TelasSistema.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/ProviderSafeguards.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/ColunasProtegidas.h"
#include "server/core/ConsultaServidor.h"
#include "server/core/Direito.h"
#include "server/core/DireitosLeitura.h"
#include "server/core/DireitosSessao.h"
#include "server/core/PesquisaPadraoAcesso.h"
#include "server/core/TelasProviders.h"
#include "server/core/SessaoServidor.h"
#include "server/services/people/CadastroIdentificadores.h"
#include "server/services/people/CadastroVerificacoes.h"

namespace {

Connection &conexao()
{
    return SessaoServidor::ConexaoPrincipal();
}

// A read of people's records, under the session's rights like any provider's.
QString pessoas(const QString &sql)
{
    // The rewriting depends on the kind of database, which is why the connection is asked for it.
    // SQL that skips this helper sees the table's rows without these conditions.
    return DireitosLeitura::Consulta(sql, conexao().kind());
}

} // namespace

bool TServidorCadastro::CodigoExiste(QString CadastroTabela, qint32 CadastroId, qint32 CadastroCodigo)
{
    const QString tabela = CadastroTabelaExigir(CadastroTabela);
    // The count runs on the plain table, so a code held by a record that the user may not see also
    // counts as taken. The id test leaves out the record being edited.
    return ConsultaServidor::Inteiro(conexao(), QStringLiteral("SELECT COUNT(*) as total FROM %1 WHERE codigo = :codigo AND id <> :id").arg(tabela),
                                     {{QStringLiteral("codigo"), CadastroCodigo}, {QStringLiteral("id"), CadastroId}}) > 0;
}

bool TServidorCadastro::ExisteEmail(QString TabelaNome, qint32 CadastroId)
{
    const QString tabela = CadastroTabelaExigir(TabelaNome);
    Reader linha = conexao().query(pessoas(QStringLiteral("SELECT id, email1, email2 FROM %1 WHERE id = :id").arg(tabela)),
                                   {{QStringLiteral("id"), CadastroId}});
    // NULL and empty text both become an empty string, so either counts as no e-mail. A missing or
    // hidden record gives false.
    return linha.next() && (!linha.value(QStringLiteral("email1")).toString().isEmpty() ||
                            !linha.value(QStringLiteral("email2")).toString().isEmpty());
}

qint32 TServidorCadastro::ExisteContato(QString TabelaNome, QString Dado, QString Campo, qint32 CadastroId)
{
    // The leading :: selects the free function over this method of the same name. The argument
    // order differs: Dado comes before Campo here and after it there, and as both are strings a
    // swap would still compile.
    return ::ExisteContato(conexao(), TabelaNome, CadastroId, Campo, Dado);
}

qint32 TServidorCadastro::ExisteCPFCNPJ(QString TabelaNome, QString CPFCNPJ)
{
    return ::ExisteCPFCNPJ(conexao(), TabelaNome, CPFCNPJ);
}

QString TServidorCadastro::DadoObter(QString TabelaNome, QString Campo, qint32 CadastroId)
{
    Connection &banco = conexao();
    // This call validates the table as well as the column and throws before the read is built.
    const QString coluna = CadastroColunaExigir(banco, TabelaNome, Campo);
    return ConsultaServidor::Texto(banco, pessoas(QStringLiteral("SELECT %1 FROM %2 WHERE id = :id").arg(coluna, CadastroTabelaExigir(TabelaNome))),
                                   {{QStringLiteral("id"), CadastroId}});
}

QString TServidorCadastro::ClienteAreaSenha(QString TabelaNome, qint32 CadastroId)
{
    // The validated name is in lower case, so the plain comparisons below are enough for any
    // spelling the client sends.
    const QString tabela = CadastroTabelaExigir(TabelaNome);
    if (tabela != QLatin1String("proprietarios") && tabela != QLatin1String("inquilinocompradors"))
        throw AppError(QStringLiteral("A tabela \"%1\" não tem senha da área do cliente.").arg(TabelaNome));
    // Read under the user's rights (the screen's consultation, the owner access): a person he may
    // not see has no password for him either.
    Reader linha = conexao().query(pessoas(QStringLiteral("SELECT sitesenha FROM %1 WHERE id = :id").arg(tabela)),
                                   {{QStringLiteral("id"), CadastroId}});
    // A missing person, a hidden one and a password the user may not see all give the same marker,
    // so the caller cannot tell them apart. An empty result is different: the user may see the
    // password and none is stored.
    if (!linha.next() || !ColunasProtegidas::ClienteAreaSenhaVisivel(tabela))
        return ProviderSafeguards::Marker;
    return linha.value(0).toString();
}

// The read follows the rules of the person search and not those of pessoas(), so its visibility
// matches the list the owner was chosen from.
QString TServidorCadastro::ProprietarioTaxaAdm(qint32 ProprietarioID)
{
    // The owner comes from the person search: an owner it does not show the user has no fee for him.
    return ConsultaServidor::Texto(conexao(),
                                   PesquisaPadraoAcesso::Consulta(QStringLiteral("SELECT taxalocacao FROM proprietarios WHERE id = :proprietario_id"),
                                                                  conexao().kind()),
                                   {{QStringLiteral("proprietario_id"), ProprietarioID}});
}

DataPacket TServidorCadastro::SeguroCombo()
{
    // The choices are the types already stored, each once; a type that no row uses yet is not
    // offered.
    return ConsultaServidor::Leitor(conexao(), QStringLiteral("select DISTINCT(tipo) from locacao_seguros WHERE tipo IS NOT NULL"));
}

bool TServidorCadastro::VerificaAnotacao(qint32 CadastroId, QString FNomeTabela)
{
    // The id and the table name change places between this method and the free function.
    return ::VerificaAnotacao(conexao(), FNomeTabela, CadastroId);
}

void TServidorCadastro::EmailAtualizar(QString Tabela, QString Email, qint32 CadastroId)
{
    const QString tabela = CadastroTabelaExigir(Tabela);
    // As a change through the register would be: its screen's right, on a person the user may see
    // (an owner by the owner access levels).
    const std::optional<TelaProvider> tela = TelaDaTabela(tabela);
    // Registration asks only for a right on AdministracaoLocacao, so the right to change this
    // particular register has to be tested here, once the table is known.
    if (tela && DireitosSessao::Atuais().Direito(tela->tela, QStringLiteral("ALTERACAO")) == Nao)
        throw AppError(QStringLiteral("Não há permissão para 'alteração' de registros!"));
    // The UPDATE below runs on the plain table, so this read is what keeps it from reaching a
    // person hidden from the user. A record that does not exist is refused with the same message.
    if (!ConsultaServidor::Existe(conexao(), pessoas(QStringLiteral("SELECT id FROM %1 WHERE id = :id").arg(tabela)),
                                  {{QStringLiteral("id"), CadastroId}}))
        throw AppError(QStringLiteral("Não há permissão para 'alteração' de registros!"));
    // The length test is needed because a lone quote both starts and ends with a quote. With
    // 'abc', five characters long, mid(1, 3) leaves abc; only one pair is removed.
    if (Email.size() >= 2 && Email.startsWith(QLatin1Char('\'')) && Email.endsWith(QLatin1Char('\'')))
        Email = Email.mid(1, Email.size() - 2);
    conexao().execute(QStringLiteral("UPDATE %1 SET email1 = :email WHERE id = :id").arg(tabela),
                      {{QStringLiteral("email"), Email}, {QStringLiteral("id"), CadastroId}});
}

void TServidorCadastro::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using A = Direito::Acao;
    // The person registers: each method's table is checked again against its own screen (and the
    // owners against their access levels) by the read or the write itself.
    const Direito Pessoas({TelasSistema::Proprietario, TelasSistema::InquilinoComprador, TelasSistema::FiadorAvalista, TelasSistema::Outros,
                           TelasSistema::Corretor, TelasSistema::PreCadastro},
                          A::Consulta);
    // Each entry ties a name to a method and the right it asks for. Ou adds an alternative, so
    // EmailAtualizar opens with either inclusion or change on AdministracaoLocacao, and the method
    // then applies its own stricter tests.
    registro.registerClass<TServidorCadastro>(nome)
        .method(QStringLiteral("CodigoExiste"), &TServidorCadastro::CodigoExiste, Pessoas)
        .method(QStringLiteral("ExisteEmail"), &TServidorCadastro::ExisteEmail, Pessoas.Ou(TelasSistema::AdministracaoLocacao, A::Consulta))
        .method(QStringLiteral("ExisteContato"), &TServidorCadastro::ExisteContato, Pessoas)
        .method(QStringLiteral("ExisteCPFCNPJ"), &TServidorCadastro::ExisteCPFCNPJ, Pessoas)
        .method(QStringLiteral("DadoObter"), &TServidorCadastro::DadoObter, Pessoas)
        .method(QStringLiteral("ClienteAreaSenha"), &TServidorCadastro::ClienteAreaSenha, Direito(TelasSistema::Proprietario, A::Consulta).Ou(TelasSistema::InquilinoComprador, A::Consulta))
        .method(QStringLiteral("ProprietarioTaxaAdm"), &TServidorCadastro::ProprietarioTaxaAdm, Direito(TelasSistema::AdministracaoLocacao, A::Consulta).Ou(TelasSistema::AdministracaoVenda, A::Consulta))
        .method(QStringLiteral("SeguroCombo"), &TServidorCadastro::SeguroCombo, Direito(TelasSistema::AdministracaoLocacao, A::Consulta))
        .method(QStringLiteral("VerificaAnotacao"), &TServidorCadastro::VerificaAnotacao, Pessoas)
        .method(QStringLiteral("EmailAtualizar"), &TServidorCadastro::EmailAtualizar, Direito(TelasSistema::AdministracaoLocacao, A::Inclusao).Ou(TelasSistema::AdministracaoLocacao, A::Alteracao));
}
