#include "server/services/people/TServidorCadastro.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/ProviderSafeguards.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/ColunasProtegidas.h"
#include "server/core/ConsultaServidor.h"
#include "server/core/DireitosLeitura.h"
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
    return DireitosLeitura::Consulta(sql, conexao().kind());
}

} // namespace

bool TServidorCadastro::CodigoExiste(QString CadastroTabela, qint32 CadastroId, qint32 CadastroCodigo)
{
    const QString tabela = CadastroTabelaExigir(CadastroTabela);
    return ConsultaServidor::Inteiro(conexao(), QStringLiteral("SELECT COUNT(*) as total FROM %1 WHERE codigo = :codigo AND id <> :id").arg(tabela),
                                     {{QStringLiteral("codigo"), CadastroCodigo}, {QStringLiteral("id"), CadastroId}}) > 0;
}

bool TServidorCadastro::ExisteEmail(QString TabelaNome, qint32 CadastroId)
{
    const QString tabela = CadastroTabelaExigir(TabelaNome);
    Reader linha = conexao().query(pessoas(QStringLiteral("SELECT id, email1, email2 FROM %1 WHERE id = :id").arg(tabela)),
                                   {{QStringLiteral("id"), CadastroId}});
    return linha.next() && (!linha.value(QStringLiteral("email1")).toString().isEmpty() ||
                            !linha.value(QStringLiteral("email2")).toString().isEmpty());
}

qint32 TServidorCadastro::ExisteContato(QString TabelaNome, QString Dado, QString Campo, qint32 CadastroId)
{
    return ::ExisteContato(conexao(), TabelaNome, CadastroId, Campo, Dado);
}

qint32 TServidorCadastro::ExisteCPFCNPJ(QString TabelaNome, QString CPFCNPJ)
{
    return ::ExisteCPFCNPJ(conexao(), TabelaNome, CPFCNPJ);
}

QString TServidorCadastro::DadoObter(QString TabelaNome, QString Campo, qint32 CadastroId)
{
    Connection &banco = conexao();
    const QString coluna = CadastroColunaExigir(banco, TabelaNome, Campo);
    return ConsultaServidor::Texto(banco, pessoas(QStringLiteral("SELECT %1 FROM %2 WHERE id = :id").arg(coluna, CadastroTabelaExigir(TabelaNome))),
                                   {{QStringLiteral("id"), CadastroId}});
}

QString TServidorCadastro::ClienteAreaSenha(QString TabelaNome, qint32 CadastroId)
{
    const QString tabela = CadastroTabelaExigir(TabelaNome);
    if (tabela != QLatin1String("proprietarios") && tabela != QLatin1String("inquilinocompradors"))
        throw AppError(QStringLiteral("A tabela \"%1\" não tem senha da área do cliente.").arg(TabelaNome));
    // Read under the user's rights (the screen's consultation, the owner access): a person he may
    // not see has no password for him either.
    Reader linha = conexao().query(pessoas(QStringLiteral("SELECT sitesenha FROM %1 WHERE id = :id").arg(tabela)),
                                   {{QStringLiteral("id"), CadastroId}});
    if (!linha.next() || !ColunasProtegidas::ClienteAreaSenhaVisivel(tabela))
        return ProviderSafeguards::Marker;
    return linha.value(0).toString();
}

QString TServidorCadastro::ProprietarioTaxaAdm(qint32 ProprietarioID)
{
    return ConsultaServidor::Texto(conexao(), QStringLiteral("SELECT taxalocacao FROM proprietarios WHERE id = :proprietario_id"),
                                   {{QStringLiteral("proprietario_id"), ProprietarioID}});
}

DataPacket TServidorCadastro::SeguroCombo()
{
    return ConsultaServidor::Leitor(conexao(), QStringLiteral("select DISTINCT(tipo) from locacao_seguros WHERE tipo IS NOT NULL"));
}

bool TServidorCadastro::VerificaAnotacao(qint32 CadastroId, QString FNomeTabela)
{
    return ::VerificaAnotacao(conexao(), FNomeTabela, CadastroId);
}

void TServidorCadastro::EmailAtualizar(QString Tabela, QString Email, qint32 CadastroId)
{
    const QString tabela = CadastroTabelaExigir(Tabela);
    if (Email.size() >= 2 && Email.startsWith(QLatin1Char('\'')) && Email.endsWith(QLatin1Char('\'')))
        Email = Email.mid(1, Email.size() - 2);
    conexao().execute(QStringLiteral("UPDATE %1 SET email1 = :email WHERE id = :id").arg(tabela),
                      {{QStringLiteral("email"), Email}, {QStringLiteral("id"), CadastroId}});
}

void TServidorCadastro::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    registro.registerClass<TServidorCadastro>(nome)
        .method(QStringLiteral("CodigoExiste"), &TServidorCadastro::CodigoExiste)
        .method(QStringLiteral("ExisteEmail"), &TServidorCadastro::ExisteEmail)
        .method(QStringLiteral("ExisteContato"), &TServidorCadastro::ExisteContato)
        .method(QStringLiteral("ExisteCPFCNPJ"), &TServidorCadastro::ExisteCPFCNPJ)
        .method(QStringLiteral("DadoObter"), &TServidorCadastro::DadoObter)
        .method(QStringLiteral("ClienteAreaSenha"), &TServidorCadastro::ClienteAreaSenha)
        .method(QStringLiteral("ProprietarioTaxaAdm"), &TServidorCadastro::ProprietarioTaxaAdm)
        .method(QStringLiteral("SeguroCombo"), &TServidorCadastro::SeguroCombo)
        .method(QStringLiteral("VerificaAnotacao"), &TServidorCadastro::VerificaAnotacao)
        .method(QStringLiteral("EmailAtualizar"), &TServidorCadastro::EmailAtualizar);
}
